/*
 * Stores the account window's edits: the checks before a save, the insert or update, the renaming
 * of ledger and investment rows, hiding, and the refusal and deletion of an account. saveAccount
 * checks the fields and the name's uniqueness, then writes the row and hands any balance
 * difference to recordBalanceChange. Results come back as structs carrying a Notice for the window
 * to show, and a focus telling it which field to return to.
 */
#include "finance/accountstore.h"

#include "finance/balancechange.h"
#include "store/database.h"
#include "store/transaction.h"

namespace tessaly::finance {

namespace {

namespace accounts = table::accounts;
using AccountRow = Row<accounts::Table>;
const QString kSaveCaption = QStringLiteral("保存提示");

// On an edit the row's own id is excluded, so saving an account under its unchanged name is not
// reported as a clash.
bool nameTaken(Database& db, const QString& name, std::optional<qint64> recordId)
{
    Condition condition = Condition::equals(accounts::account, name);
    if (recordId)
        condition = condition.andWith(Condition(accounts::id + QStringLiteral("<>?"), {*recordId}));
    return db.countRows(accounts::account, accounts::name, condition) >= 1;
}

QString oldName(Database& db, qint64 recordId)
{
    return db
        .firstValue(accounts::account, accounts::name, Condition::equals(accounts::id, recordId))
        .text();
}

// The columns the account window edits, on a new account and on an edit.
AccountRow editedColumns(const AccountEdit& edit)
{
    AccountRow row;
    // Hidden is stored as -1 and shown as 0, the values hiddenFilter tests.
    row.set(accounts::hidden, edit.hidden ? -1 : 0)
        .set(accounts::type, edit.type)
        .set(accounts::opened, edit.opened)
        .set(accounts::account, edit.name)
        .set(accounts::currency, edit.currency)
        .set(accounts::cardNumber, edit.card)
        .set(accounts::remark, edit.remark);
    return row;
}

// The account row and, on a rename, the ledger and investment rows: all or none.
bool updateAccount(Database& db, const AccountEdit& edit, qint64 recordId)
{
    // The old name is read before the update, since afterwards the row already carries the new
    // one.
    const QString before = oldName(db, recordId);
    Transaction transaction(db);
    if (!db.updateRows(editedColumns(edit), Condition::equals(accounts::id, recordId)))
        return false;
    // Ledger and investment rows name their account by text, so a rename rewrites every row that
    // still carries the old name.
    if (!before.isEmpty() && before != edit.name) {
        namespace ledger = table::ledger;
        namespace investments = table::investments;
        if (!db.updateRows(Row<ledger::Table>().set(ledger::account, edit.name),
                           Condition::equals(ledger::account, before)) ||
            !db.updateRows(Row<investments::Table>().set(investments::account, edit.name),
                           Condition::equals(investments::account, before)))
            return false;
    }
    // Commit is reached only when every update succeeded; each early return leaves the transaction
    // uncommitted.
    return transaction.commit();
}

} // namespace

QStringList accountTypes()
{
    return {QStringLiteral("金融"), QStringLiteral("现金"), QStringLiteral("投资"),
            QStringLiteral("虚拟"), QStringLiteral("债权"), QStringLiteral("债务"),
            QStringLiteral("网络")};
}

// 债权 and 债务 swap the two captions; types other than 投资, 债权 and 债务 get 转入 and 转出.
TransferCaptions transferCaptions(const QString& type)
{
    if (type == QStringLiteral("投资"))
        return {QStringLiteral("取钱"), QStringLiteral("投钱")};
    if (type == QStringLiteral("债权"))
        return {QStringLiteral("还钱"), QStringLiteral("再借")};
    if (type == QStringLiteral("债务"))
        return {QStringLiteral("再借"), QStringLiteral("还钱")};
    return {QStringLiteral("转入"), QStringLiteral("转出")};
}

QStringList hiddenFilterItems()
{
    return {QStringLiteral("不显示隐藏账户"), QStringLiteral("显示隐藏账户"),
            QStringLiteral("显示余额不为0账户"), QStringLiteral("显示余额为0账户")};
}

// Item 0 and any index outside 1 to 3 show the accounts that are not hidden, a null 隐藏 included.
Condition hiddenFilter(int item)
{
    switch (item) {
    case 1:
        return Condition(QStringLiteral("隐藏=-1"));
    case 2:
        return Condition(QStringLiteral("金额<>0"));
    case 3:
        return Condition(QStringLiteral("金额=0"));
    default:
        return Condition(QStringLiteral("(隐藏=0 or 隐藏 is null)"));
    }
}

AccountSaved saveAccount(Database& db, const AccountEdit& edit, std::optional<qint64> recordId,
                         double balanceBefore)
{
    AccountSaved saved;
    // Copies the struct with the notice and field to focus; ok stays false.
    const auto refuse = [&](const QString& text, AccountFocus focus) {
        saved.notice = Notice::information(text);
        saved.focus = focus;
        return saved;
    };
    if (edit.name.trimmed().isEmpty())
        return refuse(QStringLiteral("请输入账户名！"), AccountFocus::Name);
    if (edit.currency.trimmed().isEmpty())
        return refuse(QStringLiteral("请选择账户种币种！"), AccountFocus::Currency);
    if (edit.type.trimmed().isEmpty())
        return refuse(QStringLiteral("请选择账户类型！"), AccountFocus::Type);
    // The duplicate name check runs only after the three required fields passed.
    if (nameTaken(db, edit.name, recordId)) {
        saved.notice = Notice::information(
            QStringLiteral("【%1】已经存在，请重新编辑！").arg(edit.name), kSaveCaption);
        saved.focus = AccountFocus::Name;
        return saved;
    }
    if (recordId) {
        if (!updateAccount(db, edit, *recordId)) {
            saved.notice =
                Notice::error(QStringLiteral("【%1】修改保存失败！").arg(edit.name), kSaveCaption);
            return saved;
        }
        saved.recordId = *recordId;
    } else {
        // A new account starts at balance 0 and balanceBefore is set to 0, so a typed balance of
        // 500 becomes a 余额变更 row of 500.
        if (!db.insertRow(editedColumns(edit).set(accounts::balance, 0))) {
            saved.notice =
                Notice::error(QStringLiteral("【%1】新增失败！").arg(edit.name), kSaveCaption);
            return saved;
        }
        saved.recordId = db.lastInsertId();
        balanceBefore = 0;
    }
    // The account row is already saved here, so ok stays true even when the balance row fails; the
    // grid then shows balanceBefore.
    saved.ok = true;
    const BalanceChange change = recordBalanceChange(db, edit.name, balanceBefore, edit.balance);
    saved.initialAmount = change.initialAmount;
    saved.balance = change.ok ? edit.balance : balanceBefore;
    return saved;
}

Notice hideQuestion(const QString& name, bool hidden)
{
    return Notice::question(hidden ? QStringLiteral("您确定要隐藏账户【%1】吗？").arg(name)
                                   : QStringLiteral("您确定要显示隐藏账户【%1】吗？").arg(name));
}

bool setAccountHidden(Database& db, qint64 recordId, bool hidden)
{
    return db.updateRows(AccountRow().set(accounts::hidden, hidden ? -1 : 0),
                         Condition::equals(accounts::id, recordId));
}

Notice deleteAccountQuestion(const QString& name)
{
    return Notice::question(QStringLiteral("您确定要删除【%1】吗？").arg(name));
}

// An id with no name gives an empty notice, which callers read as no refusal.
Notice deleteAccountRefusal(Database& db, qint64 recordId)
{
    const QString name = oldName(db, recordId);
    if (name.isEmpty())
        return {};
    // Another row of the same name keeps the entries attached.
    const Condition sameName = Condition::equals(accounts::account, name);
    // Ledger rows match by name, so a second account row of the same name keeps them attached and
    // the delete proceeds.
    if (db.countRows(
            accounts::account, accounts::name,
            sameName.andWith(Condition(accounts::id + QStringLiteral("<>?"), {recordId}))) > 0)
        return {};
    const qint64 entries = db.countRows(table::ledger::id, table::ledger::name,
                                        Condition::equals(table::ledger::account, name));
    if (entries == 0)
        return {};
    return Notice::warning(QStringLiteral("账户【%1】还有【%2】笔收支记录，不能删除！\r\n"
                                          "请先把这些记录改到其他账户，再删除这个账户。")
                               .arg(name)
                               .arg(entries));
}

AccountDeleted deleteAccount(Database& db, qint64 recordId, const QString& name)
{
    // The refusal check and the delete run in one transaction, so both see the same rows; a
    // refusal returns before commit.
    Transaction tx(db);
    if (const Notice refusal = deleteAccountRefusal(db, recordId); !refusal.isEmpty())
        return {false, refusal};
    if (db.deleteRows(accounts::name, Condition::equals(accounts::id, recordId)) && tx.commit())
        return {true, Notice::information(QStringLiteral("账户【%1】删除成功！").arg(name))};
    return {false, Notice::error(QStringLiteral("账户【%1】删除失败！").arg(name))};
}

} // namespace tessaly::finance
