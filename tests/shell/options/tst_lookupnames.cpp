/*
 * Checks the lookup-name lists and the ledger defaults on a temporary database. checkName limits
 * name length per kind and reports empty or existing names. add returns each new name's rank.
 * rename also rewrites the rows that use the old name, or changes nothing when a rewrite fails.
 * rebuildFromLedger adds only names the ledger has and the list lacks, and categorylists reads the
 * categories back per direction. ledgerdefaults loads and saves a fixed set of 18 rows.
 */
#include "testsupport.h"

#include "shell/options/categorylists.h"
#include "shell/options/ledgerdefaults.h"
#include "shell/options/lookupnames.h"

using namespace tessaly;
namespace names = tessaly::lookupnames;

namespace {

void addLedgerRow(Database& db, const QString& type, const QString& item, const QString& category,
                  const QString& subcategory)
{
    // Every row gets the amount 10. Each case fills only the fields it looks at.
    QVERIFY(db.insertRow(QStringLiteral("财务_明细"),
                         {QStringLiteral("交易类型"), QStringLiteral("项目"),
                          QStringLiteral("类别"), QStringLiteral("子类别"), QStringLiteral("金额")},
                         {type, item, category, subcategory, 10}));
}

QStringList column(Database& db, const QString& sql)
{
    QStringList out;
    const QueryResult r = db.query(sql);
    for (int row = 0; row < r.rowCount(); ++row)
        out << r.value(row, 0).toString();
    return out;
}

} // namespace

class TestLookupNames : public QObject
{
    Q_OBJECT

private slots:
    void nameLengthFollowsTheCodePage_data();
    void nameLengthFollowsTheCodePage();
    void emptyAndDuplicateNamesAreRefused();
    void addedNamesTakeTheNextRank();
    void renamingAnItemRewritesEveryLedgerRowThatUsedIt();
    void renamingAGenerationRewritesMembersAndHeads();
    void aFailedCarryLeavesTheListAsItWas();
    void rebuildingTwiceAddsNothingTheSecondTime();
    void rebuildingCategoriesKeepsDirectionsApart();
    void ledgerDefaultsKeepEighteenRows();
};

void TestLookupNames::nameLengthFollowsTheCodePage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // The expectations fit a count where a letter is 1, a Han character 2 and the emoji 4. For a
    // generation name the limit is 10: "承先启😀" is 6+4=10 and is accepted, while "承先启后😀" is 8+4=12
    // and is refused.
    const int generation = int(LookupKind::GenerationName);
    QTest::newRow("5 汉字") << generation << QStringLiteral("承先启后人") << true;
    QTest::newRow("6 汉字") << generation << QStringLiteral("承先启后人才") << false;
    QTest::newRow("10 letters") << generation << QStringLiteral("abcdefghij") << true;
    QTest::newRow("11 letters") << generation << QStringLiteral("abcdefghijk") << false;
    QTest::newRow("4 汉字 + 2 letters") << generation << QStringLiteral("承先启后ab") << true;
    QTest::newRow("4 汉字 + 3 letters") << generation << QStringLiteral("承先启后abc") << false;
    QTest::newRow("emoji counts 4") << generation << QStringLiteral("承先启😀") << true;
    QTest::newRow("emoji over") << generation << QStringLiteral("承先启后😀") << false;
    // An item allows 20 units (10 Han characters), and a member 40 (20 Han characters).
    QTest::newRow("item 10 汉字") << int(LookupKind::Item) << QStringLiteral("一二三四五六七八九十")
                                  << true;
    QTest::newRow("item 11 汉字") << int(LookupKind::Item)
                                  << QStringLiteral("一二三四五六七八九十百") << false;
    QTest::newRow("member 20 汉字")
        << int(LookupKind::Member) << QString(20, QChar(0x4e00)) << true;
    QTest::newRow("member 21 汉字")
        << int(LookupKind::Member) << QString(21, QChar(0x4e00)) << false;
}

void TestLookupNames::nameLengthFollowsTheCodePage()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    test::TempDatabase data;
    const names::NameProblem problem = names::checkName(data.db, LookupKind(kind), name);
    QCOMPARE(problem == names::NameProblem::None, accepted);
    // A refused name here must be refused for its length, not for some other problem.
    if (!accepted)
        QCOMPARE(problem, names::NameProblem::TooLong);
}

