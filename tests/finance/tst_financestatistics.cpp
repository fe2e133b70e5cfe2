#include "financefixture.h"

#include "finance/axismaximum.h"
#include "finance/financechart.h"
#include "finance/financestatistics.h"
#include "finance/flowquery.h"

using namespace tessaly;
using namespace tessaly::finance;

namespace {

void addRow(Database& db, const QString& type, const QString& category, double amount,
            const QString& date)
{
    QVERIFY(db.insertRow("财务_明细", {"交易类型", "类别", "账户", "金额", "日期"},
                         {type, category, QStringLiteral("现金"), amount, date}));
}

QList<QVariantList> months(int count, bool withTotals)
{
    QList<QVariantList> rows;
    for (int m = 1; m <= count; ++m)
        rows << QVariantList{2015, m, 100.0 * m, 50.0, 100.0 * m - 50};
    if (withTotals)
        rows << QVariantList{QVariant(), QVariant(), 0.0, 0.0, 0.0};
    return rows;
}

const QStringList kYearMonthHeaders = {"年份", "月份", "收入", "支出", "余额"};

} // namespace

class TestFinanceStatistics : public QObject
{
    Q_OBJECT

private slots:
    void axisMaximumFollowsTheSteps_data()
    {
        QTest::addColumn<double>("largest");
        QTest::addColumn<double>("top");
        QTest::newRow("zero") << 0.0 << 1.0;
        QTest::newRow("whole below ten") << 7.0 << 7.0;
        QTest::newRow("fraction below ten") << 7.5 << 8.5;
        QTest::newRow("tens") << 42.0 << 45.0;
        QTest::newRow("exact step goes up") << 100.0 << 150.0;
        QTest::newRow("just below a decade") << 99'999.0 << 100'000.0;
        QTest::newRow("thousands") << 1'234.0 << 1'500.0;
        QTest::newRow("hundreds") << 950.0 << 1'000.0;
        QTest::newRow("ten") << 10.0 << 15.0;
        QTest::newRow("largest stepped decade") << 99'999'999.0 << 100'000'000.0;
        QTest::newRow("from 10^8 itself") << 123'456'789.0 << 123'456'789.0;
        QTest::newRow("negative") << -5.0 << 1.0;
    }
    void axisMaximumFollowsTheSteps()
    {
        QFETCH(double, largest);
        QFETCH(double, top);
        QCOMPARE(axisMaximum(largest), top);
    }

    void chartPointsStopAtTheTotalsRow_data()
    {
        QTest::addColumn<int>("monthCount");
        QTest::addColumn<bool>("totals");
        QTest::addColumn<int>("points");
        QTest::newRow("twelve months and totals") << 12 << true << 12;
        QTest::newRow("eleven months and totals") << 11 << true << 11;
        QTest::newRow("two months, no totals row") << 2 << false << 2;
        QTest::newRow("more than a year of rows") << 20 << true << 12;
        QTest::newRow("nothing") << 0 << false << 0;
    }
    void chartPointsStopAtTheTotalsRow()
    {
        QFETCH(int, monthCount);
        QFETCH(bool, totals);
        QFETCH(int, points);
        QList<QVariantList> rows = months(std::min(monthCount, 12), totals && monthCount <= 12);
        for (int extra = 13; extra <= monthCount; ++extra)
            rows << QVariantList{2016, extra - 12, 1.0, 1.0, 0.0};
        const ChartPlan plan = chartPlan(kYearMonthHeaders, rows, totals, "收支");
        QCOMPARE(plan.labels.size(), points);
        QCOMPARE(plan.values.size(), 3);
        for (const QList<double>& series : plan.values)
            QCOMPARE(series.size(), points);
    }

