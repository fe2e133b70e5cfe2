/*
 * Checks how search conditions are built and what they select. Most cases open a temporary
 * database, load the rows from addFixture, build a condition from a SearchInput for one page with
 * the fixed day kToday, and run it on that page's table through rowsOf. rowsOf returns the sorted
 * markers of the selected rows, and these are compared with the expected lists. Other cases look
 * at the generated SQL text or at SQLite's query plan instead of at rows. The last two check that
 * SearchHistory drops duplicates, keeps a limit, and saves and loads per user through
 * SettingsStore.
 */
#include "testsupport.h"

#include "search/searchconditions.h"
#include "search/searchfields.h"
#include "search/searchhistory.h"
#include "store/settingsstore.h"

#include <QTest>

using namespace tessaly;
using namespace tessaly::search;

// Registering SearchPage as a metatype is what lets QTest::addColumn<SearchPage> and
// QFETCH(SearchPage, …) carry it as a data column.
Q_DECLARE_METATYPE(tessaly::search::SearchPage)

namespace {

// A text full of SQL's own characters, kept by one ledger remark only.
const QString kMetacharacters = QStringLiteral("%_off ' \" \\ -- ;");

// A few rows per page's table; the fixed clock says 2026-12-13.
void addFixture(Database& db)
{
    // Dates are set against kToday (2026-12-13). The 12-10 and 12-12 rows fall inside a 31-day
    // window and 2026-06-01 does not, which is why the empty Flow search finds 交通 and 餐饮 but not
    // 工资. The 05-31 23:59:40 call probes the end of a date range.
    const QStringList rows = {
        // A new file's sample diary entry goes: each page holds only these rows.
        "delete from 记事本",
        "insert into 财务_明细(日期,交易类型,类别,子类别,账户,金额,项目,商家,成员,备注) values"
        "('2026-12-10 12:00:00','支出','餐饮','午餐','现金',50,'工作','面馆','张三','加班'),"
        "('2026-06-01 09:00:00','收入','工资',null,'银行',5000,null,null,null,null),"
        "('2026-12-12 23:59:30','支出','交通',null,'现金',150,null,null,null,'50%off')",
        "insert into 家庭_通话明细(姓名,通话地,类型,对方号码,开始时间) values"
        "('张三','北京','主叫','13800000001','2026-12-10 09:00:00'),"
        "('李四','上海','被叫','13900000002','2026-05-15 10:00:00'),"
        "(null,'张家口','主叫','010-5555','2026-05-31 23:59:40')",
        "insert into 家庭_通讯录(姓名,职业,关系,手机,电话,QQ,备注,记录日期) values"
        "('王五','医生','朋友','13700000003',null,null,null,'2026-12-01 08:00:00'),"
        "('赵六','教师','同事',null,'0755-1234','12345','王五的同事','2026-01-01 08:00:00')",
        "insert into 家庭成员(姓名,备注,电话1,生日) values"
        "('张伟',null,'13800000001','1980-05-20 00:00:00'),"
        "('李娜','张家女婿',null,'1985-12-31 00:00:00'),"
        "('王芳',null,null,'1990-01-01 00:00:00')",
        "insert into 记事本(主题,内容,类别,日期) values"
        "('ABC会议','讨论 Qt 6','随笔','2026-12-01 08:00:00'),"
        "('读书','100% 满意','随笔','2026-11-01 08:00:00')",
        "insert into 财务_投资(账户,摘要,经手人,日期,金额) values"
        "('货币基金','收益','张三','2026-12-12 00:00:00',1.5),"
        "('股票','分红_季度',null,'2026-01-01 00:00:00',20)"};
    for (const QString& sql : rows) {
        // Any failed statement stops the whole run, since every later comparison would be against
        // the wrong rows.
        if (!db.exec(sql).ok)
            qFatal("fixture: %s", qPrintable(db.lastError()));
    }
    // The remark is bound as a parameter, so its quotes, backslash, -- and ; reach the table
    // unchanged. The stored remark is "50" followed by kMetacharacters, and it is the only one
    // holding that text.
    if (!db.exec(QStringLiteral("update 财务_明细 set 备注=? where 类别='工资'"),
                 {QStringLiteral("50") + kMetacharacters})
             .ok)
        qFatal("fixture: %s", qPrintable(db.lastError()));
}

// The column that tells the rows of a page's table apart.
QString markerColumn(SearchPage page)
{
    // Each column gives distinct values for the fixture rows of its page. The call pages use the
    // number because one call has a null 姓名.
    switch (page) {
    case SearchPage::Members:
    case SearchPage::Contacts:
        return QStringLiteral("姓名");
    case SearchPage::Diary:
        return QStringLiteral("主题");
    case SearchPage::Flow:
    case SearchPage::Statistics:
        return QStringLiteral("类别");
    case SearchPage::Calls:
    case SearchPage::CallStatistics:
        return QStringLiteral("对方号码");
    default:
        return QStringLiteral("账户");
    }
}

// The markers of the rows a condition selects, sorted; "失败" when it fails.
QStringList rowsOf(Database& db, SearchPage page, const Condition& condition)
{
    // pageTable gives the page's table. The condition's SQL is spliced in, and its values are
    // bound in the same order as its placeholders.
    const QueryResult r = db.query(QStringLiteral("select %1 from %2 where %3")
                                       .arg(markerColumn(page), pageTable(page), condition.sql()),
                                   condition.values());
    // A failed query becomes the one-element list {"失败"}, so a case can expect failure as if it
    // were a row list.
    if (!r.ok)
        return {QStringLiteral("失败")};
    QStringList markers;
    for (int row = 0; row < r.rowCount(); ++row)
        markers << r.value(row, 0).toString();
    // Sorting makes the comparison independent of the order SQLite returns rows in. Expected lists
    // are sorted the same way by sorted().
    markers.sort();
    return markers;
}

// Takes the list by value, so a braced literal can be passed and returned sorted with the same
// QStringList::sort order rowsOf uses.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// A fixed day passed to searchCondition, so the "last 31 days" defaults do not depend on the real
// clock.
const QDate kToday(2026, 12, 13);

} // namespace

