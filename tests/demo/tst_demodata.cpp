/*
 * Checks the demo data generator. The checks cover repeatability per seed, volume ranges,
 * household codes, people, reminders on the day of generation, paired transfers, balances, list
 * values, calls, diary and contacts, coexistence with rows already present, and the rollback on
 * failure. Most checks only read one database generated with seed 1 in initTestCase. Checks that
 * need another seed, another clock or pre-existing rows build their own database through generate
 * or TempDatabase. Every SQL error aborts the run through qFatal, so a broken query is never taken
 * for a failed expectation.
 */
#include "demo/demodata.h"

#include "home/reminders.h"
#include "store/lunarcalendar.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <memory>

using namespace tessaly;

namespace {

// Returns the first column of the first row, or a null QVariant when there is no row. count then
// turns that null into 0.
QVariant scalar(Database& db, const QString& sql, const QVariantList& params = {})
{
    const QueryResult r = db.query(sql, params);
    if (!r.ok)
        qFatal("query failed: %s: %s", qPrintable(sql), qPrintable(r.error));
    return r.rows.isEmpty() ? QVariant() : r.value(0, 0);
}

qint64 count(Database& db, const QString& sql, const QVariantList& params = {})
{
    return scalar(db, sql, params).toLongLong();
}

// Keeps the first ten characters, the date part of either a plain date or a date with a time.
// Anything else gives an invalid QDate.
QDate day(const QVariant& stored)
{
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

QueryResult rows(Database& db, const QString& sql)
{
    const QueryResult r = db.query(sql);
    if (!r.ok)
        qFatal("query failed: %s: %s", qPrintable(sql), qPrintable(r.error));
    return r;
}

// A digest of every row of the tables the generator writes, in key order.
QByteArray digest(Database& db)
{
    // A 0x1f byte ends each value and a newline ends each row, so the values "ab","c" and "a","bc"
    // hash differently. Ordering by 记录顺序 makes the digest independent of storage order. A null and
    // an empty string both hash as empty text.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* table : {"辈份表", "币种", "家庭主人", "家庭成员", "财务_账户", "财务_明细",
                              "财务_投资", "家庭_通话明细", "家庭_通讯录", "记事本"}) {
        const QueryResult r = rows(
            db, QStringLiteral("select * from %1 order by 记录顺序").arg(QString::fromUtf8(table)));
        for (const QVariantList& row : r.rows) {
            for (const QVariant& v : row)
                hash.addData(v.toString().toUtf8() + '\x1f');
            hash.addData("\n");
        }
    }
    return hash.result();
}

struct Generated
{
    // The database lives on the heap, so moving a Generated out of generate keeps the database
    // object, and the reference db() returns, in one place.
    std::unique_ptr<test::TempDatabase> temp = std::make_unique<test::TempDatabase>();
    DemoSummary summary;
    QString error;
    bool ok = false;
    Database& db() { return temp->db; }
};

// Only the seed and the scale are set. Every other option keeps its DemoOptions default.
Generated generate(std::uint64_t seed, int scale = 1)
{
    Generated g;
    DemoOptions options;
    options.seed = seed;
    options.scale = scale;
    // The result and the error are stored rather than asserted, so each test decides how to report
    // a failure.
    g.ok = generateDemoData(g.db(), options, g.summary, g.error);
    return g;
}

} // namespace

class TestDemoData : public QObject
{
    Q_OBJECT

private slots:
    // One generated database, shared by the checks that only read it.
    void initTestCase() { m_shared = std::make_unique<Generated>(generate(1)); }
    void cleanupTestCase() { m_shared.reset(); }

