/*
 * Exercises the finance helpers through Qt Test, most slots against a fresh test::TempDatabase.
 * Each database slot seeds rows through addRecord or addAccount, calls one finance function, then
 * reads the outcome back with count or a direct query. The rest check pure helpers: amount
 * arithmetic, number validation, curve plans, label thinning and message text. Data-driven slots
 * follow the Qt pattern: columns declared in a _data slot are read with QFETCH in the slot of the
 * same name, once per newRow.
 */
#include "testsupport.h"

#include "finance/financecategories.h"
#include "finance/investmentcurve.h"
#include "finance/investmentqueries.h"
#include "finance/investmentrecords.h"
#include "finance/investmentyield.h"
#include "search/searchconditions.h"
#include "store/database.h"

#include <QTest>

using namespace tessaly;
using namespace tessaly::finance;

namespace {

// Inserts one row into 财务_投资. The last value fills 功能, which these tests use as the book: 0 by
// default, and 1 for the rows that another book's query must skip.
void addRecord(Database& db, const QString& account, const QString& when, double price,
               double amount, int book = 0)
{
    // On failure, QVERIFY only returns from this void helper. The calling slot carries on, but Qt
    // still records the test as failed.
    QVERIFY(db.insertRow(QStringLiteral("财务_投资"), {"账户", "日期", "单价", "金额", "功能"},
                         {account, when, price, amount, book}));
}

// Registers an account of type 投资 with an opening date and balance. accountStartsTheCalculator
// reads both values back.
void addAccount(Database& db, const QString& account, const QString& opened = "2026-01-01",
                double balance = 0)
{
    QVERIFY(db.insertRow(QStringLiteral("财务_账户"), {"账户", "类型", "开户日期", "金额"},
                         {account, QStringLiteral("投资"), opened, balance}));
}

// Reads the first column of the first row as an integer. This covers both count(*) and min(...)
// queries.
qint64 count(Database& db, const QString& sql, const QVariantList& values = {})
{
    return db.query(sql, values).value(0, 0).toLongLong();
}

// Uses a fixed timestamp so that a form saved and loaded again can be compared exactly.
InvestmentForm form(const QString& account, double amount)
{
    InvestmentForm f;
    f.account = account;
    f.when = QDateTime(QDate(2026, 12, 12), QTime(9, 0));
    f.amount = amount;
    return f;
}

} // namespace

