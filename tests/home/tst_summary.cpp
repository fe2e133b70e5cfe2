/*
 * Tests the home page summary: income and expense totals for a month, the span texts of call and
 * ledger records, the watched investment, claim and debt accounts, and the clock text. Each test
 * function gets a fresh TempDatabase. The helpers ledger, investment and account insert rows into
 * 财务_明细, 财务_投资 and 财务_账户, and each records a failure with the database error if its insert is
 * refused. Most checks compare the values the summary functions return. One check reads SQLite's
 * EXPLAIN QUERY PLAN for the statement that monthFiguresStatement builds.
 */
#include "home/clocktext.h"
#include "home/summary.h"
#include "home/watchedaccounts.h"
#include "testsupport.h"

using namespace tessaly;
using namespace tessaly::home;

class TestSummary : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_t = std::make_unique<test::TempDatabase>(); }
    void cleanup() { m_t.reset(); }

    void spanText_data();
    void spanText();
    void monthFiguresCountIncomeAndExpenseOnly();
    void firstDayOfTheMonth();
    void monthFiguresReadOnlyTheYearIndex();
    void spansOfCallsAndLedger();
    void emptyDatabase();
    void investmentDaysWithoutIncome();
    void settledClaimDisappears();
    void clockText();

private:
    Database& db() { return m_t->db; }
    // Inserts one ledger row with type, date, account and amount; the account defaults to 现金. A
    // failed QVERIFY2 returns only from this helper, so the calling test goes on after the failure
    // has been recorded.
    void ledger(const char* type, const QString& date, double amount,
                const QString& account = QStringLiteral("现金"))
    {
        QVERIFY2(db().insertRow(QStringLiteral("财务_明细"),
                                {QStringLiteral("交易类型"), QStringLiteral("日期"),
                                 QStringLiteral("账户"), QStringLiteral("金额")},
                                {QString::fromUtf8(type), date, account, amount}),
                 qPrintable(db().lastError()));
    }
    // book is written to 功能; investmentDaysWithoutIncome passes 1 for a row that watchedAccounts
    // leaves out, and 0 for rows it lists.
    void investment(const QString& account, const QString& date, double amount, int book = 0)
    {
        QVERIFY2(db().insertRow(QStringLiteral("财务_投资"),
                                {QStringLiteral("账户"), QStringLiteral("日期"),
                                 QStringLiteral("金额"), QStringLiteral("功能")},
                                {account, date, amount, book}),
                 qPrintable(db().lastError()));
    }
    void account(const QString& name, const char* type, double balance)
    {
        QVERIFY2(
            db().insertRow(QStringLiteral("财务_账户"),
                           {QStringLiteral("账户"), QStringLiteral("类型"), QStringLiteral("金额")},
                           {name, QString::fromUtf8(type), balance}),
            qPrintable(db().lastError()));
    }
    std::unique_ptr<test::TempDatabase> m_t;
};

void TestSummary::spanText_data()
{
    // The span counts the calendar months touched, both ends included: 2013-03 to 2014-05 is 15
    // months and reads 01年03个月. A count of up to 12 reads as months alone, so 2013-01 to 2013-12
    // gives 12个月. Above 12 the years and months show as two digits, so 2013-01-31 to 2014-01-01
    // touches 13 months and gives 01年01个月.
    QTest::addColumn<QDate>("later");
    QTest::addColumn<QDate>("earlier");
    QTest::addColumn<QString>("text");
    QTest::newRow("15 months") << QDate(2014, 5, 2) << QDate(2013, 3, 15)
                               << QStringLiteral("【共01年03个月】");
    QTest::newRow("one calendar month")
        << QDate(2014, 5, 31) << QDate(2014, 5, 1) << QStringLiteral("【共1个月】");
    QTest::newRow("twelve boundaries")
        << QDate(2014, 1, 1) << QDate(2013, 1, 31) << QStringLiteral("【共01年01个月】");
    QTest::newRow("twelve months")
        << QDate(2013, 12, 31) << QDate(2013, 1, 1) << QStringLiteral("【共12个月】");
    QTest::newRow("ten years") << QDate(2026, 12, 13) << QDate(2016, 12, 1)
                               << QStringLiteral("【共10年01个月】");
}

void TestSummary::spanText()
{
    QFETCH(QDate, later);
    QFETCH(QDate, earlier);
    QFETCH(QString, text);
    QCOMPARE(home::spanText(later, earlier), text);
}