void TestLookupNames::emptyAndDuplicateNamesAreRefused()
{
    test::TempDatabase data;
    const QString quoted = QStringLiteral("O'Neil\"");
    // The quote characters are stored as given. The same name counts as existing only within its
    // own kind, not under Item.
    QVERIFY(names::add(data.db, LookupKind::Merchant, quoted));
    QCOMPARE(names::checkName(data.db, LookupKind::Merchant, quoted), names::NameProblem::Exists);
    QCOMPARE(names::checkName(data.db, LookupKind::Item, quoted), names::NameProblem::None);
    QCOMPARE(names::checkName(data.db, LookupKind::Merchant, QString()), names::NameProblem::Empty);
    QCOMPARE(names::names(data.db, LookupKind::Merchant), QStringList{quoted});
}

void TestLookupNames::addedNamesTakeTheNextRank()
{
    test::TempDatabase data;
    // Ranks start at 1 and count up separately for each kind, so the first Item is 1 again after
    // two generation names.
    QCOMPARE(names::add(data.db, LookupKind::GenerationName, QStringLiteral("元")), 1);
    QCOMPARE(names::add(data.db, LookupKind::GenerationName, QStringLiteral("亨")), 2);
    QCOMPARE(names::add(data.db, LookupKind::Item, QStringLiteral("餐费")), 1);
    QCOMPARE(names::names(data.db, LookupKind::GenerationName),
             (QStringList{QStringLiteral("元"), QStringLiteral("亨")}));
    QCOMPARE(names::count(data.db, LookupKind::GenerationName), 2);
}

void TestLookupNames::renamingAnItemRewritesEveryLedgerRowThatUsedIt()
{
    test::TempDatabase data;
    QVERIFY(names::add(data.db, LookupKind::Item, QStringLiteral("餐费")));
    addLedgerRow(data.db, QStringLiteral("支出"), QStringLiteral("餐费"), {}, {});
    addLedgerRow(data.db, QStringLiteral("收入"), QStringLiteral("餐费"), {}, {});
    addLedgerRow(data.db, QStringLiteral("支出"), QStringLiteral("餐费2"), {}, {});
    QVERIFY(
        names::rename(data.db, LookupKind::Item, QStringLiteral("餐费"), QStringLiteral("饭'钱")));
    QCOMPARE(
        column(data.db, QStringLiteral("select 项目 from 财务_明细 order by 记录顺序")),
        (QStringList{QStringLiteral("饭'钱"), QStringLiteral("饭'钱"), QStringLiteral("餐费2")}));
    QCOMPARE(names::names(data.db, LookupKind::Item), QStringList{QStringLiteral("饭'钱")});
}

void TestLookupNames::renamingAGenerationRewritesMembersAndHeads()
{
    test::TempDatabase data;
    QVERIFY(names::add(data.db, LookupKind::GenerationName, QStringLiteral("第01辈")));
    QVERIFY(data.db.insertRow(QStringLiteral("家庭成员"),
                              {QStringLiteral("姓名"), QStringLiteral("辈份")},
                              {QStringLiteral("张三"), QStringLiteral("第01辈")}));
    QVERIFY(data.db.insertRow(QStringLiteral("家庭主人"),
                              {QStringLiteral("姓名"), QStringLiteral("辈份")},
                              {QStringLiteral("张三"), QStringLiteral("第01辈")}));
    // Renaming a generation rewrites 辈份 both in 家庭成员 and in 家庭主人.
    QVERIFY(names::rename(data.db, LookupKind::GenerationName, QStringLiteral("第01辈"),
                          QStringLiteral("承")));
    QCOMPARE(column(data.db, QStringLiteral("select 辈份 from 家庭成员")),
             QStringList{QStringLiteral("承")});
    QCOMPARE(column(data.db, QStringLiteral("select 辈份 from 家庭主人")),
             QStringList{QStringLiteral("承")});
}

void TestLookupNames::aFailedCarryLeavesTheListAsItWas()
{
    test::TempDatabase data;
    QVERIFY(names::add(data.db, LookupKind::Item, QStringLiteral("餐费")));
    addLedgerRow(data.db, QStringLiteral("支出"), QStringLiteral("餐费"), {}, {});
    // The temporary trigger aborts any update of ledger rows, so rewriting the rows that use 餐费
    // fails.
    QVERIFY(data.db
                .exec(QStringLiteral("create temp trigger refuse before update on 财务_明细 "
                                     "begin select raise(abort, 'refused'); end"))
                .ok);
    QVERIFY(
        !names::rename(data.db, LookupKind::Item, QStringLiteral("餐费"), QStringLiteral("饭钱")));
    // The list still holds 餐费, so the list rename is undone together with the failed row rewrite.
    QCOMPARE(names::names(data.db, LookupKind::Item), QStringList{QStringLiteral("餐费")});
    QCOMPARE(column(data.db, QStringLiteral("select 项目 from 财务_明细")),
             QStringList{QStringLiteral("餐费")});
}

