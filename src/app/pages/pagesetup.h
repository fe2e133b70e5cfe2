#pragma once

#include "shell/grid/gridprinter.h"

namespace tessaly {

struct AppContext;
class MainWindow;
namespace home {
class HomePage;
}

// Puts the pages of every subsystem into the main window in tab order, and the
// subsystems' windows behind their commands. It lives with the program rather
// than in the shell because the subsystems' pages build on the shell. A new
// page replaces its placeholder here; start-up and the frame do not change.
// Lists are printed through `print`. Returns the home page, whose reminders
// choose the first page after the login.
home::HomePage* installPages(AppContext& context, MainWindow& window,
                             GridPrintTarget print = &printGrid);

} // namespace tessaly
