#pragma once

#include <QString>

namespace tessaly {

struct AppContext;
class MainWindow;

// Every page of the options window, the category picker, the skin window, and
// the main window under one skin of each theme family; false when a file could
// not be written. The stored skin is applied again afterwards.
bool saveOptionsScreenshots(AppContext& context, MainWindow& window, const QString& folder);

} // namespace tessaly