    void sameSeedSameData();
    void volumesAtScaleOne();
    void householdCodesAreConsistent();
    void peopleAreConsistent();
    void everyReminderOnTheDemoDay();
    void transfersArePaired();
    void balancesAgreeWithLedger();
    void ledgerValuesAreInTheLists();
    void callsMatchMembers();
    void diaryAndContacts();
    void addsBesideExistingData();
    void failureKeepsNothing();

private:
    // initTestCase does not check whether the generation succeeded, so each reader verifies ok
    // itself.
    Generated& seedOne() { return *m_shared; }
    std::unique_ptr<Generated> m_shared;
};

void TestDemoData::sameSeedSameData()
{
    // Two separate databases generated from seed 42 must digest alike, and seed 43 must digest
    // differently.
    Generated a = generate(42);
    Generated b = generate(42);
    Generated c = generate(43);
    QVERIFY2(a.ok && b.ok && c.ok, qPrintable(a.error + b.error + c.error));
    QCOMPARE(digest(a.db()), digest(b.db()));
    QVERIFY(digest(a.db()) != digest(c.db()));
}

void TestDemoData::volumesAtScaleOne()
{
    Generated& g = seedOne();
    QVERIFY2(g.ok, qPrintable(g.error));
    Database& db = g.db();
    const DemoSummary& s = g.summary;

    // The summary tells what was written.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭主人")), s.households);
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭成员")), s.members);
    QCOMPARE(count(db, QStringLiteral("select count(*) from 财务_账户")), s.accounts);
    QCOMPARE(count(db, QStringLiteral("select count(*) from 财务_明细")), s.ledgerRows);
    QCOMPARE(count(db, QStringLiteral("select count(*) from 财务_投资")), s.investmentRows);
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭_通话明细")), s.calls);
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭_通讯录")), s.contacts);
    // The template's sample entry is there beside the generated ones.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 记事本")), s.diaryEntries + 1);

    // These are the ranges expected at scale one. The message prints the actual count when a range
    // is missed.
    QVERIFY2(s.households >= 35 && s.households <= 60, qPrintable(QString::number(s.households)));
    QVERIFY2(s.members >= 120 && s.members <= 200, qPrintable(QString::number(s.members)));
    QVERIFY(s.accounts >= 5 && s.accounts <= 20);
    QVERIFY2(s.ledgerRows >= 8000 && s.ledgerRows <= 12000,
             qPrintable(QString::number(s.ledgerRows)));
    QVERIFY(s.investmentRows >= 250 && s.investmentRows <= 350);
    QVERIFY(s.calls >= 1800 && s.calls <= 2200);
    QVERIFY(s.contacts >= 60 && s.contacts <= 100);
    QVERIFY(s.diaryEntries >= 250 && s.diaryEntries <= 350);

    // The highest 辈份排名 gives the number of generations, which must be four or five.
    const qint64 generations = count(db, QStringLiteral("select max(辈份排名) from 家庭成员"));
    QVERIFY2(generations >= 4 && generations <= 5, qPrintable(QString::number(generations)));
    QVERIFY(count(db, QStringLiteral("select count(*) from 家庭成员 where 去世=-1")) > 5);

    // Five years of ledger up to the clock's today; both books of the investment table.
    const QDate today = test::fixedNow().date();
    // ISO date strings compare as text in date order. The earliest ledger row lies at most five
    // years back, and the latest lies strictly before today.
    QVERIFY(scalar(db, QStringLiteral("select min(日期) from 财务_明细")).toString() >=
            today.addYears(-5).toString(Qt::ISODate));
    QVERIFY(scalar(db, QStringLiteral("select max(日期) from 财务_明细")).toString() <
            today.toString(Qt::ISODate));
    // More than 1000 rows fall in the earliest year, so the ledger is filled from its start and
    // not only recently.
    QVERIFY(count(db, QStringLiteral("select count(*) from 财务_明细 where 日期 < ?"),
                  {today.addYears(-4).toString(Qt::ISODate)}) > 1000);
    // Both books hold rows: 功能=0 rows on investment-type accounts and 功能=1 rows.
    QVERIFY(count(db, QStringLiteral("select count(*) from 财务_投资 where 功能=0 and 账户 in "
                                     "(select 账户 from 财务_账户 where 类型='投资')")) > 50);
    QVERIFY(count(db, QStringLiteral("select count(*) from 财务_投资 where 功能=1")) > 20);
    // Exactly one 人民币 row exists, so the currency is not written twice.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 币种 where 币种='人民币'")), 1);
}

