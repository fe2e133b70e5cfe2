/*
 * Exercises ImportSave against a temporary database. begin opens a transaction, and saveRow stores
 * or refuses one row and counts it as saved, failed or duplicate. stopped reports a failure of the
 * file itself, and finish commits. expectRows can drop the table's indexes for a large batch, and
 * finish or the destructor restores them. importFile joins this to readImportRows, whose row
 * callback saves each row, halts the reading once the save has stopped, and commits only after a
 * successful read. Other tests cover afterImportSave and the investment helpers missingIncomeDays
 * and updateUnitPrices.
 */
#include "testsupport.h"

#include "finance/investmentrecords.h"
#include "import/importaftermath.h"
#include "import/importrows.h"
#include "import/importsave.h"
#include "import/investmentdays.h"
#include "import/templates.h"

#include <QFile>

using namespace tessaly;
using namespace tessaly::importing;
using namespace tessaly::test;

namespace {

// Everything one import returns: the reader's result, the save's counts, each row's outcome in
// file order, whether the commit happened and the save's error text.
struct Outcome
{
    SheetReadResult read;
    SaveCounts counts;
    QList<SaveOutcome> rows;
    bool committed = false;
    QString error;
};

// Returns rather than asserts, so each test checks only the parts it needs. The time of the newest
// stored record of the kind goes to the reader, and a save that cannot begin aborts the run.
Outcome importFile(Database& db, const QString& path, SourceLayout layout, bool serial = false)
{
    Outcome out;
    const ImportKind kind = kindOfLayout(layout);
    ImportSave save(db, kind);
    if (!save.begin())
        qFatal("no transaction");
    LayoutOptions options;
    options.layout = layout;
    options.serialColumn = serial;
    out.read = readImportRows({path, options, lastRecord(db, kind).time},
                              {{}, [&](qint64, ImportRow row) {
                                   out.rows << save.saveRow(row.cells);
                                   // Returning false ends the reading, so after a failure of the
                                   // file no further row reaches the save.
                                   return !save.stopped();
                               }});
    // A failed read skips finish and leaves the open transaction to the ImportSave destructor.
    // saveEndedBeforeFinishLeavesNothing shows that the destructor keeps nothing.
    if (out.read.ok)
        out.committed = save.finish();
    out.counts = save.counts();
    out.error = save.error();
    return out;
}

QString writeText(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    // A short write would leave a fixture other than the one the test describes, so it aborts.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("fixture not written");
    return path;
}

qint64 count(Database& db, const QString& sql, const QVariantList& params = {})
{
    // Reads the first column of the first result row as an integer.
    return db.query(sql, params).value(0, 0).toLongLong();
}

} // namespace

class SaveTest : public QObject
{
    Q_OBJECT

private slots:
    void sameCallFileTwiceGivesDuplicates()
    {
        TempDatabase t;
        QString error;
        const QString path = t.dir.filePath("calls.xlsx");
        QVERIFY2(writeTemplate(ImportTemplate::Calls, path, error), qPrintable(error));

        // The template holds a header and ten calls. The header fails on each pass; the first pass
        // saves ten and the second finds all ten as duplicates. Ten rows remain, each with an
        // import date.
        const Outcome first = importFile(t.db, path, SourceLayout::Calls1);
        QVERIFY(first.committed);
        QCOMPARE(first.rows.first(), SaveOutcome::Failed); // the header row
        QCOMPARE(first.counts.saved, 10);
        QCOMPARE(first.counts.failed, 1);

        const Outcome second = importFile(t.db, path, SourceLayout::Calls1);
        QCOMPARE(second.rows.first(), SaveOutcome::Failed);
        QCOMPARE(second.counts.duplicates, 10);
        QCOMPARE(second.counts.saved, 0);
        QCOMPARE(count(t.db, "select count(*) from 家庭_通话明细"), 10);
        QCOMPARE(count(t.db, "select count(*) from 家庭_通话明细 where 导入日期 is null"), 0);
    }

