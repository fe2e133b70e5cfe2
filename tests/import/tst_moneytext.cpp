/*
 * Tests the parsers used when importing bills: parseAmount for money strings, parseDateTime for
 * dates read under a chosen day/month order, billHeaderSource for recognising a bill export by its
 * header row, and BillTable for turning the rows of an older export into entry cells. Each _data
 * function lists inputs with their expected result, and the slot of the same name fetches those
 * columns in the same order before comparing. A refused parse is written as false with 0.0 for
 * amounts, and as an empty expected string for dates and sources.
 */
#include "import/billlayouts.h"
#include "import/moneytext.h"

#include <QTest>

using namespace tessaly::importing;

class MoneyTextTest : public QObject
{
    Q_OBJECT

private slots:
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        // A thousands group must have exactly three digits after its comma, so "1,234.50" passes
        // while "1,23.5" below is refused.
        QTest::newRow("thousands") << "1,234.50" << true << 1234.5;
        QTest::newRow("yuan sign") << "¥88.00" << true << 88.0;
        QTest::newRow("full-width yuan sign") << "￥88.00" << true << 88.0;
        QTest::newRow("full-width digits") << "１２３" << true << 123.0;
        // Accounting brackets mark a negative amount: (12.50) gives -12.5, the same as the minus
        // row.
        QTest::newRow("brackets") << "(12.50)" << true << -12.5;
        QTest::newRow("minus") << "-12.50" << true << -12.5;
        QTest::newRow("minus after the sign") << "¥-3" << true << -3.0;
        QTest::newRow("plus") << "+3" << true << 3.0;
        QTest::newRow("yuan after") << "88.5元" << true << 88.5;
        QTest::newRow("trailing tab") << "18.50\t" << true << 18.5;
        QTest::newRow("bad grouping") << "1,23.5" << false << 0.0;
        QTest::newRow("words") << "十元" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("two numbers") << "12 13" << false << 0.0;
        // 1e999 overflows a double to infinity, and that result is refused rather than returned.
        QTest::newRow("infinite") << "1e999" << false << 0.0;
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto amount = parseAmount(text);
        // Presence is compared first, so a refused parse never dereferences the empty optional.
        QCOMPARE(amount.has_value(), valid);
        if (valid)
            QCOMPARE(*amount, value);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("expected"); // empty: refused
        // The DateOrder values travel through the data table as ints and are cast back in dates().
        const int y = int(DateOrder::YearFirst), d = int(DateOrder::DayFirst),
                  m = int(DateOrder::MonthFirst);
        QTest::newRow("chinese") << "2024年3月5日" << y << "2024-03-05 00:00:00";
        QTest::newRow("chinese with time") << "2024年3月5日 14:05" << y << "2024-03-05 14:05:00";
        QTest::newRow("chinese time words")
            << "2024年3月5日14时05分07秒" << y << "2024-03-05 14:05:07";
        QTest::newRow("slashes") << "2024/3/5 14:05" << y << "2024-03-05 14:05:00";
        QTest::newRow("short parts") << "2024-3-5 9:05:07" << y << "2024-03-05 09:05:07";
        QTest::newRow("compact") << "20240305" << y << "2024-03-05 00:00:00";
        // A bare number is read as a spreadsheet serial day: the .5 is half a day, giving
        // 12:00:00.
        QTest::newRow("serial") << "45356.5" << y << "2024-03-05 12:00:00";
        QTest::newRow("day first") << "05/03/2024" << d << "2024-03-05 00:00:00";
        QTest::newRow("month first") << "03/05/2024 08:00" << m << "2024-03-05 08:00:00";
        // Under day-first order the two-digit year 24 becomes 2024.
        QTest::newRow("two-digit year") << "5.3.24" << d << "2024-03-05 00:00:00";
        // Both 05 and 03 are at most 12, so without a day or month order the date cannot be placed
        // and is refused. The next row passes because 25 can only be a day.
        QTest::newRow("ambiguous without an order") << "05/03/2024" << y << "";
        QTest::newRow("plain by its day") << "25/03/2024" << y << "2024-03-25 00:00:00";
        QTest::newRow("no such day") << "2024年2月30日" << y << "";
        QTest::newRow("no such time") << "2024-3-5 25:00" << y << "";
        QTest::newRow("empty") << "" << y << "";
        QTest::newRow("words") << "昨天" << y << "";
        // Unlike the serial row above, a bare 12 is refused.
        QTest::newRow("small number") << "12" << y << "";
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(int, order);
        QFETCH(QString, expected);
        // value_or(QString()) turns a refused parse into the empty string the table uses for
        // refusal.
        QCOMPARE(parseDateTime(text, DateOrder(order)).value_or(QString()), expected);
    }

    void billHeadersAreFoundByTheirColumns_data()
    {
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("source"); // empty: none
        QTest::newRow("alipay") << QStringList{"交易时间",   "交易分类",    "交易对方",
                                               "对方账号",   "商品说明",    "收/支",
                                               "金额",       "收/付款方式", "交易状态",
                                               "交易订单号", "商家订单号",  "备注"}
                                << "支付宝";
        QTest::newRow("older alipay")
            << QStringList{"交易号  ", "商户订单号", "交易创建时间\t", "付款时间", "类型",
                           "交易对方", "商品名称",   "金额（元）",     "收/支",    "交易状态"}
            << "支付宝";
        QTest::newRow("wechat") << QStringList{"交易时间", "交易类型", "交易对方", "商品",
                                               "收/支",    "金额(元)", "支付方式", "当前状态",
                                               "交易单号", "商户单号", "备注"}
                                << "微信";
        // The ledger template shares column names such as 交易类型 and 金额 with the bills, yet matches
        // no source.
        QTest::newRow("ledger template")
            << QStringList{"交易类型", "日期", "类别", "子类别", "项目", "账户", "账户币种", "金额"}
            << "";
        // A single cell that only begins with a header name is not taken for a header row.
        QTest::newRow("description line") << QStringList{"交易时间：2024-03-01"} << "";
    }
    void billHeadersAreFoundByTheirColumns()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, source);
        const auto found = billHeaderSource(row);
        // billSourceName gives the found source's name for comparison, and the empty string stands
        // for no source.
        QCOMPARE(found ? billSourceName(*found) : QString(), source);
    }

    // An older export: the header's full-width brackets, values with tabs.
    void olderAlipayRowsMapByTheirHeader()
    {
        BillTable table(BillSource::Alipay);
        // The table stays Outside until a row matches the source's header.
        QCOMPARE(table.take({"支付宝交易记录明细查询"}).kind, BillTable::Outcome::Outside);
        QCOMPARE(table
                     .take({"交易号", "交易创建时间", "交易对方", "商品名称", "金额（元）", "收/支",
                            "交易状态"})
                     .kind,
                 BillTable::Outcome::Header);
        // These cells carry tabs and spaces that are trimmed before mapping.
        const BillTable::Outcome row = table.take(
            {"2019001\t", "2019/5/1 8:00\t", "书店 ", "小说", "  35.00", "支出 ", "交易成功"});
        QCOMPARE(row.kind, BillTable::Outcome::Entry);
        QCOMPARE(row.cells.at(0), "支出");
        QCOMPARE(row.cells.at(1), "2019-05-01 08:00:00");
        QCOMPARE(row.cells.at(5), "支付宝");
        // The amount 35.00 comes out as 35. The direction 支出 is placed first and the date in
        // normalised form.
        QCOMPARE(row.cells.at(7), "35");
        QCOMPARE(row.cells.at(9), "书店");
        // The order number from the first column is appended to the item text.
        QCOMPARE(row.cells.at(10), "小说 单号:2019001");
        // The dashed line ends the table, so the complete row after it is Outside, not an Entry.
        QCOMPARE(table.take({"------------"}).kind, BillTable::Outcome::Outside);
        QCOMPARE(table.take({"2019002", "2019/5/2 8:00", "书店", "", "1", "支出", "交易成功"}).kind,
                 BillTable::Outcome::Outside);
    }
};

QTEST_GUILESS_MAIN(MoneyTextTest)
#include "tst_moneytext.moc"
