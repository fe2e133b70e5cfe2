#pragma once

#include "import/moneytext.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::importing {

// What a column of a user's own file holds for the ledger.
enum class LedgerField {
    Ignore,
    Date,
    Amount,       // positive; the 收/支 column or the default type tells the kind
    SignedAmount, // a minus for money going out
    Income,       // a column of incomes only
    Expense,      // a column of expenses only
    Direction,    // 收/支, 收入/支出, 借/贷
    Category,
    Subcategory,
    Account,
    Merchant,
    Member,
    Item,
    Note,
};

QString fieldName(LedgerField field); // "日期", "金额", "收入金额", …
QList<LedgerField> allFields();

// How the columns of a file (a bank statement, another program's list) become
// ledger rows: the header row, each column's field, the order of numeric dates
// and the account for rows without one.
struct ColumnMapping
{
    QString name;
    int headerRow = 1;
    QList<LedgerField> fields; // by file column
    DateOrder dateOrder = DateOrder::YearFirst;
    QString account;

    // The check a mapping must pass before it is used: a date, and an amount in
    // one of the three forms. Empty when it is complete.
    QString missing() const;
};

// One data row through the mapping: the finance grid's cells 1..12, or the
// reason why the row is no ledger row.
struct MappedRow
{
    QStringList cells;
    QString refusal;
};
MappedRow mapRow(const ColumnMapping& mapping, const QStringList& row);

// A guess from the header's words ("交易日期", "摘要", "收入金额", …): what the
// window offers before the user corrects it.
ColumnMapping guessMapping(const QStringList& header, int headerRow);

// The header's fingerprint: the same columns in the same order, blanks aside.
QString headerFingerprint(const QStringList& header);

// Saved mappings travel with the family's data (settings rows), each with the
// fingerprint of the header it was made for.
bool saveMapping(Database& db, const ColumnMapping& mapping, const QStringList& header);
std::optional<ColumnMapping> loadMapping(Database& db, const QString& name);
// The saved mapping made for this header, if any.
std::optional<ColumnMapping> mappingForHeader(Database& db, const QStringList& header);
QStringList mappingNames(Database& db);

} // namespace tessaly::importing
