#pragma once

#include "import/moneytext.h"
#include "import/sheetrows.h"

#include <QIODevice>
#include <QStringList>

#include <functional>

namespace tessaly::importing {

// The prefix of the links that pair the two rows of a transfer read from a file;
// the save gives each such pair a transfer code of its own.
QString importedTransferLink(qint64 number);
bool isImportedTransferLink(const QString& link);

struct QifCallbacks
{
    // One ledger row (the finance grid's cells 1..12) read from the lines that
    // begin at `line`.
    std::function<bool(qint64 line, const QStringList& cells)> row;
    // A record that is no ledger row (an investment, a list of categories).
    std::function<void(qint64 line, const QString& reason)> skipped;
};

// Reads a QIF file: the bank, cash and card sections (!Type:Bank, Cash, CCard,
// Oth A, Oth L) under their !Account blocks, each record ending in "^". D date,
// T or U amount (a minus for money going out), P payee, M memo, N number, L
// category "类别:子类别" or "[账户]" for a transfer. A transfer becomes two rows
// sharing a link; its record in the other account's section is the same
// transfer and is not read twice. Without an !Account block the rows go to
// `defaultAccount`. Dates are month-first unless told otherwise.
SheetReadResult readQif(QIODevice& device, const QString& defaultAccount,
                        const QifCallbacks& callbacks, DateOrder order = DateOrder::MonthFirst);

// A QIF date: "3/5/2024", "3/ 5'24" (an apostrophe for the years from 2000),
// "03/05/98", "2024-03-05".
std::optional<QString> qifDate(const QString& text, DateOrder order = DateOrder::MonthFirst);

} // namespace tessaly::importing
