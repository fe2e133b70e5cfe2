/*
 * Tests the statistics side of the finance code: chart axis steps, chart plans built from
 * year-month rows, column widths, and grouped and year-month statements over the 财务_明细 ledger.
 * Helpers insert ledger rows and build plain GROUP BY queries as reference results. One helper
 * reads SQLite's EXPLAIN QUERY PLAN to see whether a statement uses a covering index without a
 * sort. Further tests check that search and date-range conditions bind user text as values, that
 * drills build the right conditions and captions, and that renaming a group value changes only the
 * groupings that allow it.
 */
#include "financefixture.h"

#include "finance/axismaximum.h"
#include "finance/financechart.h"
#include "finance/financestatistics.h"
#include "finance/flowquery.h"
#include "finance/statisticscolumnwidth.h"
#include "search/searchconditions.h"
#include "store/dateranges.h"
#include "store/upgradelist.h"

using namespace tessaly;
using namespace tessaly::finance;

namespace {

// 账户 is always 现金, so a search for 现金 matches every row this helper adds. `QVERIFY` here records a
// failure and returns only from the helper.
void addRow(Database& db, const QString& type, const QString& category, double amount,
            const QString& date)
{
    QVERIFY(db.insertRow("财务_明细", {"交易类型", "类别", "账户", "金额", "日期"},
                         {type, category, QStringLiteral("现金"), amount, date}));
}

// Row m of 2015 has 收入 100·m, 支出 50 and 余额 100·m − 50; for example m = 3 gives 300, 50, 250. The
// optional totals row has null year and month, like the totals row a chart plan must leave out.
QList<QVariantList> months(int count, bool withTotals)
{
    QList<QVariantList> rows;
    for (int m = 1; m <= count; ++m)
        rows << QVariantList{2015, m, 100.0 * m, 50.0, 100.0 * m - 50};
    if (withTotals)
        rows << QVariantList{QVariant(), QVariant(), 0.0, 0.0, 0.0};
    return rows;
}

// Headers matching the five values of each row built by `months()`.
const QStringList kYearMonthHeaders = {"年份", "月份", "收入", "支出", "余额"};

// Rows that end up in awkward groups: no value, no date, transfers only,
// amounts whose sums are not exact in binary.
void addAwkwardRows(Database& db)
{
    // A `{}` entry inserts a null into that column.
    const QStringList columns = {"交易类型", "日期", "类别", "子类别", "账户",
                                 "金额",     "项目", "商家", "成员"};
    const QList<QVariantList> rows = {
        {"收入", "2015-01-02 08:00:00", "工资", "奖金", "现金", 0.1, "日常", "公司", "爸爸"},
        {"收入", "2015-03-02 08:00:00", "工资", "奖金", "银行", 0.2, "日常", "公司", "爸爸"},
        {"支出", "2016-01-02 08:00:00", "餐饮", "午餐", "现金", 12.3456, {}, "饭店", "妈妈"},
        {"支出", {}, "餐饮", {}, "现金", 7.0, "装修", {}, {}},
        {"转出", "2016-02-02 08:00:00", {}, {}, "现金", 50.0, {}, {}, {}},
        {"转入", "2016-02-02 08:00:00", {}, {}, "银行", 50.0, {}, {}, {}},
        {"余额变更", "2017-05-05 08:00:00", "调整", {}, "信用卡", 3.0, {}, {}, "儿子"},
        {{}, "2017-06-05 08:00:00", "餐饮", "午餐", {}, 1.0, {}, "饭店", "妈妈"},
    };
    for (const QVariantList& row : rows)
        QVERIFY(db.insertRow("财务_明细", columns, row));
}

// What every grouping means: one plain GROUP BY over the rows.
QueryResult plainGrouping(Database& db, const QString& grouping)
{
    // 年份 is not a stored column, so it groups by `Year(日期)`; every other grouping is used as a
    // column name. A group with no row of a type gets a null sum for that type.
    const QString g = grouping == u"年份" ? QStringLiteral("Year(日期)") : grouping;
    return db.query(
        "SELECT " + g +
        ", Sum(iif(交易类型='收入',金额)) AS 收入, Sum(iif(交易类型='支出',金额)) AS 支出 "
        "FROM 财务_明细 where 1=1 GROUP BY " +
        g + " ORDER BY " + g);
}

// How the engine reads the ledger for a statement: the plan's step that reads
// 财务_明细 and whether a sort follows at that level (a sort of ledger rows, not
// of sums already made).
struct LedgerRead
{
    // Detail text of the last plan step that names 财务_明细; it stays empty if no step does.
    QString step;
    // True when a temporary B-tree, i.e. a sort, appears under the same parent as the ledger read.
    bool sorted = false;
};

LedgerRead ledgerRead(Database& db, const Condition& statement)
{
    // The statement's own values are bound so the plan is the one the real query would get.
    const QueryResult plan = db.query("EXPLAIN QUERY PLAN " + statement.sql(), statement.values());
    LedgerRead read;
    QVariant level;
    for (int i = 0; i < plan.rowCount(); ++i) {
        if (plan.value(i, "detail").toString().contains("财务_明细")) {
            read.step = plan.value(i, "detail").toString();
            level = plan.value(i, "parent");
        }
    }
    // A separate pass is needed because a sort step can come before or after the ledger step in
    // the plan.
    for (int i = 0; i < plan.rowCount(); ++i)
        read.sorted = read.sorted || (plan.value(i, "parent") == level &&
                                      plan.value(i, "detail").toString().contains("B-TREE"));
    return read;
}

} // namespace

