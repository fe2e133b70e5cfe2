/*
 * Exercises the finance entry functions against a temporary database: saveEntry for new and edited
 * income, expense, balance-change and transfer entries, then deleteEntry and loadEntry. Each test
 * builds a form with the helpers below, which fix every descriptive field so that only the mode,
 * categories, account and amount vary. It then checks the SavedEntry result, the rows in 财务_明细 and
 * the account totals. A transfer is stored as a 转入 and a 转出 row sharing one 关联ID, and several
 * tests check that a failure on either side leaves neither. An EntryKey is a link and a record id:
 * transfers are addressed by link with id 0, and the other entries by id with an empty link.
 */
#include "financefixture.h"

#include "finance/entrydelete.h"
#include "finance/entryload.h"
#include "finance/entryvalidation.h"
#include "finance/ledgerentry.h"
#include "store/dbsettings.h"

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;

// Registering these two enums lets refusals_data put them straight into QTest data columns;
// amountMustBeAPositiveNumber_data stores its mode as an int instead.
Q_DECLARE_METATYPE(tessaly::finance::EntryMode)
Q_DECLARE_METATYPE(tessaly::finance::EntryField)

namespace {

// Fills item, merchant, member, remark, date and time with fixed values, so loaded forms and
// stored rows can be compared against them. The hour is given unpadded as "9"; incomeWritesOneRow
// expects it back as "09".
EntryForm form(EntryMode mode, const QString& category, const QString& subcategory,
               const QString& account, const QString& amount)
{
    EntryForm f;
    f.mode = mode;
    f.category = category;
    f.subcategory = subcategory;
    f.account = account;
    f.amount = amount;
    f.item = "项目甲";
    f.merchant = "超市";
    f.member = "妈妈";
    f.remark = "备注";
    f.date = QDate(2026, 12, 5);
    f.hour = "9";
    f.minute = "05";
    f.second = "00";
    return f;
}

EntryForm transfer(const QString& paying, const QString& receiving, const QString& amount)
{
    // A transfer form puts the paying account in category and the receiving account in account,
    // with subcategory empty; loadTransfer checks the same mapping when a transfer is read back.
    return form(EntryMode::Transfer, paying, QString(), receiving, amount);
}

// Both rows of a transfer by type.
QueryResult transferRows(Database& db, const QString& link)
{
    // Ordering by 交易类型 puts 转入 before 转出, so in the tests row 0 is the receiving side and row 1
    // the paying side.
    return db.query("select 交易类型, 日期, 类别, 子类别, 账户, 金额, 项目, 商家, 成员, 备注, "
                    "关联ID from 财务_明细 where 关联ID=? order by 交易类型",
                    {link});
}

} // namespace

// Each slot creates its own TempDatabase, so rows and links from one test are not seen by another.
class TestLedgerEntry : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void incomeWritesOneRow();
    void expenseStoredPositive();
    void unknownAccountSavedAsTypedInYuan();
    void amountMustBeAPositiveNumber_data();
    void amountMustBeAPositiveNumber();
    void firstTransferWritesTwoRows();
    void transferLinksFollowTheLargest();
    void transferIsAllOrNothing();
    void editIncomeToOtherAccountRecomputesBoth();
    void editTransferKeepsLinkAndChangesBothRows();
    void editBalanceChangeKeepsItsType();
    void editOfVanishedRowFails();
    void transferEditIsAllOrNothing();
    void failedRecomputationMarksBalancesStale();
    void deleteTransferDeletesBothRows();
    void deleteWithoutKeyDoesNothing();
    void loadTransfer();
    void loadIncomeAndOther();
    void loadMissingEntry();
};

