/*
 * Wraps one SQLite connection. open() checks the file, opens it, registers the program's SQL
 * functions and proves the file readable with a first query. Every later statement goes through
 * prepareImpl, which compiles it (reusing a cached one for ordinary calls), rejects trailing text
 * and binds parameters by their Qt type. exec, query and the generic helpers build SQL around
 * Condition text and record failures in m_lastError. Write helpers pass each value through
 * storedValue, which uses a per-table cache of declared column types to make dates canonical and
 * round money; create, alter and drop statements empty that cache.
 */
#include "store/database.h"

#include "store/clock.h"
#include "store/dataversion.h"
#include "store/datetimetext.h"
#include "store/engineerrors.h"
#include "store/fileprobe.h"
#include "store/heldfiles.h"
#include "store/privatefiles.h"
#include "store/sqldialect.h"
#include "store/textsearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace tessaly {

namespace {

// How long a statement waits on a lock held by another connection before failing as busy.
constexpr int kBusyTimeoutMs = 5000;
// Maximum entries in m_cache; reaching it empties the whole cache rather than evicting one entry.
constexpr int kStatementCacheLimit = 256;
// Chosen by measurement on a 493 MB file (docs/performance.md): larger caches
// made one-shot scans slower and the process bigger; memory mapping was faster
// still but maps the whole file into the process.
constexpr int kCacheKiB = 16 * 1024;

// Reads errno, so it must be called right after the failing file call, before anything else can
// change errno.
QString systemErrorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Fast path for storedValue. It accepts only 19-character ASCII text that the canonical parser
// takes. Any character above 0x7f rejects the text before it is narrowed to char.
bool isCanonicalDate(const QString& text)
{
    if (text.size() != 19)
        return false;
    char latin[19];
    for (int i = 0; i < 19; ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch > 0x7f)
            return false;
        latin[i] = char(ch);
    }
    return datetimetext::parseCanonical(latin, 19).has_value();
}

int denyWrites(void*, int action, const char*, const char* function, const char*, const char*)
{
    switch (action) {
    case SQLITE_FUNCTION:
        // Returns the address of a tokenizer inside the library.
        return function && sqlite3_stricmp(function, "fts3_tokenizer") == 0 ? SQLITE_DENY
                                                                            : SQLITE_OK;
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// "a=?,b=?" or "?,?" for a list of columns.
QString placeholders(const QStringList& columns, bool assignments)
{
    QString out;
    // Only an estimate; longer column names just grow the string.
    out.reserve(columns.size() * (assignments ? 8 : 2));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        if (assignments)
            out += columns.at(i) + QLatin1Char('=');
        out += QLatin1Char('?');
    }
    return out;
}

} // namespace

// Holds a reference, so the clock must outlive the Database.
Database::Database(const Clock& clock) : m_clock(clock) {}

Database::~Database()
{
    close();
}

bool Database::open(const QString& path, OpenMode mode)
{
    // Any earlier connection is closed first, and every failure path below also leaves the
    // Database closed.
    close();
    // Reset so that failures before the engine runs (folders, file creation, probe) report no
    // engine cause.
    m_openFailure = engineerrors::Cause::Other;
    bool created = false;
    // Create makes a file only when nothing exists at the path; an existing file goes through the
    // same checks as ReadWrite.
    if (mode == OpenMode::Create && probeFile(path).kind == FileProbe::Missing) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!privatefiles::makeFolders(folder)) {
            setError(QStringLiteral("无法创建文件夹 %1：%2").arg(folder, systemErrorText()));
            return false;
        }
        if (!privatefiles::createFile(path)) {
            setError(QStringLiteral("无法创建数据库文件 %1：%2").arg(path, systemErrorText()));
            return false;
        }
        // Lets probeProblem accept the zero-length file just made.
        created = true;
    }
    // Only a file this call created may be empty: the engine would take any empty
    // file, or one that is no file at all, for a database.
    if (const QString problem = probeProblem(probeFile(path), path, created); !problem.isEmpty()) {
        setError(problem);
        return false;
    }

    // NOMUTEX turns off the engine's per-connection locking, so one thread at a time must use the
    // connection.
    const int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    // On failure the engine may still hand back a handle that carries the error, so the cause and
    // text are read from it before it is closed.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
        m_openFailure = engineerrors::lastCause(db);
        setError(QStringLiteral("无法打开数据库文件 %1：%2").arg(path, engineerrors::describe(db)));
        sqlite3_close_v2(db);
        return false;
    }
    m_db = db;
    m_path = path;
    // The hold is keyed by the file's identity and released in close().
    heldfiles::hold(m_db, heldfiles::identityOf(path));
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // Turns off the two-argument fts3_tokenizer form for the whole connection; denyWrites also
    // refuses the function by name for read-only statements.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    // The dialect's Now() reads m_clock, so SQL and nowText() share one notion of now.
    registerSqlDialect(m_db, m_clock);
    registerTextSearch(m_db);
    dataversion::registerCounting(m_db);

    // The header may still hide a damaged or foreign file: the first read tells.
    // A page cache of a fixed size (see kCacheKiB).
    if (!exec(QStringLiteral("PRAGMA foreign_keys=OFF")) ||
        !exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kCacheKiB)) ||
        !query(QStringLiteral("select count(*) from sqlite_master")).ok) {
        // Read before close(), which destroys the handle that holds the cause; the saved
        // m_lastError text is then wrapped with the path.
        m_openFailure = engineerrors::lastCause(m_db);
        const QString error = m_lastError;
        close();
        setError(QStringLiteral("无法打开数据库文件 %1：%2").arg(path, error));
        return false;
    }
    return true;
}

