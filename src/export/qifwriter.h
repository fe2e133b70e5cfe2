#pragma once

#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::exporting {

struct QifExportResult
{
    bool ok = false;
    QString error;
    qint64 rows = 0;
    int accounts = 0;
    qint64 left = 0; // balance changes, which QIF has no record for
};

// The ledger as a QIF file (UTF-8): one !Account block per account with its
// incomes, expenses and transfers in date order, a transfer as "[账户]" of the
// other side. Dates are month-first (MM/DD/YYYY), as QIF readers expect.
QifExportResult exportQif(Database& db, const QString& path);

} // namespace tessaly::exporting
