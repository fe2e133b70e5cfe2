#pragma once

#include <QString>

namespace tessaly {

struct AppContext;
class MainWindow;

// Saves one PNG per page of the main window and per window reachable so far into
// `folder`; returns false when a file could not be written.
bool saveScreenshots(AppContext& context, MainWindow& window, const QString& folder);

} // namespace tessaly