class TestSearchConditions : public QObject
{
    Q_OBJECT

private slots:
    void searchFindsThePagesRows_data()
    {
        QTest::addColumn<SearchPage>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("grouping");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QStringList>("rows");

        using P = SearchPage;
        const QStringList allLedger = {"交通", "工资", "餐饮"};
        // Every expected list goes through sorted(), so the literals can be written in any order.
        const auto row = [](const char* name, P page, const QString& text, int field,
                            const QString& grouping, bool manual, const QStringList& rows) {
            QTest::newRow(name) << page << text << field << grouping << manual << sorted(rows);
        };
        // By these expectations, "0" selects every member, the whole diary and every ledger row,
        // while on call statistics grouped by name it is searched as text (see "0 is a text").
        row("members 0", P::Members, "0", 0, {}, false, {"张伟", "李娜", "王芳"});
        row("members empty: every member", P::Members, "", 0, {}, false, {"张伟", "李娜", "王芳"});
        row("members name or remark", P::Members, "张", 0, {}, false, {"张伟", "李娜"});
        row("members phone 1", P::Members, "138", 0, {}, false, {"张伟"});
        row("diary ascii inside content", P::Diary, "Qt", 0, {}, false, {"ABC会议"});
        row("diary ascii letters in either case", P::Diary, "qT", 0, {}, false, {"ABC会议"});
        row("diary percent literally", P::Diary, "0%", 0, {}, false, {"读书"});
        row("diary 0", P::Diary, "0", 0, {}, false, {"ABC会议", "读书"});
        row("flow 0", P::Flow, "0", 0, {}, false, allLedger);
        // The empty box on Flow falls back to 31 days before kToday. This keeps 12-10 (餐饮) and
        // 12-12 (交通) and drops 06-01 (工资).
        row("flow empty: last 31 days", P::Flow, "", 0, {}, false, {"交通", "餐饮"});
        row("flow all fields", P::Flow, "现金", 0, {}, false, {"交通", "餐饮"});
        // With field 1 instead of 0, "现金", which only appears under 账户, matches nothing.
        row("flow category only", P::Flow, "现金", 1, {}, false, {});
        row("flow member", P::Flow, "张三", 5, {}, false, {"餐饮"});
        row("flow type", P::Flow, "支出", 7, {}, false, {"交通", "餐饮"});
        row("flow metacharacters", P::Flow, kMetacharacters, 0, {}, false, {"工资"});
        // Taken as LIKE wildcards, "%_" would match every non-empty remark. Taken literally, only
        // 工资's "50%_off…" holds it.
        row("flow percent and underscore literally", P::Flow, "%_", 8, {}, false, {"工资"});
        // "%" taken literally is found in 交通's "50%off" and 工资's remark, but not in 餐饮's "加班".
        row("flow percent literally", P::Flow, "%", 8, {}, false, {"交通", "工资"});
        // A manual text is used as the SQL condition itself. 金额>100 keeps 150 (交通) and 5000 (工资)
        // and drops 50 (餐饮).
        row("flow manual", P::Flow, "金额>100", 0, {}, true, {"交通", "工资"});
        // The #…# date literal is accepted in typed conditions. Only the 12-12 23:59:30 row is on
        // or after 2026-12-11.
        row("flow manual date literal", P::Flow, "日期 >= #2026-12-11#", 0, {}, true, {"交通"});
        row("flow wrong manual condition fails", P::Flow, "金额>", 0, {}, true, {"失败"});
        // Statistics reads the same ledger table as Flow, but with an empty box it has no date
        // window.
        row("statistics empty: every row", P::Statistics, "", 0, {}, false, allLedger);
        // Only the 12-10 call is within 31 days of kToday. The May calls are older.
        row("calls empty: last 31 days", P::Calls, "", 0, {}, false, {"13800000001"});
        // "张" matches 张三's name and the place 张家口. 李四 in 上海 matches neither.
        row("calls name or place", P::Calls, "张", 0, {}, false, {"010-5555", "13800000001"});
        row("call statistics empty", P::CallStatistics, "", 0, "年月", false,
            {"010-5555", "13800000001", "13900000002"});
        row("call statistics by name", P::CallStatistics, "张", 0, "姓名", false, {"13800000001"});
        // Grouping by 姓名 with an empty box drops the call whose 姓名 is null, while 年月 grouping
        // above keeps it.
        row("call statistics by name, empty: null names drop out", P::CallStatistics, "", 0, "姓名",
            false, {"13800000001", "13900000002"});
        row("call statistics by name, 0 is a text", P::CallStatistics, "0", 0, "姓名", false, {});
        row("call statistics by type: four columns", P::CallStatistics, "张", 0, "类型", false,
            {"010-5555", "13800000001"});
        row("investments empty: last 31 days", P::Investments, "", 0, {}, false, {"货币基金"});
        // "_" taken literally is found only in "分红_季度".
        row("investments underscore literally", P::Investments, "_", 0, {}, false, {"股票"});
        row("investments handler", P::Investments, "张三", 0, {}, false, {"货币基金"});
        row("investment statistics empty", P::InvestmentStatistics, "", 0, {}, false,
            {"股票", "货币基金"});
        // Only 王五 was recorded within 31 days (12-01). 赵六 dates from 01-01.
        row("contacts empty: recorded lately", P::Contacts, "", 0, {}, false, {"王五"});
        // Searching all fields also finds 赵六 through the remark "王五的同事".
        row("contacts all fields", P::Contacts, "王五", 0, {}, false, {"王五", "赵六"});
        row("contacts name", P::Contacts, "王五", 1, {}, false, {"王五"});
        row("contacts phones", P::Contacts, "0755", 4, {}, false, {"赵六"});
        row("contacts qq", P::Contacts, "12345", 5, {}, false, {"赵六"});
    }