    void chartPlanNamesColoursTitleAndAxis()
    {
        const ChartPlan plan =
            chartPlan({"年份", "月份", "收入数", "支出", "余额"}, months(3, true), true, "收支");
        QCOMPARE(plan.title, QStringLiteral("2015年收支曲线图"));
        QCOMPARE(plan.seriesNames, (QStringList{"收入", "支出", "余额"}));
        QCOMPARE(plan.colours,
                 (QList<QColor>{QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)}));
        QCOMPARE(plan.labels, (QStringList{"1月", "2月", "3月"}));
        QCOMPARE(plan.axisTop, 350.0); // largest 300
        QCOMPARE(plan.divisions, 10);
        QCOMPARE(seriesColour(10), QColor(255, 128, 192));
        QVERIFY(seriesColour(11).isValid());
    }

    void smallAxisHasAsManyDivisionsAsItsTop()
    {
        const ChartPlan plan =
            chartPlan(kYearMonthHeaders, {{2020, 1, 3.0, 2.0, 1.0}}, false, "收支");
        QCOMPARE(plan.axisTop, 3.0);
        QCOMPARE(plan.divisions, 3);
    }

    void searchConditionsBindTheText()
    {
        test::TempDatabase data;
        addRow(data.db, "支出", "餐饮", 10, "2026-12-01 08:00:00");
        addRow(data.db, "支出", "50%折扣", 20, "2026-12-01 08:00:00");
        addRow(data.db, "收入", "工资", 30, "2026-12-01 08:00:00");
        const auto count = [&](const Condition& c) {
            return int(data.db.countRows("记录顺序", "财务_明细", c));
        };
        QCOMPARE(count(mainQueryCondition(SearchField::Category, "0", false)), 3);
        QCOMPARE(count(mainQueryCondition(SearchField::Category, "餐", false)), 1);
        QCOMPARE(count(mainQueryCondition(SearchField::All, "%", false)), 1);
        QCOMPARE(count(mainQueryCondition(SearchField::Type, "支出", false)), 2);
        QCOMPARE(count(mainQueryCondition(SearchField::All, "现金", false)), 3);
        QCOMPARE(
            count(mainQueryCondition(SearchField::Remark, "x'); drop table 财务_明细; --", false)),
            0);
        QVERIFY(data.db.tableExists("财务_明细"));
        QCOMPARE(searchFieldOfGrouping("账户"), SearchField::Account);
        QCOMPARE(searchFieldOfGrouping("年份"), SearchField::All);
        QCOMPARE(searchFieldOfGrouping("交易类型"), SearchField::All);
    }

    void dateRangeTakesTheLedgerColumnAndTheSearchText()
    {
        test::TempDatabase data;
        addRow(data.db, "支出", "餐饮", 10, "2026-05-01 00:00:00");
        addRow(data.db, "支出", "交通", 5, "2026-05-31 23:59:00");
        addRow(data.db, "支出", "餐饮", 5, "2026-06-01 00:00:00");
        const auto count = [&](const Condition& c) {
            return int(data.db.countRows("记录顺序", "财务_明细", c));
        };
        const QDate first(2026, 5, 1);
        const QDate last(2026, 5, 31);
        QCOMPARE(count(dateRangeCondition("收支日期", first, last)), 2);
        QCOMPARE(count(dateRangeCondition("收支日期", first, last, SearchField::Category, "0")), 2);
        QCOMPARE(count(dateRangeCondition("收支日期", first, last, SearchField::Category, "餐")),
                 1);
        QVERIFY(dateRangeCondition("记录日期", first, last).sql().contains("记录日期"));
        QVERIFY(dateRangeCondition("通话时间", first, last).isEmpty());
        QVERIFY(dateRangeCondition("日期; drop", first, last).isEmpty());
    }

    void negativeBalanceStaysOnTheAxis()
    {
        const ChartPlan plan =
            chartPlan(kYearMonthHeaders, {{2020, 1, 0.0, 420.0, -420.0}}, false, "收支");
        QCOMPARE(plan.axisTop, 450.0);
        QCOMPARE(plan.axisBottom, -450.0);
        QCOMPARE(plan.divisions, 10);
    }

    void monthWithIncomeOnlyHasBalanceEqualToIncome()
    {
        test::TempDatabase data;
        addRow(data.db, "收入", "工资", 500, "2015-03-02 08:00:00");
        const QueryResult r = data.db.query(yearMonthStatement(Condition::all()));
        QVERIFY(r.ok);
        QCOMPARE(r.rowCount(), 1);
        QVERIFY(r.value(0, "余额").isNull()); // why the grid recomputes it
        QCOMPARE(balanceOf(r.value(0, "收入"), r.value(0, "支出")).toDouble(), 500.0);
    }

    void groupedStatementByYearAndByColumn()
    {
        test::TempDatabase data;
        addRow(data.db, "支出", "餐饮", 10, "2015-01-02 08:00:00");
        addRow(data.db, "支出", "餐饮", 5, "2016-01-02 08:00:00");
        addRow(data.db, "收入", "工资", 30, "2016-05-02 08:00:00");
        QueryResult r = data.db.query(groupedStatement("年份", Condition::all()));
        QVERIFY(r.ok);
        QCOMPARE(r.columns.first(), QStringLiteral("年份"));
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.value(1, "收入").toDouble(), 30.0);
        r = data.db.query(groupedStatement("类别", Condition::all()));
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.value(1, "类别").toString(), QStringLiteral("餐饮"));
        QCOMPARE(r.value(1, "支出").toDouble(), 15.0);
        // A name outside the list never reaches the statement text.
        QVERIFY(!groupedStatement("1; drop", Condition::all()).sql().contains("drop"));
    }

    void categoryDrillHonoursTheYearBox()
    {
        test::TempDatabase data;
        addRow(data.db, "支出", "餐饮", 10, "2015-01-02 08:00:00");
        addRow(data.db, "支出", "餐饮", 5, "2016-01-02 08:00:00");
        addRow(data.db, "支出", "交通", 7, "2015-02-02 08:00:00");
        const Drill limited = yearMonthDrill("类别", "餐饮", "2015");
        QCOMPARE(limited.caption, QStringLiteral("2015年→餐饮月分析"));
        QueryResult r = data.db.query(yearMonthStatement(limited.condition));
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, "支出").toDouble(), 10.0);
        r = data.db.query(yearMonthStatement(yearMonthDrill("类别", "餐饮", "全部年份").condition));
        QCOMPARE(r.rowCount(), 2);
        const Drill year = yearMonthDrill("年份", "2016", "2016");
        QCOMPARE(year.caption, QStringLiteral("2016年月分析"));
        QCOMPARE(data.db.query(yearMonthStatement(year.condition)).rowCount(), 1);
        QCOMPARE(yearMonthDrill("年份", "", "2016").condition, Condition::all());
    }

    void flowDrillJoinsTheKeptConditionUnlessHeld()
    {
        const Condition own = Condition::equals("类别", "餐饮");
        QCOMPARE(flowDrill("类别", "餐饮", 0, 0, own), own);
        const Condition drilled = own.andWith(Condition("Year(日期)=?", {2015}));
        QCOMPARE(flowDrill("类别", "餐饮", 0, 0, drilled), own);
        const Condition other = Condition::contains("备注", "x");
        QCOMPARE(flowDrill("类别", "餐饮", 0, 0, other), own.andWith(other));
        // The same text with another value is not held.
        const Condition otherValue = Condition::equals("类别", "交通");
        QCOMPARE(flowDrill("类别", "餐饮", 0, 0, otherValue), own.andWith(otherValue));
        QCOMPARE(flowDrill("年份", "2015", 2015, 3, Condition::all()).values(),
                 (QVariantList{2015, 3}));
    }

    void renamingACategoryChangesLedgerAndBothDirections()
    {
        test::TempDatabase data;
        Database& db = data.db;
        for (int direction : {0, 1})
            QVERIFY(db.insertRow("辈份表", {"辈份", "收支", "功能"}, {"餐饮", direction, 4}));
        QVERIFY(db.insertRow("辈份表", {"辈份", "功能"}, {"餐饮", 1})); // an item, untouched
        addRow(db, "支出", "餐饮", 10, "2015-01-02 08:00:00");
        addRow(db, "收入", "餐饮", 3, "2015-01-03 08:00:00");
        addRow(db, "支出", "交通", 7, "2015-02-02 08:00:00");
        QVERIFY(renameGroupValue(db, "类别", "餐饮", "饮食"));
        QCOMPARE(test::ledgerRows(db, "类别=?", {"饮食"}), qint64(2));
        QCOMPARE(test::ledgerRows(db, "类别=?", {"餐饮"}), qint64(0));
        QCOMPARE(db.countRows("记录顺序", "辈份表", Condition("功能=4 and 辈份=?", {"饮食"})),
                 qint64(2));
        QCOMPARE(db.countRows("记录顺序", "辈份表", Condition("功能=1 and 辈份=?", {"餐饮"})),
                 qint64(1));
    }

    void renamingOnlyForNamedGroupings()
    {
        test::TempDatabase data;
        addRow(data.db, "支出", "餐饮", 10, "2015-01-02 08:00:00");
        QVERIFY(!renameGroupValue(data.db, "交易类型", "支出", "收入"));
        QVERIFY(!renameGroupValue(data.db, "年份", "2015", "2016"));
        QVERIFY(!renameGroupValue(data.db, "类别", "", "x"));
        QCOMPARE(test::ledgerRows(data.db, "交易类型=?", {"支出"}), qint64(1));
    }
};

QTEST_GUILESS_MAIN(TestFinanceStatistics)
#include "tst_financestatistics.moc"