// Each private slot is a separate test case. QTEST_GUILESS_MAIN runs them in the order they are
// declared.
class TestInvestmentRecords : public QObject
{
    Q_OBJECT

private slots:
    // Expected amounts: Business gives 2 × 3.5 = 7. Income quotes per 10,000 units, so 100020 ×
    // 1.8 / 10000 = 18.0036. A zero quantity or zero price falls back to the typed amount of 9.
    void amountFromQuantity_data()
    {
        QTest::addColumn<InvestmentBook>("book");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("amount");
        QTest::newRow("business: both set") << InvestmentBook::Business << 2.0 << 3.5 << 0.0 << 7.0;
        // Book 0 quotes the income per 10,000 units.
        QTest::newRow("income per 10,000 units")
            << InvestmentBook::Income << 100020.0 << 1.8 << 0.0 << 18.0036;
        QTest::newRow("quantity 0 keeps the amount")
            << InvestmentBook::Income << 0.0 << 3.5 << 9.0 << 9.0;
        QTest::newRow("price 0 keeps the amount")
            << InvestmentBook::Business << 4.0 << 0.0 << 9.0 << 9.0;
    }
    void amountFromQuantity()
    {
        QFETCH(InvestmentBook, book);
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, typed);
        QFETCH(double, amount);
        // QCOMPARE on doubles is a fuzzy comparison, so 18.0036 does not need to match bit for
        // bit.
        QCOMPARE(amountOfQuantity(book, quantity, price, typed), amount);
    }

    // A row is accepted when numberProblem returns empty text. Empty text counts as 0 and
    // negatives pass. Trailing text, inf and values too large for the money columns are all
    // rejected.
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty is 0") << "" << true;
        QTest::newRow("negative") << "-1.5" << true;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("number then text") << "12元" << false;
        QTest::newRow("infinite") << "inf" << false;
        QTest::newRow("too large for the money columns") << "1e12" << false;
    }
    void numberBoxes()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(numberProblem(QStringLiteral("金额"), text).isEmpty(), accepted);
    }

    // With no amount set, quantity 1 and price -1 still leave the form without a value. An amount
    // as small as 0.01 is enough to give it one.
    void zeroSumIsNoValue()
    {
        InvestmentForm f;
        f.quantity = 1;
        f.price = -1;
        QVERIFY(!hasValue(f));
        f.amount = 0.01;
        QVERIFY(hasValue(f));
        QCOMPARE(noValueText(InvestmentBook::Business),
                 QStringLiteral("请输入商业记账的【数量】或【金额】或【单价】必须输入一项。"));
    }

    void saveLoadAndEditKeepTheBook()
    {
        test::TempDatabase t;
        // The quote, double quote and percent sign in the account name check that storage keeps
        // the text exactly as given.
        InvestmentForm f = form(QStringLiteral("O'Neil \"基金\" 100%"), 12.5);
        f.book = InvestmentBook::Business;
        f.quantity = 5;
        f.price = 2.5;
        f.unit = QStringLiteral("箱");
        const std::optional<qint64> id = insertInvestment(t.db, f);
        QVERIFY(id);
        std::optional<InvestmentForm> loaded = loadInvestment(t.db, *id);
        QVERIFY(loaded);
        QCOMPARE(loaded->account, f.account);
        QCOMPARE(loaded->when, f.when);
        QCOMPARE(loaded->book, InvestmentBook::Business);
        // The update changes the book to Income and the amount to 20. Afterwards the amount reads
        // 20 but the book is still Business, so updateInvestment leaves the stored book alone.
        f.book = InvestmentBook::Income;
        f.amount = 20;
        QVERIFY(updateInvestment(t.db, *id, f));
        loaded = loadInvestment(t.db, *id);
        QCOMPARE(loaded->amount, 20.0);
        QCOMPARE(loaded->book, InvestmentBook::Business);
        // Once the row is deleted, loadInvestment returns an empty optional.
        QVERIFY(deleteInvestment(t.db, *id));
        QVERIFY(!loadInvestment(t.db, *id));
    }

    // Only the first row matches account, day and book 0. The 23:59:59 row belongs to the previous
    // day, the third row is book 1, and the fourth belongs to another account.
    void sameDayCountsBookZeroOfThatAccountAndDay()
    {
        test::TempDatabase t;
        addRecord(t.db, "货币基金", "2026-12-12 00:00:00", 0, 1);
        addRecord(t.db, "货币基金", "2026-12-11 23:59:59", 0, 1);
        addRecord(t.db, "货币基金", "2026-12-12 10:00:00", 0, 1, 1);
        addRecord(t.db, "理财", "2026-12-12 10:00:00", 0, 1);
        QCOMPARE(sameDayRecords(t.db, "货币基金", QDate(2026, 12, 12)), 1);
        // The lowest 记录顺序 is the first inserted row, which is the only match. Passing it as the
        // exclusion argument brings the count down to 0.
        const qint64 first = count(t.db, "select min(记录顺序) from 财务_投资");
        QCOMPARE(sameDayRecords(t.db, "货币基金", QDate(2026, 12, 12), first), 0);
        QCOMPARE(sameDayRecords(t.db, "货币基金", QDate(2026, 12, 13)), 0);
    }

    // When a book-0 row already exists that day, setUnitPrice updates it in place, so the row
    // count stays 1. For a day with no row, it inserts one with unit 万, book 0, amount 0 and a
    // midnight timestamp.
    void unitPriceUpdateAddsOrUpdatesTheDaysRecord()
    {
        test::TempDatabase t;
        addRecord(t.db, "货币基金", "2026-12-10 08:00:00", 0.9, 5);
        const std::optional<qint64> same = setUnitPrice(t.db, "货币基金", QDate(2026, 12, 10), 1.1);
        QVERIFY(same);
        QCOMPARE(count(t.db, "select count(*) from 财务_投资"), 1);
        // Column 0 of this query is 单价, which now holds the new price.
        QCOMPARE(t.db.query(QString("select 单价,金额 from 财务_投资")).value(0, 0).toDouble(),
                 1.1);
        const std::optional<qint64> added =
            setUnitPrice(t.db, "货币基金", QDate(2026, 12, 11), 1.2);
        QVERIFY(added && *added != *same);
        const QueryResult r =
            t.db.query("select 单位,功能,金额,单价,日期 from 财务_投资 where 记录顺序=?", {*added});
        QStringList stored;
        for (const QVariant& v : r.rows.first())
            stored << v.toString();
        QCOMPARE(stored, (QStringList{"万", "0", "0", "1.2", "2026-12-11 00:00:00"}));
        // An empty account name yields no id at all.
        QVERIFY(!setUnitPrice(t.db, QString(), QDate(2026, 12, 11), 1));
    }

    // The last record is on 12-09. Asked on 12-13, missingIncomeDays lists 12-12, 12-11 and 12-10,
    // newest first. Asked on 12-10, yesterday already has a record, so the list is empty. An
    // account with no records also gives an empty list.
    void missingDaysRunFromYesterdayBackToTheLastRecord()
    {
        test::TempDatabase t;
        addRecord(t.db, "货币基金", "2026-12-09 08:00:00", 1, 1);
        QCOMPARE(missingIncomeDays(t.db, "货币基金", QDate(2026, 12, 13)),
                 (QList<QDate>{QDate(2026, 12, 12), QDate(2026, 12, 11), QDate(2026, 12, 10)}));
        QVERIFY(missingIncomeDays(t.db, "货币基金", QDate(2026, 12, 10)).isEmpty());
        QVERIFY(missingIncomeDays(t.db, "无记录", QDate(2026, 12, 13)).isEmpty());
    }

    // The search text contains a quote and a percent sign. Only "a'b%c" matches, so % is not a
    // wildcard here, and r.ok shows the quote did not break the SQL.
    void searchTextIsBoundNotPasted()
    {
        test::TempDatabase t;
        addRecord(t.db, "a'b%c", "2026-12-09 08:00:00", 1, 1);
        addRecord(t.db, "abc", "2026-12-09 08:00:00", 1, 1);
        search::SearchInput input;
        input.text = QStringLiteral("'b%");
        const Condition c = search::searchCondition(t.db, search::SearchPage::Investments, input,
                                                    QDate(2026, 12, 13))
                                .condition;
        const QueryResult r = t.db.query(investmentFlowStatement(c, InvestmentBook::Income));
        QVERIFY(r.ok);
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.value(0, "账户").toString(), "a'b%c");
    }

    // 23 accounts: the first 22 by name get columns, the total sums all of them.
    void statisticsSplitTheFirst22Accounts()
    {
        test::TempDatabase t;
        // Names are zero-padded (基金01 … 基金23) so that name order follows the numbers. That makes
        // 基金23 the one left without its own column, and account i holds amount i.
        for (int i = 1; i <= 23; ++i) {
            const QString name = QStringLiteral("基金%1").arg(i, 2, 10, QChar('0'));
            addAccount(t.db, name);
            addRecord(t.db, name, "2026-12-09 08:00:00", 1, i);
        }
        const QStringList accounts =
            investmentChartAccounts(t.db, InvestmentBook::Income, Condition::all());
        QCOMPARE(accounts.size(), 23);
        // investmentChartAccounts returns all 23 accounts, but accountCaptions stops at
        // kMaxInvestmentAccounts.
        QCOMPARE(accountCaptions(accounts).size(), kMaxInvestmentAccounts);
        // The grouped statement and the year-month statement both end with a 合计金额 column. Summed
        // over all rows, it must still include the account that has no column: 23 × 24 / 2 = 276.
        for (const Condition& statement :
             {investmentGroupedStatement("账户", accounts, "金额", Condition::all(),
                                         InvestmentBook::Income),
              investmentYearMonthStatement(accounts, "金额", Condition::all(),
                                           InvestmentBook::Income)}) {
            const QueryResult r = t.db.query(statement);
            QVERIFY2(r.ok, qPrintable(r.error));
            QCOMPARE(r.columns.last(), QStringLiteral("合计金额"));
            double total = 0;
            for (const QVariantList& row : r.rows)
                total += row.last().toDouble();
            QCOMPARE(total, 276.0); // 1 + … + 23
        }
        const QueryResult daily = t.db.query(
            dailyCurveStatement(accounts, "金额", Condition::all(), InvestmentBook::Income));
        // The columns are one date, 22 accounts and one total.
        QCOMPARE(daily.columns.size(), 1 + 22 + 1);
        QCOMPARE(daily.rows.first().last().toDouble(), 276.0);
    }

    // The field and grouping arguments carry SQL fragments. The built statement must contain
    // neither "drop" nor a comment marker.
    void fieldAndGroupingNeverReachTheTextUnchecked()
    {
        const Condition c = investmentGroupedStatement("账户;drop table x", {}, "金额) --",
                                                       Condition::all(), InvestmentBook::Income);
        QVERIFY(!c.sql().contains("drop"));
        QVERIFY(!c.sql().contains("--"));
    }

    // The label format depends on the day count: full dates up to 8 days, 月/日 forms at 9 and 15
    // days, and MMdd from 20 days on. 40 days are cut to 31 points while 32 stay. An empty input
    // still produces one point with an empty label.
    void curvePoints_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("firstLabel");
        QTest::newRow("none") << 0 << 1 << "";
        QTest::newRow("8 days: whole dates") << 8 << 8 << "2026-01-01";
        QTest::newRow("9 days") << 9 << 9 << "01月01日";
        QTest::newRow("15 days") << 15 << 15 << "01月01";
        QTest::newRow("20 days") << 20 << 20 << "0101";
        QTest::newRow("32 days stay") << 32 << 32 << "0101";
        QTest::newRow("40 days cut to 31") << 40 << 31 << "0101";
    }
    void curvePoints()
    {
        QFETCH(int, days);
        QFETCH(int, points);
        QFETCH(QString, firstLabel);
        QList<QVariantList> rows;
        for (int i = 0; i < days; ++i)
            rows << QVariantList{QDate(2026, 1, 1).addDays(i).toString("yyyy-MM-dd"), i, i};
        const DailyCurve curve =
            dailyCurve(rows, {"货币基金数", "总金额"}, "金额", InvestmentBook::Income);
        QCOMPARE(curve.plan.labels.size(), points);
        QCOMPARE(curve.plan.values.first().size(), points);
        QCOMPARE(curve.plan.labels.first(), firstLabel);
        // The series name 货币基金 is compared against the column name 货币基金数, which carries a trailing
        // 数; the total column keeps its name.
        QCOMPARE(curve.plan.seriesNames, (QStringList{"货币基金", "总金额"}));
        QCOMPARE(curve.style, CurveStyle::Lines);
    }

    // Thinning 31 labels to fit 11 keeps the size at 31 and blanks 20 entries. Indices 0 and 3
    // survive, consistent with keeping every third label: 0, 3, …, 30 makes 11. Two labels already
    // fit and come back unchanged.
    void labelsAreThinnedToFit()
    {
        QStringList labels;
        for (int i = 0; i < 31; ++i)
            labels << QString::number(i);
        const QStringList thinned = thinnedLabels(labels, 11);
        QCOMPARE(thinned.size(), 31);
        QCOMPARE(thinned.count(QString()), 20);
        QCOMPARE(thinned.at(0), "0");
        QCOMPARE(thinned.at(3), "3");
        QCOMPARE(thinnedLabels({"a", "b"}, 11), (QStringList{"a", "b"}));
    }

    // The title depends on field and book, and the day count comes from the single row. 单价 in the
    // Income book gets the 万份收益 title and smooth curves.
    void curveTitles()
    {
        const QList<QVariantList> rows{{"2026-01-01", 1}};
        const auto title = [&](const QString& field, InvestmentBook book) {
            return dailyCurve(rows, {"总"}, field, book).plan.title;
        };
        QCOMPARE(title("单价", InvestmentBook::Income), "万份收益1天曲线图");
        QCOMPARE(title("金额", InvestmentBook::Income), "投资金额1天曲线图");
        QCOMPARE(title("数量", InvestmentBook::Business), "数量1天曲线图");
        QCOMPARE(dailyCurve(rows, {"总"}, "单价", InvestmentBook::Income).style,
                 CurveStyle::Smooth);
    }

    // Income is price per 10,000 units summed from start onwards. From 12-01 that is 1.2 + 1.3 =
    // 2.50 on 10000, doubling to 5.00 on 20000. From 12-11 only 1.30 remains, and from 12-12 there
    // is nothing.
    void yield_data()
    {
        QTest::addColumn<double>("principal");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("income");
        QTest::addColumn<qint64>("records");
        QTest::newRow("10000") << 10000.0 << QDate(2026, 12, 1) << "2.50元" << qint64(2);
        QTest::newRow("20000") << 20000.0 << QDate(2026, 12, 1) << "5.00元" << qint64(2);
        QTest::newRow("start on the later day")
            << 10000.0 << QDate(2026, 12, 11) << "1.30元" << qint64(1);
        QTest::newRow("after the last record")
            << 10000.0 << QDate(2026, 12, 12) << "0.00元" << qint64(0);
    }
    void yield()
    {
        QFETCH(double, principal);
        QFETCH(QDate, start);
        QFETCH(QString, income);
        QFETCH(qint64, records);
        test::TempDatabase t;
        addRecord(t.db, "货币基金", "2026-12-10 00:00:00", 1.2, 0);
        addRecord(t.db, "货币基金", "2026-12-11 00:00:00", 1.3, 0);
        // This row and the next both carry price 9. They are on another book and another account,
        // so they must not reach the sum.
        addRecord(t.db, "货币基金", "2026-12-11 00:00:00", 9, 0, 1); // business book
        addRecord(t.db, "理财", "2026-12-11 00:00:00", 9, 0);
        const std::optional<Yield> y = computeYield(t.db, "货币基金", start, principal);
        QVERIFY(y);
        QCOMPARE(yieldAmountText(y->income), income);
        QCOMPARE(y->records, records);
    }

    // From 12-01 to 12-13 is 12 days. The separator text sits on its own CRLF-delimited lines, and
    // the income is also given in spelled-out form.
    void yieldMessageAndLabel()
    {
        const QString text = yieldMessage("10000", QDate(2026, 12, 1), QDate(2026, 12, 13),
                                          "货币基金", Yield{2.5, 2}, "--");
        QCOMPARE(text, QStringLiteral("本金：10000 从2026-12-01起【共12天】\r\n--\r\n【货币基金】"
                                      "收益：2.50元【共2笔】\r\n--\r\n 大写：贰元伍角"));
        QCOMPARE(yieldLabelText(5), QStringLiteral("收益：5.00元\r\n\r\n大写：伍元整"));
    }

    void accountStartsTheCalculator()
    {
        test::TempDatabase t;
        // An opening balance of -1500 becomes principal 1500, and the start date is the date part
        // of the opening date.
        addAccount(t.db, "货币基金", "2025-03-04 00:00:00", -1500);
        const std::optional<YieldStart> s = accountYieldStart(t.db, "货币基金");
        QVERIFY(s);
        QCOMPARE(s->start, QDate(2025, 3, 4));
        QCOMPARE(s->principal, 1500.0);
        QVERIFY(!accountYieldStart(t.db, "没有"));
    }

    // The same category pair with a different third field is accepted. The same pair repeated with
    // the same third field is rejected. "ab"+"c" and "a"+"bc" are treated as different pairs, so
    // the check does not compare joined text.
    void categoriesAreComparedAsPairs()
    {
        test::TempDatabase t;
        QVERIFY(addCategory(t.db, {"餐饮", "早餐", false}));
        QVERIFY(categoryProblem(t.db, {"餐饮", "早餐", true}).isEmpty());
        QVERIFY(addCategory(t.db, {"餐饮", "早餐", true}));
        QCOMPARE(
            categoryProblem(t.db, {"餐饮", "早餐", true}),
            QStringLiteral("您输入的类别【餐饮】子类别【早餐】在系统中已经存在，请重新输入。"));
        QVERIFY(addCategory(t.db, {"ab", "c", true}));
        QVERIFY(categoryProblem(t.db, {"a", "bc", true}).isEmpty());
        QCOMPARE(categoryProblem(t.db, {"", "x", true}), QStringLiteral("请输入分类。"));
        QCOMPARE(categoryProblem(t.db, {"餐饮", "", true}),
                 QStringLiteral("请输【餐饮】的入子类别。"));
    }

    // Only ledger rows with the exact old pair are renamed. The 午餐 row, and the 餐/饮早餐 row whose
    // joined text equals the old pair, stay as they are.
    void renameCarriesThePairIntoLedgerAndDefaults()
    {
        test::TempDatabase t;
        const qint64 id = *addCategory(t.db, {"餐饮", "早餐", true});
        for (const char* sub : {"早餐", "午餐"})
            QVERIFY(t.db.insertRow("财务_明细", {"类别", "子类别", "交易类型", "金额", "日期"},
                                   {"餐饮", sub, "支出", 5, "2026-12-01 08:00:00"}));
        QVERIFY(t.db.insertRow("财务_明细", {"类别", "子类别", "交易类型", "金额", "日期"},
                               {"餐", "饮早餐", "支出", 5, "2026-12-01 08:00:00"}));
        QVERIFY(t.db.insertRow("辈份表", {"功能", "排名", "收支", "辈份"}, {9999, 2, 4, "餐饮"}));
        QVERIFY(t.db.insertRow("辈份表", {"功能", "排名", "收支", "辈份"}, {9999, 2, 5, "早餐"}));
        QVERIFY(categoryInUse(t.db, "餐饮", "早餐"));
        QVERIFY(renameCategory(t.db, id, {"餐饮", "早餐", true}, {"饮食", "早点", true}, 2));
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 类别='饮食' and 子类别='早点'"),
                 1);
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 类别='餐饮' and 子类别='午餐'"),
                 1);
        QCOMPARE(count(t.db, "select count(*) from 财务_明细 where 类别='餐' and 子类别='饮早餐'"),
                 1);
        // Both 辈份表 rows under 功能 9999 now hold the new names.
        QCOMPARE(
            count(t.db, "select count(*) from 辈份表 where 功能=9999 and 辈份 in ('饮食','早点')"),
            2);
        const std::optional<FinanceCategory> c = loadCategory(t.db, id);
        QCOMPARE(c->category + c->subcategory, QStringLiteral("饮食早点"));
    }
};

// Runs the slots under a QCoreApplication with no GUI. The .moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestInvestmentRecords)
#include "tst_investmentrecords.moc"
