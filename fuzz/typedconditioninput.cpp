#include "fuzzinputs.h"

#include "finance/flowquery.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/passworddigest.h"
#include "store/schema.h"
#include "store/sqldialect.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace tessaly::fuzz {

namespace {

QDateTime fixedNow()
{
    return QDateTime(QDate(2026, 12, 13), QTime(10, 30));
}

// The program's own path: a current database file, opened as the program opens it.
Database& programDatabase()
{
    static QTemporaryDir dir;
    static FixedClock clock(fixedNow());
    static Database db(clock);
    static const bool opened = [] {
        setNewDigestIterationsForTests(1);
        return openDatabaseFile(db, dir.filePath(QStringLiteral("fuzz.QXdata")),
                                MissingFile::Create)
            .ok();
    }();
    if (!opened)
        qFatal("cannot create the fuzz database");
    return db;
}

// A separate in-memory ledger with the same layout and SQL functions, where a
// condition that passed the read-only probe is run against a few rows. It is
// stopped after a bounded number of steps: typed SQL has no time limit of its own
// on this connection, and a recursive query would run forever.
struct Ledger
{
    sqlite3* db = nullptr;
    FixedClock clock{fixedNow()};

    Ledger()
    {
        sqlite3_open(":memory:", &db);
        registerSqlDialect(db, clock);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 100000);
        const schema::Table* ledger = schema::table(QStringLiteral("财务_明细"));
        QStringList columns;
        for (const schema::Column& c : ledger->columns)
            columns << c.name;
        exec(schema::createTableSql(*ledger, columns, true));
        exec(QStringLiteral(
            "insert into 财务_明细 "
            "(交易类型,日期,类别,子类别,账户,金额,项目,商家,成员,备注,关联ID) "
            "values ('收入','2024-02-29 "
            "08:30:00','工资','基本','A',100.5,'项','商''家','我','',''),"
            "('支出','1900-01-01 00:00:00','餐饮','午餐','B',0.01,null,null,null,'%_\\',null),"
            "('转入','9999-12-31 23:59:59',null,null,'A',-3,null,null,null,null,'转-00001'),"
            "('转出',null,null,null,'B',1e300,null,null,null,'😀',"
            "'转-00001')"));
        sqlite3_progress_handler(db, 1000, &Ledger::stop, this);
    }

    // Setting the ledger up must work, or every input would run on an empty table.
    void exec(const QString& sql) const
    {
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("fuzz ledger: %s", sqlite3_errmsg(db));
    }

    static int stop(void* self) { return ++static_cast<Ledger*>(self)->steps > kMaxSteps ? 1 : 0; }

    // Runs the flow list's select under the condition; the number of changes
    // the run made (a read-only condition must make none).
    int run(const QString& condition)
    {
        steps = 0;
        const QByteArray sql =
            (QStringLiteral("select * from 财务_明细 where (") + condition + QStringLiteral(")"))
                .toUtf8();
        sqlite3_stmt* st = nullptr;
        const int before = sqlite3_total_changes(db);
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) == SQLITE_OK &&
            st) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    sqlite3_column_text(st, i);
            }
        }
        sqlite3_finalize(st);
        return sqlite3_total_changes(db) - before;
    }

    static constexpr int kMaxSteps = 200; // × 1000 virtual machine steps
    int steps = 0;
};

} // namespace

QString typedConditionInput(const uint8_t* data, size_t size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString translated;
    QString error;
    if (!translateDateLiterals(typed, translated, error))
        return error.isEmpty() ? QStringLiteral("a refused condition without a message")
                               : QString();
    if (!typed.contains(QLatin1Char('#')) && translated != typed)
        return QStringLiteral("a condition without date literals was changed");

    Database& db = programDatabase();
    const qint64 rows =
        db.countRows(QStringLiteral("记录顺序"), QStringLiteral("财务_明细"), Condition::all());
    if (!finance::conditionReadsOnly(db, Condition(translated)))
        return {};
    if (db.countRows(QStringLiteral("记录顺序"), QStringLiteral("财务_明细"), Condition::all()) !=
        rows)
        return QStringLiteral("the read-only probe changed the ledger");

    static Ledger ledger;
    if (ledger.run(translated) != 0)
        return QStringLiteral("a condition that passed the read-only probe wrote rows");
    return {};
}

} // namespace tessaly::fuzz
