#pragma once

namespace tessaly {
struct AppContext;
class MainWindow;
} // namespace tessaly

namespace tessaly::importing {

// The main window's import commands open the import window of their kind.
void installImportWindows(AppContext& context, MainWindow& window);

} // namespace tessaly::importing
