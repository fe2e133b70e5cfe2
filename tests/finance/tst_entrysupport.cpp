/*
 * Checks the helpers behind the ledger entry form: name lists read from 辈份表 and 财务_账户, the items
 * of the account pickers, saved per-mode defaults, the cells written back into the flow list after
 * an entry is saved, and monthly investment income with its question. Lookup rows in 辈份表 are told
 * apart by 功能. Kinds 1, 2 and 3 feed lookupNames for items, merchants and members. Kind 4 holds
 * categories with 子类别 and a 收支 direction, and 9999 holds defaults. flowRowUpdate and
 * flowTransferRows turn an EntryForm plus the SavedEntry from the save into cells keyed by
 * flowcolumn.
 */
#include "financefixture.h"

#include "finance/accountcombo.h"
#include "finance/entrylists.h"
#include "finance/flowrowupdate.h"
#include "finance/investmentincome.h"

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;

// Needed so EntryMode can be used as a QTest data column.
Q_DECLARE_METATYPE(tessaly::finance::EntryMode)

namespace {

// Inserts one 辈份表 row; sub, direction and rank default to null.
void addLookup(Database& db, int kind, const QString& name, const QVariant& sub = {},
               const QVariant& direction = {}, const QVariant& rank = {})
{
    QVERIFY(db.insertRow("辈份表", {"功能", "辈份", "子类别", "收支", "排名"},
                         {kind, name, sub, direction, rank}));
}

// A ledger default: entry kind (1 income, 2 expense, 3 transfer) and field number.
void addDefault(Database& db, int entryKind, int field, const QString& text)
{
    // The field number goes in 收支 and the entry kind in 排名, so defaults reuse the lookup columns.
    addLookup(db, 9999, text, {}, field, entryKind);
}

// The result a successful save would return; every expected flow cell below derives from these
// values.
SavedEntry savedEntry()
{
    SavedEntry saved;
    saved.ok = true;
    saved.when.text = "2026-12-05 09:05:00";
    saved.amountText = "12.5";
    saved.recordId = 42;
    return saved;
}

EntryForm entry(EntryMode mode)
{
    EntryForm f;
    f.mode = mode;
    f.category = "餐饮";
    f.subcategory = "午餐";
    f.account = "现金";
    f.item = "项";
    f.merchant = "商";
    f.member = "员";
    f.remark = "注";
    return f;
}

} // namespace

class TestEntrySupport : public QObject
{
    Q_OBJECT

private slots:
    void listsOfTheFields();
    void categoriesFollowTheDirection();
    void accountsByTypeThenName();
    void comboWithoutInvestmentAccountShowsHint();
    void accountListKeepsEveryAccount();
    void defaultsSelectExistingItems();
    void staleDefaultLeavesItsField();
    void defaultsOfAnotherModeAreIgnored();
    void flowRowOfNewEntry_data();
    void flowRowOfNewEntry();
    void flowRowOfEditKeepsIdentity();
    void flowRowsOfTransferShownTwice();
    void investmentIncomeOfTheMonth();
    void investmentIncomeQuestionOnlyAboveZero();
};

void TestEntrySupport::listsOfTheFields()
{
    TempDatabase t;
    addLookup(t.db, 1, "乙项目");
    addLookup(t.db, 1, "甲项目");
    // The duplicate 甲项目 appears only once in the list.
    addLookup(t.db, 1, "甲项目");
    addLookup(t.db, 2, "商家");
    addLookup(t.db, 3, "妈妈");
    QCOMPARE(lookupNames(t.db, LookupKind::Item), (QStringList{"乙项目", "甲项目"}));
    QCOMPARE(lookupNames(t.db, LookupKind::Merchant), QStringList{"商家"});
    QCOMPARE(lookupNames(t.db, LookupKind::Member), QStringList{"妈妈"});
}

