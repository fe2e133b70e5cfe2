/*
 * Exercises the call-record functions without widgets, each test against a fresh TempDatabase.
 * They cover the rule that carries a typed name to other calls by number (carryNameOver,
 * numberMatches, suffixMatchOf, nameCallsOfNumbers), name lookup and member presets, and saving,
 * loading and updating a CallForm. They also cover the statistics statement, its drill-down
 * conditions and its search condition. Some tests run EXPLAIN QUERY PLAN on the generated SQL to
 * require that it reads a named index instead of sorting. Calls are written by the local addCall
 * helper with one fixed start time.
 */
#include "testsupport.h"

#include "calls/callnumbers.h"
#include "calls/callrecords.h"
#include "calls/callstatistics.h"
#include "search/searchconditions.h"
#include "store/database.h"

using namespace tessaly;
using namespace tessaly::calls;
using namespace tessaly::test;

namespace {

// qFatal aborts the whole run on a failed insert, because a plain helper cannot fail the current
// test the way QVERIFY does. The returned id feeds loadCall and updateCallCarryingName.
qint64 addCall(Database& db, const QString& number, const QVariant& name,
               const QVariant& type = QStringLiteral("主叫"), int minutes = 1, double amount = 0)
{
    if (!db.insertRow(QStringLiteral("家庭_通话明细"),
                      {"对方号码", "姓名", "类型", "分钟", "金额", "开始时间"},
                      {number, name, type, minutes, amount, "2026-11-02 08:00:00"}))
        qFatal("call not written: %s", qPrintable(db.lastError()));
    return db.lastInsertId();
}

// Returns the first column as strings, with null shown as "<null>", so a null name and an empty
// name stay distinct in comparisons.
QStringList column(Database& db, const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    for (const QVariantList& row : db.query(sql, params).rows)
        out << (row.at(0).isNull() ? QStringLiteral("<null>") : row.at(0).toString());
    return out;
}

// Stored numbers the naming cases run against.
const QStringList kNumbers = {"13812345678",   "+8613812345678", "008613812345678",
                              "013812345678",  "138-1234-5678",  "13812345679",
                              "1381234567800", "12345",          "012345",
                              "123",           "未知号码",       ""};

} // namespace