void TestDemoData::householdCodesAreConsistent()
{
    Database& db = seedOne().db();
    QVERIFY(seedOne().ok);

    // Every member belongs to a household, with a two-digit number unique in it.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭成员 where 父编号 not in "
                                      "(select 编号 from 家庭主人)")),
             0);
    // The glob requires two digits, and excluding '00' means member numbers start at 01.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭成员 where 编号 not glob "
                                      "'[0-9][0-9]' or 编号='00'")),
             0);
    // No member number repeats within a household, and the next query applies the same rule to
    // names.
    QCOMPARE(count(db, QStringLiteral("select count(*) from (select 1 from 家庭成员 group by "
                                      "父编号,编号 having count(*)>1)")),
             0);
    QCOMPARE(count(db, QStringLiteral("select count(*) from (select 1 from 家庭成员 group by "
                                      "父编号,姓名 having count(*)>1)")),
             0);

    // The columns are: code, name, birthday, rank, the count of matching head rows, the parent
    // household's birthday and rank. Cutting the last three characters turns L-001.03 into L-001.
    // length>5 leaves top-level codes with null parent columns.
    const QueryResult households =
        rows(db, QStringLiteral(
                     "select h.编号,h.姓名,h.生日,h.辈份排名,(select count(*) from 家庭成员 m "
                     "where m.父编号=h.编号 and m.编号='01' and m.关系='户主' and "
                     "m.姓名=h.姓名 and m.成家=-1),p.生日,p.辈份排名 from 家庭主人 h "
                     "left join 家庭主人 p on p.编号=substr(h.编号,1,length(h.编号)-3) "
                     "and length(h.编号)>5"));
    // The distinct count equals the row count, so codes are unique and the self-join added no
    // rows.
    QCOMPARE(count(db, QStringLiteral("select count(distinct 编号) from 家庭主人")),
             households.rowCount());
    // A code is L-, then three digits, then any number of .NN parts.
    const QRegularExpression code(QStringLiteral("^L-\\d{3}(\\.\\d{2})*$"));
    int childHouseholds = 0;
    for (const QVariantList& h : households.rows) {
        const QString c = h.at(0).toString();
        QVERIFY2(code.match(c).hasMatch(), qPrintable(c));
        // The head is member 01 of his own household.
        QVERIFY2(h.at(4).toInt() == 1, qPrintable(c));
        // Five characters is a top-level code such as L-001, which has no parent household to
        // check.
        if (c.size() == 5)
            continue;
        ++childHouseholds;
        // A son's household extends his parents' code by his old member number; his
        // father heads that household, one generation up, 20 to 35 years older.
        QVERIFY2(!h.at(5).isNull(), qPrintable(c));
        QCOMPARE(h.at(3).toInt(), h.at(6).toInt() + 1);
        const QDate born = day(h.at(2)), fatherBorn = day(h.at(5));
        // The exclusive bound at 36 years admits fathers up to 35 years and some days older.
        QVERIFY2(born >= fatherBorn.addYears(20) && born < fatherBorn.addYears(36), qPrintable(c));
    }
    // More than 20 households were derived from sons.
    QVERIFY(childHouseholds > 20);
    // A founder's old number is free in the household he came from.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭主人 h join 家庭成员 m on "
                                      "h.编号=m.父编号||'.'||m.编号 where length(h.编号)>5")),
             0);
}