class TestFinanceStatistics : public QObject
{
    Q_OBJECT

private slots:
    void axisMaximumFollowsTheSteps_data()
    {
        // Rows trace the steps: 0 and negative inputs give 1, 7 stays 7, 7.5 becomes 8.5, 42
        // becomes 45, an exact 100 moves up to 150, and values from 10^8 up are returned
        // unchanged.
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
        // At most twelve points are plotted, and a totals row never becomes a point.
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
        // A totals row is only built for up to twelve months; the twenty-month case keeps the
        // totals flag but adds 2016 months after twelve 2015 months.
        QList<QVariantList> rows = months(std::min(monthCount, 12), totals && monthCount <= 12);
        for (int extra = 13; extra <= monthCount; ++extra)
            rows << QVariantList{2016, extra - 12, 1.0, 1.0, 0.0};
        const ChartPlan plan = chartPlan(kYearMonthHeaders, rows, totals, "收支");
        QCOMPARE(plan.labels.size(), points);
        // Three series, 收入, 支出 and 余额, each with one value per point.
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
        // The eleventh colour is only checked for validity.
        QCOMPARE(seriesColour(10), QColor(255, 128, 192));
        QVERIFY(seriesColour(11).isValid());
    }

    void smallAxisHasAsManyDivisionsAsItsTop()
    {
        // A largest value of 3 gives a top of 3 and one division per unit.
        const ChartPlan plan =
            chartPlan(kYearMonthHeaders, {{2020, 1, 3.0, 2.0, 1.0}}, false, "收支");
        QCOMPARE(plan.axisTop, 3.0);
        QCOMPARE(plan.divisions, 3);
    }