    void badRowsFailAndGoodRowsAreKept()
    {
        TempDatabase t;
        const QString path =
            writeText(t.dir, "money.csv",
                      "交易类型,日期,类别,子类别,项目,账户,账户币种,金额\n"
                      "支出,2024-05-01 12:00:00,餐饮,,,现金,人民币,12.5\n"
                      "支出,2024-02-30,餐饮,,,现金,人民币,3\n"    // no such day
                      "支出,2024-05-02,餐饮,,,现金,人民币,十元\n" // no amount
                      "收入,2024-05-03,工资\n"                    // too few columns: no amount
                      "收入,2024-05-04,工资,,,银行卡,人民币,100,本人,单位,备注,,x,y\n");
        const Outcome o = importFile(t.db, path, SourceLayout::Finance);
        QVERIFY(o.committed);
        // Outcomes follow the file lines: the header and the three bad lines fail. The last line's
        // extra columns past the amount do not stop it being saved.
        QCOMPARE(o.rows, (QList<SaveOutcome>{SaveOutcome::Failed, SaveOutcome::Saved,
                                             SaveOutcome::Failed, SaveOutcome::Failed,
                                             SaveOutcome::Failed, SaveOutcome::Saved}));
        QCOMPARE(count(t.db, "select count(*) from 财务_明细"), 2);

        // The notice callback accepts every notice. The two accounts met, 现金 and 银行卡, are added,
        // and 银行卡 gets 100 as its amount from its single income row.
        const Aftermath after =
            afterImportSave(t.db, ImportKind::Finance, [](const finance::Notice&) { return true; });
        QCOMPARE(after.accountsAdded, 2);
        QCOMPARE(count(t.db, "select 金额 from 财务_账户 where 账户 = '银行卡'"), 100);
    }