void TestLookupNames::rebuildingTwiceAddsNothingTheSecondTime()
{
    test::TempDatabase data;
    QVERIFY(names::add(data.db, LookupKind::Item, QStringLiteral("房租")));
    for (const char* item : {"房租", "水电", "水电", "", "O'Neil"})
        addLedgerRow(data.db, QStringLiteral("支出"), QString::fromUtf8(item), {}, {});
    // 房租 is already listed, 水电 appears twice but is added once, and the empty item is skipped. So
    // 水电 and O'Neil make 2 new names.
    QCOMPARE(names::rebuildFromLedger(data.db, LookupKind::Item), 2);
    QCOMPARE(names::rebuildFromLedger(data.db, LookupKind::Item), 0);
    QStringList items = names::names(data.db, LookupKind::Item);
    items.sort();
    QCOMPARE(items, (QStringList{QStringLiteral("O'Neil"), QStringLiteral("房租"),
                                 QStringLiteral("水电")}));
    // The rows have no merchant, so there is nothing to add.
    QCOMPARE(names::rebuildFromLedger(data.db, LookupKind::Merchant), 0);
}

void TestLookupNames::rebuildingCategoriesKeepsDirectionsApart()
{
    test::TempDatabase data;
    addLedgerRow(data.db, QStringLiteral("支出"), {}, QStringLiteral("餐饮"),
                 QStringLiteral("早餐"));
    addLedgerRow(data.db, QStringLiteral("支出"), {}, QStringLiteral("餐饮"),
                 QStringLiteral("早餐"));
    addLedgerRow(data.db, QStringLiteral("收入"), {}, QStringLiteral("餐饮"),
                 QStringLiteral("早餐"));
    addLedgerRow(data.db, QStringLiteral("支出"), {}, QStringLiteral("交通"), {});
    // Pairs whose joined texts agree are still two pairs.
    addLedgerRow(data.db, QStringLiteral("支出"), {}, QStringLiteral("ab"), QStringLiteral("c"));
    addLedgerRow(data.db, QStringLiteral("支出"), {}, QStringLiteral("a"), QStringLiteral("bc"));
    addLedgerRow(data.db, QStringLiteral("转出"), {}, QStringLiteral("x"), QStringLiteral("y"));
    // Duplicates count once: 支出 餐饮/早餐, 收入 餐饮/早餐, 支出 交通, ab/c and a/bc make 5. The 转出 pair x/y is
    // not added.
    QCOMPARE(names::rebuildFromLedger(data.db, LookupKind::Category), 5);
    QCOMPARE(names::rebuildFromLedger(data.db, LookupKind::Category), 0);
    // With true the 支出 categories come back, and with false only 收入's 餐饮.
    QCOMPARE(categorylists::categories(data.db, true),
             (QStringList{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("交通"),
                          QStringLiteral("餐饮")}));
    QCOMPARE(categorylists::categories(data.db, false), QStringList{QStringLiteral("餐饮")});
}

void TestLookupNames::ledgerDefaultsKeepEighteenRows()
{
    test::TempDatabase data;
    const auto rows = [&data] {
        return data.db.countRows(QStringLiteral("记录顺序"), QStringLiteral("辈份表"),
                                 Condition::equals(QStringLiteral("功能"), 9999));
    };
    QMap<int, QString> texts = ledgerdefaults::load(data.db);
    QCOMPARE(texts.size(), 18);
    // Loading on a fresh database already leaves 18 rows with 功能=9999.
    QCOMPARE(rows(), 18);
    texts[ledgerdefaults::boxNumber(2, 4)] = QStringLiteral("餐饮");
    texts[ledgerdefaults::boxNumber(3, 6)] = QStringLiteral("银行'卡");
    QVERIFY(ledgerdefaults::save(data.db, texts));
    QCOMPARE(rows(), 18);
    const QMap<int, QString> again = ledgerdefaults::load(data.db);
    // The box numbers read back as 204 and 306 for boxNumber(2,4) and boxNumber(3,6).
    QCOMPARE(again.value(204), QStringLiteral("餐饮"));
    QCOMPARE(again.value(306), QStringLiteral("银行'卡"));
    // Saving updates the existing rows instead of adding any. The box (2,4) lands on the row with
    // 排名=2 and 收支=4.
    QCOMPARE(column(data.db, QStringLiteral("select 辈份 from 辈份表 where 功能=9999 and 排名=2 "
                                            "and 收支=4")),
             QStringList{QStringLiteral("餐饮")});
}

// None of these cases shows a widget, so the GUI-less main is used.
QTEST_GUILESS_MAIN(TestLookupNames)
#include "tst_lookupnames.moc"