    void columnWidthSharesTheYearMonthGrid_data()
    {
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("groupWidth");
        QTest::addColumn<int>("valueColumns");
        QTest::addColumn<int>("width");
        // Each row gives grid width, group-column width and value-column count; the expected
        // widths show the floors of 80, 70, 65 and 60 as more value columns are added. A
        // zero-width grid or no value columns still yields a usable width.
        QTest::newRow("roomy") << 400 << 80 << 3 << 85;
        QTest::newRow("whole pixels") << 402 << 80 << 3 << 86;
        QTest::newRow("group column taken off") << 400 << 140 << 3 << 80;
        QTest::newRow("79 becomes 80") << 381 << 80 << 3 << 80;
        QTest::newRow("80 stays") << 384 << 80 << 3 << 80;
        QTest::newRow("four columns at most 79") << 460 << 80 << 4 << 80;
        QTest::newRow("five columns: 70 floor") << 469 << 80 << 5 << 70;
        QTest::newRow("five columns at 70") << 494 << 80 << 5 << 70;
        QTest::newRow("five columns wide") << 544 << 80 << 5 << 80;
        QTest::newRow("six columns at 69") << 558 << 80 << 6 << 70;
        QTest::newRow("seven columns keep 65") << 599 << 80 << 7 << 65;
        QTest::newRow("seven columns below 60") << 550 << 80 << 7 << 60;
        QTest::newRow("grid narrower than its columns") << 0 << 80 << 7 << 60;
        QTest::newRow("hidden grid, few columns") << 0 << 80 << 3 << 80;
        QTest::newRow("no value columns") << 400 << 80 << 0 << 80;
    }
    void columnWidthSharesTheYearMonthGrid()
    {
        QFETCH(int, gridWidth);
        QFETCH(int, groupWidth);
        QFETCH(int, valueColumns);
        QFETCH(int, width);
        QCOMPARE(statisticsColumnWidth(gridWidth, groupWidth, valueColumns), width);
    }

    void everyGroupingSumsAsAPlainGroupBy()
    {
        test::TempDatabase data;
        addAwkwardRows(data.db);
        for (const QString& grouping : statisticsGroupings()) {
            const QueryResult plain = plainGrouping(data.db, grouping);
            const QueryResult r = data.db.query(groupedStatement(grouping, Condition::all()));
            // The grouping name and both errors are printed so a failing grouping is named in the
            // log.
            QVERIFY2(r.ok && plain.ok, qPrintable(grouping + r.error + plain.error));
            QCOMPARE(r.columns.first(), grouping);
            QCOMPARE(r.rowCount(), plain.rowCount());
            for (int row = 0; row < r.rowCount(); ++row) {
                const QString where = grouping + " row " + QString::number(row);
                QVERIFY2(r.value(row, 0) == plain.value(row, 0), qPrintable(where));
                for (const char* sum : {"收入", "支出"}) {
                    const QVariant got = r.value(row, sum);
                    const QVariant want = plain.value(row, sum);
                    QVERIFY2(got.isNull() == want.isNull(), qPrintable(where + sum));
                    // One is added to both sides because `qFuzzyCompare` cannot compare against
                    // zero, and null sums read as 0. Sums such as 0.1 + 0.2 are not exact in
                    // binary, so an exact comparison could fail.
                    QVERIFY2(qFuzzyCompare(1 + got.toDouble(), 1 + want.toDouble()),
                             qPrintable(where + sum));
                }
            }
        }
    }

    // The indexes of the groupings spare the engine the table and a sort over
    // every row, in a new file and in an older one at its next start.
    void everyGroupingReadsAnIndexInOrder()
    {
        test::TempDatabase data;
        const auto check = [&] {
            for (const QString& grouping : statisticsGroupings()) {
                const LedgerRead read =
                    ledgerRead(data.db, groupedStatement(grouping, Condition::all()));
                QVERIFY2(read.step.contains("COVERING INDEX"), qPrintable(grouping + read.step));
                QVERIFY2(!read.sorted, qPrintable(grouping + read.step));
            }
        };
        // First run is on a freshly made file with all indexes present.
        check();
        // Dropping the grouping indexes mimics an older file; the second check passes only if
        // `runUpgradeList` recreates them.
        for (const char* index : {"类别", "子类别", "项目", "商家", "成员", "年份"})
            QVERIFY(data.db.exec(QStringLiteral("drop index idx_财务_明细_") + index));
        runUpgradeList(data.db);
        check();
        // Looking up a transfer's other row still goes by its link.
        const LedgerRead lookup = ledgerRead(
            data.db,
            Condition("select 账户 from 财务_明细 where 关联ID=? and 交易类型='转出'", {"T1"}));
        // The plan step must name 关联ID, showing the lookup uses that column rather than scanning.
        QVERIFY2(lookup.step.contains("关联ID"), qPrintable(lookup.step));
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
        const auto mainQueryCondition = [&](SearchField field, const QString& text, bool manual) {
            search::SearchInput input;
            input.text = text;
            input.field = int(field);
            input.manual = manual;
            return search::searchCondition(data.db, search::SearchPage::Statistics, input,
                                           QDate(2026, 12, 14))
                .condition;
        };
        // Three rows are added; the expected counts below are what each search field and text must
        // match.
        QCOMPARE(count(mainQueryCondition(SearchField::Category, "0", false)), 3);
        QCOMPARE(count(mainQueryCondition(SearchField::Category, "餐", false)), 1);
        // Only the 50%折扣 row matches, so % is matched as a literal character, not as a LIKE
        // wildcard.
        QCOMPARE(count(mainQueryCondition(SearchField::All, "%", false)), 1);
        QCOMPARE(count(mainQueryCondition(SearchField::Type, "支出", false)), 2);
        // Every row matches because `addRow` stores 现金 in 账户 and the All field searches it.
        QCOMPARE(count(mainQueryCondition(SearchField::All, "现金", false)), 3);
        // Text shaped like SQL matches nothing and the table still exists afterwards, so the text
        // reaches the database only as a bound value.
        QCOMPARE(
            count(mainQueryCondition(SearchField::Remark, "x'); drop table 财务_明细; --", false)),
            0);
        QVERIFY(data.db.tableExists("财务_明细"));
        QCOMPARE(searchFieldOfGrouping("账户"), SearchField::Account);
        // 年份 and 交易类型 have no search field of their own, so both map to All.
        QCOMPARE(searchFieldOfGrouping("年份"), SearchField::All);
        QCOMPARE(searchFieldOfGrouping("交易类型"), SearchField::All);
    }

