#pragma once

// A million generated calls, as the calls benchmarks read them: 5,000 parties, a
// tenth of their calls stored with a country or trunk prefix, one call in twenty
// without a name (as imported bills leave them).
#include "benchsupport.h"
#include "store/transaction.h"

namespace tessaly::bench {

inline constexpr int kCallParties = 5000;

inline QString partyNumber(int party)
{
    return QStringLiteral("13%1").arg(100000000 + party * 7919 % 900000000, 9, 10,
                                      QLatin1Char('0'));
}

inline bool fillCalls(Database& db, int rows)
{
    Transaction tx(db);
    const QStringList columns = {"开始时间", "类型", "通话地", "姓名", "对方号码",
                                 "通话时长", "分钟", "单价",   "金额"};
    const QStringList places = {"成都", "重庆", "北京", "上海", "广州", "西安"};
    for (int i = 0; i < rows; ++i) {
        const int party = int(qint64(i) * 2654435761u % kCallParties);
        const QString prefix = i % 10 == 0 ? QStringLiteral("+86") : QString();
        const bool out = i % 9 < 5;
        const int minutes = 1 + i % 17;
        const QVariant name =
            i % 20 == 0 ? QVariant() : QVariant(QStringLiteral("联系人%1").arg(party));
        if (!db.insertRow("家庭_通话明细", columns,
                          {spreadDateTime(i, rows), out ? "主叫" : "被叫",
                           places.at(i % places.size()), name, prefix + partyNumber(party),
                           QStringLiteral("%1分").arg(minutes), minutes, out ? 0.15 : 0.0,
                           out ? minutes * 0.15 : 0.0}))
            return false;
    }
    return tx.commit();
}

} // namespace tessaly::bench