void TestDemoData::peopleAreConsistent()
{
    Database& db = seedOne().db();
    QVERIFY(seedOne().ok);
    const QDate today = test::fixedNow().date();

    // The generation names are the 功能=0 rows. The loop requires their ranks to run 1, 2, 3 and so
    // on without gaps.
    QueryResult names = rows(db, QStringLiteral("select 辈份,排名 from 辈份表 where 功能=0 "
                                                "order by 排名"));
    QVERIFY(names.rowCount() >= 5 && names.rowCount() <= 20);
    for (int i = 0; i < names.rowCount(); ++i)
        QCOMPARE(names.value(i, 1).toInt(), i + 1);

    // The column indexes used below follow this select list: 0 name, 2 birthday, 7 second phone, 8
    // to 10 marriage, 11 to 14 death.
    const QueryResult people = rows(
        db, QStringLiteral("select 姓名,性别,生日,农历生日,辈份,辈份排名,关系,电话2,成家,成家日期,"
                           "农历成家,去世,去世日期,农历祭日,天堂地址 from 家庭成员"));
    int dead = 0;
    for (const QVariantList& p : people.rows) {
        const QString who = p.at(0).toString();
        const QDate born = day(p.at(2));
        QVERIFY2(born.isValid() && born < today, qPrintable(who));
        // The stored lunar birthday must equal the conversion of the solar birthday.
        QCOMPARE(p.at(3).toString(), lunar::storedMonthDayText(born));
        // Because ranks start at 1 without gaps, rank minus one indexes the matching generation
        // name.
        QCOMPARE(p.at(4).toString(), names.value(p.at(5).toInt() - 1, 0).toString());
        // A second phone, when present, is 11 digits beginning with 1.
        if (!p.at(7).toString().isEmpty())
            QVERIFY2(QRegularExpression(QStringLiteral("^1\\d{10}$"))
                         .match(p.at(7).toString())
                         .hasMatch(),
                     qPrintable(p.at(7).toString()));
        // A marriage date requires the 成家 flag of -1, a date after the 18th birthday and before
        // today, and the matching lunar date.
        if (!p.at(9).isNull()) {
            const QDate married = day(p.at(9));
            QCOMPARE(p.at(8).toInt(), -1);
            QVERIFY2(married > born.addYears(18) && married < today, qPrintable(who));
            QCOMPARE(p.at(10).toString(), lunar::storedMonthDayText(married));
        }
        // A dead person has a death date between birth and today, a lunar memorial day, a 天堂地址 and
        // no second phone.
        if (p.at(11).toInt() == -1) {
            ++dead;
            const QDate died = day(p.at(12));
            QVERIFY2(died > born && died < today, qPrintable(who));
            QCOMPARE(p.at(13).toString(), lunar::storedMonthDayText(died));
            QVERIFY(!p.at(14).toString().isEmpty());
            QVERIFY2(p.at(7).toString().isEmpty(), qPrintable(who));
        } else {
            // A living person has neither a death date nor a lunar memorial day.
            QVERIFY(p.at(12).isNull());
            QVERIFY(p.at(13).toString().isEmpty());
        }
    }
    QVERIFY(dead > 0);
    // Deaths gather in the oldest generations.
    QVERIFY(
        count(db, QStringLiteral("select count(*) from 家庭成员 where 辈份排名=1 and 去世=-1")) >
        count(db, QStringLiteral("select count(*) from 家庭成员 where 辈份排名>=3 and 去世=-1")));
    // One person is "me"; forms of address are relative to him.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭成员 where 称呼='我'")), 1);
    // Exactly one person is addressed as 老婆.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭成员 where 称呼='老婆'")), 1);
}