    void searchFindsThePagesRows()
    {
        QFETCH(SearchPage, page);
        QFETCH(QString, text);
        QFETCH(int, field);
        QFETCH(QString, grouping);
        QFETCH(bool, manual);
        QFETCH(QStringList, rows);
        test::TempDatabase t;
        addFixture(t.db);
        SearchInput input;
        input.text = text;
        input.field = field;
        input.grouping = grouping;
        input.manual = manual;
        // QStringList::value(0) gives an empty string when the page has no date entries.
        input.dateEntry = dateEntries(page).value(0);
        const PageCondition found = searchCondition(t.db, page, input, kToday);
        // typed must mirror manual: only a hand-typed condition is flagged as typed.
        QCOMPARE(found.typed, manual);
        QCOMPARE(rowsOf(t.db, page, found.condition), rows);
        // Only a condition typed by hand carries the text in its SQL.
        if (!manual && text.size() > 1)
            QVERIFY(!found.condition.sql().contains(text));
    }

    // The search's one-pass function finds what a LIKE with literal % and _ finds.
    void containsTextMatchesLikeTakenLiterally()
    {
        test::TempDatabase t;
        // Haystacks cover null, empty, mixed case, non-ASCII capitals, an integer and quote
        // characters.
        const QVariantList haystacks = {QVariant(), "",       "Qt 6 设计", "QT",  "50%_off",
                                        "a\\b",     "商家42", "ÄÖ",        12345, "x''y"};
        const QStringList needles = {"",   "qt",  "QT", "t 6", "%", "_",     "%_",
                                     "\\", "家4", "äö", "234", "'", "设计x", "ÄÖ"};
        for (const QVariant& haystack : haystacks) {
            for (const QString& needle : needles) {
                const Condition like = Condition::contains(QStringLiteral("v"), needle);
                // The binds follow the placeholders in order: the condition's first value, then
                // the needle for ContainsText, then the haystack as v in the one-row subquery.
                // coalesce turns the null a null haystack gives into 0.
                const QueryResult r = t.db.query(
                    QStringLiteral(
                        "select coalesce((%1),0), ContainsText(?, v) from (select ? as v)")
                        .arg(like.sql()),
                    {like.values().first(), needle, haystack});
                QVERIFY2(r.ok, qPrintable(t.db.lastError()));
                // Both results are compared as integers. The message names the haystack and needle
                // of the first pair that disagrees.
                QVERIFY2(r.value(0, 0).toInt() == r.value(0, 1).toInt(),
                         qPrintable(haystack.toString() + QStringLiteral(" / ") + needle));
            }
        }
    }

