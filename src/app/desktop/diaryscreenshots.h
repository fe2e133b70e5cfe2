#pragma once

#include <QString>

namespace tessaly {

class MainWindow;

// The diary page in report and icon view and while an entry is edited, and the
// print preview of an entry; false when a file could not be written.
bool saveDiaryScreenshots(MainWindow& window, const QString& folder);

} // namespace tessaly