void TestDemoData::everyReminderOnTheDemoDay()
{
    // The home page of the day the demo is made has every label active, with
    // "me" among the couples.
    Database& db = seedOne().db();
    QVERIFY(seedOne().ok);
    const QDate today = test::fixedNow().date();
    // Every reminder kind in kReminders must have at least one hit on the demo day. The message
    // names the failing kind by its number.
    const home::ReminderCounts counts = home::countReminders(db, home::reminderDay(today, false));
    QVERIFY(counts.ok);
    for (home::Reminder r : home::kReminders)
        QVERIFY2(counts.count(r) >= 1, qPrintable(QString::number(int(r))));
    // substr(成家日期,6,5) takes MM-dd from a yyyy-MM-dd date, so "me" married on this month and day.
    QCOMPARE(count(db,
                   QStringLiteral("select count(*) from 家庭成员 where 称呼='我' and "
                                  "substr(成家日期,6,5)=?"),
                   {today.toString(QStringLiteral("MM-dd"))}),
             1);

    // Made on 29 February, the dates move to 29 February of leap years only.
    Generated leap;
    const QDate leapDay(2028, 2, 29);
    // The clock is set before generating, so the generator's today is 2028-02-29. The options stay
    // at their defaults.
    leap.temp->clock.set(QDateTime(leapDay, QTime(9, 0)));
    DemoOptions options;
    leap.ok = generateDemoData(leap.db(), options, leap.summary, leap.error);
    QVERIFY2(leap.ok, qPrintable(leap.error));
    const home::ReminderCounts onLeapDay =
        home::countReminders(leap.db(), home::reminderDay(leapDay, false));
    QVERIFY(onLeapDay.count(home::Reminder::SolarBirthday) >= 1);
    QVERIFY(onLeapDay.count(home::Reminder::Marriage) >= 1);
    QVERIFY(onLeapDay.count(home::Reminder::Death) >= 1);
    // No birthday falls on 02-29 in a year not divisible by four.
    QCOMPARE(count(leap.db(), QStringLiteral("select count(*) from 家庭成员 where "
                                             "substr(生日,6,5)='02-29' and "
                                             "cast(substr(生日,1,4) as integer)%4<>0")),
             0);
}

void TestDemoData::transfersArePaired()
{
    Database& db = seedOne().db();
    QVERIFY(seedOne().ok);
    // More than 200 ledger rows carry a transfer link.
    QVERIFY(count(db, QStringLiteral("select count(*) from 财务_明细 where 关联ID<>''")) > 200);
    // Exactly one 转出 and one 转入 per link, same amount and time, two accounts.
    QCOMPARE(count(db, QStringLiteral(
                           "select count(*) from (select 关联ID from 财务_明细 where 关联ID<>'' "
                           "group by 关联ID having count(*)<>2 or sum(交易类型='转出')<>1 or "
                           "sum(交易类型='转入')<>1 or min(金额)<>max(金额) or "
                           "min(日期)<>max(日期) or min(账户)=max(账户))")),
             0);
    // The comparison of two truth values matches only rows where a link and a transfer type do not
    // go together. None may exist.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 财务_明细 where (关联ID<>'') <> "
                                      "(交易类型 in ('转出','转入'))")),
             0);
    // A link is 转- followed by at least five digits.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 财务_明细 where 关联ID<>'' and "
                                      "关联ID not glob '转-[0-9][0-9][0-9][0-9][0-9]*'")),
             0);
    // Amounts are positive on every row except 余额变更 rows.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 财务_明细 where 金额<=0 and "
                                      "交易类型<>'余额变更'")),
             0);
}

