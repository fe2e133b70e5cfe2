#pragma once

#include <QString>

namespace tessaly {

struct AppContext;
class MainWindow;

// The finance import window with a payment app's bill read and saved, and the
// column-mapping dialog over a bank statement; nothing is kept in the database.
bool saveImportScreenshots(AppContext& context, MainWindow& window, const QString& folder);

} // namespace tessaly
