/*
 * Builds the household's finance data in the database. addFinances first reads the highest
 * existing transfer link number, so that new 关联IDs continue after it. It then opens the fixed
 * accounts in AccountId order, merges in the sums of any same-named accounts already stored, and
 * runs the money simulation into a Ledger. Afterwards it copies the ledger's row count and used
 * values into ctx, and writes the account rows and the investment books. The ledger indexes
 * accounts by position, so the order of the account calls matters. addCurrencies stands apart and
 * inserts each currency only when its name is absent.
 */
#include "demo/demofinance.h"

#include "demo/democontext.h"
#include "demo/demoinvestments.h"
#include "demo/demoledger.h"
#include "demo/demomoney.h"
#include "demo/demovalues.h"

#include <algorithm>
#include <cmath>

namespace tessaly::demo {

namespace {

// The people the ledger names: me, my wife, my children, my parents.
QStringList ledgerMembers(const DemoContext& ctx)
{
    const std::vector<Person>& people = ctx.family->people;
    const Person& me = people[std::size_t(ctx.me)];
    // Index 0 is always me: simulateMoney takes members.front() as me and treats index 1 as the
    // spouse when there is one, and addInvestments gets the first two as handlers.
    QStringList out{me.name};
    // A negative index means no such person; the dead and names already listed are skipped, so two
    // people with the same name appear once.
    auto addAlive = [&](int i) {
        if (i >= 0 && !people[std::size_t(i)].diedOn.isValid() &&
            !out.contains(people[std::size_t(i)].name))
            out << people[std::size_t(i)].name;
    };
    addAlive(me.spouse);
    for (int c : me.children) {
        // A child is listed only from their twelfth birthday on, compared with ctx.today.
        if (people[std::size_t(c)].birth.addYears(12) <= ctx.today)
            addAlive(c);
    }
    if (me.father >= 0) {
        addAlive(me.father);
        // The mother is reached through the father's spouse, so without a father neither parent is
        // listed.
        addAlive(people[std::size_t(me.father)].spouse);
    }
    return out;
}

// In AccountId order.
void openAccounts(const DemoContext& ctx, Rng& rng, std::vector<Account>& accounts)
{
    const qint64 s = ctx.options.scale;
    // Pads the prefix with random digits up to `digits` characters; for example, "622202" with 19
    // gets 13 random digits, and a longer prefix is left unchanged.
    auto card = [&rng](const char* prefix, int digits) {
        QString c = QString::fromLatin1(prefix);
        while (c.size() < digits)
            c += QChar(u'0' + rng.between(0, 9));
        return c;
    };
    const QString rmb = QStringLiteral("人民币");
    auto account = [&](const char* name, const QString& number, const char* type,
                       const QString& currency, const QDate& opened, qint64 opening,
                       const char* remark) {
        Account a;
        a.name = QString::fromUtf8(name);
        a.card = number;
        a.type = QString::fromUtf8(type);
        a.currency = currency;
        a.opened = opened;
        // Opening amounts are in cents and grow with scale; for example, cash 200000 cents (2000
        // yuan) at scale 2 opens with 400000.
        a.opening = opening * s;
        a.remark = QString::fromUtf8(remark);
        accounts.push_back(a);
    };
    const QDate& first = ctx.first;
    const QString phone = ctx.family->people[std::size_t(ctx.me)].phone2;
    // These calls must stay in AccountId order, because the simulation addresses accounts by their
    // index in this vector.
    account("现金", QString(), "现金", rmb, first, 200000, "钱包里的现金");
    account("工商银行卡", card("622202", 19), "金融", rmb, first, 5000000, "工资卡");
    account("招商银行卡", card("622588", 16), "金融", rmb, first, 2000000, "爱人工资卡");
    account("招商信用卡", card("439225", 16), "金融", rmb, first, 0, "每月15日还款");
    account("支付宝", phone, "网络", rmb, first, 100000, "");
    account("微信零钱", QString(), "网络", rmb, first, 50000, "");
    account("余额宝", QString(), "投资", rmb, first, 3000000, "货币基金");
    // Opens 180 days after the first day with zero, so the simulation writes no opening row for
    // it.
    account("朝朝宝", QString(), "投资", rmb, first.addDays(180), 0, "每月定投");
    account("美元存款", card("621483", 19), "金融", QStringLiteral("美元"), ctx.today.addYears(-2),
            500000, "外币定期");
    account("借给表弟", QString(), "债权", rmb, first.addDays(400), 0, "表弟买房借款");
    // A negative opening makes the mortgage a debt that the monthly principal transfers reduce.
    account("房贷", card("HT2021", 14), "债务", rmb, first, -60000000, "等额本息三十年");
}

// Accounts of the same name that exist already keep their row; the sums of
// their earlier ledger rows are counted into the balances written at the end.
bool readExistingAccounts(DemoContext& ctx, std::vector<Account>& accounts)
{
    QueryResult r;
    for (Account& a : accounts) {
        if (!ctx.query(QStringLiteral("select 账户币种 from 财务_账户 where 账户=?"), r, {a.name}))
            return false;
        // No row means the account is new and is inserted later rather than updated.
        if (r.rowCount() == 0)
            continue;
        a.exists = true;
        // An empty stored currency keeps the default set in openAccounts.
        if (!r.value(0, 0).toString().isEmpty())
            a.currency = r.value(0, 0).toString();
        // Sums the earlier rows by 交易类型; `like '%变更'` counts every type ending in 变更, such as
        // 余额变更, as a change, and total() yields 0 when nothing matches.
        if (!ctx.query(QStringLiteral(
                           "select count(账户),total(iif(交易类型='收入',金额,0)),"
                           "total(iif(交易类型='支出',金额,0)),total(iif(交易类型='转入',金额,0)),"
                           "total(iif(交易类型='转出',金额,0)),"
                           "total(iif(交易类型 like '%变更',金额,0)) from 财务_明细 where 账户=?"),
                       r, {a.name}))
            return false;
        a.oldCount = r.value(0, 0).toLongLong();
        a.oldIncome = r.value(0, 1).toDouble();
        a.oldExpense = r.value(0, 2).toDouble();
        a.oldIn = r.value(0, 3).toDouble();
        a.oldOut = r.value(0, 4).toDouble();
        a.oldChange = r.value(0, 5).toDouble();
    }
    return true;
}

double round4(double v)
{
    // Rounds to four decimals, for example 12.345678 to 12.3457.
    return std::round(v * 10000.0) / 10000.0;
}

bool writeAccounts(DemoContext& ctx, const std::vector<Account>& accounts)
{
    const QString insertAccount = QStringLiteral(
        "insert into 财务_账户 (账户,卡号,类型,开户日期,金额,初始金额,笔数,总收入,总支出,"
        "备注,账户币种,关联ID,隐藏) values(?,?,?,?,?,?,?,?,?,?,?,'',0)");
    const QString updateAccount = QStringLiteral(
        "update 财务_账户 set 金额=?,初始金额=?,笔数=?,总收入=?,总支出=? where 账户=?");
    for (const Account& a : accounts) {
        const double income = a.oldIncome + money(a.income);
        const double expense = a.oldExpense + money(a.expense);
        const double change = a.oldChange + money(a.change);
        // Mirrors Account::balance, adding the earlier sums to the new ones: income, transfers in
        // and changes, minus expense and transfers out.
        const double balance =
            income + a.oldIn + money(a.in) + change - expense - a.oldOut - money(a.out);
        const qint64 count = a.oldCount + a.count;
        // An existing account only has its totals replaced; its card, type, remark and currency
        // stay as stored.
        if (a.exists) {
            if (!ctx.writer.run(updateAccount, {round4(balance), round4(change), count,
                                                round4(income), round4(expense), a.name}))
                return false;
            continue;
        }
        // 初始金额 receives the sum of change rows, which holds the opening balance rows.
        if (!ctx.writer.run(insertAccount, {a.name, a.card, a.type, dateTimeText(a.opened, 0),
                                            round4(balance), round4(change), count, round4(income),
                                            round4(expense), a.remark, a.currency}))
            return false;
        // Only newly inserted accounts are counted in the summary.
        ++ctx.summary.accounts;
    }
    return true;
}

} // namespace

bool addCurrencies(DemoContext& ctx)
{
    // The insert only happens when the name is absent, so running this twice adds nothing; the
    // fourth parameter repeats the name for that check.
    const QString sql =
        QStringLiteral("insert into 币种 (币种,符号,对换人民币率) select ?,?,? where not exists "
                       "(select 1 from 币种 where 币种=?)");
    return ctx.writer.run(sql, {QStringLiteral("人民币"), QStringLiteral("￥"), 1.0,
                                QStringLiteral("人民币")}) &&
           ctx.writer.run(
               sql, {QStringLiteral("美元"), QStringLiteral("$"), 7.1, QStringLiteral("美元")});
}

bool addFinances(DemoContext& ctx)
{
    Rng rng = stream(ctx.options.seed, 2);
    const qint64 s = ctx.options.scale;

    QueryResult r;
    // substr(关联ID,3) skips the two characters of "转-", so "转-00042" yields 42.
    if (!ctx.query(QStringLiteral("select max(cast(substr(关联ID,3) as integer)) from 财务_明细 "
                                  "where 关联ID like '转-%'"),
                   r))
        return false;
    // max() over no matching rows returns a null, which toLongLong turns into 0, so numbering
    // starts at 1 either way.
    const qint64 firstLink = r.rows.isEmpty() ? 1 : r.value(0, 0).toLongLong() + 1;

    Ledger ledger(ctx.writer, firstLink);
    openAccounts(ctx, rng, ledger.accounts);
    if (!readExistingAccounts(ctx, ledger.accounts))
        return false;

    const QStringList members = ledgerMembers(ctx);
    // Daily fund records cover at most the last 100 days per unit of scale; for example, a
    // 1096-day span at scale 1 gives 100.
    const int fundDays = int(std::min<qint64>(ctx.first.daysTo(ctx.last) + 1, 100 * s));
    std::vector<InvestmentRecord> fundRecords;
    if (!simulateMoney(ledger, rng, ctx.options.scale, ctx.first, ctx.last, members, fundDays,
                       fundRecords))
        return false;
    ctx.summary.ledgerRows = ledger.rows;
    // The noted items, merchants, members and categories are handed to ctx for the lookup lists
    // written later.
    ctx.used = std::move(ledger.used);

    return writeAccounts(ctx, ledger.accounts) &&
           addInvestments(ctx, rng, std::move(fundRecords), members.mid(0, 2));
}

} // namespace tessaly::demo
