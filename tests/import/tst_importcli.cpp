/*
 * Runs the program's command line as a child process against temporary databases and checks
 * finance imports end to end. Each import prints a summary of 成功, 失败, 重复 and 跳过 counts, writes
 * rows to 财务_明细, and with --report writes a CSV naming each refused or skipped line. Importing the
 * same file again must count every saved row as 重复 and add nothing. The inputs are fixtures under
 * TESSALY_TEST_DATA or files the test writes itself, including an .xlsx written with
 * libxlsxwriter. One test also exports the ledger as QIF and imports it into a second database.
 */
#include "clirunner.h"
#include "testsupport.h"

#include "import/columnmapping.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <xlsxwriter.h>

using namespace tessaly;
using tessaly::test::runCli;

namespace {

const QString kCli = QStringLiteral(TESSALY_CLI);
const QString kAlipay = QStringLiteral(TESSALY_TEST_DATA "/import/alipay.csv");

// Returns the first cell of a one-value query as an integer; the callers pass literal SQL.
qint64 count(Database& db, const QString& sql)
{
    return db.query(sql).value(0, 0).toLongLong();
}

// The sum is rounded to two decimals in SQL, so totals like 1046.5 compare as money values.
double sum(Database& db, const QString& type)
{
    return db
        .query(QStringLiteral("select round(sum(金额), 2) from 财务_明细 where 交易类型 = ?"),
               {type})
        .value(0, 0)
        .toDouble();
}

// A 微信 bill as the app writes it: sixteen lines about the bill, the header,
// times as text (one as a real date cell), amounts with the yuan sign.
QString writeWechatBill(const QString& path)
{
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "微信支付账单");
    lxw_format* stamp = workbook_add_format(book);
    format_set_num_format(stamp, "yyyy-mm-dd");
    // The preamble fills rows 0 to 2 and 15; the header is at row 16, so the reader has to skip
    // the lines before it.
    worksheet_write_string(sheet, 0, 0, "微信支付账单明细", nullptr);
    worksheet_write_string(sheet, 1, 0, "微信昵称：[张三]", nullptr);
    worksheet_write_string(sheet, 2, 0, "起始时间：[2024-03-01 00:00:00] 终止时间：[2024-03-31]",
                           nullptr);
    worksheet_write_string(sheet, 15, 0, "----------------------微信支付账单明细列表----------",
                           nullptr);
    const QList<QStringList> rows = {
        {"交易时间", "交易类型", "交易对方", "商品", "收/支", "金额(元)", "支付方式", "当前状态",
         "交易单号", "商户单号", "备注"},
        {"2024-03-10 08:15:00", "商户消费", "早餐店", "包子", "支出\t", "¥12.50", "零钱",
         "支付成功", "4200001\t", "/", "/"},
        {"", "微信红包", "王五", "/", "收入", "¥88.00", "/", "已存入零钱", "1000050\t", "/", "/"},
        {"2024-03-11 09:00:00", "零钱提现", "招商银行", "/", "/", "¥100.00", "招商银行(1234)",
         "提现已到账", "1000051", "/", "/"},
        {"2024-03-12 19:30:00", "商户消费", "水果店", "苹果", "支出", "¥30.00", "招商银行(1234)",
         "已全额退款", "4200002", "/", "/"},
        {"2024-03-13 10:00:00", "商户消费-退款", "水果店", "苹果", "收入", "¥30.00",
         "招商银行(1234)", "已全额退款", "4200002-退款", "/", "/"},
    };
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            worksheet_write_string(sheet, lxw_row_t(16 + r), lxw_col_t(c),
                                   rows.at(r).at(c).toUtf8().constData(), nullptr);
    }
    // The red packet's time as a date cell whose format shows the day alone.
    lxw_datetime when{2024, 3, 10, 20, 0, 0};
    // The cell's value carries 20:00 while its format shows only the day, and the import stores
    // 2024-03-10 20:00:00, so the time comes from the value and not from the displayed text.
    worksheet_write_datetime(sheet, 18, 0, &when, stamp);
    workbook_close(book);
    return path;
}

class ImportCliTest : public QObject
{
    Q_OBJECT

    struct Run
    {
        test::CliRun run;
        QString line;
    };