class TestCallRecords : public QObject
{
    Q_OBJECT

private slots:
    void carriedNamesFollowTheNumberRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("named");
        // The 11-digit rule compares digits only, so 138-1234-5678 matches. 1381234567800 does not
        // end in those digits and is left out, as is 13812345679.
        QTest::newRow("11 digits: every number ending in them")
            << "13812345678"
            << QStringList{"13812345678", "+8613812345678", "008613812345678", "013812345678",
                           "138-1234-5678"};
        QTest::newRow("hyphens and blanks typed")
            << "138 1234-5678"
            << QStringList{"13812345678", "+8613812345678", "008613812345678", "013812345678",
                           "138-1234-5678"};
        // Three to six digits must equal the stored number exactly: 012345 does not name 12345,
        // and 123 names only 123.
        QTest::newRow("5 digits: the same number only") << "12345" << QStringList{"12345"};
        QTest::newRow("6 digits: the same number only") << "012345" << QStringList{"012345"};
        QTest::newRow("3 digits: the same number only") << "123" << QStringList{"123"};
        QTest::newRow("a word instead of a number: nothing") << "未知号码" << QStringList{};
        QTest::newRow("only separators: nothing") << "- -" << QStringList{};
    }

    // Every number in kNumbers starts with the name 旧名. The new name holds an apostrophe and must
    // come back intact through a bound 姓名=? query.
    void carriedNamesFollowTheNumberRule()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, named);
        TempDatabase t;
        for (const QString& n : kNumbers)
            addCall(t.db, n, QStringLiteral("旧名"));
        const std::optional<qint64> renamed = carryNameOver(t.db, typed, QStringLiteral("王'五"));
        QVERIFY(renamed);
        QCOMPARE(*renamed, qint64(named.size()));
        QCOMPARE(column(t.db, "select 对方号码 from 家庭_通话明细 where 姓名=? order by 记录顺序",
                        {QStringLiteral("王'五")}),
                 named);
        // The same rule decides which shown rows take the name.
        QStringList shown;
        // Running numberMatches over kNumbers in the same order must give the database's list.
        // This keeps the grid's renaming of shown rows in step with the rows actually updated.
        for (const QString& n : kNumbers) {
            if (numberMatches(n, typed, suffixMatchOf(typed)))
                shown << n;
        }
        QCOMPARE(shown, named);
    }

    // Both an 11-digit and a 5-digit number must be matched through the tail index. The plan's
    // detail is the last column of each row, and the details are concatenated so the failure
    // message shows the whole plan.
    void suffixMatchReadsTheTailIndex()
    {
        TempDatabase t;
        for (const QString& number : {QStringLiteral("13812345678"), QStringLiteral("12345")}) {
            const Condition c = numberCondition(number, suffixMatchOf(number));
            const QueryResult plan = t.db.query(
                QStringLiteral("explain query plan update 家庭_通话明细 set 姓名='x' where ") +
                    c.sql(),
                c.values());
            QVERIFY(plan.ok);
            QString details;
            for (const QVariantList& row : plan.rows)
                details += row.last().toString();
            QVERIFY2(details.contains(QStringLiteral("idx_家庭_通话明细_号码尾")),
                     qPrintable(details));
        }
    }

    // 年月 and 年份 group by the same index; 姓名 has its own.
    void statisticsReadAnIndexInGroupOrder_data()
    {
        QTest::addColumn<QString>("grouping");
        QTest::addColumn<QString>("index");
        QTest::newRow("年月") << "年月"
                              << "idx_家庭_通话明细_年月";
        QTest::newRow("年份") << "年份"
                              << "idx_家庭_通话明细_年月";
        QTest::newRow("姓名") << "姓名"
                              << "idx_家庭_通话明细_姓名";
    }

    // A million calls are grouped without sorting them: the statement's keys
    // must stay the index's expressions.
    void statisticsReadAnIndexInGroupOrder()
    {
        // The plan's CO-ROUTINE row is the inner query that builds the per-type sums. It must read
        // the covering index and have no TEMP B-TREE child. A sort is allowed only in the outer
        // query, over the few resulting groups.
        QFETCH(QString, grouping);
        QFETCH(QString, index);
        TempDatabase t;
        const Condition c = callStatisticsStatement(grouping, Condition::all());
        const QueryResult plan =
            t.db.query(QStringLiteral("explain query plan ") + c.sql(), c.values());
        QVERIFY(plan.ok);
        // Rows of the plan: id, parent, unused, detail. The per-type sums read
        // the index and sort nothing; only the few groups are put in order.
        QVariant inner;
        QString details;
        for (const QVariantList& row : plan.rows) {
            details += row.at(3).toString() + QLatin1Char(';');
            if (row.at(3).toString().startsWith(QStringLiteral("CO-ROUTINE")))
                inner = row.at(0);
        }
        QVERIFY2(details.contains(QStringLiteral("COVERING INDEX ") + index), qPrintable(details));
        for (const QVariantList& row : plan.rows)
            QVERIFY2(!(row.at(1) == inner && row.at(3).toString().contains("TEMP B-TREE")),
                     qPrintable(details));
    }

    // Under PhoneRule::Contained, the 13-character mobile names every number holding its 11 digits
    // anywhere, so 1381234567800 is included, unlike under the suffix rule. The 3-digit "123" and
    // the empty phone add no rows.
    void containedRuleForPhonesOfPeople()
    {
        TempDatabase t;
        for (const QString& n : kNumbers)
            addCall(t.db, n, QVariant());
        // A member's or contact's hyphenated mobile of 13 characters names every
        // number holding its 11 digits.
        QVERIFY(nameCallsOfNumbers(t.db, QStringLiteral("张三"),
                                   {QStringLiteral("138-1234-5678"), QStringLiteral("123"), {}},
                                   PhoneRule::Contained));
        QCOMPARE(
            column(t.db, "select 对方号码 from 家庭_通话明细 where 姓名='张三' order by 记录顺序"),
            (QStringList{"13812345678", "+8613812345678", "008613812345678", "013812345678",
                         "138-1234-5678", "1381234567800"}));
    }

    // With no calls yet, both of the member's phones find the member. Once a call on 电话1 carries a
    // name, that name wins over the member.
    void nameForNumberPrefersEarlierCalls()
    {
        TempDatabase t;
        QVERIFY(t.db.insertRow(QStringLiteral("家庭成员"),
                               {"父编号", "编号", "姓名", "电话1", "电话2"},
                               {"L-001", "01", "成员甲", "13900000001", "13900000002"}));
        QCOMPARE(nameForNumber(t.db, "13900000002"), QStringLiteral("成员甲"));
        QCOMPARE(nameForNumber(t.db, "13900000001"), QStringLiteral("成员甲"));
        addCall(t.db, "13900000001", QStringLiteral("来电人"));
        QCOMPARE(nameForNumber(t.db, "13900000001"), QStringLiteral("来电人"));
        QCOMPARE(nameForNumber(t.db, "110"), QString());
        // A bill's word for a hidden number names nobody.
        addCall(t.db, "未知号码", QStringLiteral("快递"));
        // A word such as 未知号码 gives no name, even after a call under it has been named.
        QCOMPARE(nameForNumber(t.db, "未知号码"), QString());
        // The preset key joins 父编号 and 编号 (L-001 + 01). Its number is the member's 电话2, not 电话1.
        const std::optional<MemberPreset> preset = memberPreset(t.db, "L-00101");
        QVERIFY(preset);
        QCOMPARE(preset->name, QStringLiteral("成员甲"));
        QCOMPARE(preset->number, QStringLiteral("13900000002"));
    }

    void savedCallsKeepTextAsTyped()
    {
        TempDatabase t;
        CallForm f;
        f.start = QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7));
        f.outgoing = true;
        // The place holds an apostrophe, a percent sign and an underscore. These are characters
        // with a meaning in SQL text and LIKE patterns, and they must round-trip unchanged.
        f.place = QStringLiteral("O'Hare 100%_");
        f.number = QStringLiteral("13812345678");
        f.duration = QStringLiteral("2分30秒");
        f.name = QStringLiteral("O'Neil");
        f.minutes = 3;
        f.price = 0.15;
        f.amount = 0.45;
        const std::optional<qint64> id = insertCall(t.db, f);
        QVERIFY(id);
        const std::optional<CallForm> back = loadCall(t.db, *id);
        QVERIFY(back);
        QCOMPARE(back->place, f.place);
        QCOMPARE(back->name, f.name);
        QCOMPARE(back->start, f.start);
        QCOMPARE(back->amount, 0.45);
        QVERIFY(back->outgoing);
        // 记录日期 is set when the row is stored and differs from f.start.
        QCOMPARE(t.db.firstValue("记录日期", "家庭_通话明细", Condition::all()).text(),
                 QStringLiteral("2026-12-13 10:30:00"));
    }

    // The first update names the edited call and carries 王五 to +8613812345678 as well. The second
    // update carries a 200-character duration that its column refuses. Neither the call nor any
    // carried name may then change, including the newly added 013812345678, which would otherwise
    // have become 赵六.
    void editCarriesTheNameOrNothing()
    {
        TempDatabase t;
        const qint64 id = addCall(t.db, "13812345678", QVariant());
        addCall(t.db, "+8613812345678", QStringLiteral("别人"));
        CallForm f = *loadCall(t.db, id);
        f.name = QStringLiteral("王五");
        QVERIFY(updateCallCarryingName(t.db, id, f));
        QCOMPARE(column(t.db, "select 姓名 from 家庭_通话明细 order by 记录顺序"),
                 (QStringList{"王五", "王五"}));
        // A refused edit (a text past its column) writes neither the call nor the names.
        addCall(t.db, "013812345678", QStringLiteral("别人"));
        f.name = QStringLiteral("赵六");
        f.duration = QString(200, QLatin1Char('9'));
        QVERIFY(!updateCallCarryingName(t.db, id, f));
        QCOMPARE(column(t.db, "select 姓名 from 家庭_通话明细 order by 记录顺序"),
                 (QStringList{"王五", "王五", "别人"}));
    }

    // 主叫 has two calls, one named 甲 (3 min) and one unnamed (2 min), so 拨次数 is 1 while 拨分钟 is 5,
    // and 总次数 is 2. 呼转 and 被叫 tie at one call each and follow in key order. 呼转 counts as neither 拨
    // nor 接, so its minutes are null.
    void statisticsCountNamedCallsPerType()
    {
        TempDatabase t;
        addCall(t.db, "1", QStringLiteral("甲"), QStringLiteral("主叫"), 3, 0.45);
        addCall(t.db, "2", QVariant(), QStringLiteral("主叫"), 2, 0.30);
        addCall(t.db, "3", QStringLiteral(""), QStringLiteral("被叫"), 4, 0);
        addCall(t.db, "4", QStringLiteral("乙"), QStringLiteral("呼转"), 1, 0.10);
        const QueryResult r =
            t.db.query(callStatisticsStatement(QStringLiteral("类型"), Condition::all()));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.columns, (QStringList{"类型", "拨次数", "拨分钟", "拨金额", "接次数", "接分钟",
                                         "接金额", "总次数", "总金额"}));
        // Busiest first; ties in key order. An imported type has neither 拨 nor 接.
        QCOMPARE(r.rowCount(), 3);
        QCOMPARE(r.value(0, "类型").toString(), QStringLiteral("主叫"));
        QCOMPARE(r.value(0, "拨次数").toInt(), 1); // the null name is not counted
        QCOMPARE(r.value(0, "拨分钟").toInt(), 5);
        QCOMPARE(r.value(0, "总次数").toInt(), 2);
        QCOMPARE(r.value(1, "类型").toString(), QStringLiteral("呼转"));
        QVERIFY(r.value(1, "拨次数").toInt() == 0 && r.value(1, "拨分钟").isNull());
        QVERIFY(r.value(1, "接分钟").isNull());
        QCOMPARE(r.value(2, "类型").toString(), QStringLiteral("被叫"));
        // An empty-string name is counted where a null one is not.
        QCOMPARE(r.value(2, "接次数").toInt(), 1); // the empty name is
    }

    // The starts fall in 2025-12 (1 call) and 2026-02 (2 calls). Row 0 must be year × 100 + month
    // = 202512, the earlier month, even though it was inserted second.
    void yearMonthRunsInTimeOrder()
    {
        TempDatabase t;
        for (const char* start :
             {"2026-02-01 08:00:00", "2025-12-31 23:59:59", "2026-02-28 08:00:00"})
            QVERIFY(t.db.insertRow(QStringLiteral("家庭_通话明细"), {"开始时间", "类型"},
                                   {start, "主叫"}));
        const QueryResult r =
            t.db.query(callStatisticsStatement(QStringLiteral("年月"), Condition::all()));
        QVERIFY(r.ok);
        QCOMPARE(r.columns.mid(0, 2), (QStringList{"年份", "月份"}));
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.value(0, 0).toInt() * 100 + r.value(0, 1).toInt(), 202512);
        QCOMPARE(r.value(1, "总次数").toInt(), 2);
        // The drill condition built from row 1's two keys must select exactly the two calls that
        // make up that group.
        const Condition drill =
            callDrillCondition(QStringLiteral("年月"), r.value(1, 0), r.value(1, 1));
        QCOMPARE(t.db.countRows("记录顺序", "家庭_通话明细", drill), 2);
    }

    void drillDownOfEmptyAndNullKeys()
    {
        TempDatabase t;
        addCall(t.db, "1", QStringLiteral(""));
        addCall(t.db, "2", QVariant());
        addCall(t.db, "3", QStringLiteral("甲"));
        // An empty key, and the null group that shows an empty key, both list
        // the calls of the empty name.
        for (const QVariant& key : {QVariant(QString()), QVariant()}) {
            const Condition c = callDrillCondition(QStringLiteral("姓名"), key);
            QCOMPARE(
                column(t.db, "select 对方号码 from 家庭_通话明细 where " + c.sql(), c.values()),
                QStringList{"1"});
        }
        // A numeric grouping matches by value: addCall's default of 1 minute puts all three calls
        // in the group.
        const Condition minutes = callDrillCondition(QStringLiteral("分钟"), 1);
        QCOMPARE(t.db.countRows("记录顺序", "家庭_通话明细", minutes), 3);
        // Only the program's groupings become column names.
        QCOMPARE(callDrillCondition(QStringLiteral("1=1 or 姓名"), "x"), Condition::none());
    }

    // The search runs against a fixed date, so date-based defaults do not vary between runs.
    void statisticsSearchByGrouping()
    {
        TempDatabase t;
        const auto callStatisticsSearchCondition = [&](const QString& grouping, const QString& text,
                                                       bool manual) {
            search::SearchInput input;
            input.grouping = grouping;
            input.text = text;
            input.manual = manual;
            return search::searchCondition(t.db, search::SearchPage::CallStatistics, input,
                                           QDate(2026, 12, 13))
                .condition;
        };
        // Grouped by a name column its own column holds the text, even "0".
        QCOMPARE(callStatisticsSearchCondition(QStringLiteral("姓名"), QStringLiteral("0"), false),
                 Condition::contains(QStringLiteral("姓名"), QStringLiteral("0")));
        QCOMPARE(callStatisticsSearchCondition(QStringLiteral("年月"), QString(), false),
                 Condition::all());
        addCall(t.db, "1", QStringLiteral("张三"));
        addCall(t.db, "2", QVariant());
        // An empty search lists every group with a name: null names drop out.
        const QueryResult r = t.db.query(callStatisticsStatement(
            QStringLiteral("姓名"),
            callStatisticsSearchCondition(QStringLiteral("姓名"), QString(), false)));
        QCOMPARE(r.rowCount(), 1);
    }
};

// QTEST_GUILESS_MAIN starts only a QCoreApplication; nothing in these tests needs widgets.
QTEST_GUILESS_MAIN(TestCallRecords)
#include "tst_callrecords.moc"