    // A search reads the table once and sorts what it found; walking the date
    // index of the list's order fetches every row through it, 2-3x slower.
    void textSearchScansTheTableInsteadOfTheDateIndex()
    {
        test::TempDatabase t;
        // Each page is paired with the order by its list uses.
        for (const auto& [page, order] :
             {std::pair{SearchPage::Flow, QStringLiteral("日期 desc, 关联ID, 交易类型")},
              std::pair{SearchPage::Calls, QStringLiteral("开始时间 desc")}}) {
            SearchInput input;
            input.text = QStringLiteral("张");
            const Condition where = searchCondition(t.db, page, input, kToday).condition;
            const QueryResult plan = t.db.query(
                QStringLiteral("explain query plan select * from %1 where %2 order by %3")
                    .arg(pageTable(page), where.sql(), order),
                where.values());
            QVERIFY2(plan.ok, qPrintable(t.db.lastError()));
            QStringList steps;
            for (int row = 0; row < plan.rowCount(); ++row)
                steps << plan.value(row, 3).toString();
            // A "TEMP B-TREE FOR ORDER BY" step means the rows were sorted after a read, not
            // fetched in the order of an index.
            QVERIFY2(
                steps.join(QLatin1Char('|')).contains(QStringLiteral("TEMP B-TREE FOR ORDER BY")),
                qPrintable(steps.join(QLatin1Char('|'))));
        }
    }

    // An empty box is the page's default, never a text term: the planner, told
    // that a text term keeps few rows, would scan and sort every row.
    void emptyTextAddsNoTextTerm()
    {
        test::TempDatabase t;
        for (SearchPage page : {SearchPage::Members, SearchPage::Diary, SearchPage::Flow,
                                SearchPage::Statistics, SearchPage::Calls, SearchPage::Contacts}) {
            const Condition where = searchCondition(t.db, page, SearchInput{}, kToday).condition;
            // Each of these six pages has a non-empty default condition when the box is empty.
            QVERIFY(!where.isEmpty());
            QVERIFY2(!where.sql().contains(QStringLiteral("ContainsText")),
                     qPrintable(where.sql()));
        }
        // textClause itself gives nothing for an empty SearchInput.
        QVERIFY(textClause(SearchPage::Flow, SearchInput{}).isEmpty());
    }

    void pagesWithoutTextSearchGetNoCondition()
    {
        test::TempDatabase t;
        SearchInput input;
        input.text = QStringLiteral("张");
        // These pages get an empty condition even though a text is given.
        for (SearchPage page : {SearchPage::Home, SearchPage::Generations, SearchPage::Families})
            QVERIFY(searchCondition(t.db, page, input, kToday).condition.isEmpty());
    }

