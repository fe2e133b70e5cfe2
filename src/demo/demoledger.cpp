/*
 * Ledger writes 财务_明细 rows through one prepared bulk insert. For each row it also updates the
 * per-account cent sums and records the items, merchants, members and categories used. writeEvent
 * turns a simulated Event into one row, or into two rows for a transfer, numbering transfer links
 * upward from firstLink. The sums kept here are the balances the simulation reads back to decide
 * later events.
 */
#include "demo/demoledger.h"

#include "demo/demovalues.h"

namespace tessaly::demo {

const EntryTypes& entryTypes()
{
    // One shared instance keeps the strings at fixed addresses, which write compares.
    static const EntryTypes instance;
    return instance;
}

Ledger::Ledger(Writer& w, qint64 firstLink)
    : m_insert(w,
               QStringLiteral("insert into 财务_明细 (交易类型,日期,类别,子类别,账户,金额,项目,"
                              "商家,成员,备注,关联ID,账户币种,记录日期) "
                              "values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?2)"),
               12),
      m_link(firstLink)
{}

bool Ledger::write(const QString& type, const QString& when, const QString& category,
                   const QString& sub, int account, qint64 cents, const QString& item,
                   const QString& merchant, const QString& member, const QString& remark,
                   const QString& link)
{
    // `account` must be a valid index into accounts, such as an AccountId.
    Account& a = accounts[std::size_t(account)];
    QVariant* v = m_insert.next();
    v[0] = type;
    v[1] = when;
    v[2] = category;
    v[3] = sub;
    v[4] = a.name;
    v[5] = money(cents);
    v[6] = item;
    v[7] = merchant;
    v[8] = member;
    v[9] = remark;
    v[10] = link;
    v[11] = a.currency;
    if (!m_insert.added())
        return false;
    ++rows;
    ++a.count;
    used.note(0, item);
    used.note(1, merchant);
    used.note(2, member);
    // Compares addresses, not text: an equal copy of "收入" would fall through to the else branch
    // and be counted as a change.
    if (&type == &entryTypes().income) {
        a.income += cents;
        used.noteCategory(category, sub, 0);
    } else if (&type == &entryTypes().expense) {
        a.expense += cents;
        used.noteCategory(category, sub, 1);
    } else if (&type == &entryTypes().transferIn) {
        a.in += cents;
    } else if (&type == &entryTypes().transferOut) {
        a.out += cents;
    } else {
        // Everything else, including the 余额变更 opening rows, adds to the change sum.
        a.change += cents;
    }
    return true;
}

bool Ledger::writeEvent(const Event& e, const QString& when)
{
    const EntryTypes& l = entryTypes();
    if (e.kind == 2) {
        const QString link =
            QStringLiteral("转-") + QString::number(m_link++).rightJustified(5, u'0');
        const QString none;
        // Both rows carry the same positive amount; the receiving row is written first, and the
        // type decides the direction in the sums.
        return write(l.transferIn, when, none, none, e.to, e.cents, e.item, e.merchant, e.member,
                     e.remark, link) &&
               write(l.transferOut, when, none, none, e.account, e.cents, e.item, e.merchant,
                     e.member, e.remark, link);
    }
    return write(e.kind == 0 ? l.income : l.expense, when, e.category, e.sub, e.account, e.cents,
                 e.item, e.merchant, e.member, e.remark, QString());
}

} // namespace tessaly::demo
