// Writes the way the program writes, so that crashsafety.sh can kill it with
// SIGKILL at any moment and then look at what is left:
//   crashdriver init DB              a new database: two accounts and a first,
//                                    committed batch of kBaseRows rows
//   crashdriver bulk DB BATCH ROWS   ROWS ledger rows in one transaction, as an
//                                    import batch writes them; prints when the
//                                    commit was done
//   crashdriver transfers DB         transfer saves A → B until killed
//   crashdriver program DB READY STOP
//                                    opens the file as the desktop program does
//                                    (the open, the page check and the backup
//                                    behind the window), creates READY, then
//                                    saves transfers until STOP exists
//   crashdriver check DB [BATCH ROWS]
//       exit 0 when the file passes integrity_check, the first batch is whole,
//       the batch holds none or all of its rows and every transfer has both rows;
//       prints how many rows of the batch it found.
#include "finance/ledgerentry.h"
#include "store/backup.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasecheck.h"
#include "store/databasefile.h"
#include "store/passworddigest.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

using namespace tessaly;

namespace {

constexpr int kBaseRows = 1000;
const QString kBaseBatch = QStringLiteral("base");
const QString kLedger = QStringLiteral("财务_明细");

int fail(const QString& text)
{
    std::fprintf(stderr, "crashdriver: %s\n", qPrintable(text));
    return 1;
}

bool open(Database& db, const QString& path, MissingFile missing)
{
    const DatabaseFileResult r = openDatabaseFile(db, path, missing);
    if (!r.ok())
        std::fprintf(stderr, "crashdriver: %s\n", qPrintable(r.message));
    return r.ok();
}

// Rows as an import of a bank statement brings them: the batch name in 备注.
bool insertBatch(Database& db, const QString& batch, int rows)
{
    Transaction tx(db);
    const QStringList columns{
        QStringLiteral("交易类型"), QStringLiteral("日期"), QStringLiteral("类别"),
        QStringLiteral("子类别"),   QStringLiteral("账户"), QStringLiteral("金额"),
        QStringLiteral("商家"),     QStringLiteral("备注"), QStringLiteral("导入日期")};
    const QDate first(2020, 1, 1);
    const QString now = db.nowText();
    for (int i = 0; i < rows; ++i) {
        const bool income = i % 9 == 0;
        if (!db.insertRow(
                kLedger, columns,
                {income ? QStringLiteral("收入") : QStringLiteral("支出"), first.addDays(i % 2000),
                 income ? QStringLiteral("工资") : QStringLiteral("餐饮"),
                 QStringLiteral("子类%1").arg(i % 17),
                 i % 2 ? QStringLiteral("A") : QStringLiteral("B"), 0.01 * (i % 100000 + 1),
                 QStringLiteral("商家'%1").arg(i % 101), batch, now}))
            return false;
    }
    return tx.commit();
}

int init(const QString& path)
{
    SystemClock clock;
    Database db(clock);
    if (!open(db, path, MissingFile::Create))
        return 1;
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")}) {
        if (!db.insertRow(
                QStringLiteral("财务_账户"),
                {QStringLiteral("账户"), QStringLiteral("类型"), QStringLiteral("账户币种")},
                {name, QStringLiteral("现金"), QStringLiteral("人民币")}))
            return fail(db.lastError());
    }
    return insertBatch(db, kBaseBatch, kBaseRows) ? 0 : fail(db.lastError());
}

// Since the process started: the script narrows its kill window with it.
QElapsedTimer g_sinceStart;

int bulk(const QString& path, const QString& batch, int rows)
{
    SystemClock clock;
    Database db(clock);
    if (!open(db, path, MissingFile::Refuse))
        return 1;
    if (!insertBatch(db, batch, rows))
        return fail(db.lastError());
    std::printf("committed %d rows after %lld ms\n", rows, g_sinceStart.elapsed());
    return 0;
}

// A transfer from one account to the other, as the entry window fills it.
finance::EntryForm transferForm(const QString& from, const QString& to)
{
    finance::EntryForm form;
    form.mode = finance::EntryMode::Transfer;
    form.category = from;
    form.account = to;
    form.date = QDate(2026, 12, 1);
    form.hour = QStringLiteral("08");
    form.minute = QStringLiteral("30");
    form.second = QStringLiteral("00");
    return form;
}

int transfers(const QString& path)
{
    SystemClock clock;
    Database db(clock);
    if (!open(db, path, MissingFile::Refuse))
        return 1;
    finance::EntryForm form = transferForm(QStringLiteral("A"), QStringLiteral("B"));
    form.remark = QStringLiteral("转账'测试");
    for (int i = 1;; ++i) {
        form.amount = QString::number(i % 1000 + 1);
        const finance::SavedEntry saved = finance::saveEntry(db, form, std::nullopt);
        if (!saved.ok)
            return fail(saved.notice.text);
    }
}