    void dateRangeTakesThePagesColumnAndText_data()
    {
        QTest::addColumn<SearchPage>("page");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        using P = SearchPage;
        const QDate may1(2026, 5, 1);
        const QDate may31(2026, 5, 31);
        // The range runs through the whole last day, so the 05-31 23:59:40 call is found.
        QTest::newRow("calls in May, up to the last second")
            << P::Calls << "通话时间" << may1 << may31 << "" << sorted({"010-5555", "13900000002"});
        QTest::newRow("calls in May with a number")
            << P::Calls << "通话时间" << may1 << may31 << "010" << QStringList{"010-5555"};
        // On calls, "0" adds no text term, so the range alone selects.
        QTest::newRow("calls with 0: the range alone")
            << P::Calls << "通话时间" << may1 << may31 << "0"
            << sorted({"010-5555", "13900000002"});
        QTest::newRow("flow with the ticked fields' text")
            << P::Flow << "收支日期" << QDate(2026, 12, 1) << QDate(2026, 12, 12) << "现金"
            << sorted({"交通", "餐饮"});
        // On members, the text 张伟 is not applied. Only 李娜's 1985-12-31 birthday is in range.
        QTest::newRow("members: the range alone")
            << P::Members << "生日" << QDate(1985, 1, 1) << QDate(1985, 12, 31) << "张伟"
            << QStringList{"李娜"};
        QTest::newRow("diary") << P::Diary << "日期" << QDate(2026, 11, 1) << QDate(2026, 11, 30)
                               << "" << QStringList{"读书"};
        QTest::newRow("investments") << P::Investments << "日期" << QDate(2026, 12, 1)
                                     << QDate(2026, 12, 31) << "" << QStringList{"货币基金"};
        QTest::newRow("contacts") << P::Contacts << "记录日期" << QDate(2026, 1, 1)
                                  << QDate(2026, 1, 31) << "" << QStringList{"赵六"};
    }

    void dateRangeTakesThePagesColumnAndText()
    {
        QFETCH(SearchPage, page);
        QFETCH(QString, entry);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        test::TempDatabase t;
        addFixture(t.db);
        SearchInput input;
        input.dateEntry = entry;
        input.first = first;
        input.last = last;
        input.text = text;
        // dateRangeCondition needs neither the database nor today's date.
        QCOMPARE(rowsOf(t.db, page, dateRangeCondition(page, input)), rows);
    }

    void dateRangeRefusesOtherEntries()
    {
        SearchInput input;
        input.first = QDate(2026, 1, 1);
        input.last = QDate(2026, 12, 31);
        // Entries of another page, or typed into the box, never become a column.
        for (const auto& [page, entry] :
             {std::pair{SearchPage::Calls, QStringLiteral("收支日期")},
              std::pair{SearchPage::Flow, QStringLiteral("日期) or (1=1")},
              std::pair{SearchPage::Statistics, QStringLiteral("收支日期")},
              std::pair{SearchPage::Contacts, QStringLiteral("日期")}}) {
            // 收支日期 is accepted on Flow but refused on Calls and Statistics. The bracketed text is
            // not an entry at all, and 日期 is not a Contacts entry.
            input.dateEntry = entry;
            QVERIFY2(dateRangeCondition(page, input).isEmpty(), qPrintable(entry));
        }
    }

    void historyKeepsEachTextOnce()
    {
        SearchHistory history;
        // add returns true only when it stores a new, non-empty text. A repeat and an empty string
        // both return false and change nothing.
        QVERIFY(history.add(QStringLiteral("张")));
        QVERIFY(!history.add(QStringLiteral("张")));
        QVERIFY(!history.add(QString()));
        QVERIFY(history.add(QStringLiteral("李")));
        // Entries keep the order they were added.
        QCOMPARE(history.entries(), (QStringList{"张", "李"}));
        for (int i = 0; i < SearchHistory::kLimit; ++i)
            history.add(QString::number(i));
        QCOMPARE(history.entries().size(), SearchHistory::kLimit);
        // Adding kLimit more texts drops the oldest ones (张 and 李), so "0" becomes the first
        // entry.
        QCOMPARE(history.entries().first(), QStringLiteral("0"));
    }

    void historyIsKeptPerUser()
    {
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
        SearchHistory history;
        history.add(QStringLiteral("张"));
        history.add(QStringLiteral("a'b;--"));
        // History is saved under a user name. The text with a quote, semicolon and -- must load
        // back unchanged.
        QVERIFY(history.save(settings, QStringLiteral("系统管理员")));
        QCOMPARE(SearchHistory::load(settings, QStringLiteral("系统管理员")).entries(),
                 history.entries());
        // Another user's key holds no entries.
        QVERIFY(SearchHistory::load(settings, QStringLiteral("妈妈")).entries().isEmpty());
    }
};

// These cases need no widgets, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(TestSearchConditions)
#include "tst_searchconditions.moc"