void TestEntrySupport::categoriesFollowTheDirection()
{
    TempDatabase t;
    addLookup(t.db, 4, "工资", "奖金", 0);
    addLookup(t.db, 4, "餐饮", "午餐", 1);
    addLookup(t.db, 4, "餐饮", "晚餐", 1);
    addLookup(t.db, 4, "餐饮", "退款", 0); // the same category on the income side
    // 收支 0 is the income side and 1 the expense side, so 餐饮 is listed for income through 退款 alone.
    QCOMPARE(categoryNames(t.db, EntryMode::Income), (QStringList{"工资", "餐饮"}));
    QCOMPARE(categoryNames(t.db, EntryMode::Expense), QStringList{"餐饮"});
    QCOMPARE(subcategoryNames(t.db, "餐饮", EntryMode::Expense), (QStringList{"午餐", "晚餐"}));
    // A chosen category lists the subcategories of both directions.
    QCOMPARE(subcategoryNames(t.db, "餐饮"), (QStringList{"午餐", "晚餐", "退款"}));
    // A quote in the category matches nothing and yields an empty list rather than an error.
    QCOMPARE(subcategoryNames(t.db, "餐'饮"), QStringList{});
}

void TestEntrySupport::accountsByTypeThenName()
{
    TempDatabase t;
    addAccount(t.db, "乙", "现金");
    addAccount(t.db, "甲", "金融");
    addAccount(t.db, "丙", "现金");
    // The empty-named account is left out, while one hidden with 隐藏 -1 is still listed, giving
    // four names.
    addAccount(t.db, "", "现金");
    QVERIFY(t.db.insertRow("财务_账户", {"账户", "类型", "隐藏"}, {"藏", "金融", -1}));
    const QStringList names = entryAccountNames(t.db);
    QCOMPARE(names.size(), 4);
    QVERIFY(names.contains("藏"));
    QVERIFY(!names.contains(""));
    // Grouped by type: the two 现金 accounts stand together.
    QCOMPARE(qAbs(names.indexOf("乙") - names.indexOf("丙")), 1);
}

void TestEntrySupport::comboWithoutInvestmentAccountShowsHint()
{
    TempDatabase t;
    addAccount(t.db, "现金", "现金");
    // With the investment condition and no investment account, the single item is a hint and
    // noInvestmentAccount is set.
    AccountComboItems items = accountComboItems(t.db, investmentAccountCondition(), true);
    QVERIFY(items.noInvestmentAccount);
    QCOMPARE(items.texts, QStringList{"请在账户管理新增投资账户"});

    addAccount(t.db, "基金", "投资");
    items = accountComboItems(t.db, investmentAccountCondition(), true);
    QVERIFY(!items.noInvestmentAccount);
    QCOMPARE(items.texts, QStringList{"基金"});
}

void TestEntrySupport::accountListKeepsEveryAccount()
{
    TempDatabase t;
    addAccount(t.db, "银行卡", "储蓄");
    addAccount(t.db, "现金", "现金");
    addAccount(t.db, QString(), "现金");
    // Any condition but the investment one lists every named account in order.
    const AccountComboItems items =
        accountComboItems(t.db, Condition::equals("类型", "现金"), true, "记录顺序");
    // 银行卡 of type 储蓄 is listed despite the 类型 condition, while the null-named account is dropped;
    // the order follows 记录顺序.
    QCOMPARE(items.texts, (QStringList{"银行卡", "现金"}));
    QVERIFY(!items.noInvestmentAccount);
}

void TestEntrySupport::defaultsSelectExistingItems()
{
    TempDatabase t;
    addLookup(t.db, 4, "餐饮", "午餐", 1);
    addLookup(t.db, 4, "餐饮", "早餐", 1);
    addLookup(t.db, 4, "餐饮", "夜宵", 0);
    // Fields 1 to 6 map to selection indices 0 to 5; field 6 here is an account.
    for (const auto& [field, text] : QList<std::pair<int, QString>>{
             {1, "日常"}, {2, "超市"}, {3, "妈妈"}, {4, "餐饮"}, {5, "早餐"}, {6, "现金"}})
        addDefault(t.db, 2, field, text);
    const std::array<QStringList, 6> items = {
        QStringList{"日常", "旅游"}, QStringList{"超市"}, QStringList{"爸爸", "妈妈"},
        QStringList{"餐饮"},         QStringList{},       QStringList{"现金"}};
    const LedgerDefaults d = ledgerDefaults(t.db, EntryMode::Expense, items);
    QCOMPARE(d.selection[0], std::optional<QString>("日常"));
    QCOMPARE(d.selection[1], std::optional<QString>("超市"));
    QCOMPARE(d.selection[2], std::optional<QString>("妈妈"));
    QCOMPARE(d.selection[3], std::optional<QString>("餐饮"));
    // Field 5 was given no items, yet 早餐 is selected. The 餐饮 category default loads its expense
    // subcategories, 午餐 and 早餐 without the income-side 夜宵, and the subcategory default is matched
    // against that list.
    QCOMPARE(d.selection[4], std::optional<QString>("早餐"));
    QCOMPARE(d.selection[5], std::optional<QString>("现金"));
    QCOMPARE(d.subcategories, std::optional<QStringList>(QStringList{"午餐", "早餐"}));
}

