#pragma once

#include "shell/grid/gridprinter.h"

namespace tessaly {
struct AppContext;
class MainWindow;
} // namespace tessaly

namespace tessaly::genealogy {

class StructurePage;

// Pages 2 and 3, made together because the growth records of the generation
// page open windows over the person grid.
struct GenealogyPages
{
    StructurePage* generations = nullptr;
    StructurePage* families = nullptr;
};

GenealogyPages createGenealogyPages(AppContext& context, MainWindow& window, GridPrintTarget print);

} // namespace tessaly::genealogy