// Each row is a form that saveEntry must refuse, with the expected message and the field that
// should receive focus. Rows marked editing save against the seeded 转-00001 row, which turns 新增
// into 修改 in the subcategory message.
void TestLedgerEntry::refusals_data()
{
    QTest::addColumn<EntryMode>("mode");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("subcategory");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<EntryField>("focus");

    QTest::newRow("income without category")
        << EntryMode::Income << ""
        << "工资"
        << "现金" << false << "请输入记账类别。" << EntryField::Category;
    QTest::newRow("transfer without paying account")
        << EntryMode::Transfer << ""
        << ""
        << "现金" << false << "请选择转出账户。" << EntryField::Category;
    // A subcategory of a single space is refused just like an empty one.
    QTest::newRow("expense without subcategory")
        << EntryMode::Expense << "餐饮"
        << " "
        << "现金" << false << "请输入新增→支出子类别。" << EntryField::Subcategory;
    QTest::newRow("edit without subcategory")
        << EntryMode::Income << "工资"
        << ""
        << "现金" << true << "请输入修改→收入子类别。" << EntryField::Subcategory;
    QTest::newRow("income without account") << EntryMode::Income << "工资"
                                            << "奖金"
                                            << "" << false << "请选择账户。" << EntryField::Account;
    // For a transfer, a missing receiving account gets its own wording with the arrow, not the
    // plain 请选择账户。 that income gets.
    QTest::newRow("transfer without receiving account")
        << EntryMode::Transfer << "现金"
        << ""
        << "" << false << "请选择转入账户→。" << EntryField::Account;
    // Naming the same account on both sides is refused, and focus goes to the receiving account
    // box.
    QTest::newRow("transfer to itself")
        << EntryMode::Transfer << "现金"
        << ""
        << "现金" << false << "转出账户和转入账户不能是一样的。" << EntryField::Account;
    // With the Other mode, an empty category and subcategory do not produce a message here; the
    // refusal is about the account.
    QTest::newRow("balance change without account")
        << EntryMode::Other << ""
        << ""
        << "" << true << "请选择账户。" << EntryField::Account;
}

void TestLedgerEntry::refusals()
{
    QFETCH(EntryMode, mode);
    QFETCH(QString, category);
    QFETCH(QString, subcategory);
    QFETCH(QString, account);
    QFETCH(bool, editing);
    QFETCH(QString, message);
    QFETCH(EntryField, focus);
    // One row linked as 转-00001 is seeded so that editing rows have an existing target, and so the
    // count check can show that nothing was added.
    TempDatabase t;
    addLedgerRow(t.db, "收入", "现金", 1, "转-00001");
    EntryForm f = form(mode, category, subcategory, account, "10");
    // storedType is set on every row, not only the balance-change one; the other rows still get
    // their own mode's message.
    f.storedType = "余额变更";
    const std::optional<EntryKey> key =
        editing ? std::optional<EntryKey>(EntryKey{"转-00001", 0}) : std::nullopt;
    // Editing rows address the seeded row by link with id 0, and new entries pass no key.
    const SavedEntry saved = saveEntry(t.db, f, key);
    QVERIFY(!saved.ok);
    QCOMPARE(saved.notice.text, message);
    QCOMPARE(saved.notice.caption, QStringLiteral("温馨提示"));
    QCOMPARE(saved.notice.icon, Notice::Icon::Information);
    QCOMPARE(saved.focus, focus);
    // A refusal writes nothing: the seeded row is still the only one, and no row has a 修改日期.
    QCOMPARE(ledgerRows(t.db), 1);
    QCOMPARE(t.db.countRows("记录顺序", "财务_明细", Condition("修改日期 is not null")), 0);
}

