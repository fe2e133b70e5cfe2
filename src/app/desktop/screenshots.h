#pragma once

#include <QString>

class QWidget;

namespace tessaly {

struct AppContext;
class MainWindow;

// Saves one PNG per page of the main window and per window reachable so far into
// `folder`; returns false when a file could not be written.
bool saveScreenshots(AppContext& context, MainWindow& window, const QString& folder);
// Shows the widget and writes `<folder>/<name>.png` of it.
bool saveWidgetPicture(QWidget& widget, const QString& folder, const QString& name);

} // namespace tessaly
