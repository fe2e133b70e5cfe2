/*
 * Builds the 财务_投资 rows. These are the money-fund income records from the simulation, topped up
 * with random records for a small shop and a rented flat until there are 300 rows per unit of
 * scale. All records are sorted by their time text and written in bulk through a RowInsert. The
 * shop and flat records belong to book 1 and are kept by the given handlers.
 */
#include "demo/demoinvestments.h"

#include "demo/democontext.h"
#include "demo/demovalues.h"

#include <algorithm>

namespace tessaly::demo {

namespace {

struct Goods
{
    const char* name;
    const char* unit;
    // Prices per unit in cents; each selling price is above the buying price.
    int buy, sell; // cents
};

const Goods goods[] = {{"矿泉水", "箱", 2400, 3200}, {"方便面", "箱", 4500, 5800},
                       {"香烟", "条", 19000, 23000}, {"啤酒", "箱", 3600, 4800},
                       {"食用油", "桶", 5900, 7200}, {"大米", "袋", 4200, 5500},
                       {"鸡蛋", "斤", 450, 650},     {"洗衣粉", "袋", 1500, 2200},
                       {"饮料", "箱", 3800, 5200},   {"零食", "包", 300, 650}};

InvestmentRecord businessRecord(Rng& rng, const QDate& first, qint64 moment,
                                const QStringList& handlers)
{
    InvestmentRecord rec;
    rec.book = 1;
    rec.when = momentText(first, moment);
    rec.handler = rng.pick(handlers);
    // 15 % of business records are rent, and the rest are shop purchases or sales.
    if (rng.chance(0.15)) {
        rec.account = QStringLiteral("出租房");
        rec.summary = QStringLiteral("收房租");
        rec.quantity = 1;
        rec.unit = QStringLiteral("月");
        // Rent is 2200 to 2800 yuan in steps of 100 yuan, stored in cents.
        const qint64 rent = rng.between(22, 28) * 10000;
        rec.price = money(rent);
        rec.amount = money(rent);
    } else {
        const Goods& g = rng.pick(goods);
        const bool buying = rng.chance(0.4);
        // Purchases come in larger lots (5 to 50) than sales (1 to 20).
        const int quantity = buying ? rng.between(5, 50) : rng.between(1, 20);
        const qint64 price = buying ? g.buy : g.sell;
        rec.account = QStringLiteral("小卖部");
        rec.summary = (buying ? QStringLiteral("进货：") : QStringLiteral("销售：")) +
                      QString::fromUtf8(g.name);
        rec.quantity = quantity;
        rec.unit = QString::fromUtf8(g.unit);
        rec.price = money(price);
        // For example, selling 3 斤 of 鸡蛋 at 650 cents gives 1950 cents.
        rec.amount = money(price * quantity);
    }
    return rec;
}

} // namespace

bool addInvestments(DemoContext& ctx, Rng& rng, std::vector<InvestmentRecord> fundRecords,
                    const QStringList& handlers)
{
    std::vector<InvestmentRecord> records = std::move(fundRecords);
    // For example, scale 1 with 100 fund records adds 200 business rows; once fund records reach
    // the quota, none are added.
    const qint64 businessRows =
        std::max<qint64>(0, 300 * qint64(ctx.options.scale) - qint64(records.size()));
    // sortedMoments receives the day span and the bounds 7 × 3600 and 21 × 3600.
    for (qint64 t :
         sortedMoments(rng, businessRows, ctx.first.daysTo(ctx.last), 7 * 3600, 21 * 3600))
        records.push_back(businessRecord(rng, ctx.first, t, handlers));
    // Stable, so records with equal time text keep fund-before-business order.
    std::stable_sort(
        records.begin(), records.end(),
        [](const InvestmentRecord& a, const InvestmentRecord& b) { return a.when < b.when; });
    // ?3 is bound twice, so 记录日期 repeats 日期, and each row has 9 parameters.
    RowInsert investments(ctx.writer,
                          QStringLiteral("insert into 财务_投资 (经手人,账户,日期,摘要,数量,"
                                         "单位,单价,金额,功能,记录日期) "
                                         "values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?3)"),
                          9);
    for (const InvestmentRecord& rec : records) {
        QVariant* row = investments.next();
        row[0] = rec.handler;
        row[1] = rec.account;
        row[2] = rec.when;
        row[3] = rec.summary;
        row[4] = rec.quantity;
        row[5] = rec.unit;
        row[6] = rec.price;
        row[7] = rec.amount;
        row[8] = rec.book;
        // Any failed row stops the whole write and returns false.
        if (!investments.added())
            return false;
        ++ctx.summary.investmentRows;
    }
    return true;
}

} // namespace tessaly::demo