    void dateRangeTakesTheLedgerColumnAndTheSearchText()
    {
        test::TempDatabase data;
        // The first two rows fall inside 1–31 May, including 23:59 on the last day; the June row
        // lies outside.
        addRow(data.db, "支出", "餐饮", 10, "2026-05-01 00:00:00");
        addRow(data.db, "支出", "交通", 5, "2026-05-31 23:59:00");
        addRow(data.db, "支出", "餐饮", 5, "2026-06-01 00:00:00");
        const auto count = [&](const Condition& c) {
            return int(data.db.countRows("记录顺序", "财务_明细", c));
        };
        const QDate first(2026, 5, 1);
        const QDate last(2026, 5, 31);
        const auto dateRangeCondition = [](const QString& entry, const QDate& from, const QDate& to,
                                           SearchField field = SearchField::All,
                                           const QString& text = {}) {
            search::SearchInput input;
            input.dateEntry = entry;
            input.first = from;
            input.last = to;
            input.field = int(field);
            input.text = text;
            return search::dateRangeCondition(search::SearchPage::Flow, input);
        };
        QCOMPARE(count(dateRangeCondition("收支日期", first, last)), 2);
        QCOMPARE(count(dateRangeCondition("收支日期", first, last, SearchField::Category, "0")), 2);
        // Only the May 餐饮 row matches; the June 餐饮 row is outside the range.
        QCOMPARE(count(dateRangeCondition("收支日期", first, last, SearchField::Category, "餐")),
                 1);
        QVERIFY(dateRangeCondition("记录日期", first, last).sql().contains("记录日期"));
        // A date entry the ledger does not accept, including one carrying a semicolon, gives an
        // empty condition instead of SQL text.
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
        // `balanceOf` treats the null 支出 as no spending, so the balance equals the 500 of income.
        QCOMPARE(balanceOf(r.value(0, "收入"), r.value(0, "支出")).toDouble(), 500.0);
    }

