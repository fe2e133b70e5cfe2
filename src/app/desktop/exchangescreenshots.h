#pragma once

#include <QString>

namespace tessaly {

struct AppContext;
class MainWindow;

// The GEDCOM import window previewing another family's file.
bool saveExchangeScreenshots(AppContext& context, MainWindow& window, const QString& folder);

} // namespace tessaly
