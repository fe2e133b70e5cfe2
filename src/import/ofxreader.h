#pragma once

#include "import/sheetrows.h"

#include <QStringList>

#include <functional>

namespace tessaly::importing {

// Reads the bank and card statements of an OFX file, 1.x (SGML) or 2.x (XML),
// through libofx: one ledger row (the finance grid's cells 1..12) per
// transaction, in file order. Money going out is an expense, money coming in
// an income; the account is named after its kind and the last four digits of
// its number ("银行卡(1234)", "信用卡(5678)"); the bank's transaction id goes
// into the note as "单号:…" so a second import finds the row again.
SheetReadResult readOfx(const QString& path,
                        const std::function<bool(qint64 number, const QStringList& cells)>& row);

} // namespace tessaly::importing