    static test::CliRun import(const test::TempDatabase& t, const QStringList& arguments)
    {
        // Every import runs with --db and --kind finance; the caller's arguments, such as the
        // format and the files, come after those.
        return runCli(kCli, QStringList{"import", "--db", t.path, "--kind", "finance"} + arguments);
    }

private slots:
    void alipayBill_data()
    {
        QTest::addColumn<QStringList>("format");
        QTest::newRow("named") << QStringList{"--format", "支付宝"};
        // With no --format, the bill format is recognised from its header line.
        QTest::newRow("found by its header") << QStringList{};
    }
    void alipayBill()
    {
        QFETCH(QStringList, format);
        test::TempDatabase t;
        const QString report = t.dir.filePath("refused.csv");
        const auto first = import(t, format + QStringList{"--report", report, kAlipay});
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        // 4 rows are saved and 2 are skipped; the skipped lines are named in the report.
        QVERIFY2(first.out.contains("成功:4\t失败:0\t重复:0\t跳过:2"), qPrintable(first.out));
        QCOMPARE(sum(t.db, "支出"), 1046.5);
        QCOMPARE(sum(t.db, "收入"), 118.5);
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 日期 = '2024-03-05 12:30:15' "
                             "and 商家 = '兰州拉面' and 账户 = '余额宝' and 类别 = '餐饮美食' and "
                             "备注 = '牛肉面 单号:2024030522001100001'"),
                 1);
        // Income without a payment method goes to the app's own balance; a refund is income.
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 交易类型 = '收入' and 账户 = "
                             "'支付宝' and 金额 = 100"),
                 1);
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 交易类型 = '收入' and 备注 "
                             "like '退款-牛肉面%'"),
                 1);
        QFile refused(report);
        QVERIFY(refused.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(refused.readAll());
        // Report lines are file, line number in the file, status and reason.
        QVERIFY2(text.contains("alipay.csv,19,跳过,不计收支"), qPrintable(text));
        QVERIFY2(text.contains("alipay.csv,20,跳过,交易关闭"), qPrintable(text));
        // The file is closed so that the second run can rewrite the report, which is then read
        // again.
        refused.close();

        const auto second = import(t, format + QStringList{"--report", report, kAlipay});
        QVERIFY2(second.exitCode == 0, qPrintable(second.err));
        QVERIFY2(second.out.contains("成功:0\t失败:0\t重复:4"), qPrintable(second.out));
        QCOMPARE(count(t.db, "select count(*) from 财务_明细"), 4);
        QVERIFY(refused.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(refused.readAll()).contains("alipay.csv,16,重复,"));
    }

    void wechatBill()
    {
        test::TempDatabase t;
        const QString path = writeWechatBill(t.dir.filePath("微信账单.xlsx"));
        const auto run = import(t, {"--format", "微信", path});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains("成功:4\t失败:0\t重复:0\t跳过:1"), qPrintable(run.out));
        QCOMPARE(sum(t.db, "支出"), 42.5);
        QCOMPARE(sum(t.db, "收入"), 118.0);
        // The red packet has no payment method and goes to the account 微信; the other party becomes
        // 商家, and 备注 holds the order number without its tab.
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 日期 = '2024-03-10 20:00:00' "
                             "and 账户 = '微信' and 商家 = '王五' and 备注 = '单号:1000050'"),
                 1);
        // The payment method becomes the account, and the bill's transaction type becomes the
        // category.
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 账户 = '零钱' and 金额 = 12.5 "
                             "and 类别 = '商户消费'"),
                 1);
        // Without --format, the file is recognised by its content, and all four rows come back as
        // duplicates.
        QCOMPARE(import(t, {path}).out.contains("成功:0\t失败:0\t重复:4"), true);
    }

    // Transfers come in as pairs once, though both accounts' sections list them;
    // the ledger goes out as QIF and back in with the same sums.
    void qifInAndOut()
    {
        test::TempDatabase t;
        const QString bank = QStringLiteral(TESSALY_TEST_DATA "/import/bank.qif");
        const auto run = import(t, {"--format", "QIF", bank});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Five rows are saved, which counts the transfer as two rows, and one entry is skipped.
        QVERIFY2(run.out.contains("成功:5\t失败:0\t重复:0\t跳过:1"), qPrintable(run.out));
        QCOMPARE(count(t.db,
                       "select count(*) from 财务_明细 where 交易类型 = '支出' and 日期 = "
                       "'2024-03-05 00:00:00' and 金额 = 1234.5 and 账户 = '招商银行' and 类别 "
                       "= '购物' and 子类别 = '数码' and 商家 = '京东' and 备注 = '电脑配件 "
                       "单号:1001'"),
                 1);
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 交易类型 = '收入' and 日期 = "
                             "'2024-03-06 00:00:00' and 金额 = 8000"),
                 1);
        // A transfer is saved once, as an 转出 and 转入 pair sharing a 关联ID that starts with 转-.
        QCOMPARE(count(t.db,
                       "select count(*) from 财务_明细 a join 财务_明细 b on a.关联ID = "
                       "b.关联ID where a.交易类型 = '转出' and a.账户 = '招商银行' and b.交易类型 "
                       "= '转入' and b.账户 = '现金' and a.金额 = 500 and b.金额 = 500 and "
                       "a.关联ID like '转-%'"),
                 1);
        QVERIFY(import(t, {bank}).out.contains("成功:0\t失败:0\t重复:5"));

        const QString out = t.dir.filePath("ledger.qif");
        const auto exported =
            runCli(kCli, {"export", "--db", t.path, "--format", "qif", "--out", out});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        QVERIFY2(exported.out.contains("导出 5 笔收支（2 个账户）"), qPrintable(exported.out));
        test::TempDatabase again;
        const auto back = import(again, {out});
        QVERIFY2(back.exitCode == 0, qPrintable(back.err));
        QVERIFY2(back.out.contains("成功:5\t失败:0"), qPrintable(back.out));
        // The round trip is compared on totals grouped by type, account, category and subcategory,
        // so row order and ids do not matter.
        const QString totals = "select group_concat(x, ';') from (select 交易类型 || 账户 || "
                               "round(sum(金额), 2) || ifnull(类别, '') || ifnull(子类别, '') as x "
                               "from 财务_明细 group by 交易类型, 账户, 类别, 子类别 order by x)";
        QCOMPARE(again.db.query(totals).value(0, 0).toString(),
                 t.db.query(totals).value(0, 0).toString());
    }

    void ofxStatements()
    {
        test::TempDatabase t;
        const QString bank = QStringLiteral(TESSALY_TEST_DATA "/import/bank1.ofx");
        const QString card = QStringLiteral(TESSALY_TEST_DATA "/import/card2.ofx");
        const auto run = import(t, {"--format", "OFX", bank, card});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Each file prints its own summary line, so the line appears twice with two rows each.
        QVERIFY2(run.out.count("成功:2\t失败:0\t重复:0") == 2, qPrintable(run.out));
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err)); // the library stays quiet
        QCOMPARE(count(t.db,
                       "select count(*) from 财务_明细 where 交易类型 = '支出' and 日期 = "
                       "'2024-03-05 00:00:00' and 金额 = 1234.5 and 账户 = '银行卡(7890)' and "
                       "商家 = 'JD.COM' and 备注 = 'Computer parts 单号:B0001'"),
                 1);
        // A time with its zone is the same moment in the computer's own time.
        const QString dinner = QDateTime(QDate(2024, 3, 6), QTime(11, 30), QTimeZone::utc())
                                   .toLocalTime()
                                   .toString("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(
            count(t.db, "select count(*) from 财务_明细 where 账户 = '信用卡(5678)' and 商家 = "
                        "'海底捞' and 备注 = '晚饭 单号:C0001' and 日期 = '" +
                            dinner + "'"),
            1);
        QCOMPARE(sum(t.db, "收入"), 8088.0);
        QVERIFY(import(t, {bank}).out.contains("成功:0\t失败:0\t重复:2"));

        QFile whole(card);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QString cut = t.dir.filePath("cut.ofx");
        QFile part(cut);
        QVERIFY(part.open(QIODevice::WriteOnly));
        // The first 200 bytes of the card statement make a truncated file.
        part.write(whole.read(200));
        part.close();
        const auto damaged = import(t, {cut});
        // The damaged file fails the run and saves nothing, so the 4 earlier rows stay.
        QVERIFY(damaged.exitCode != 0);
        QCOMPARE(count(t.db, "select count(*) from 财务_明细"), 4);
    }

    // A bank's own CSV through a mapping saved in the window.
    void savedMappingReadsABankStatement()
    {
        test::TempDatabase t;
        const QStringList header = {"交易日期", "收入金额", "支出金额", "余额",
                                    "交易类型", "对方户名", "摘要"};
        importing::ColumnMapping m = importing::guessMapping(header, 3);
        m.name = "招行";
        m.account = "招商银行";
        QVERIFY(importing::saveMapping(t.db, m, header));
        const QString path = t.dir.filePath("statement.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("招商银行交易明细\n账号: 6225****7890\n"
                   "交易日期,收入金额,支出金额,余额,交易类型,对方户名,摘要\n"
                   "20240305,,\"1,234.50\",8765.50,消费,京东,电脑配件\n"
                   "20240310,\"8,000.00\",,16765.50,代发工资,公司,工资\n"
                   "20240311,,abc,,消费,,坏行\n");
        file.close();
        const QString report = t.dir.filePath("refused.csv");
        const auto run = import(t, {"--mapping", "招行", "--report", report, path});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains("成功:2\t失败:1"), qPrintable(run.out));
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 交易类型 = '支出' and 金额 = "
                             "1234.5 and 账户 = '招商银行' and 商家 = '京东' and 备注 = '电脑配件' "
                             "and 日期 = '2024-03-05 00:00:00'"),
                 1);
        QCOMPARE(sum(t.db, "收入"), 8000.0);
        QFile refused(report);
        QVERIFY(refused.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(refused.readAll())
                    .contains("statement.csv,6,失败,金额“abc”不是数字"));
        const auto unknown = import(t, {"--mapping", "没有", path});
        QVERIFY(unknown.exitCode != 0);
        // An unknown mapping name ends the run with an error instead of falling back to guessing.
        QVERIFY(unknown.err.contains("没有名为“没有”的列对应方案"));
    }

    void aFileOfAnotherKindSavesNothing_data()
    {
        QTest::addColumn<QStringList>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QByteArray gedcom = "0 HEAD\n1 SOUR Tessaly\n1 GEDC\n2 VERS 5.5.1\n0 @I1@ INDI\n"
                                  "1 NAME 张 /大/\n1 BIRT\n2 DATE 8 MAR 1950\n0 TRLR\n";
        // A family-tree file in which no line fits the ledger fails as a whole; with 支付宝 named,
        // the failure is the missing bill header.
        QTest::newRow("family tree as ledger") << QStringList{} << gedcom << "没有一行符合";
        QTest::newRow("family tree as alipay bill")
            << QStringList{"--format", "支付宝"} << gedcom << "没有找到支付宝账单的表头";
        // When every row lacks a usable date, no row fits and the run fails; with at least one
        // good row it succeeds, as in rowsWithoutADateFail.
        QTest::newRow("ledger rows without a date")
            << QStringList{}
            << QByteArray("支出,,餐饮,,,现金,人民币,3\n支出,昨天,餐饮,,,现金,人民币,4\n")
            << "没有一行符合";
    }
    void aFileOfAnotherKindSavesNothing()
    {
        QFETCH(QStringList, format);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        test::TempDatabase t;
        // The file is always named family.ged, so nothing is recognised from its extension.
        const QString path = t.dir.filePath("family.ged");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const auto run = import(t, format + QStringList{path});
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(count(t.db, "select count(*) from 财务_明细"), 0);
    }

    // A ledger row without its day is a failure, not a row with a null date.
    void rowsWithoutADateFail()
    {
        test::TempDatabase t;
        const QString path = t.dir.filePath("ledger.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first row's date is written with 年月日 and a time, and its amount is quoted because it
        // holds a comma.
        file.write("支出,2024年3月5日 12:00,餐饮,,,现金,人民币,\"1,234.50\"\n"
                   "支出,,餐饮,,,现金,人民币,3\n"
                   "支出,明天,餐饮,,,现金,人民币,3\n");
        file.close();
        const QString report = t.dir.filePath("refused.csv");
        const auto run = import(t, {"--report", report, path});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // One row is saved and two fail, yet the exit code is 0 because at least one row fits.
        QVERIFY2(run.out.contains("成功:1\t失败:2"), qPrintable(run.out));
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 日期 is null"), 0);
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 日期 = '2024-03-05 12:00:00' "
                             "and 金额 = 1234.5"),
                 1);
        QFile refused(report);
        QVERIFY(refused.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(refused.readAll());
        QVERIFY2(text.contains("ledger.csv,2,失败,日期是空的"), qPrintable(text));
        QVERIFY2(text.contains("ledger.csv,3,失败,日期“明天”不是日期"), qPrintable(text));
    }
};

} // namespace

QTEST_GUILESS_MAIN(ImportCliTest)
#include "tst_importcli.moc"