void TestEntrySupport::staleDefaultLeavesItsField()
{
    TempDatabase t;
    addDefault(t.db, 1, 1, "已删除的项目");
    addDefault(t.db, 1, 2, "");
    addDefault(t.db, 1, 3, "妈妈");
    addDefault(t.db, 1, 6, "旧账户");
    const std::array<QStringList, 6> items = {QStringList{"日常"}, QStringList{""},
                                              QStringList{"妈妈"}, QStringList{},
                                              QStringList{},       QStringList{"现金"}};
    const LedgerDefaults d = ledgerDefaults(t.db, EntryMode::Income, items);
    // A default missing from its field's items selects nothing.
    QVERIFY(!d.selection[0]);
    QVERIFY(!d.selection[1]); // an empty default selects nothing
    QCOMPARE(d.selection[2], std::optional<QString>("妈妈"));
    QVERIFY(!d.selection[5]);
    // There is no category default, so no subcategory list is loaded.
    QVERIFY(!d.subcategories);
}

void TestEntrySupport::defaultsOfAnotherModeAreIgnored()
{
    TempDatabase t;
    addDefault(t.db, 3, 4, "现金");
    addDefault(t.db, 3, 6, "银行卡");
    const std::array<QStringList, 6> accounts = {QStringList{}, QStringList{},
                                                 QStringList{}, QStringList{"现金", "银行卡"},
                                                 QStringList{}, QStringList{"现金", "银行卡"}};
    // Defaults saved for transfers (kind 3) do not apply to income entries. In transfer mode,
    // field 4 is matched against account names.
    QVERIFY(!ledgerDefaults(t.db, EntryMode::Income, accounts).selection[3]);
    const LedgerDefaults d = ledgerDefaults(t.db, EntryMode::Transfer, accounts);
    QCOMPARE(d.selection[3], std::optional<QString>("现金"));
    QCOMPARE(d.selection[5], std::optional<QString>("银行卡"));
}

void TestEntrySupport::flowRowOfNewEntry_data()
{
    QTest::addColumn<EntryMode>("mode");
    QTest::addColumn<QStringList>("cells"); // columns 1 to 12
    QTest::addColumn<bool>("transfer");
    // Expense amounts are written negative, and only a transfer fills the link cell. Its category
    // cell gets an arrow appended and its subcategory cell is left empty.
    QTest::newRow("income") << EntryMode::Income
                            << QStringList{"42",   "",     "2026-12-05 09:05:00",
                                           "收入", "餐饮", "午餐",
                                           "现金", "12.5", "项",
                                           "商",   "员",   "注"}
                            << false;
    QTest::newRow("expense") << EntryMode::Expense
                             << QStringList{"42",   "",      "2026-12-05 09:05:00",
                                            "支出", "餐饮",  "午餐",
                                            "现金", "-12.5", "项",
                                            "商",   "员",    "注"}
                             << false;
    QTest::newRow("transfer") << EntryMode::Transfer
                              << QStringList{"42",   "转-00003", "2026-12-05 09:05:00",
                                             "转账", "餐饮→",    "",
                                             "现金", "12.5",     "项",
                                             "商",   "员",       "注"}
                              << true;
}

void TestEntrySupport::flowRowOfNewEntry()
{
    QFETCH(EntryMode, mode);
    QFETCH(QStringList, cells);
    QFETCH(bool, transfer);
    SavedEntry saved = savedEntry();
    if (mode == EntryMode::Transfer)
        saved.link = "转-00003";
    // true marks a new entry, which fills all twelve columns, identity cells included.
    const FlowRowUpdate update = flowRowUpdate(entry(mode), saved, true);
    QCOMPARE(update.transfer, transfer);
    QCOMPARE(update.cells.size(), 12);
    for (int column = 1; column <= 12; ++column)
        QCOMPARE(update.cells.value(column), cells.at(column - 1));
}