void TestDemoData::balancesAgreeWithLedger()
{
    Database& db = seedOne().db();
    QVERIFY(seedOne().ok);
    // Every ledger row names an existing account in that account's currency.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 财务_明细 where 账户 not in "
                                      "(select 账户 from 财务_账户)")),
             0);
    QCOMPARE(count(db, QStringLiteral("select count(*) from 财务_明细 d join 财务_账户 a on "
                                      "a.账户=d.账户 where d.账户币种<>a.账户币种")),
             0);
    QVERIFY(count(db, QStringLiteral("select count(distinct 类型) from 财务_账户")) >= 5);
    QVERIFY(count(db, QStringLiteral("select count(*) from 财务_账户 where 账户币种='美元'")) >= 1);

    // Columns 6 to 10 are the account's row count, its 变更 total, its income total, its expense
    // total and its signed sum. In the signed sum, income, transfers in and changes add while the
    // rest subtract. For example, a change of 1000, income of 200, an expense of 50 and a transfer
    // out of 100 give 1050. total() gives 0.0 when an account has no rows.
    const QueryResult r = rows(
        db,
        QStringLiteral(
            "select a.账户,a.金额,a.初始金额,a.笔数,a.总收入,a.总支出,"
            "(select count(*) from 财务_明细 d where d.账户=a.账户),"
            "(select total(金额) from 财务_明细 d where d.账户=a.账户 and 交易类型 like '%变更'),"
            "(select total(金额) from 财务_明细 d where d.账户=a.账户 and 交易类型='收入'),"
            "(select total(金额) from 财务_明细 d where d.账户=a.账户 and 交易类型='支出'),"
            "(select total(iif(交易类型 in ('收入','转入') or 交易类型 like '%变更',金额,"
            "-金额)) from 财务_明细 d where d.账户=a.账户) from 财务_账户 a"));
    for (const QVariantList& a : r.rows) {
        const QString name = a.at(0).toString();
        // 笔数 must equal the account's ledger row count.
        QCOMPARE(a.at(3).toLongLong(), a.at(6).toLongLong());
        // 金额, 初始金额, 总收入, 总支出 against the sums of the ledger.
        const std::pair<int, int> pairs[] = {{1, 10}, {2, 7}, {4, 8}, {5, 9}};
        for (const auto& [stored, computed] : pairs)
            QVERIFY2(std::abs(a.at(stored).toDouble() - a.at(computed).toDouble()) < 0.005,
                     qPrintable(name + QLatin1Char(' ') + a.at(stored).toString() +
                                QLatin1Char(' ') + a.at(computed).toString()));
    }
    // A debt stays a debt.
    QVERIFY(
        scalar(db, QStringLiteral("select min(金额) from 财务_账户 where 类型='债务'")).toDouble() <
        0);
}

void TestDemoData::ledgerValuesAreInTheLists()
{
    Database& db = seedOne().db();
    QVERIFY(seedOne().ok);
    // The ledger's 项目, 商家 and 成员 values must come from the 辈份表 lists with 功能 1, 2 and 3, and each
    // list must hold no duplicate entry.
    const std::pair<int, const char*> lists[] = {{1, "项目"}, {2, "商家"}, {3, "成员"}};
    for (const auto& [kind, column] : lists) {
        const QString c = QString::fromUtf8(column);
        QVERIFY(
            count(db,
                  QStringLiteral("select count(distinct %1) from 财务_明细 where %1<>''").arg(c)) >
            0);
        QCOMPARE(count(db,
                       QStringLiteral("select count(*) from 财务_明细 where %1<>'' and %1 not "
                                      "in (select 辈份 from 辈份表 where 功能=?)")
                           .arg(c),
                       {kind}),
                 0);
        QCOMPARE(count(db,
                       QStringLiteral("select count(*) from (select 1 from 辈份表 where 功能=? "
                                      "group by 辈份 having count(*)>1)"),
                       {kind}),
                 0);
    }
    // Every income or expense row needs a 功能=4 entry with the same category and subcategory, where
    // 收支 is 0 for income and 1 for expense.
    QCOMPARE(
        count(db, QStringLiteral(
                      "select count(*) from 财务_明细 d where 交易类型 in ('收入','支出') and "
                      "not exists (select 1 from 辈份表 k where k.功能=4 and k.辈份=d.类别 and "
                      "k.子类别=d.子类别 and k.收支=iif(d.交易类型='收入',0,1))")),
        0);
    // Members named in the ledger are people of the family.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 财务_明细 where 成员<>'' and 成员 not "
                                      "in (select 姓名 from 家庭成员)")),
             0);
}

