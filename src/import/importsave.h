#pragma once

#include "import/importkinds.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace tessaly {
class Database;
class Transaction;
} // namespace tessaly

namespace tessaly::importing {

enum class SaveOutcome { Saved, Failed, Duplicate };

struct SaveCounts
{
    qint64 saved = 0;
    qint64 failed = 0;
    qint64 duplicates = 0;
};

// The rows of one save, written in one transaction with a savepoint per row:
// a row the engine refuses (a header row, a date or amount that is none, a
// text too wide) and a row with characters its file's encoding could not read
// (U+FFFD) is a failure and the other rows are kept; a call whose start
// time is already stored, or a ledger row whose day, amount, type, account and
// note are, is a duplicate and is not written. Nothing is kept
// unless finish() commits, so a crash or a kill mid-save leaves the database
// as it was. A failure that is not the row's (a full disk, a read error, a
// lock, the engine ending the transaction) stops the whole save: no later row
// is written and finish() reports the cause.
class ImportSave
{
public:
    ImportSave(Database& db, ImportKind kind);
    ~ImportSave();

    // False, with error(), when the database cannot start the transaction.
    bool begin();
    // The number of rows about to come (the file's used range). A batch larger
    // than the table and than kRebuildFrom rows drops the table's indexes and
    // builds them again in finish(), inside the same transaction: one sorted
    // build is cheaper than keeping eight indexes up to date row by row.
    void expectRows(qint64 rows);
    static constexpr qint64 kRebuildFrom = 20000;
    // A row with a refusal known before saving fails with it; every row fails,
    // without writing, once the save has stopped.
    SaveOutcome saveRow(const QStringList& cells, const QString& refusal = {});
    // Whether a failure stopped the save; callers end their loop.
    bool stopped() const { return m_stopped; }
    // Calls without a name take the name of the number's named calls; then the
    // whole save is committed. False when the commit failed: nothing is kept.
    bool finish();

    const SaveCounts& counts() const { return m_counts; }
    // The accounts the saved ledger rows name (finance only).
    QStringList touchedAccounts() const { return m_accounts.values(); }
    // Why the last row was a failure or a duplicate, in words for the user.
    const QString& reason() const { return m_reason; }
    // No row of the batch fitted: every row failed. Such a file is no file of
    // the kind (a family tree read as CSV), and the caller does not keep it.
    bool nothingFitted() const
    {
        return m_counts.failed > 0 && m_counts.saved == 0 && m_counts.duplicates == 0;
    }
    const QString& error() const { return m_error; }

private:
    bool isDuplicateCall(const QStringList& cells);
    void stop(const QString& error);
    bool isDuplicateEntry(const QVariantList& values);
    // The two rows of a transfer read from a file share a link of the file's;
    // they get a transfer code of the ledger's own, one per pair.
    bool pairTransfer(QVariantList& values);

    Database& m_db;
    ImportKind m_kind;
    std::unique_ptr<Transaction> m_transaction;
    SaveCounts m_counts;
    QString m_error;
    bool m_stopped = false;
    QString m_reason;
    QString m_now;
    // The newest ledger row before this save; duplicates are looked for up to it.
    qint64 m_storedBefore = 0;
    QHash<QString, QString> m_transferCodes;
    QStringList m_columns;
    int m_tempStore = -1;
    QStringList m_droppedIndexes; // their CREATE statements
    int m_accountColumn = -1;
    QSet<QString> m_accounts;
};

// The value a cell is written as: numbers as numbers; a text that is no number
// stays text, so the engine refuses it for a number column. Investment prices
// and quantities that are empty count as 0.
QVariant storedCell(ImportKind kind, const QString& column, const QString& text);

// The newest record time and import date of the kind's table, canonical text,
// empty when the table has none.
struct LastRecord
{
    QString time;
    QString imported;
};
LastRecord lastRecord(Database& db, ImportKind kind);
// Its time alone: read from the date's index, without a pass over the table.
QString lastRecordTime(Database& db, ImportKind kind);

} // namespace tessaly::importing