// The amount "1,200.50" shows that group separators are accepted and that the trailing zero is
// dropped in amountText, giving "1200.5". The account is created with currency 港币, and the row
// copies that currency into 账户币种. recomputed names only the one account that was touched.
void TestLedgerEntry::incomeWritesOneRow()
{
    TempDatabase t;
    addAccount(t.db, "银行卡", "金融", "港币");
    const SavedEntry saved =
        saveEntry(t.db, form(EntryMode::Income, "工资", "奖金", "银行卡", "1,200.50"), {});
    QVERIFY(saved.ok);
    QCOMPARE(saved.amountText, QStringLiteral("1200.5"));
    QCOMPARE(saved.when.text, QStringLiteral("2026-12-05 09:05:00"));
    QCOMPARE(saved.when.hour, QStringLiteral("09"));
    QCOMPARE(saved.recomputed, QStringList{"银行卡"});
    const QueryResult r = read(t.db, "select * from 财务_明细");
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(saved.recordId, r.value(0, "记录顺序").toLongLong());
    QCOMPARE(r.value(0, "交易类型").toString(), QStringLiteral("收入"));
    QCOMPARE(r.value(0, "日期").toString(), QStringLiteral("2026-12-05 09:05:00"));
    QCOMPARE(r.value(0, "类别").toString(), QStringLiteral("工资"));
    QCOMPARE(r.value(0, "子类别").toString(), QStringLiteral("奖金"));
    QCOMPARE(r.value(0, "账户币种").toString(), QStringLiteral("港币"));
    QCOMPARE(r.value(0, "项目").toString(), QStringLiteral("项目甲"));
    QCOMPARE(r.value(0, "商家").toString(), QStringLiteral("超市"));
    QCOMPARE(r.value(0, "成员").toString(), QStringLiteral("妈妈"));
    QCOMPARE(r.value(0, "备注").toString(), QStringLiteral("备注"));
    QCOMPARE(r.value(0, "金额").toDouble(), 1200.5);
    QCOMPARE(r.value(0, "关联ID").toString(), QString());
    // 记录日期 is compared with a fixed time that is not the entry's own date, and a new row has no
    // 修改日期.
    QCOMPARE(r.value(0, "记录日期").toString(), QStringLiteral("2026-12-13 10:30:00"));
    QVERIFY(r.value(0, "修改日期").isNull());
    // An income raises both the balance and the income total of its account by the stored 1200.5.
    QCOMPARE(accountState(t.db, "银行卡").balance, 1200.5);
    QCOMPARE(accountState(t.db, "银行卡").income, 1200.5);
}

// An expense is stored as a positive amount, and its type supplies the sign: the balance falls to
// -12.5 while the expense total rises to 12.5.
void TestLedgerEntry::expenseStoredPositive()
{
    TempDatabase t;
    addAccount(t.db, "现金");
    QVERIFY(saveEntry(t.db, form(EntryMode::Expense, "餐饮", "午餐", "现金", "12.5"), {}).ok);
    QCOMPARE(t.db.firstValue("金额", "财务_明细", {}).value.toDouble(), 12.5);
    QCOMPARE(t.db.firstValue("交易类型", "财务_明细", {}).text(), QStringLiteral("支出"));
    QCOMPARE(accountState(t.db, "现金").balance, -12.5);
    QCOMPARE(accountState(t.db, "现金").expense, 12.5);
}

// An account name missing from 财务_账户 is still saved as typed, with currency 人民币, and no account
// row is created for it.
void TestLedgerEntry::unknownAccountSavedAsTypedInYuan()
{
    TempDatabase t;
    const SavedEntry saved =
        saveEntry(t.db, form(EntryMode::Expense, "餐饮", "午餐", "没建的卡", "3"), {});
    QVERIFY(saved.ok);
    QCOMPARE(t.db.firstValue("账户", "财务_明细", {}).text(), QStringLiteral("没建的卡"));
    QCOMPARE(t.db.firstValue("账户币种", "财务_明细", {}).text(), QStringLiteral("人民币"));
    QCOMPARE(t.db.countRows("记录顺序", "财务_账户", {}), 0);
}

// Income and expense need a whole string that parses as a positive number, so "12abc" is refused
// while the grouped "1,200.5" is accepted. The Other mode accepts a negative number but still
// refuses text.
void TestLedgerEntry::amountMustBeAPositiveNumber_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("saved");
    QTest::newRow("no number") << int(EntryMode::Income) << "很多" << false;
    QTest::newRow("empty") << int(EntryMode::Expense) << "" << false;
    QTest::newRow("negative income") << int(EntryMode::Income) << "-500" << false;
    QTest::newRow("zero") << int(EntryMode::Expense) << "0" << false;
    QTest::newRow("number and text") << int(EntryMode::Income) << "12abc" << false;
    QTest::newRow("grouped") << int(EntryMode::Income) << "1,200.5" << true;
    QTest::newRow("balance change may be negative") << int(EntryMode::Other) << "-50" << true;
    QTest::newRow("balance change needs a number") << int(EntryMode::Other) << "x" << false;
}

// Every row uses 工资 and 奖金, whatever its mode. A refused amount leaves no row and puts focus on
// the amount field.
void TestLedgerEntry::amountMustBeAPositiveNumber()
{
    QFETCH(int, mode);
    QFETCH(QString, amount);
    QFETCH(bool, saved);
    TempDatabase t;
    EntryForm f = form(EntryMode(mode), "工资", "奖金", "现金", amount);
    const SavedEntry result = saveEntry(t.db, f, {});
    QCOMPARE(result.ok, saved);
    QCOMPARE(t.db.countRows("记录顺序", "财务_明细", {}), saved ? 1 : 0);
    if (!saved)
        QCOMPARE(result.focus, EntryField::Amount);
}