void TestSummary::monthFiguresCountIncomeAndExpenseOnly()
{
    const QDate today(2026, 12, 13);
    // The 23:59:59 row on the 31st still belongs to December, so income is 100.1 + 0.2; QCOMPARE
    // compares doubles fuzzily, so the floating sum equals 100.3.
    ledger("收入", QStringLiteral("2026-12-01 00:00:00"), 100.1);
    ledger("收入", QStringLiteral("2026-12-31 23:59:59"), 0.2);
    ledger("支出", QStringLiteral("2026-12-05 12:00:00"), 30);
    // Transfers (转出, 转入) and balance changes (余额变更) are neither income nor expense, so they leave
    // both totals unchanged.
    ledger("转出", QStringLiteral("2026-12-05 12:00:00"), 500);
    ledger("转入", QStringLiteral("2026-12-05 12:00:00"), 500);
    ledger("余额变更", QStringLiteral("2026-12-06 12:00:00"), 70);
    ledger("支出", QStringLiteral("2026-11-30 23:59:59"), 40);
    ledger("收入", QStringLiteral("2027-01-01 00:00:00"), 1000);
    ledger("收入", QStringLiteral("2025-12-10 00:00:00"), 1000); // the same month a year before

    const MonthFigures now = monthFigures(db(), today, 0);
    QVERIFY(now.ok);
    QCOMPARE(now.income, 100.3);
    QCOMPARE(now.expense, 30.0);
    // An offset of 1 means the month before; November holds only the 40 expense from the 30th.
    const MonthFigures before = monthFigures(db(), today, 1);
    QCOMPARE(before.income, 0.0);
    QCOMPARE(before.expense, 40.0);
    // Last month of January is December of the year before.
    QCOMPARE(monthFigures(db(), QDate(2027, 1, 20), 1).income, 100.3);
}

void TestSummary::firstDayOfTheMonth()
{
    // On the first of the month, the current month starts at midnight of that day, so the row one
    // second before it falls into the month before.
    ledger("收入", QStringLiteral("2026-11-30 23:59:59"), 5);
    ledger("收入", QStringLiteral("2026-12-01 08:00:00"), 7);
    QCOMPARE(monthFigures(db(), QDate(2026, 12, 1), 0).income, 7.0);
    QCOMPARE(monthFigures(db(), QDate(2026, 12, 1), 1).income, 5.0);
}

void TestSummary::monthFiguresReadOnlyTheYearIndex()
{
    // A month of a million rows must not run a function on every row's date.
    const Condition statement = monthFiguresStatement(QDate(2026, 12, 13), 1);
    const QueryResult plan =
        db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql(), statement.values());
    QVERIFY2(plan.ok, qPrintable(plan.error));
    QString details;
    for (const QVariantList& row : plan.rows)
        details += row.last().toString() + QLatin1Char('\n');
    // A covering index on the year means that rows are picked out by that index without reading
    // the table.
    QVERIFY2(details.contains(QStringLiteral("USING COVERING INDEX idx_财务_明细_年份")),
             qPrintable(details));
    // The first bound value is the year, 2026, which confirms that the filter works on the stored
    // year and not on the date text.
    QCOMPARE(statement.values().first(), QVariant(2026));
}

void TestSummary::spansOfCallsAndLedger()
{
    // The start times are inserted out of order; callSpan still reports the earliest and latest,
    // which shows it orders by time and not by insertion.
    for (const char* start : {"2013-03-15 09:00:00", "2014-05-02 18:30:00", "2013-08-01 00:00:00"})
        QVERIFY(db().insertRow(QStringLiteral("家庭_通话明细"), {QStringLiteral("开始时间")},
                               {QString::fromUtf8(start)}));
    const RecordSpan calls = callSpan(db());
    QCOMPARE(calls.count, 3);
    QCOMPARE(calls.first, QStringLiteral("2013-03-15 09:00:00"));
    QCOMPARE(calls.last, QStringLiteral("2014-05-02 18:30:00"));
    // Three calls from 2013-03 to 2014-05 touch 15 months; call counts use 条 as their unit.
    QCOMPARE(callSpanCaption(calls), QStringLiteral("通话记录:3条→【共01年03个月】"));

    ledger("收入", QStringLiteral("2026-12-01 00:00:00"), 1);
    ledger("支出", QStringLiteral("2026-12-13 00:00:00"), 1);
    // Two ledger rows in the same month give 1个月, and ledger counts use 笔.
    QCOMPARE(ledgerSpanCaption(ledgerSpan(db())), QStringLiteral("收支记录:2笔→【共1个月】"));
}

void TestSummary::emptyDatabase()
{
    QVERIFY(callSpan(db()).isEmpty());
    QVERIFY(ledgerSpan(db()).isEmpty());
    // An empty ledger is not an error: ok stays true and the totals are 0.
    const MonthFigures figures = monthFigures(db(), QDate(2026, 12, 13), 0);
    QVERIFY(figures.ok);
    QCOMPARE(figures.income, 0.0);
    QVERIFY(watchedAccounts(db(), QDate(2026, 12, 13)).isEmpty());
}