    void largeBatchRebuildsTheIndexesBeforeTheCommit()
    {
        TempDatabase t;
        const QString indexes = "select group_concat(sql, ';') from (select sql from sqlite_master "
                                "where tbl_name = '财务_明细' and type = 'index' order by name)";
        const QString before = t.db.query(indexes).value(0, 0).toString();
        QVERIFY(!before.isEmpty());
        ImportSave save(t.db, ImportKind::Finance);
        QVERIFY(save.begin());
        // Announcing kRebuildFrom rows drops the table's indexes at once, so the index query
        // yields no text until finish.
        save.expectRows(ImportSave::kRebuildFrom);
        QVERIFY(t.db.query(indexes).value(0, 0).toString().isEmpty());
        QCOMPARE(save.saveRow({"支出", "2024-05-01", "餐饮", "", "", "现金", "人民币", "3"}),
                 SaveOutcome::Saved);
        QCOMPARE(save.saveRow({"支出", "not a date"}), SaveOutcome::Failed);
        QVERIFY(save.finish());
        // finish recreates the same index definitions. SQLite refuses an indexed by query whose
        // index is missing, so the count also proves the index exists and holds the new row.
        QCOMPARE(t.db.query(indexes).value(0, 0).toString(), before);
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 indexed by idx_财务_明细_账户 "
                             "where 账户 = '现金'"),
                 1);
    }

    void saveEndedBeforeFinishLeavesNothing()
    {
        TempDatabase t;
        const QString indexes = "select count(*) from sqlite_master where tbl_name = '财务_明细' "
                                "and type = 'index' and sql is not null";
        const qint64 before = count(t.db, indexes);
        {
            ImportSave save(t.db, ImportKind::Finance);
            QVERIFY(save.begin());
            save.expectRows(ImportSave::kRebuildFrom);
            QCOMPARE(save.saveRow({"支出", "2024-05-01", "餐饮", "", "", "现金", "人民币", "3"}),
                     SaveOutcome::Saved);
        }
        QCOMPARE(count(t.db, "select count(*) from 财务_明细"), 0);
        QCOMPARE(count(t.db, indexes), before);
    }

    // A failure of the file rather than of the row: the engine ends the
    // transaction (as it does on a full disk) or the file can grow no further.
    // No row of the batch may stay, none after it be written on its own, and
    // the rows stored before are kept.
    void failureOfTheFileStopsTheWholeSave_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("transaction ended by the engine")
            << "create temp trigger stop_here before insert on 财务_明细 when new.备注 = 'stop' "
               "begin select raise(rollback, '事务被结束'); end"
            << "事务被结束";
        // The test replaces %1 with the current page count plus four, so the file can grow by four
        // pages only.
        QTest::newRow("file full") << "PRAGMA max_page_count = %1"
                                   << "磁盘空间不足";
    }

    void failureOfTheFileStopsTheWholeSave()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        TempDatabase t;
        QVERIFY(t.db.exec(
            QStringLiteral("insert into 财务_明细 (交易类型, 日期, 类别, 账户, 账户币种, 金额) "
                           "values ('收入', '2024-01-01 00:00:00', '工资', '现金', '人民币', 1)")));
        QByteArray csv = "交易类型,日期,类别,子类别,项目,账户,账户币种,金额,成员,商家,备注\n";
        const QByteArray note(90, 'n'); // the column takes 100
        for (int i = 0; i < 400; ++i)
            csv += "支出,2024-05-01,餐饮,,,现金,人民币,3,,," + (i == 2 ? "stop" : note) + "\n";
        const QString path = writeText(t.dir, "money.csv", csv);
        const qint64 pages = count(t.db, "PRAGMA page_count");
        // Room for a few pages only: the rows need dozens.
        // The save keeps its journal in memory; set so already, the temporary
        // trigger is not dropped by a change of the setting.
        QVERIFY(t.db.exec(QStringLiteral("PRAGMA temp_store=MEMORY")).ok);
        if (setup.contains(QLatin1String("%1")))
            setup = setup.arg(pages + 4);
        QVERIFY2(t.db.exec(setup).ok, qPrintable(t.db.lastError()));

        const Outcome o = importFile(t.db, path, SourceLayout::Finance);
        // After either failure nothing is committed and the error names the cause. Fewer than 400
        // rows were offered, only the row inserted before the import remains, and no transaction
        // is left open.
        QVERIFY(!o.committed);
        QVERIFY2(o.error.contains(message), qPrintable(o.error));
        QVERIFY(o.rows.size() < 400); // the reading stopped with the save
        QCOMPARE(count(t.db, "select count(*) from 财务_明细"), 1);
        QVERIFY(!t.db.inTransaction());
        // A new save on the same database starts normally, and a row refused for its content does
        // not count as a failure of the file.
        ImportSave again(t.db, ImportKind::Finance);
        QVERIFY(again.begin());
        QVERIFY(again.saveRow({"x"}) == SaveOutcome::Failed);
        QVERIFY(!again.stopped()); // a refused row is no failure of the file
    }

    // One damaged byte in a UTF-8 file: the file is still read as UTF-8, and
    // the row whose text could not be read is refused, so no account or
    // category is made of a replacement character.
    void unreadableCharactersRefuseTheirRowOnly()
    {
        TempDatabase t;
        const QString path = writeText(t.dir, "money.csv",
                                       "交易类型,日期,类别,子类别,项目,账户,账户币种,金额\n"
                                       "收入,2024-05-01,工资,,,现金,人民币,5\n"
                                       "收入,2024-05-02,工资,,,银\xE9行,人民币,6\n"
                                       "支出,2024-05-03,餐饮,,,现金,人民币,2\n");
        const Outcome o = importFile(t.db, path, SourceLayout::Finance);
        QVERIFY(o.committed);
        // Only the line with the damaged byte fails; the lines around it are saved.
        QCOMPARE(o.rows, (QList<SaveOutcome>{SaveOutcome::Failed, SaveOutcome::Saved,
                                             SaveOutcome::Failed, SaveOutcome::Saved}));
        afterImportSave(t.db, ImportKind::Finance, [](const finance::Notice&) { return true; });
        QCOMPARE(count(t.db, "select count(*) from 财务_账户 where 账户 = '现金'"), 1);
        QCOMPARE(count(t.db, "select count(*) from 财务_账户 where instr(账户, char(65533))"), 0);
        // One 工资 row only, so the refused line left no record.
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 类别 = '工资'"), 1);
    }

    void unreadableFileSavesNothing()
    {
        TempDatabase t;
        const QString path = writeText(t.dir, "money.csv",
                                       "收入,2024-05-03,工资,,,现金,人民币,5\n"
                                       "收入,2024-05-03,\"工资,,,现金,人民币,5\n");
        const Outcome o = importFile(t.db, path, SourceLayout::Finance);
        QVERIFY(!o.read.ok);
        QCOMPARE(count(t.db, "select count(*) from 财务_明细"), 0);
    }

    void importedCallsTakeTheNameOfTheirNumber()
    {
        TempDatabase t;
        // Two stored names for 139****1203 and an empty one for 139****1240, all dated long before
        // the import.
        for (const auto& [number, name] : QList<QPair<QString, QString>>{
                 {"139****1203", "王五"}, {"139****1203", "李四"}, {"139****1240", ""}})
            QVERIFY(t.db.insertRow("家庭_通话明细", {"对方号码", "姓名", "开始时间"},
                                   {number, name, "2020-01-01 00:00:00"}));
        QString error;
        const QString path = t.dir.filePath("calls.xlsx");
        QVERIFY(writeTemplate(ImportTemplate::Calls, path, error));
        QVERIFY(importFile(t.db, path, SourceLayout::Calls1).committed);
        // The imported call to 139****1203 takes 李四, the second name stored for that number, and
        // carries an import date.
        QCOMPARE(count(t.db, "select count(*) from 家庭_通话明细 where 对方号码 = '139****1203' "
                             "and 姓名 = '李四' and 导入日期 is not null"),
                 1);
        QCOMPARE(count(t.db, "select count(*) from 家庭_通话明细 where 姓名 = ''"), 10);
    }

    void missingInvestmentDays()
    {
        TempDatabase t;
        const QDate today = fixedNow().date();
        QVERIFY(t.db.insertRow("财务_投资", {"账户", "日期", "金额"},
                               {"四天前", today.addDays(-4).toString("yyyy-MM-dd 09:00:00"), 1}));
        QVERIFY(t.db.insertRow("财务_投资", {"账户", "日期", "金额"},
                               {"昨天", today.addDays(-1).toString("yyyy-MM-dd 00:00:00"), 1}));
        // A last record four days old leaves the three days between, newest first and without
        // today. A record dated yesterday, or an account with no record, leaves none.
        QCOMPARE(finance::missingIncomeDays(t.db, "四天前", today),
                 (QList<QDate>{today.addDays(-1), today.addDays(-2), today.addDays(-3)}));
        QVERIFY(finance::missingIncomeDays(t.db, "昨天", today).isEmpty());
        QVERIFY(finance::missingIncomeDays(t.db, "没有记录", today).isEmpty());
    }

    void unitPricesFillOrAddTheDaysRecord()
    {
        TempDatabase t;
        QVERIFY(t.db.insertRow("财务_投资", {"账户", "日期", "金额", "单位"},
                               {"货币基金", "2024-09-02 10:00:00", 5, "万"}));
        // The third entry is a header line and fails. The 2024-09-02 entry sets 单价 on that day's
        // existing record. The 2024-09-03 day has no record, so a new one is added with 金额 0, 功能 0
        // and the same 单位 '万' as the existing record.
        const UnitPriceResult r = updateUnitPrices(t.db, {{"货币基金", "2024-09-02", "0.61"},
                                                          {"货币基金", "2024-09-03", "0.6"},
                                                          {"账户", "日期", "万份收益"}});
        QVERIFY(r.committed);
        QCOMPARE(r.outcomes,
                 (QList<SaveOutcome>{SaveOutcome::Saved, SaveOutcome::Saved, SaveOutcome::Failed}));
        QCOMPARE(count(t.db, "select count(*) from 财务_投资"), 2);
        QCOMPARE(t.db.query(QStringLiteral("select 单价 from 财务_投资 order by 日期"))
                     .value(0, 0)
                     .toDouble(),
                 0.61);
        QCOMPARE(count(t.db, "select count(*) from 财务_投资 where 日期 = '2024-09-03 00:00:00' "
                             "and 单位 = '万' and 功能 = 0 and 金额 = 0"),
                 1);
    }
};

QTEST_GUILESS_MAIN(SaveTest)
#include "tst_importsave.moc"