void TestDemoData::callsMatchMembers()
{
    Database& db = seedOne().db();
    QVERIFY(seedOne().ok);
    const qint64 calls = count(db, QStringLiteral("select count(*) from 家庭_通话明细"));
    const qint64 matched = count(
        db, QStringLiteral("select count(*) from 家庭_通话明细 c where exists (select 1 from "
                           "家庭成员 m where c.对方号码 in (m.电话1,m.电话2) and m.姓名=c.姓名)"));
    // More than half of the calls match a family member by both number and name.
    QVERIFY2(matched * 2 > calls, qPrintable(QString::number(matched)));
    // A number names one person only.
    QCOMPARE(count(db, QStringLiteral("select count(*) from (select 对方号码 from 家庭_通话明细 "
                                      "where length(对方号码)=11 group by 对方号码 having "
                                      "count(distinct 姓名)>1)")),
             0);

    // A duration reads like 1时2分3秒: hours and minutes are optional and seconds are required.
    const QRegularExpression duration(QStringLiteral("^(?:(\\d+)时)?(?:(\\d+)分)?(\\d+)秒$"));
    const QueryResult r = rows(db, QStringLiteral("select 类型,通话时长,分钟,单价,金额 from "
                                                  "家庭_通话明细"));
    for (const QVariantList& c : r.rows) {
        QVERIFY(c.at(0).toString() == QStringLiteral("主叫") ||
                c.at(0).toString() == QStringLiteral("被叫"));
        const QRegularExpressionMatch m = duration.match(c.at(1).toString());
        QVERIFY2(m.hasMatch(), qPrintable(c.at(1).toString()));
        // A started minute counts as a whole one.
        const int minutes = m.captured(1).toInt() * 60 + m.captured(2).toInt() +
                            (m.captured(3).toInt() > 0 ? 1 : 0);
        // For example, 2分5秒 counts 0×60 + 2 + 1 = 3 minutes, while 2分0秒 counts 2.
        QCOMPARE(c.at(2).toInt(), minutes);
        // The amount is minutes times unit price, within floating-point noise.
        QVERIFY(std::abs(c.at(2).toDouble() * c.at(3).toDouble() - c.at(4).toDouble()) < 1e-6);
    }
}

void TestDemoData::diaryAndContacts()
{
    Database& db = seedOne().db();
    QVERIFY(seedOne().ok);
    // Diary topics are unique.
    QCOMPARE(count(db, QStringLiteral("select count(*) - count(distinct 主题) from 记事本")), 0);
    // Diary text is stored in full-width form: no ASCII character in it.
    const QueryResult r =
        rows(db, QStringLiteral("select 内容 from 记事本 where 主题<>'学会做人'"));
    for (const QVariantList& row : r.rows) {
        const QString text = row.at(0).toString();
        // Each entry is longer than 20 characters, and every UTF-16 unit in it is above 0x7f.
        QVERIFY(text.size() > 20);
        for (const QChar ch : text)
            QVERIFY2(ch.unicode() > 0x7f, qPrintable(text));
    }
    // Every contact is undeleted, with 删除 exactly 0, has a name and has an 11-character mobile
    // number.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭_通讯录 where 删除<>0 or 删除 is "
                                      "null or 姓名='' or length(手机)<>11")),
             0);
}