// 甲 is given 500 income first so that the transfer out leaves a positive balance. An empty set of
// links starts at 转-00001.
void TestLedgerEntry::firstTransferWritesTwoRows()
{
    TempDatabase t;
    addAccount(t.db, "甲", "现金", "人民币");
    addAccount(t.db, "乙", "金融", "美元");
    addLedgerRow(t.db, "收入", "甲", 500);
    const SavedEntry saved = saveEntry(t.db, transfer("甲", "乙", "100"), {});
    QVERIFY(saved.ok);
    QCOMPARE(saved.link, QStringLiteral("转-00001"));
    const QueryResult r = transferRows(t.db, saved.link);
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.value(0, "交易类型").toString(), QStringLiteral("转入"));
    QCOMPARE(r.value(0, "账户").toString(), QStringLiteral("乙"));
    QCOMPARE(r.value(1, "交易类型").toString(), QStringLiteral("转出"));
    QCOMPARE(r.value(1, "账户").toString(), QStringLiteral("甲"));
    // Both rows share the date, amount, descriptive fields and link; only the type and account
    // differ.
    for (const char* column : {"日期", "金额", "项目", "商家", "成员", "备注", "关联ID"})
        QCOMPARE(r.value(0, column), r.value(1, column));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(r.value(i, "类别").toString(), QString());
        QCOMPARE(r.value(i, "子类别").toString(), QString());
    }
    // Each row takes its own account's currency, so the 转入 row gets 乙's 美元.
    QCOMPARE(t.db.firstValue("账户币种", "财务_明细", Condition("交易类型='转入'")).text(),
             QStringLiteral("美元"));
    // A transfer moves balances (甲 500-100=400, 乙 0+100=100) but counts as neither an expense of 甲
    // nor an income of 乙.
    QCOMPARE(accountState(t.db, "甲").balance, 400.0);
    QCOMPARE(accountState(t.db, "乙").balance, 100.0);
    QCOMPARE(accountState(t.db, "甲").expense, 0.0);
    QCOMPARE(accountState(t.db, "乙").income, 0.0);
    // The id returned is the largest 记录顺序, that is the second row written, which
    // transferIsAllOrNothing shows is the 转出 row.
    QCOMPARE(saved.recordId, t.db.maxValue("记录顺序", "财务_明细", {}).toLongLong());
}

// The next link is one past the largest existing number, not past the last inserted: 00041 and
// 00007 give 00042. The second save then finds 00042 and gets 00043, padded to five digits.
void TestLedgerEntry::transferLinksFollowTheLargest()
{
    TempDatabase t;
    addLedgerRow(t.db, "转入", "甲", 1, "转-00041");
    addLedgerRow(t.db, "转入", "甲", 1, "转-00007");
    QCOMPARE(saveEntry(t.db, transfer("甲", "乙", "5"), {}).link, QStringLiteral("转-00042"));
    QCOMPARE(saveEntry(t.db, transfer("甲", "乙", "5"), {}).link, QStringLiteral("转-00043"));
}

// The trigger aborts only the 转出 insert, yet no rows remain at all, so the 转入 row written before
// it is undone too. The error notice names the side that failed.
void TestLedgerEntry::transferIsAllOrNothing()
{
    TempDatabase t;
    addAccount(t.db, "乙");
    // The paying account's row is refused after the 转入 row was written.
    QVERIFY(run(t.db, "create trigger refuse before insert on 财务_明细 when new.交易类型='转出' "
                      "begin select raise(abort, 'refused'); end"));
    const SavedEntry saved = saveEntry(t.db, transfer("甲", "乙", "100"), {});
    QVERIFY(!saved.ok);
    QCOMPARE(saved.notice.text, QStringLiteral("财务新增记账【转出】操作失败！"));
    QCOMPARE(saved.notice.icon, Notice::Icon::Error);
    QCOMPARE(ledgerRows(t.db), 0);
    // 乙 ends with no rows, so its totals were not left counting the undone 转入 row.
    QCOMPARE(accountState(t.db, "乙").rows, 0);
}

