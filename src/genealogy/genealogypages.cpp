#include "genealogy/genealogypages.h"

#include "genealogy/structurepage.h"

namespace tessaly::genealogy {

GenealogyPages createGenealogyPages(AppContext& context, MainWindow& window, GridPrintTarget print)
{
    (void)print;
    GenealogyPages pages;
    pages.generations = new StructurePage(context, window, StructureKind::Generations);
    pages.families = new StructurePage(context, window, StructureKind::Families);
    return pages;
}

} // namespace tessaly::genealogy
