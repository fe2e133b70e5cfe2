#pragma once

#include <QMap>
#include <QString>

namespace tessaly {

class Database;

// The texts the ledger entry window starts with: one row of lookup kind 9999
// per entry kind (1 income, 2 expense, 3 transfer) and field (1 项目, 2 商家,
// 3 成员, 4 类别 — the paying account of a transfer, 5 子类别, 6 账户 — the
// receiving account of a transfer), 18 in all.
namespace ledgerdefaults {

inline constexpr int kEntryKinds = 3;
inline constexpr int kFields = 6;

// The box number of a default: entry kind × 100 + field.
constexpr int boxNumber(int entryKind, int field)
{
    return entryKind * 100 + field;
}

// Every default by box number; missing rows are created empty first.
QMap<int, QString> load(Database& db);
// Writes the given texts (by box number), creating missing rows; all or nothing.
bool save(Database& db, const QMap<int, QString>& texts);

} // namespace ledgerdefaults
} // namespace tessaly