// Moving an income from 甲 to 乙 recomputes both accounts: 甲 drops from 300 to 0 with no rows, and 乙
// gets 250.
void TestLedgerEntry::editIncomeToOtherAccountRecomputesBoth()
{
    TempDatabase t;
    addAccount(t.db, "甲");
    addAccount(t.db, "乙", "金融", "欧元");
    const SavedEntry first =
        saveEntry(t.db, form(EntryMode::Income, "工资", "奖金", "甲", "300"), {});
    QCOMPARE(accountState(t.db, "甲").balance, 300.0);

    EntryForm changed = form(EntryMode::Income, "工资", "加班", "乙", "250");
    // A non-transfer is edited by record id with an empty link, which updates the same row rather
    // than adding one.
    const SavedEntry edit = saveEntry(t.db, changed, EntryKey{{}, first.recordId});
    QVERIFY(edit.ok);
    QVERIFY(edit.recomputed.contains("甲"));
    QVERIFY(edit.recomputed.contains("乙"));
    QCOMPARE(accountState(t.db, "甲").balance, 0.0);
    QCOMPARE(accountState(t.db, "甲").rows, 0);
    QCOMPARE(accountState(t.db, "乙").balance, 250.0);
    const QueryResult r = read(t.db, "select 交易类型, 子类别, 账户币种, 修改日期 from 财务_明细");
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(r.value(0, "交易类型").toString(), QStringLiteral("收入"));
    QCOMPARE(r.value(0, "子类别").toString(), QStringLiteral("加班"));
    // The edited row takes the new account's currency 欧元, and 修改日期 gets the same fixed time that a
    // new row gets in 记录日期.
    QCOMPARE(r.value(0, "账户币种").toString(), QStringLiteral("欧元"));
    QCOMPARE(r.value(0, "修改日期").toString(), QStringLiteral("2026-12-13 10:30:00"));
}

// The second transfer of 1 shares the accounts but not the link, so it shows that the edit touches
// only rows of first.link.
void TestLedgerEntry::editTransferKeepsLinkAndChangesBothRows()
{
    TempDatabase t;
    for (const char* name : {"甲", "乙", "丙", "丁"})
        addAccount(t.db, name);
    const SavedEntry first = saveEntry(t.db, transfer("甲", "乙", "100"), {});
    saveEntry(t.db, transfer("甲", "乙", "1"), {}); // another transfer stays as it is

    EntryForm changed = transfer("丙", "丁", "80");
    changed.remark = "改了";
    const SavedEntry edit = saveEntry(t.db, changed, EntryKey{first.link, 0});
    QVERIFY(edit.ok);
    QCOMPARE(edit.link, first.link);
    const QueryResult r = transferRows(t.db, first.link);
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.value(0, "交易类型").toString(), QStringLiteral("转入"));
    QCOMPARE(r.value(0, "账户").toString(), QStringLiteral("丁"));
    QCOMPARE(r.value(1, "交易类型").toString(), QStringLiteral("转出"));
    QCOMPARE(r.value(1, "账户").toString(), QStringLiteral("丙"));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(r.value(i, "金额").toDouble(), 80.0);
        QCOMPARE(r.value(i, "备注").toString(), QStringLiteral("改了"));
    }
    // 甲 and 乙 keep only the transfer of 1 (-1 and +1), while 丙 and 丁 carry the edited 80. Four
    // rows in total show that the edit replaced both rows instead of adding new ones.
    QCOMPARE(accountState(t.db, "甲").balance, -1.0);
    QCOMPARE(accountState(t.db, "乙").balance, 1.0);
    QCOMPARE(accountState(t.db, "丙").balance, -80.0);
    QCOMPARE(accountState(t.db, "丁").balance, 80.0);
    QCOMPARE(ledgerRows(t.db), 4);
}