void TestSummary::investmentDaysWithoutIncome()
{
    const QDate today(2026, 12, 13);
    // 基金A: income on each of three days; 基金B: none on the middle day.
    for (const char* day : {"2026-12-01", "2026-12-02", "2026-12-03"})
        investment(QStringLiteral("基金A"), QString::fromUtf8(day) + QStringLiteral(" 00:00:00"),
                   1.5);
    // 基金B has a zero amount on 11-02, which counts as a day without income.
    investment(QStringLiteral("基金B"), QStringLiteral("2026-11-01 00:00:00"), 2);
    investment(QStringLiteral("基金B"), QStringLiteral("2026-11-02 00:00:00"), 0);
    investment(QStringLiteral("基金B"), QStringLiteral("2026-11-03 00:00:00"), 3);
    investment(QStringLiteral("铺子"), QStringLiteral("2026-10-01 00:00:00"), 9,
               1); // business book

    const QList<WatchedAccount> accounts = watchedAccounts(db(), today);
    // 铺子 is booked with 功能 1 and is left out, which leaves two accounts.
    QCOMPARE(accounts.size(), 2);
    QCOMPARE(accounts.at(0).account, QStringLiteral("基金B")); // by first date
    // Here days is 3, from the first row to the last, and records is 2, the rows with income; the
    // sentence's 1天 is 3 − 2.
    QCOMPARE(accounts.at(0).days, 3);
    QCOMPARE(accounts.at(0).records, 2);
    const AccountSentence b = accountSentence(accounts.at(0), today);
    QCOMPARE(b.text, QStringLiteral("投资账户:基金B有1天没有收益"));
    QVERIFY(!b.good);
    const AccountSentence a = accountSentence(accounts.at(1), today);
    QCOMPARE(a.text, QStringLiteral("投资账户:基金A天天有收益，爽呀^_^"));
    QVERIFY(a.good);
}

void TestSummary::settledClaimDisappears()
{
    const QDate today(2026, 12, 13);
    account(QStringLiteral("借给表弟"), "债权", 5000);
    account(QStringLiteral("房贷"), "债务", -300000);
    // A claim with balance 0 is settled and is not listed, although it has ledger rows.
    account(QStringLiteral("借给同事"), "债权", 0); // paid back
    ledger("支出", QStringLiteral("2025-09-20 00:00:00"), 5000, QStringLiteral("借给表弟"));
    ledger("收入", QStringLiteral("2021-01-01 00:00:00"), 300000, QStringLiteral("房贷"));
    ledger("支出", QStringLiteral("2026-01-01 00:00:00"), 200, QStringLiteral("借给同事"));
    ledger("收入", QStringLiteral("2026-02-01 00:00:00"), 200, QStringLiteral("借给同事"));

    QList<WatchedAccount> accounts = watchedAccounts(db(), today);
    QCOMPARE(accounts.size(), 2);
    QCOMPARE(accounts.at(0).group, AccountGroup::Claim);
    // For a claim, days runs from its ledger date to today, both ends included: 449 days between
    // the dates plus 1 gives 450.
    QCOMPARE(accounts.at(0).days, QDate(2025, 9, 20).daysTo(today) + 1);
    QCOMPARE(accountSentence(accounts.at(0), today).text,
             QStringLiteral("借给表弟欠我钱【共01年04个月】(450天)未还了..."));
    QCOMPARE(accounts.at(1).group, AccountGroup::Debt);
    const AccountSentence debt = accountSentence(accounts.at(1), today);
    // The debt runs from 2021-01 to 2026-12, 72 months, which shows as 06年00个月; the day count is
    // left unchecked.
    QVERIFY(debt.text.startsWith(QStringLiteral("我欠房贷钱【共06年00个月】(")));
    QVERIFY(!debt.good);

    // The claim is paid back: it is gone at the next look.
    QVERIFY(db().exec(QStringLiteral("update 财务_账户 set 金额=0 where 账户='借给表弟'")));
    accounts = watchedAccounts(db(), today);
    QCOMPARE(accounts.size(), 1);
    QCOMPARE(accounts.at(0).account, QStringLiteral("房贷"));
}

void TestSummary::clockText()
{
    // 2026-12-13 is a Sunday, the 5th day of the 11th lunar month of 丙午.
    QCOMPARE(home::clockText(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 5))),
             QStringLiteral("农历:丙午年冬月初五 星期:天\n阳历:2026-12-13 10:30:05"));
    // 2026-12-14 is a Monday, shown as 一, while Sunday shows as 天.
    QVERIFY(home::clockText(QDateTime(QDate(2026, 12, 14), QTime(0, 0))).contains(u"星期:一"));
}

QTEST_GUILESS_MAIN(TestSummary)
#include "tst_summary.moc"
