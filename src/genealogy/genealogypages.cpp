#include "genealogy/genealogypages.h"

#include "genealogy/memberspage.h"
#include "genealogy/structurepage.h"

namespace tessaly::genealogy {

GenealogyPages createGenealogyPages(AppContext& context, MainWindow& window, GridPrintTarget print)
{
    GenealogyPages pages;
    pages.members = new MembersPage(context, window, print);
    pages.generations = new StructurePage(context, window, StructureKind::Generations);
    pages.families = new StructurePage(context, window, StructureKind::Families);
    return pages;
}

} // namespace tessaly::genealogy