void TestLedgerEntry::editBalanceChangeKeepsItsType()
{
    TempDatabase t;
    addAccount(t.db, "卡");
    // The row is inserted directly with category 系统记账 and subcategory 初期, as a balance change that
    // was not entered through the form.
    QVERIFY(t.db.insertRow("财务_明细", {"交易类型", "账户", "金额", "类别", "子类别", "日期"},
                           {"余额变更", "卡", 500, "系统记账", "初期", "2020-01-01"}));
    const qint64 id = t.db.lastInsertId();
    // Loading maps the stored 余额变更 type to the Other mode, and modeText gives the stored wording
    // back.
    LoadedEntry loaded = loadEntry(t.db, EntryKey{{}, id});
    QVERIFY(loaded.found);
    QCOMPARE(loaded.form.mode, EntryMode::Other);
    QCOMPARE(loaded.form.modeText(), QStringLiteral("余额变更"));
    loaded.form.amount = "600";
    loaded.form.subcategory.clear(); // not required for this kind of row
    // The loaded key is passed back unchanged. Saving keeps the 余额变更 type, and its amount counts
    // as the account's initial value: 500 becomes 600 for both the initial value and the balance.
    const SavedEntry saved = saveEntry(t.db, loaded.form, loaded.key);
    QVERIFY(saved.ok);
    QCOMPARE(t.db.firstValue("交易类型", "财务_明细", {}).text(), QStringLiteral("余额变更"));
    QCOMPARE(accountState(t.db, "卡").initial, 600.0);
    QCOMPARE(accountState(t.db, "卡").balance, 600.0);
}

// Editing id 99 in an empty database fails with an error that names 收入, instead of inserting a new
// row.
void TestLedgerEntry::editOfVanishedRowFails()
{
    TempDatabase t;
    const SavedEntry saved =
        saveEntry(t.db, form(EntryMode::Income, "工资", "奖金", "甲", "1"), EntryKey{{}, 99});
    QVERIFY(!saved.ok);
    QCOMPARE(saved.notice.text, QStringLiteral("财务修改记账【收入】操作失败！"));
    QCOMPARE(saved.notice.icon, Notice::Icon::Error);
}

// Deleting the 转出 row by hand leaves a half transfer. The edit then fails on the 转出 side, and the
// surviving 转入 row keeps 乙 and 100.
void TestLedgerEntry::transferEditIsAllOrNothing()
{
    TempDatabase t;
    const SavedEntry first = saveEntry(t.db, transfer("甲", "乙", "100"), {});
    QVERIFY(run(t.db, "delete from 财务_明细 where 交易类型='转出'"));
    const SavedEntry edit = saveEntry(t.db, transfer("丙", "丁", "80"), EntryKey{first.link, 0});
    QVERIFY(!edit.ok);
    QCOMPARE(edit.notice.text, QStringLiteral("财务修改记账【转出】操作失败！"));
    const QueryResult r = transferRows(t.db, first.link);
    QCOMPARE(r.rowCount(), 1);
    QCOMPARE(r.value(0, "账户").toString(), QStringLiteral("乙"));
    QCOMPARE(r.value(0, "金额").toDouble(), 100.0);
}

// The trigger makes every update of 财务_账户 fail, so the balances cannot be recomputed after the row
// is written. The stale flag starts at 0 so that the final read can show the save setting it to 1;
// the read default of -1 would reveal a missing setting.
void TestLedgerEntry::failedRecomputationMarksBalancesStale()
{
    TempDatabase t;
    addAccount(t.db, "卡");
    intSetting(t.db, settingkeys::balancesStale, SettingAccess::Write, 0);
    QVERIFY(run(t.db, "create trigger refuse before update on 财务_账户 "
                      "begin select raise(abort, 'refused'); end"));
    const SavedEntry saved =
        saveEntry(t.db, form(EntryMode::Income, "工资", "奖金", "卡", "5"), {});
    QVERIFY(saved.ok); // the entry itself is saved
    QVERIFY(!saved.balancesCurrent);
    QCOMPARE(ledgerRows(t.db), 1);
    QCOMPARE(intSetting(t.db, settingkeys::balancesStale, SettingAccess::Read, -1), 1);
}

