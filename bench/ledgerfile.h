/*
 * Fills 财务_明细 with generated rows in a single transaction and returns false at the first failed
 * insert, otherwise the commit's result. Each block of kLedgerCycle rows ends in a transfer-out
 * and transfer-in pair sharing one link text, and the other rows are income or expenses dated by
 * spreadDateTime.
 */
#pragma once

// A million generated ledger rows, as the finance benchmarks read them: a
// transfer pair every 25 rows, the rest income and expenses over five years.
#include "benchsupport.h"
#include "ledgergroups.h"
#include "store/transaction.h"

namespace tessaly::bench {

inline constexpr int kLedgerCycle = 25;

inline bool fillLedger(Database& db, int rows)
{
    Transaction tx(db);
    const QStringList columns =
        QStringList{"交易类型", "日期", "类别", "账户", "金额", "关联ID"} + groupColumns();
    const QStringList& categories = ledgerCategories();
    for (int i = 0; i < rows; ++i) {
        const QString date = spreadDateTime(i, rows);
        const int position = i % kLedgerCycle;
        // With 25 positions, 23 and 24 are the transfer pair; of positions 0–22, the multiples of
        // 3 (0, 3, …, 21, eight of them) are income and the other fifteen are expenses.
        const char* type = position == kLedgerCycle - 2   ? "转出"
                           : position == kLedgerCycle - 1 ? "转入"
                           : position % 3 == 0            ? "收入"
                                                          : "支出";
        // Both rows of a pair share i / 25, so rows 23 and 24 are both linked as 转-0.
        const QString link = position >= kLedgerCycle - 2
                                 ? QStringLiteral("转-%1").arg(i / kLedgerCycle)
                                 : QString();
        if (!db.insertRow("财务_明细", columns,
                          QVariantList{QString::fromUtf8(type), date,
                                       categories.at((i / 5) % categories.size()),
                                       QStringLiteral("账户%1").arg(i % 50),
                                       double((i * 7919) % 100000) / 100.0, link} +
                              groupValues(i)))
            return false;
    }
    return tx.commit();
}

} // namespace tessaly::bench