    void groupedStatementByYearAndByColumn()
    {
        test::TempDatabase data;
        addRow(data.db, "支出", "餐饮", 10, "2015-01-02 08:00:00");
        addRow(data.db, "支出", "餐饮", 5, "2016-01-02 08:00:00");
        addRow(data.db, "收入", "工资", 30, "2016-05-02 08:00:00");
        // Rows come ordered by year, so row 1 is 2016, which holds the 30 of income.
        QueryResult r = data.db.query(groupedStatement("年份", Condition::all()));
        QVERIFY(r.ok);
        QCOMPARE(r.columns.first(), QStringLiteral("年份"));
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.value(1, "收入").toDouble(), 30.0);
        // 工资 sorts before 餐饮, so 餐饮 is row 1 and its two expenses add up to 10 + 5 = 15.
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
        // The 2015 year box limits the drill to 2015, leaving one month with 10 of spending.
        const Drill limited = yearMonthDrill("类别", "餐饮", "2015");
        QCOMPARE(limited.caption, QStringLiteral("2015年→餐饮月分析"));
        QueryResult r = data.db.query(yearMonthStatement(limited.condition));
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, "支出").toDouble(), 10.0);
        // 全部年份 removes the year limit, so both January rows, in 2015 and 2016, appear as separate
        // months.
        r = data.db.query(yearMonthStatement(yearMonthDrill("类别", "餐饮", "全部年份").condition));
        QCOMPARE(r.rowCount(), 2);
        const Drill year = yearMonthDrill("年份", "2016", "2016");
        QCOMPARE(year.caption, QStringLiteral("2016年月分析"));
        QCOMPARE(data.db.query(yearMonthStatement(year.condition)).rowCount(), 1);
        // An empty grouping value gives the unrestricted condition.
        QCOMPARE(yearMonthDrill("年份", "", "2016").condition, Condition::all());
    }

    void flowDrillJoinsTheKeptConditionUnlessHeld()
    {
        const Condition own = Condition::equals("类别", "餐饮");
        // A kept condition equal to the drill's own condition, with or without a year range added,
        // is not joined again.
        QCOMPARE(flowDrill("类别", "餐饮", 0, 0, own), own);
        const Condition drilled = own.andWith(dateranges::inYear("日期", 2015));
        QCOMPARE(flowDrill("类别", "餐饮", 0, 0, drilled), own);
        const Condition other = Condition::contains("备注", "x");
        // An unrelated kept condition is joined to the drill's own condition with `andWith`.
        QCOMPARE(flowDrill("类别", "餐饮", 0, 0, other), own.andWith(other));
        // The same text with another value is not held.
        const Condition otherValue = Condition::equals("类别", "交通");
        QCOMPARE(flowDrill("类别", "餐饮", 0, 0, otherValue), own.andWith(otherValue));
        // A 年份 drill with month 3 of 2015 binds the same values as that month's date range.
        QCOMPARE(flowDrill("年份", "2015", 2015, 3, Condition::all()).values(),
                 dateranges::inMonth("日期", 2015, 3).values());
    }

    void renamingACategoryChangesLedgerAndBothDirections()
    {
        test::TempDatabase data;
        Database& db = data.db;
        // One 功能 4 row of 辈份表 for each 收支 direction, 0 and 1; both must be renamed.
        for (int direction : {0, 1})
            QVERIFY(db.insertRow("辈份表", {"辈份", "收支", "功能"}, {"餐饮", direction, 4}));
        QVERIFY(db.insertRow("辈份表", {"辈份", "功能"}, {"餐饮", 1})); // an item, untouched
        addRow(db, "支出", "餐饮", 10, "2015-01-02 08:00:00");
        addRow(db, "收入", "餐饮", 3, "2015-01-03 08:00:00");
        addRow(db, "支出", "交通", 7, "2015-02-02 08:00:00");
        QVERIFY(renameGroupValue(db, "类别", "餐饮", "饮食"));
        // Both the expense and the income ledger rows with 餐饮 are renamed, and 交通 is not.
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
        // 交易类型 and 年份 cannot be renamed, and neither can an empty old value; each attempt returns
        // false.
        QVERIFY(!renameGroupValue(data.db, "交易类型", "支出", "收入"));
        QVERIFY(!renameGroupValue(data.db, "年份", "2015", "2016"));
        QVERIFY(!renameGroupValue(data.db, "类别", "", "x"));
        // The refused rename left the ledger row unchanged.
        QCOMPARE(test::ledgerRows(data.db, "交易类型=?", {"支出"}), qint64(1));
    }
};

// No test here creates a widget, so a core application is enough.
QTEST_GUILESS_MAIN(TestFinanceStatistics)
#include "tst_financestatistics.moc"