// deleteEntry with the transfer's link removes both of its rows, leaving only 甲's seeded 500
// income. 甲 returns to 500, and 乙 to 0 with no rows, and the success notice is informational.
void TestLedgerEntry::deleteTransferDeletesBothRows()
{
    TempDatabase t;
    addAccount(t.db, "甲");
    addAccount(t.db, "乙");
    addLedgerRow(t.db, "收入", "甲", 500);
    const SavedEntry saved = saveEntry(t.db, transfer("甲", "乙", "100"), {});
    QCOMPARE(accountState(t.db, "乙").balance, 100.0);

    const DeletedEntry deleted = deleteEntry(t.db, EntryKey{saved.link, saved.recordId});
    QVERIFY(deleted.ok);
    QCOMPARE(deleted.notice.text, QStringLiteral("删除财务流水记录操作成功！"));
    QCOMPARE(deleted.notice.icon, Notice::Icon::Information);
    QCOMPARE(ledgerRows(t.db), 1);
    QCOMPARE(accountState(t.db, "甲").balance, 500.0);
    QCOMPARE(accountState(t.db, "乙").balance, 0.0);
    QCOMPARE(accountState(t.db, "乙").rows, 0);
}

// An empty key deletes nothing, reports failure and gives no notice at all.
void TestLedgerEntry::deleteWithoutKeyDoesNothing()
{
    TempDatabase t;
    addLedgerRow(t.db, "收入", "甲", 500);
    const DeletedEntry deleted = deleteEntry(t.db, EntryKey{});
    QVERIFY(!deleted.ok);
    QVERIFY(deleted.notice.isEmpty());
    QCOMPARE(ledgerRows(t.db), 1);
}

// 股票 is created with the kind 投资, which makes loaded.investmentAccount true. 现金 is never created
// and only appears as the paying account.
void TestLedgerEntry::loadTransfer()
{
    TempDatabase t;
    addAccount(t.db, "股票", "投资");
    EntryForm f = transfer("现金", "股票", "250.5");
    f.hour = "23";
    f.minute = "59";
    f.second = "58";
    const SavedEntry saved = saveEntry(t.db, f, {});
    // A transfer is loaded by link with id 0, the same key form that edits use.
    const LoadedEntry loaded = loadEntry(t.db, EntryKey{saved.link, 0});
    QVERIFY(loaded.found);
    QCOMPARE(loaded.form.mode, EntryMode::Transfer);
    // The loaded form puts the paying account back into category and the receiving account into
    // account, with the time split into the same strings "23", "59" and "58".
    QCOMPARE(loaded.form.category, QStringLiteral("现金"));
    QCOMPARE(loaded.form.account, QStringLiteral("股票"));
    QCOMPARE(loaded.form.amount, QStringLiteral("250.5"));
    QCOMPARE(loaded.form.date, QDate(2026, 12, 5));
    QCOMPARE(loaded.form.hour, QStringLiteral("23"));
    QCOMPARE(loaded.form.minute, QStringLiteral("59"));
    QCOMPARE(loaded.form.second, QStringLiteral("58"));
    QCOMPARE(loaded.form.item, QStringLiteral("项目甲"));
    QCOMPARE(loaded.form.remark, QStringLiteral("备注"));
    QVERIFY(loaded.investmentAccount);
}

// An expense loaded by id gives its categories back unchanged. Its account has no account row, so
// the form is not flagged as investment.
void TestLedgerEntry::loadIncomeAndOther()
{
    TempDatabase t;
    const SavedEntry saved =
        saveEntry(t.db, form(EntryMode::Expense, "餐饮", "午餐", "现金", "12.5"), {});
    LoadedEntry loaded = loadEntry(t.db, EntryKey{{}, saved.recordId});
    QVERIFY(loaded.found);
    QCOMPARE(loaded.form.mode, EntryMode::Expense);
    QCOMPARE(loaded.form.category, QStringLiteral("餐饮"));
    QCOMPARE(loaded.form.subcategory, QStringLiteral("午餐"));
    QCOMPARE(loaded.form.account, QStringLiteral("现金"));
    QVERIFY(!loaded.investmentAccount);
    // entryCaption with editing true gives the same 修改→ wording that the refusal messages use.
    QCOMPARE(entryCaption(loaded.form, true), QStringLiteral("修改→支出"));
}

// A missing id, a missing link and an empty key each report found as false.
void TestLedgerEntry::loadMissingEntry()
{
    TempDatabase t;
    QVERIFY(!loadEntry(t.db, EntryKey{{}, 5}).found);
    QVERIFY(!loadEntry(t.db, EntryKey{"转-00001", 0}).found);
    QVERIFY(!loadEntry(t.db, EntryKey{}).found);
}

// The entry functions need no widgets, so a GUI-less test main is enough. The moc include is
// required because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestLedgerEntry)
#include "tst_ledgerentry.moc"
