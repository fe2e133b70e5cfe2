/*
 * Collects the accounts the home page watches and words the sentence for one of them.
 * watchedAccounts runs three grouped statements in turn: investments first, then the one unsettled
 * statement bound once to 债权 and once to 债务. addGroup turns each result row into a WatchedAccount
 * and appends it to one shared list, so the groups follow in that order. accountSentence and
 * groupCaption only read a finished entry or a group.
 */
#include "home/watchedaccounts.h"

#include "home/summary.h"
#include "store/database.h"

namespace tessaly::home {

namespace {

QDate dateOf(const QVariant& stored)
{
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

// Every statement gives: account, first date, last date, positive records.
bool addGroup(Database& db, AccountGroup group, const QString& sql, const QVariantList& values,
              const QDate& today, QList<WatchedAccount>& out)
{
    const QueryResult r = db.query(sql, values);
    // A failed statement appends nothing and returns false, so the caller drops the whole list.
    if (!r.ok)
        return false;
    for (const QVariantList& row : r.rows) {
        WatchedAccount a;
        a.group = group;
        a.account = row.at(0).toString();
        a.first = dateOf(row.at(1));
        a.last = dateOf(row.at(2));
        a.records = row.at(3).toLongLong();
        // Investments count up to their last record, the other groups up to today. Both ends
        // count, so a first date equal to that end gives 1, and a first date three days earlier
        // gives 4.
        const QDate until = group == AccountGroup::Investment ? a.last : today;
        a.days = a.first.daysTo(until) + 1;
        out << a;
    }
    return true;
}

// Claims or debts (by type) whose balance is not back to 0, by their ledger rows.
const QString kUnsettled = QStringLiteral(
    "select 账户,min(日期),max(日期),count(case when 金额>0 then 1 end) from 财务_明细 "
    "where 账户 in (select 账户 from 财务_账户 where 类型=? and 金额<>0) "
    "group by 账户 order by min(日期)");

} // namespace

QList<WatchedAccount> watchedAccounts(Database& db, const QDate& today)
{
    QList<WatchedAccount> out;
    // The positive records are counted by the engine, one row per account.
    const bool ok =
        addGroup(
            db, AccountGroup::Investment,
            QStringLiteral("select 账户,min(日期),max(日期),count(case when 金额>0 then 1 end) "
                           "from 财务_投资 where 功能=0 group by 账户 order by min(日期)"),
            {}, today, out) &&
        addGroup(db, AccountGroup::Claim, kUnsettled, {QStringLiteral("债权")}, today, out) &&
        addGroup(db, AccountGroup::Debt, kUnsettled, {QStringLiteral("债务")}, today, out);
    // With && a failed group skips the ones after it, and any failure returns an empty list,
    // dropping the rows already appended.
    return ok ? out : QList<WatchedAccount>();
}

AccountSentence accountSentence(const WatchedAccount& a, const QDate& today)
{
    // Built for every group, but only the claim and debt sentences use it. spanText counts the
    // months of both ends.
    const QString owed = spanText(today, a.first) + QStringLiteral("(%1天)未还了...").arg(a.days);
    switch (a.group) {
    case AccountGroup::Investment: {
        // These are the days without a positive record. Example: 10 days and 7 such records give
        // 3, and 0 means every day had one.
        const qint64 idle = a.days - a.records;
        if (idle == 0)
            return {QStringLiteral("投资账户:") + a.account + QStringLiteral("天天有收益，爽呀^_^"),
                    true};
        return {QStringLiteral("投资账户:") + a.account +
                    QStringLiteral("有%1天没有收益").arg(idle),
                false};
    }
    case AccountGroup::Claim:
        return {a.account + QStringLiteral("欠我钱") + owed, true};
    case AccountGroup::Debt:
        return {QStringLiteral("我欠") + a.account + QStringLiteral("钱") + owed, false};
    }
    return {};
}

QString groupCaption(AccountGroup group)
{
    switch (group) {
    case AccountGroup::Investment:
        return {};
    case AccountGroup::Claim:
        return QStringLiteral("债权账户");
    case AccountGroup::Debt:
        return QStringLiteral("债务账户");
    }
    return {};
}

} // namespace tessaly::home