// The program's own open path: the connection it keeps, then what runs behind
// the window on a second connection of the same process. Empty when all went well.
QString openAsProgram(Database& db, const QString& path)
{
    const DatabaseFileResult r =
        openDatabaseFile(db, path, MissingFile::Refuse, PageCheck::Deferred);
    if (!r.ok())
        return r.message;
    Database checker(db.clock());
    if (!checker.open(path, Database::OpenMode::ReadOnly) ||
        !databasecheck::checkIntegrity(checker, databasecheck::Depth::Quick).intact)
        return QStringLiteral("the page check behind the window failed");
    checker.close();
    BackupRules rules;
    rules.minimumDays = 0;
    const BackupResult backup = keepRollingBackup(path, db.clock().now(), rules);
    return backup.ok ? QString() : backup.error;
}

int program(const QString& path, const QString& ready, const QString& stop)
{
    SystemClock clock;
    Database db(clock);
    if (const QString error = openAsProgram(db, path); !error.isEmpty())
        return fail(error);
    QFile(ready).open(QIODevice::WriteOnly);
    finance::EntryForm form = transferForm(QStringLiteral("B"), QStringLiteral("A"));
    for (int i = 1; !QFileInfo::exists(stop); ++i) {
        form.amount = QString::number(i % 100 + 1);
        const finance::SavedEntry saved = finance::saveEntry(db, form, std::nullopt);
        if (!saved.ok)
            return fail(saved.notice.text);
        QThread::msleep(20);
    }
    return 0;
}

qint64 count(Database& db, const QString& sql, const QVariantList& values = {})
{
    const QueryResult r = db.query(sql, values);
    return r.ok && r.rowCount() == 1 ? r.value(0, 0).toLongLong() : -1;
}

int check(const QString& path, const QString& batch, int rows)
{
    SystemClock clock;
    Database db(clock);
    if (!open(db, path, MissingFile::Refuse))
        return 1;
    const QueryResult integrity = db.query(QStringLiteral("PRAGMA integrity_check"));
    if (!integrity.ok || integrity.rowCount() != 1 ||
        integrity.value(0, 0).toString() != QLatin1String("ok"))
        return fail(QStringLiteral("integrity_check: ") + integrity.error +
                    (integrity.rowCount() ? integrity.value(0, 0).toString() : QString()));
    const QString batchRows = QStringLiteral("select count(*) from 财务_明细 where 备注=?");
    if (const qint64 base = count(db, batchRows, {kBaseBatch}); base != kBaseRows)
        return fail(
            QStringLiteral("the first batch holds %1 rows, not %2").arg(base).arg(kBaseRows));
    const qint64 found = batch.isEmpty() ? 0 : count(db, batchRows, {batch});
    if (found != 0 && found != rows)
        return fail(
            QStringLiteral("batch %1 holds %2 of its %3 rows").arg(batch).arg(found).arg(rows));
    const qint64 unpaired = count(
        db, QStringLiteral("select count(*) from (select 关联ID from 财务_明细 where 关联ID<>'' "
                           "group by 关联ID having count(*)<>2 or sum(交易类型='转入')<>1 or "
                           "sum(交易类型='转出')<>1)"));
    if (unpaired != 0)
        return fail(QStringLiteral("%1 transfers without both rows").arg(unpaired));
    const qint64 transfers =
        count(db, QStringLiteral("select count(distinct 关联ID) from 财务_明细 where 关联ID<>''"));
    std::printf("ok: batch rows %lld, transfers %lld\n", found, transfers);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    g_sinceStart.start();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // The digest of the administrator the new database gets is no part of the
    // trials; it need not take a fraction of a second.
    setNewDigestIterationsForTests(1000);
    const QString command = args.value(0);
    const QString path = args.value(1);
    if (command == QLatin1String("init") && args.size() == 2)
        return init(path);
    if (command == QLatin1String("bulk") && args.size() == 4)
        return bulk(path, args.at(2), args.at(3).toInt());
    if (command == QLatin1String("transfers") && args.size() == 2)
        return transfers(path);
    if (command == QLatin1String("program") && args.size() == 4)
        return program(path, args.at(2), args.at(3));
    if (command == QLatin1String("check") && (args.size() == 2 || args.size() == 4))
        return check(path, args.value(2), args.value(3).toInt());
    return fail(QStringLiteral(
        "usage: crashdriver init|bulk|transfers|program|check DB [BATCH ROWS | READY STOP]"));
}
