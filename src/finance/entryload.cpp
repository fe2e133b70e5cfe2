/*
 * Reads one stored ledger entry into the entry window's form. loadEntry selects every row of the
 * key, ordered by transaction type, and fills the form from each row in turn, so the last row's
 * values stand. Along the way it keeps the accounts of the transfer-out and transfer-in rows.
 * Afterwards the mode follows the last row's type; a transfer moves the paying account into the
 * category field and the receiving account into the account field. The result also records whether
 * the final account is an investment account.
 */
#include "finance/entryload.h"

#include "finance/balances.h"
#include "finance/moneytext.h"
#include "store/database.h"
#include "store/datetimetext.h"

namespace tessaly::finance {

namespace {

QString twoDigits(int n)
{
    // Pads to two digits: 7 gives "07".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void setDateTime(EntryForm& form, const QString& stored)
{
    const std::optional<QDateTime> when = datetimetext::toDateTime(stored);
    // A stored date that does not parse leaves the form's date and time as they were.
    if (!when)
        return;
    form.date = when->date();
    form.hour = twoDigits(when->time().hour());
    form.minute = twoDigits(when->time().minute());
    form.second = twoDigits(when->time().second());
}

// Fields 1 to 6, remark, amount and date of one stored row.
void setFromRow(EntryForm& form, const Statement& st)
{
    form.item = st.text(2);
    form.merchant = st.text(3);
    form.member = st.text(4);
    form.category = st.text(5);
    form.subcategory = st.text(6);
    form.account = st.text(7);
    setDateTime(form, st.text(8));
    form.remark = st.text(9);
    form.amount = amountText(st.real(10));
}

} // namespace

bool isInvestmentAccount(Database& db, const QString& account)
{
    const FirstValue type =
        db.firstValue(table::accounts::type, table::accounts::name, accountNamed(account));
    // An account that is not found counts as no investment account.
    return type.found && type.text() == QStringLiteral("投资");
}

LoadedEntry loadEntry(Database& db, const EntryKey& key)
{
    LoadedEntry loaded;
    loaded.key = key;
    // An invalid key returns found false without querying.
    if (!key.isValid())
        return loaded;
    const Condition c = key.condition();
    Statement st = db.prepare(
        QStringLiteral("select 关联ID,交易类型,项目,商家,成员,类别,子类别,账户,日期,备注,金额 "
                       "from 财务_明细 where %1 order by 交易类型")
            .arg(c.sql()),
        c.values());
    QString type;
    QString paying;
    QString receiving;
    while (st.next()) {
        loaded.found = true;
        type = st.text(1);
        // Every row overwrites the form, so with the rows ordered by type the last row's fields
        // are kept.
        setFromRow(loaded.form, st);
        if (type == ledgertype::transferOut)
            paying = st.text(7);
        else if (type == ledgertype::transferIn)
            receiving = st.text(7);
    }
    if (!loaded.found)
        return loaded;

    loaded.form.mode = modeOfType(type);
    if (loaded.form.mode == EntryMode::Other)
        loaded.form.storedType = type;
    if (loaded.form.mode == EntryMode::Transfer) {
        loaded.form.category = paying;
        // Without a transfer-in row, the account of the last row stays in field 6.
        if (!receiving.isEmpty())
            loaded.form.account = receiving;
        // A transfer has no subcategory, so the one copied from the row is dropped.
        loaded.form.subcategory.clear();
    }
    loaded.investmentAccount = isInvestmentAccount(db, loaded.form.account);
    return loaded;
}

} // namespace tessaly::finance
