/*
 * Bumps a version number once per write transaction through temporary triggers that call back into
 * this connection's state. registerCounting attaches one CountState to four SQL functions and to
 * the commit and rollback hooks. startCounting creates the one-row version table and, on each
 * other table, after-insert, after-update and after-delete triggers that run only while
 * tessaly_change_counted() returns 0. The first counted change of a transaction sets the flag and
 * adds one to the version, so later changes skip until commit or rollback clears it.
 * UncountedWrites raises and lowers a pause count around its scope.
 */
#include "store/dataversion.h"

#include "store/database.h"

#include <sqlite3.h>

namespace tessaly::dataversion {

namespace {

struct CountState
{
    bool counted = false; // this transaction has bumped the number
    int paused = 0;       // nesting of UncountedWrites
};

CountState& stateOf(sqlite3_context* ctx)
{
    return *static_cast<CountState*>(sqlite3_user_data(ctx));
}

// 1 while a change needs no (further) count.
void changeCounted(sqlite3_context* ctx, int, sqlite3_value**)
{
    const CountState& s = stateOf(ctx);
    // Returning 1 makes the trigger's WHEN clause false, so its body and the version update do not
    // run.
    sqlite3_result_int(ctx, s.counted || s.paused > 0 ? 1 : 0);
}

void countChange(sqlite3_context* ctx, int, sqlite3_value**)
{
    stateOf(ctx).counted = true;
    sqlite3_result_null(ctx);
}

// After a savepoint is rolled back its count may be gone with it.
void forgetCount(sqlite3_context* ctx, int, sqlite3_value**)
{
    stateOf(ctx).counted = false;
    sqlite3_result_null(ctx);
}

void pauseCounting(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    CountState& s = stateOf(ctx);
    // The argument is +1 on entry and -1 on exit. The clamp at 0 keeps an extra -1 from leaving a
    // negative count that would cancel the next pause.
    s.paused = qMax(0, s.paused + sqlite3_value_int(argv[0]));
    sqlite3_result_null(ctx);
}

int forgetAtCommit(void* state)
{
    static_cast<CountState*>(state)->counted = false;
    // A non-zero return would turn the commit into a rollback.
    return 0; // go on with the commit
}

void forgetAtRollback(void* state)
{
    static_cast<CountState*>(state)->counted = false;
}

void freeState(void* state)
{
    delete static_cast<CountState*>(state);
}

const char* const kOperations[] = {"INSERT", "UPDATE", "DELETE"};

QString quotedName(const QString& name)
{
    QString inner = name;
    // Inner quotes are doubled, so a"b becomes "a""b".
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The names are the program's own; triggers take no parameters.
QString triggerSql(const QString& table, int index, const char* operation)
{
    // Example: an update on the table at index 2 of the sorted list gets the trigger
    // tessaly_count_2_update. Temporary triggers live only with this connection, so each
    // connection that writes must run startCounting.
    return QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS tessaly_count_%1_%2 AFTER %3 ON "
                          "main.%4 WHEN tessaly_change_counted()=0 BEGIN SELECT "
                          "tessaly_count_change(); UPDATE %5 SET version=version+1; END")
        .arg(index)
        .arg(QString::fromLatin1(operation).toLower(), QLatin1String(operation), quotedName(table),
             kTable);
}

QString versionQuery()
{
    return QStringLiteral("select version from %1").arg(kTable);
}

} // namespace

void registerCounting(sqlite3* db)
{
    auto* state = new CountState;
    const int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    // The first registration owns the state and frees it with the connection.
    sqlite3_create_function_v2(db, "tessaly_change_counted", 0, flags, state, changeCounted,
                               nullptr, nullptr, freeState);
    sqlite3_create_function_v2(db, "tessaly_count_change", 0, flags, state, countChange, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "tessaly_forget_count", 0, flags, state, forgetCount, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "tessaly_pause_counting", 1, flags, state, pauseCounting,
                               nullptr, nullptr, nullptr);
    // Both hooks clear the flag, so the next transaction counts again. The rollback hook covers a
    // failed or abandoned transaction whose bump was undone.
    sqlite3_commit_hook(db, forgetAtCommit, state);
    sqlite3_rollback_hook(db, forgetAtRollback, state);
}

bool startCounting(Database& db)
{
    // The row with 0 is inserted only into an empty table, so an existing number is kept.
    const bool made =
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(version INTEGER NOT NULL)")
                    .arg(kTable)) &&
        db.exec(QStringLiteral("INSERT INTO %1(version) SELECT 0 WHERE NOT EXISTS (SELECT * "
                               "FROM %1)")
                    .arg(kTable));
    if (!made)
        return false;
    const QueryResult tables = db.query(
        QStringLiteral("select name from sqlite_schema where type='table' and name not like "
                       "'sqlite_%' and name<>? order by name"),
        {kTable});
    if (!tables.ok)
        return false;
    // The row index names each table's triggers, and each table gets one trigger per operation.
    for (int i = 0; i < tables.rowCount(); ++i) {
        for (const char* operation : kOperations) {
            if (!db.exec(triggerSql(tables.value(i, 0).toString(), i, operation)))
                return false;
        }
    }
    return true;
}

std::optional<qint64> read(Database& db)
{
    const QueryResult r = db.query(versionQuery());
    // A missing row or a NULL value yields nullopt rather than 0.
    if (!r.ok || r.rows.isEmpty() || r.value(0, 0).isNull())
        return std::nullopt;
    return r.value(0, 0).toLongLong();
}

std::optional<qint64> read(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = versionQuery().toUtf8();
    // The statement is finalized even when preparing it fails, and sqlite3_finalize accepts the
    // null statement that a failure leaves.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    std::optional<qint64> version;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        version = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

UncountedWrites::UncountedWrites(Database& db) : m_db(db)
{
    // The pause is set through SQL so it reaches the same CountState the triggers read; the result
    // is not checked.
    m_db.query(QStringLiteral("select tessaly_pause_counting(1)"));
}

UncountedWrites::~UncountedWrites()
{
    m_db.query(QStringLiteral("select tessaly_pause_counting(-1)"));
}

} // namespace tessaly::dataversion
