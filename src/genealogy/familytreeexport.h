#pragma once

namespace tessaly {
struct AppContext;
}

namespace tessaly::genealogy {

// "导出GEDCOM…": asks where to save (家族 and today's date proposed), writes the
// family tree as a GEDCOM file and tells the outcome.
void exportFamilyTree(AppContext& context);

} // namespace tessaly::genealogy
