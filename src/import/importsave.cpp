/*
 * Writes the rows of one import into its table inside one outer transaction, with an inner
 * Transaction around each row, and answers the window's questions about the newest stored record.
 * begin() records temp_store, switches it to memory and opens the outer transaction. expectRows()
 * may then drop the table's indexes. saveRow() turns each row's text cells into typed values
 * through storedCell(), tests for duplicates and transfer links, then inserts. finish() names
 * calls, runs the dropped indexes' CREATE text again and commits; stop() and the destructor reset
 * the outer transaction, and the destructor puts temp_store back.
 */
#include "import/importsave.h"

#include "finance/prefixedcode.h"
#include "import/callnaming.h"
#include "import/moneytext.h"
#include "import/qifreader.h"
#include "store/database.h"
#include "store/datetimetext.h"
#include "store/engineerrors.h"
#include "store/tables.h"
#include "store/transaction.h"

#include <algorithm>
#include <cmath>

namespace tessaly::importing {

namespace {

// Failures that come from the file or the disk rather than from the row.
bool endsTheSave(engineerrors::Cause cause)
{
    using engineerrors::Cause;
    // Any cause not listed is treated as the row's own: saveRow rolls back that row only and goes
    // on, unless the engine has also left the outer transaction.
    switch (cause) {
    case Cause::DiskFull:
    case Cause::Locked:
    case Cause::NoPermission:
    case Cause::NotADatabase:
    case Cause::Damaged:
    case Cause::ReadWrite:
    case Cause::Interrupted:
        return true;
    default:
        return false;
    }
}

// The columns whose cells storedCell() tries to turn into numbers, and whose leftover text
// failureReason() blames for a refusal.
bool isNumberColumn(const QString& column)
{
    return column == QStringLiteral("分钟") || column == QStringLiteral("单价") ||
           column == QStringLiteral("数量") || column == QStringLiteral("金额");
}

// Columns whose cells storedCell() parses as date-times; a text that does not parse is passed on
// as it was read.
bool isDateColumn(const QString& column)
{
    return column == QStringLiteral("日期") || column == QStringLiteral("开始时间");
}

// What the user is told of a refused row: a number column given text, else the
// engine's own words.
QString failureReason(const QStringList& columns, const QVariantList& values, const QString& engine)
{
    // values is in the kind's column order, so index i pairs each name with its value; only the
    // first columns.size() values are looked at. The first number column still holding a non-blank
    // string is named, e.g. 金额 left as "12元" gives a message quoting 金额 and "12元". Blank strings
    // are passed over, and the engine's own message is used for them.
    for (int i = 0; i < columns.size(); ++i) {
        if (isNumberColumn(columns.at(i)) && values.at(i).typeId() == QMetaType::QString &&
            !values.at(i).toString().trimmed().isEmpty())
            return QStringLiteral("%1“%2”不是数字").arg(columns.at(i), values.at(i).toString());
    }
    return engine;
}

} // namespace

// Anything that does not parse is returned as the original, untrimmed text, so the insert, not
// this function, refuses it.
QVariant storedCell(ImportKind kind, const QString& column, const QString& text)
{
    if (isDateColumn(column)) {
        const auto when = parseDateTime(text);
        return when ? QVariant(*when) : QVariant(text);
    }
    if (!isNumberColumn(column))
        return text;
    const QString trimmed = text.trimmed();
    // Only investment rows turn a blank 分钟, 单价 or 数量 into 0; a blank 金额, or a blank in any other
    // kind, goes on to parseAmount as an empty string.
    if (trimmed.isEmpty() && kind == ImportKind::Investments && column != QStringLiteral("金额"))
        return 0;
    const auto amount = parseAmount(trimmed);
    if (!amount)
        return text;
    const double number = *amount;
    // A 分钟 value becomes an integer only when it has no fraction and is below 1e15 in size, a
    // range where a double still holds every whole number exactly: 90.0 is stored as 90, while
    // 90.5 stays a double.
    if (column == QStringLiteral("分钟") && number == std::trunc(number) &&
        std::fabs(number) < 1e15)
        return qint64(number);
    return number;
}

namespace {

// One maximum per statement: the engine reads a lone max() from an index.
QString newestValue(Database& db, ImportKind kind, const QString& column)
{
    // The column and table names are pasted into the SQL text, so only names from kindInfo or
    // fixed literals are passed here. A failed query gives an empty string, and so does max() over
    // an empty table, whose null turns into empty text.
    const QueryResult r =
        db.query(QStringLiteral("select max(%1) from %2").arg(column, kindInfo(kind).table));
    return r.ok && !r.rows.isEmpty() ? r.value(0, 0).toString() : QString();
}

} // namespace

QString lastRecordTime(Database& db, ImportKind kind)
{
    // dateColumn is counted from one, hence the - 1 when picking the column name.
    return newestValue(db, kind, kindInfo(kind).columns.at(kindInfo(kind).dateColumn - 1));
}

LastRecord lastRecord(Database& db, ImportKind kind)
{
    // Two separate queries, one per maximum, as newestValue() needs.
    return {lastRecordTime(db, kind), newestValue(db, kind, QStringLiteral("导入日期"))};
}

// m_columns is the insert's column list: the kind's columns, then the import date, then for calls
// the person column. saveRow appends its values in the same order.
ImportSave::ImportSave(Database& db, ImportKind kind) : m_db(db), m_kind(kind)
{
    m_columns = kindInfo(kind).columns;
    // The account's position is taken before the extra columns are appended; it stays -1 for other
    // kinds, so only finance rows feed touchedAccounts().
    if (kind == ImportKind::Finance)
        m_accountColumn = int(m_columns.indexOf(QStringLiteral("账户")));
    m_columns << QStringLiteral("导入日期");
    if (kind == ImportKind::Calls)
        m_columns << table::calls::person.name;
}

ImportSave::~ImportSave()
{
    // m_tempStore is still -1 when begin() never ran, and then the setting is left alone.
    m_transaction.reset();
    if (m_tempStore >= 0)
        m_db.exec(QStringLiteral("PRAGMA temp_store=%1").arg(m_tempStore));
}

bool ImportSave::begin()
{
    // Each row's savepoint keeps a statement journal; in memory it costs a
    // copy, in a temporary file a write per row (three times slower in all).
    const QueryResult store = m_db.query(QStringLiteral("PRAGMA temp_store"));
    // The current setting is kept for the destructor to restore; a failed read records 0.
    m_tempStore = store.ok && !store.rows.isEmpty() ? store.value(0, 0).toInt() : 0;
    m_db.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    m_transaction = std::make_unique<Transaction>(m_db);
    // On failure m_transaction is reset, so expectRows, saveRow and finish all act as if the save
    // never began.
    if (!m_transaction->isActive()) {
        m_error = m_transaction->error();
        m_transaction.reset();
        return false;
    }
    // One time text for the whole save, so every row of a batch gets the same import date.
    m_now = m_db.nowText();
    if (m_kind == ImportKind::Finance) {
        // The highest ledger id before anything is written marks where the stored rows end.
        // isDuplicateEntry looks only at ids up to it, and 0 (an empty ledger or a failed query)
        // turns the duplicate test off.
        const QueryResult last = m_db.query(QStringLiteral("select max(%1) from %2")
                                                .arg(table::ledger::id.name, table::ledger::name));
        m_storedBefore = last.ok && !last.rows.isEmpty() ? last.value(0, 0).toLongLong() : 0;
    }
    return true;
}

void ImportSave::expectRows(qint64 rows)
{
    // Calls need the start-time index for the duplicate test of every row.
    if (!m_transaction || m_kind == ImportKind::Calls || rows < kRebuildFrom ||
        !m_droppedIndexes.isEmpty())
        return;
    const QString table = kindInfo(m_kind).table;
    const QueryResult stored = m_db.query(QStringLiteral("select count(*) from %1").arg(table));
    // Indexes stay when the table already holds at least as many rows as are coming: 30000 rows
    // into a table of 50000 keep them, into a table of 10000 drop them.
    if (!stored.ok || stored.value(0, 0).toLongLong() >= rows)
        return;
    const QueryResult indexes =
        m_db.query(QStringLiteral("select name, sql from sqlite_master where type = 'index' and "
                                  "tbl_name = ? and sql is not null"),
                   {table});
    // Only indexes with stored SQL are listed, so automatic indexes are never dropped. An index
    // whose drop fails stays in place and is left out of the rebuild list.
    if (!indexes.ok)
        return;
    for (const QVariantList& index : indexes.rows) {
        // The duplicate test of the ledger looks stored rows up by their day.
        if (m_storedBefore > 0 && index.at(0).toString() == QStringLiteral("idx_财务_明细_日期"))
            continue;
        // Index names come from the schema itself, quoted as identifiers.
        const QString name =
            index.at(0).toString().replace(QLatin1Char('"'), QLatin1String("\"\""));
        if (m_db.exec(QStringLiteral("drop index \"%1\"").arg(name)).ok)
            m_droppedIndexes << index.at(1).toString();
    }
}

bool ImportSave::isDuplicateCall(const QStringList& cells)
{
    // The fourth cell is read as the start time; a row whose start does not parse is never a
    // duplicate and goes on to the insert.
    const auto start = parseDateTime(cells.value(3));
    if (!start)
        return false;
    const QueryResult r = m_db.query(QStringLiteral("select count(*) from %1 where %2 = ?")
                                         .arg(table::calls::name, table::calls::start.name),
                                     {*start});
    return r.ok && !r.rows.isEmpty() && r.value(0, 0).toLongLong() > 0;
}

bool ImportSave::isDuplicateEntry(const QVariantList& values)
{
    // Only rows stored before this save: two equal rows of one file (two coffees
    // on one day) are both kept.
    if (m_storedBefore <= 0)
        return false;
    namespace l = table::ledger;
    const QStringList& columns = kindInfo(m_kind).columns;
    // QVariantList::value gives an invalid QVariant when the column is not in the kind's list.
    auto value = [&](const QString& column) { return values.value(columns.indexOf(column)); };
    const QVariant amount = value(l::amount.name);
    // Only a numeric amount is compared; text left in the amount is refused by the insert instead.
    // Stored amounts within 0.00005 match, so 12.3 from the file matches a stored 12.30.
    if (amount.typeId() != QMetaType::Double && amount.typeId() != QMetaType::LongLong &&
        amount.typeId() != QMetaType::Int)
        return false;
    // An empty account or note matches a stored empty or null one.
    const QueryResult r = m_db.query(
        QStringLiteral("select count(*) from %1 where %2 = ? and %3 = ? and abs(%4 - ?) < 0.00005 "
                       "and ifnull(%5, '') = ? and ifnull(%6, '') = ? and %7 <= ?")
            .arg(l::name, l::date.name, l::type.name, l::amount.name, l::account.name,
                 l::remark.name, l::id.name),
        {value(l::date.name), value(l::type.name).toString(), amount.toDouble(),
         value(l::account.name).toString(), value(l::remark.name).toString(), m_storedBefore});
    return r.ok && !r.rows.isEmpty() && r.value(0, 0).toLongLong() > 0;
}

bool ImportSave::pairTransfer(QVariantList& values)
{
    // Links that isImportedTransferLink() does not accept go into the table unchanged.
    const qsizetype column = kindInfo(m_kind).columns.indexOf(table::ledger::link.name);
    const QString link = values.value(column).toString();
    if (!isImportedTransferLink(link))
        return true;
    // The first row of a pair asks the ledger for a new code and records it under the file's link;
    // the second row finds it here, so both store the same code. The map lasts for the whole save.
    QString code = m_transferCodes.value(link);
    if (code.isEmpty()) {
        const auto next = finance::nextTransferLink(m_db);
        // The failure is counted here because saveRow returns Failed without counting it again.
        if (!next) {
            ++m_counts.failed;
            m_reason = m_db.lastError();
            return false;
        }
        code = *next;
        m_transferCodes.insert(link, code);
    }
    values[column] = code;
    return true;
}

SaveOutcome ImportSave::saveRow(const QStringList& cells, const QString& refusal)
{
    if (m_stopped || !m_transaction)
        return SaveOutcome::Failed;
    // A refusal from the reader wins over every later test and is the reason reported.
    m_reason = refusal;
    // Bytes the file's encoding could not read: the row would store (and make
    // accounts and categories of) text that is not what the file says.
    if (refusal.isEmpty() && std::any_of(cells.begin(), cells.end(), [](const QString& cell) {
            return cell.contains(QChar::ReplacementCharacter);
        }))
        m_reason = QStringLiteral("有文件编码读不出的字符");
    if (!m_reason.isEmpty()) {
        ++m_counts.failed;
        return SaveOutcome::Failed;
    }
    // The call test runs on the raw cells, before conversion; the ledger test needs converted
    // values and comes later.
    if (m_kind == ImportKind::Calls && isDuplicateCall(cells)) {
        ++m_counts.duplicates;
        m_reason = QStringLiteral("开始时间相同的通话已经保存过");
        return SaveOutcome::Duplicate;
    }
    const QStringList& columns = kindInfo(m_kind).columns;
    QVariantList values;
    values.reserve(m_columns.size());
    // cells.value(i) gives an empty string for a missing cell, so a short row is filled out with
    // blanks, which storedCell treats like any blank.
    for (int i = 0; i < columns.size(); ++i)
        values << storedCell(m_kind, columns.at(i), cells.value(i));
    if (m_kind == ImportKind::Finance) {
        // The engine would take an empty date as a null one: a ledger row
        // without its day is no row at all.
        const QVariant& date = values.at(columns.indexOf(table::ledger::date.name));
        if (!datetimetext::normalize(date)) {
            ++m_counts.failed;
            m_reason = date.toString().trimmed().isEmpty()
                           ? QStringLiteral("日期是空的")
                           : QStringLiteral("日期“%1”不是日期").arg(date.toString().trimmed());
            return SaveOutcome::Failed;
        }
        if (isDuplicateEntry(values)) {
            ++m_counts.duplicates;
            m_reason = QStringLiteral("日期、金额、类型、账户和备注相同的记录已经保存过");
            return SaveOutcome::Duplicate;
        }
    }
    // Runs after the duplicate test, so a duplicate row never takes a new transfer code.
    if (m_kind == ImportKind::Finance && !pairTransfer(values))
        return SaveOutcome::Failed;
    // The import date and, for calls, an empty person complete the values in m_columns' order.
    values << m_now;
    if (m_kind == ImportKind::Calls)
        values << QString();
    // An inner transaction that cannot open stops the whole save rather than failing just this
    // row.
    Transaction row(m_db);
    if (!row.isActive()) {
        stop(row.error());
        return SaveOutcome::Failed;
    }
    // The row counts as saved only when both the insert and the inner commit succeed.
    if (m_db.insertRow(kindInfo(m_kind).table, m_columns, values) && row.commit()) {
        ++m_counts.saved;
        if (m_accountColumn >= 0)
            m_accounts.insert(values.value(m_accountColumn).toString());
        return SaveOutcome::Saved;
    }
    // The cause first: the rollback below runs statements of its own.
    const bool fatal = endsTheSave(m_db.lastCause());
    // The inner transaction's own error is preferred; the database's last error is used when it
    // has none.
    const QString error = row.error().isEmpty() ? m_db.lastError() : row.error();
    row.rollback();
    // When the engine has ended the outer transaction too, later rows would run outside it, so the
    // save stops.
    if (fatal || !m_db.inTransaction()) {
        stop(error);
        return SaveOutcome::Failed;
    }
    ++m_counts.failed;
    m_reason = failureReason(columns, values, error);
    return SaveOutcome::Failed;
}

void ImportSave::stop(const QString& error)
{
    m_stopped = true;
    m_error = error;
    m_transaction.reset(); // rolls back whatever the engine has left
    // The drops belonged to the transaction just rolled back, so nothing is left to rebuild.
    m_droppedIndexes.clear();
}

bool ImportSave::finish()
{
    // False when begin() failed, the save stopped, or finish() already ran.
    if (!m_transaction)
        return false;
    // Naming runs inside the outer transaction, so a naming failure discards the whole save as
    // well.
    if (m_kind == ImportKind::Calls && !nameImportedCalls(m_db)) {
        m_error = m_db.lastError();
        m_transaction.reset();
        return false;
    }
    // Indexes are rebuilt from their saved CREATE text before the commit; any failure discards the
    // whole save.
    for (const QString& create : std::as_const(m_droppedIndexes)) {
        if (!m_db.exec(create).ok) {
            m_error = m_db.lastError();
            m_transaction.reset();
            return false;
        }
    }
    m_droppedIndexes.clear();
    const bool committed = m_transaction->commit();
    if (!committed)
        m_error = m_transaction->error();
    // The transaction is released whether or not the commit succeeded, so a second finish()
    // returns false.
    m_transaction.reset();
    return committed;
}

} // namespace tessaly::importing