void TestEntrySupport::flowRowOfEditKeepsIdentity()
{
    // For an edit, the record id, link and type cells are absent, so the row keeps its existing
    // values; only transfers produce extra rows.
    const FlowRowUpdate update = flowRowUpdate(entry(EntryMode::Income), savedEntry(), false);
    QVERIFY(!update.cells.contains(flowcolumn::RecordId));
    QVERIFY(!update.cells.contains(flowcolumn::Link));
    QVERIFY(!update.cells.contains(flowcolumn::Type));
    QCOMPARE(update.cells.value(flowcolumn::Amount), QStringLiteral("12.5"));
    QVERIFY(flowTransferRows(entry(EntryMode::Income), savedEntry()).isEmpty());
}

void TestEntrySupport::flowRowsOfTransferShownTwice()
{
    SavedEntry saved = savedEntry();
    saved.link = "转-00009";
    EntryForm f = entry(EntryMode::Transfer);
    f.category = "甲";
    f.account = "乙";
    // A transfer shows as two rows sharing the link and the date. The 转入 row sits under the form's
    // account 乙 with the positive amount and no category cell. The 转出 row sits under the category
    // field's account 甲 with the amount negated.
    const QList<FlowTransferRow> rows = flowTransferRows(f, saved);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].type, QStringLiteral("转入"));
    QCOMPARE(rows[0].link, QStringLiteral("转-00009"));
    QCOMPARE(rows[0].cells.value(flowcolumn::Account), QStringLiteral("乙"));
    QVERIFY(!rows[0].cells.contains(flowcolumn::Category));
    QCOMPARE(rows[0].cells.value(flowcolumn::Amount), QStringLiteral("12.5"));
    QCOMPARE(rows[1].type, QStringLiteral("转出"));
    QCOMPARE(rows[1].cells.value(flowcolumn::Account), QStringLiteral("甲"));
    QCOMPARE(rows[1].cells.value(flowcolumn::Amount), QStringLiteral("-12.5"));
    QCOMPARE(rows[1].cells.value(flowcolumn::Date), QStringLiteral("2026-12-05 09:05:00"));
}

void TestEntrySupport::investmentIncomeOfTheMonth()
{
    TempDatabase t;
    const QStringList columns = {"账户", "日期", "金额", "功能"};
    // Only 基金 rows with 功能 0 dated inside November count: 10.5 + 4.5 = 15. The rows on 2026-12-01
    // and 2026-10-31, the 功能 1 row and the 股票 row fall outside.
    const QList<QVariantList> rows = {
        {"基金", "2026-11-01 00:00:00", 10.5, 0}, {"基金", "2026-11-30 23:59:59", 4.5, 0},
        {"基金", "2026-12-01 00:00:00", 100, 0},  {"基金", "2026-10-31 23:59:59", 100, 0},
        {"基金", "2026-11-15 00:00:00", 100, 1},  {"股票", "2026-11-15 00:00:00", 100, 0}};
    for (const QVariantList& row : rows)
        QVERIFY(t.db.insertRow("财务_投资", columns, row));
    QCOMPARE(monthInvestmentIncome(t.db, "基金", 2026, 11), 15.0);
    QCOMPARE(monthInvestmentIncome(t.db, "基金", 2026, 9), 0.0);
    QCOMPARE(monthInvestmentIncome(t.db, "没有", 2026, 11), 0.0);
    // Month 13 gives 0 rather than an error.
    QCOMPARE(monthInvestmentIncome(t.db, "基金", 2026, 13), 0.0);
}

void TestEntrySupport::investmentIncomeQuestionOnlyAboveZero()
{
    const QString line(26, QChar(0x2014));
    // The question embeds the account, year, month and amount, with the caller's separator line
    // between CRLF breaks.
    const std::optional<Notice> q = investmentIncomeQuestion("基金", 2026, 11, 15, line);
    QVERIFY(q);
    QCOMPARE(q->icon, Notice::Icon::Question);
    QCOMPARE(q->text,
             "系统查到投资账户【基金】2026年11月收益是：15\r\n" + line + "\r\n您确定要修改吗？");
    // Zero and negative income produce no question.
    QVERIFY(!investmentIncomeQuestion("基金", 2026, 11, 0, line));
    QVERIFY(!investmentIncomeQuestion("基金", 2026, 11, -3, line));
}

QTEST_GUILESS_MAIN(TestEntrySupport)
#include "tst_entrysupport.moc"
