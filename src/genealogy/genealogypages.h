#pragma once

#include "shell/grid/gridprinter.h"

namespace tessaly {
struct AppContext;
class MainWindow;
} // namespace tessaly

namespace tessaly::genealogy {

class MembersPage;
class StructurePage;

// Pages 1 to 3, made together: the growth records of the generation page and
// the photo window work over the person grid of page 1.
struct GenealogyPages
{
    MembersPage* members = nullptr;
    StructurePage* generations = nullptr;
    StructurePage* families = nullptr;
};

GenealogyPages createGenealogyPages(AppContext& context, MainWindow& window, GridPrintTarget print);

} // namespace tessaly::genealogy
