#pragma once

#include <QString>

namespace tessaly {

struct AppContext;
class MainWindow;

// One PNG per family and finance window, opened on the first records of the
// database as a user would see them; false when a file could not be written.
bool saveWindowScreenshots(AppContext& context, MainWindow& window, const QString& folder);

} // namespace tessaly