bool Database::inTransaction() const
{
    // Asks the engine rather than m_transactionDepth, so a rollback the engine did on its own
    // shows as no transaction.
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

engineerrors::Cause Database::lastCause() const
{
    // A closed Database has no engine cause and reports Other.
    return m_db ? engineerrors::lastCause(m_db) : engineerrors::Cause::Other;
}

void Database::interrupt()
{
    if (m_db)
        sqlite3_interrupt(m_db);
}

bool Database::prepareForWriting()
{
    const QueryResult journal = query(QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!journal.ok || journal.rows.isEmpty() ||
        journal.value(0, 0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        if (journal.ok)
            setError(QStringLiteral("无法启用预写日志"));
        return false;
    }
    // Full sync is set only once WAL is confirmed.
    return exec(QStringLiteral("PRAGMA synchronous=FULL")).ok;
}

void Database::close()
{
    // Both caches belong to this connection and must not survive into the next file.
    clearStatementCache();
    m_layout.clear();
    if (m_db) {
        heldfiles::release(m_db);
        // close_v2 defers the real close while any Statement still held elsewhere is alive.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
    // Transaction bookkeeping starts from zero for the next connection.
    m_transactionDepth = 0;
}

QString Database::nowText() const
{
    return datetimetext::canonical(m_clock.now());
}

QString Database::engineError() const
{
    return engineerrors::describe(m_db);
}

void Database::clearStatementCache()
{
    m_cache.clear();
}

bool Database::bind(sqlite3_stmt* stmt, const QVariantList& params, QString& error)
{
    // The placeholder count must equal the value count; for example, "a=? and b=?" with one value
    // fails here before anything is bound.
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size()) {
        error =
            QStringLiteral("参数个数不符：需要 %1 个，给了 %2 个").arg(expected).arg(params.size());
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        // The engine numbers parameters from 1.
        const int pos = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, pos);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
            // True is stored as -1 and false as 0.
            rc = sqlite3_bind_int64(stmt, pos, v.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            // Every integer type is widened to a 64-bit integer.
            rc = sqlite3_bind_int64(stmt, pos, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, pos, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            // SQLITE_TRANSIENT makes the engine copy the bytes, since the local array dies at the
            // end of this case.
            rc = sqlite3_bind_blob64(stmt, pos, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            // Dates are bound as canonical text; a value normalize() rejects is bound as empty
            // text.
            const QByteArray text = datetimetext::normalize(v).value_or(QString()).toUtf8();
            rc = sqlite3_bind_text64(stmt, pos, text.constData(), sqlite3_uint64(text.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case QMetaType::QString: {
            // Reads the held QString in place; the length argument is in bytes, two per UTF-16
            // unit.
            const QString& text = *static_cast<const QString*>(v.constData());
            rc = sqlite3_bind_text16(stmt, pos, text.utf16(), int(text.size() * 2),
                                     SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Any other type is bound as its toString() text.
            const QString text = v.toString();
            rc = sqlite3_bind_text16(stmt, pos, text.utf16(), int(text.size() * 2),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) {
            error = engineError();
            return false;
        }
    }
    return true;
}

Statement Database::prepareImpl(const QString& sql, const QVariantList& params, bool readOnly)
{
    if (!m_db)
        return Statement(nullptr, QStringLiteral("数据库没有打开"));

    std::shared_ptr<PreparedStatement> prepared;
    // Only ordinary statements are cached; read-only ones must compile under the authorizer every
    // time.
    if (!readOnly) {
        auto it = m_cache.constFind(sql);
        // A cached statement still held by a live Statement is not handed out twice; a fresh one
        // is compiled instead.
        if (it != m_cache.constEnd() && !(*it)->inUse)
            prepared = *it;
    }
    if (!prepared) {
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        // The authorizer is on only during compilation, where the engine consults it; leaving it
        // on would block ordinary writes on this connection.
        if (readOnly)
            sqlite3_set_authorizer(m_db, denyWrites, nullptr);
        // PERSISTENT tells the engine the statement may live long, as cached ones do.
        const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()),
                                          readOnly ? 0 : SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
        if (readOnly)
            sqlite3_set_authorizer(m_db, nullptr, nullptr);
        if (rc != SQLITE_OK || !stmt) {
            // Blank or comment-only SQL compiles to no statement with SQLITE_OK and is reported as
            // an empty statement.
            const QString error = rc == SQLITE_AUTH ? QStringLiteral("只允许查询，不能修改数据")
                                  : rc == SQLITE_OK ? QStringLiteral("空语句")
                                                    : engineError();
            sqlite3_finalize(stmt);
            setError(error);
            return Statement(nullptr, error);
        }
        // One statement per call: trailing text would silently not run.
        if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
            sqlite3_finalize(stmt);
            setError(QStringLiteral("一次只能执行一条语句"));
            return Statement(nullptr, m_lastError);
        }
        // A second check after the authorizer: the engine's own verdict that the statement changes
        // nothing.
        if (readOnly && !sqlite3_stmt_readonly(stmt)) {
            sqlite3_finalize(stmt);
            setError(QStringLiteral("只允许查询语句"));
            return Statement(nullptr, m_lastError);
        }
        prepared = std::make_shared<PreparedStatement>(stmt);
        if (!readOnly) {
            // Reaching the limit empties the cache; statements in use stay alive through their
            // shared pointers.
            if (m_cache.size() >= kStatementCacheLimit)
                clearStatementCache();
            // An existing entry, a busy one, keeps its place; the new statement then lives only as
            // long as its Statement.
            if (!m_cache.contains(sql))
                m_cache.insert(sql, prepared);
        }
    }
    // Marked busy so no other prepare() hands out this compiled statement while it runs.
    prepared->inUse = true;
    QString error;
    if (!bind(prepared->stmt, params, error)) {
        setError(error);
        // A binding failure still returns the statement, carrying the error, so callers see ok
        // false.
        return Statement(std::move(prepared), error);
    }
    return Statement(std::move(prepared), QString());
}

Statement Database::prepare(const QString& sql, const QVariantList& params)
{
    return prepareImpl(sql, params, false);
}

ExecResult Database::exec(const QString& sql, const QVariantList& params)
{
    ExecResult result;
    {
        // The block ends the Statement's life before the counts are read.
        Statement st = prepare(sql, params);
        result.ok = st.run();
        if (!result.ok) {
            result.error = st.error();
            setError(result.error);
            return result;
        }
    }
    // Both values come from the connection and describe the last statement that changed rows.
    result.changes = sqlite3_changes64(m_db);
    result.lastInsertId = sqlite3_last_insert_rowid(m_db);
    // Only the first six characters are checked: "  Alter table t add c" trims and lowercases to
    // "alter ", which matches; text that opens with a comment does not match.
    const QString head = sql.trimmed().left(6).toLower();
    if (head.startsWith(QLatin1String("create")) || head.startsWith(QLatin1String("alter")) ||
        head.startsWith(QLatin1String("drop")))
        forgetLayout();
    return result;
}

namespace {

// Captions and declared types are filled even with no rows; a failure while stepping drops the
// rows already read, so ok false never comes with partial rows.
QueryResult readAll(Statement& st)
{
    QueryResult result;
    // A statement that failed to compile or bind yields an empty failed result.
    if (!st.ok()) {
        result.error = st.error();
        return result;
    }
    const int columns = st.columnCount();
    for (int i = 0; i < columns; ++i) {
        result.columns << st.columnName(i);
        result.declaredTypes << st.declaredType(i);
    }
    while (st.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << st.value(i);
        result.rows << std::move(row);
    }
    result.ok = st.ok();
    result.error = st.error();
    if (!result.ok)
        result.rows.clear();
    return result;
}

} // namespace

QueryResult Database::query(const QString& sql, const QVariantList& params)
{
    Statement st = prepare(sql, params);
    QueryResult result = readAll(st);
    if (!result.ok)
        setError(result.error);
    return result;
}

Statement Database::prepareReadOnly(const QString& sql, const QVariantList& params)
{
    return prepareImpl(sql, params, true);
}

QueryResult Database::queryReadOnly(const QString& sql, const QVariantList& params)
{
    Statement st = prepareReadOnly(sql, params);
    QueryResult result = readAll(st);
    if (!result.ok)
        setError(result.error);
    return result;
}

// count(column) skips nulls. A failure returns 0, just as an empty table does, with lastError set.
qint64 Database::countRows(const QString& column, const QString& table, const Condition& condition,
                           bool useCondition)
{
    QString sql = QStringLiteral("select count(%1) as 记录数 from %2").arg(column, table);
    QVariantList params;
    if (useCondition && !condition.isEmpty()) {
        sql += QStringLiteral(" where ") + condition.sql();
        params = condition.values();
    }
    const QueryResult r = query(sql, params);
    return r.ok && !r.rows.isEmpty() ? r.value(0, 0).toLongLong() : 0;
}

QString Database::maxValue(const QString& column, const QString& table, const Condition& condition,
                           bool useCondition)
{
    // max() over no rows gives one null row, which becomes an empty string, the same as a failure.
    QString sql = QStringLiteral("select max(%1) as 结果 from %2").arg(column, table);
    QVariantList params;
    if (useCondition && !condition.isEmpty()) {
        sql += QStringLiteral(" where ") + condition.sql();
        params = condition.values();
    }
    const QueryResult r = query(sql, params);
    return r.ok && !r.rows.isEmpty() ? r.value(0, 0).toString() : QString();
}

Database::StoredKind Database::storedKind(const QString& table, const QString& column)
{
    // A column the table lacks reads as an empty type and is stored as given.
    const QString type = columnTypes(table).value(column);
    if (type == QLatin1String("DATETIME"))
        return StoredKind::DateTime;
    if (type == QLatin1String("CURRENCY"))
        return StoredKind::Money;
    return StoredKind::AsGiven;
}

QVariant Database::storedValue(StoredKind kind, const QString& column, const QVariant& value,
                               bool& valid)
{
    valid = true;
    // The engine's length() stops at a NUL, so the width check would not see
    // what follows it.
    if (value.typeId() == QMetaType::QString &&
        static_cast<const QString*>(value.constData())->contains(QChar(u'\0'))) {
        valid = false;
        setError(QStringLiteral("%1 的内容含有空字符（\\0），不能保存。").arg(column));
        return value;
    }
    // Nulls pass through unchanged for every kind.
    if (value.isNull() || kind == StoredKind::AsGiven)
        return value;
    if (kind == StoredKind::DateTime) {
        // Blank text in a date column is stored as null; text already canonical is kept without
        // reparsing.
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString();
            if (text.trimmed().isEmpty())
                return QVariant();
            if (isCanonicalDate(text))
                return value;
        }
        // Any other text or date value must normalize to canonical text, or the value is refused.
        if (auto text = datetimetext::normalize(value))
            return *text;
        valid = false;
        setError(QStringLiteral("%1 不是有效的日期：%2").arg(column, value.toString()));
        return value;
    }
    // Money: a value that converts to a number is rounded half away from zero to 4 decimals
    // (1.23456 × 10000 = 12345.6 → 12346 → 1.2346); a value that does not convert passes
    // unchanged.
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QVariant(std::round(number * 10000.0) / 10000.0) : value;
}

const Database::InsertPlan& Database::insertPlan(const QString& table, const QStringList& columns)
{
    // Bulk loops insert into the same table with the same column list again and
    // again; remembering the last plan saves building and hashing the text.
    if (!m_lastInsert.sql.isEmpty() && m_lastInsert.table == table &&
        m_lastInsert.columns == columns)
        return m_lastInsert;
    // Rebuilt whenever the table or the column list, order included, differs; (a,b) followed by
    // (b,a) builds twice.
    m_lastInsert.table = table;
    m_lastInsert.columns = columns;
    m_lastInsert.sql = QStringLiteral("insert into ") + table + QStringLiteral(" (") +
                       columns.join(QLatin1Char(',')) + QStringLiteral(") values(") +
                       placeholders(columns, false) + QLatin1Char(')');
    // Kinds are in column order, parallel to the placeholders.
    m_lastInsert.kinds.clear();
    for (const QString& column : columns)
        m_lastInsert.kinds << storedKind(table, column);
    return m_lastInsert;
}

bool Database::insertRow(const QString& table, const QStringList& columns,
                         const QVariantList& values)
{
    // Checked first because values are matched to columns by position.
    if (columns.size() != values.size()) {
        setError(QStringLiteral("列数与值数不符"));
        return false;
    }
    const InsertPlan& plan = insertPlan(table, columns);
    QVariantList stored;
    stored.reserve(values.size());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        bool valid = true;
        stored << storedValue(plan.kinds.at(i), columns.at(i), values.at(i), valid);
        // The first invalid value stops the insert; storedValue has already set the error.
        if (!valid)
            return false;
    }
    return exec(plan.sql, stored).ok;
}

bool Database::updateRows(const QString& table, const QList<Assignment>& assignments,
                          const Condition& condition)
{
    // An empty condition is refused, so this method never updates a whole table.
    if (condition.isEmpty()) {
        setError(QStringLiteral("修改数据必须给出条件"));
        return false;
    }
    QStringList columns;
    QVariantList params;
    for (const Assignment& a : assignments) {
        bool valid = true;
        params << storedValue(storedKind(table, a.column), a.column, a.value, valid);
        if (!valid)
            return false;
        columns << a.column;
    }
    // Condition values follow the SET values, matching the placeholder order in the text.
    params += condition.values();
    const QString sql = QStringLiteral(" UPDATE %1 SET %2 WHERE (%3)")
                            .arg(table, placeholders(columns, true), condition.sql());
    return exec(sql, params).ok;
}

bool Database::deleteRows(const QString& table, const Condition& condition, bool useCondition)
{
    // Unlike updateRows, no condition (or useCondition false) deletes every row.
    if (useCondition && !condition.isEmpty())
        return exec(QStringLiteral("delete from %1 where (%2)").arg(table, condition.sql()),
                    condition.values())
            .ok;
    return exec(QStringLiteral("delete from %1").arg(table)).ok;
}

FirstValue Database::firstValue(const QString& column, const QString& table,
                                const Condition& condition)
{
    FirstValue result;
    // An empty condition matches the whole table; only the first row the engine returns is used.
    Statement st = prepare(
        QStringLiteral("select %1 from %2 where %3")
            .arg(column, table, condition.isEmpty() ? QStringLiteral("1=1") : condition.sql()),
        condition.values());
    if (st.next()) {
        result.found = true;
        result.value = st.value(0);
    }
    // ok reflects the stepping, so found false with ok true means no matching row.
    result.ok = st.ok();
    if (!result.ok)
        setError(st.error());
    return result;
}

QString Database::engineNow()
{
    // Goes through the registered Now() in SQL rather than reading m_clock directly.
    const QueryResult r = query(QStringLiteral("select Now()"));
    return r.ok && !r.rows.isEmpty() ? r.value(0, 0).toString() : QString();
}

qint64 Database::lastInsertId() const
{
    // A closed Database reports 0.
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Database::tableExists(const QString& table)
{
    const QueryResult r =
        query(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"),
              {table});
    return r.ok && !r.rows.isEmpty() && r.value(0, 0).toInt() > 0;
}

QStringList Database::columnNames(const QString& table)
{
    QStringList names;
    // The table name is bound; an unknown table gives no rows and so an empty list.
    const QueryResult r = query(QStringLiteral("select name from pragma_table_info(?)"), {table});
    for (const QVariantList& row : r.rows)
        names << row.at(0).toString();
    return names;
}

const QHash<QString, QString>& Database::columnTypes(const QString& table)
{
    // Read once per table and kept until forgetLayout() or close(); a missing table caches an
    // empty map.
    auto it = m_layout.find(table);
    if (it == m_layout.end()) {
        QHash<QString, QString> types;
        const QueryResult r =
            query(QStringLiteral("select name, type from pragma_table_info(?)"), {table});
        // Upper-cased so storedKind can compare with "DATETIME" and "CURRENCY".
        for (const QVariantList& row : r.rows)
            types.insert(row.at(0).toString(), row.at(1).toString().toUpper());
        it = m_layout.insert(table, types);
    }
    // The reference points into m_layout; a later insert for another table may invalidate it.
    return *it;
}

void Database::forgetLayout()
{
    // The remembered insert plan goes too, since its kinds came from the old layout.
    m_layout.clear();
    m_lastInsert = {};
}

} // namespace tessaly