// Generating into a database that already holds a family and a first demo keeps
// the old rows, takes free codes and links, and keeps every balance right.
void TestDemoData::addsBesideExistingData()
{
    // Before generating, the database already holds household L-001 with its head and the single
    // generation name 第01辈. The two runs then use the default seed and seed 2.
    test::TempDatabase t;
    Database& db = t.db;
    QVERIFY(db.insertRow(QStringLiteral("家庭主人"),
                         {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("性别")},
                         {QStringLiteral("L-001"), QStringLiteral("张大"), QStringLiteral("男")}));
    QVERIFY(db.insertRow(QStringLiteral("家庭成员"),
                         {QStringLiteral("父编号"), QStringLiteral("编号"), QStringLiteral("姓名"),
                          QStringLiteral("关系")},
                         {QStringLiteral("L-001"), QStringLiteral("01"), QStringLiteral("张大"),
                          QStringLiteral("户主")}));
    QVERIFY(db.insertRow(QStringLiteral("辈份表"),
                         {QStringLiteral("排名"), QStringLiteral("辈份"), QStringLiteral("功能")},
                         {1, QStringLiteral("第01辈"), 0}));

    DemoOptions options;
    DemoSummary first, second;
    QString error;
    QVERIFY2(generateDemoData(db, options, first, error), qPrintable(error));
    options.seed = 2;
    QVERIFY2(generateDemoData(db, options, second, error), qPrintable(error));

    // The old household is untouched and its code not reused.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭主人 where 编号='L-001'")), 1);
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭成员 where 父编号='L-001'")), 1);
    // The total is the old household plus the households counted by both runs.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 家庭主人")),
             1 + first.households + second.households);
    QCOMPARE(count(db, QStringLiteral("select count(*) - count(distinct 编号) from 家庭主人")), 0);
    // The short generation list was completed, not replaced.
    QCOMPARE(
        scalar(db, QStringLiteral("select 辈份 from 辈份表 where 功能=0 and 排名=1")).toString(),
        QStringLiteral("第01辈"));
    // The generation list grows to five entries and keeps the first.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 辈份表 where 功能=0")), 5);
    // The second run uses the same account names: no second account row, and the
    // balances cover both runs; links never collide.
    QCOMPARE(second.accounts, 0);
    QCOMPARE(count(db, QStringLiteral("select count(*) from 财务_账户")), first.accounts);
    QCOMPARE(count(db, QStringLiteral("select count(*) from (select 1 from 财务_明细 where "
                                      "关联ID<>'' group by 关联ID having count(*)<>2)")),
             0);
    // Each balance and row count covers both runs. This sum treats only 余额变更 as a change type.
    QCOMPARE(
        count(db, QStringLiteral("select count(*) from 财务_账户 a where abs(金额 - (select "
                                 "total(iif(交易类型 in ('收入','转入','余额变更'),金额,-金额)) "
                                 "from 财务_明细 d where d.账户=a.账户))>0.005 or 笔数<>(select "
                                 "count(*) from 财务_明细 d where d.账户=a.账户)")),
        0);
    QCOMPARE(count(db, QStringLiteral("select count(*) - count(distinct 主题) from 记事本")), 0);
    // The currency table holds two rows after both runs.
    QCOMPARE(count(db, QStringLiteral("select count(*) from 币种")), 2);
}

void TestDemoData::failureKeepsNothing()
{
    test::TempDatabase t;
    Database& db = t.db;
    // The digest of the untouched temporary database is the reference the failed run must return
    // to.
    const QByteArray before = digest(db);
    DemoOptions options;
    DemoSummary summary;
    QString error;

    // A scale of 0 is refused, and the refusal comes with a message.
    options.scale = 0;
    QVERIFY(!generateDemoData(db, options, summary, error));
    QVERIFY(!error.isEmpty());

    // The last table written refuses its rows: everything written before goes too.
    QVERIFY(db.exec(QStringLiteral("create trigger refuse before insert on 记事本 begin select "
                                   "raise(abort, 'diary refused'); end")));
    options.scale = 1;
    error.clear();
    QVERIFY(!generateDemoData(db, options, summary, error));
    QVERIFY2(error.contains(QStringLiteral("diary refused")), qPrintable(error));
    // The summary reports no households after the failure.
    QCOMPARE(summary.households, 0);
    // The digest is unchanged, so no row from the failed run remains.
    QCOMPARE(digest(db), before);
    // No transaction is left open after the failure.
    QCOMPARE(db.transactionDepth(), 0);
}

QTEST_GUILESS_MAIN(TestDemoData)
#include "tst_demodata.moc"
