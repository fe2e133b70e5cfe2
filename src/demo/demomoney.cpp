/*
 * Simulates a household's money day by day from first to last and writes the result into the
 * Ledger. MoneySimulation::run writes the opening balances, then builds each day's events: fixed
 * monthly items and 2 to 7 weighted daily expenses per unit of scale. It adds top-up transfers
 * judged on the balances those events will leave, computes money-fund income, sorts the events by
 * second and writes them. The ledger's running sums are what later days read, so events must be
 * written before the next day is planned. simulateMoney wraps the run and hands back the fund
 * records.
 */
#include "demo/demomoney.h"

#include "demo/demonames.h"
#include "demo/demovalues.h"
#include "store/lunarcalendar.h"

#include <algorithm>
#include <map>

namespace tessaly::demo {

namespace {

struct ExpenseKind
{
    QString category;
    QString sub;
    int weight;
    // lo and hi are whole yuan; hourFrom and hourTo are inclusive hours of the day.
    int lo, hi; // yuan
    int hourFrom, hourTo;
    QStringList merchants;
    QString item;
};

// What a household spends on from day to day, with the weights of how often.
struct SpendingLists
{
    std::vector<ExpenseKind> daily;
    int totalWeight = 0;
    QStringList remarks;

    // The merchant texts are split by words(), and the weights of the rows below sum to 642, so 午餐
    // comes up about 110 times in 642.
    SpendingLists()
    {
        struct Row
        {
            const char *category, *sub;
            int weight, lo, hi, hourFrom, hourTo;
            const char *merchants, *item;
        };
        const Row rows[] = {
            {"餐饮", "早餐", 90, 5, 25, 6, 9, "永和豆浆 包子铺 肯德基 麦当劳 便利店", "日常开销"},
            {"餐饮", "午餐", 110, 15, 60, 11, 13, "沙县小吃 兰州拉面 单位食堂 美团外卖 饿了么",
             "日常开销"},
            {"餐饮", "晚餐", 55, 30, 220, 17, 20, "海底捞 外婆家 西贝莜面村 美团外卖 小区饭馆",
             "日常开销"},
            {"餐饮", "买菜", 95, 20, 150, 7, 19, "菜市场 盒马鲜生 永辉超市 叮咚买菜", "日常开销"},
            {"餐饮", "水果零食", 45, 10, 80, 9, 21, "百果园 盒马鲜生 便利店 永辉超市", ""},
            {"餐饮", "饮料咖啡", 30, 8, 40, 9, 18, "星巴克 瑞幸咖啡 喜茶 蜜雪冰城", ""},
            {"购物", "日用品", 45, 10, 200, 9, 21, "永辉超市 沃尔玛 华润万家 京东 拼多多",
             "日常开销"},
            {"购物", "服装鞋帽", 14, 80, 800, 10, 21, "优衣库 淘宝 天猫 万达广场", "服装"},
            {"购物", "家电数码", 3, 200, 6000, 10, 21, "京东 苏宁易购 国美电器 小米之家", "家电"},
            {"购物", "化妆品", 6, 50, 600, 10, 21, "屈臣氏 丝芙兰 天猫", ""},
            {"交通", "公交地铁", 55, 2, 10, 7, 19, "地铁 公交", ""},
            {"交通", "打车", 20, 12, 80, 8, 23, "滴滴出行 高德打车 出租车", ""},
            {"交通", "加油", 12, 200, 450, 8, 20, "中国石化 中国石油 壳牌加油站", "用车"},
            {"交通", "停车费", 15, 5, 30, 8, 21, "停车场 商场停车场", "用车"},
            {"交通", "汽车保养", 1, 400, 1500, 9, 17, "途虎养车 汽车4S店", "用车"},
            {"娱乐", "电影", 5, 35, 120, 13, 21, "万达影城 猫眼电影 星美影城", "休闲娱乐"},
            {"娱乐", "运动健身", 6, 20, 300, 7, 21, "健身房 游泳馆 羽毛球馆", "健康"},
            {"娱乐", "旅游", 1, 800, 8000, 8, 20, "携程旅行 飞猪 去哪儿", "旅游"},
            {"医疗", "门诊", 4, 30, 500, 8, 16, "市第一人民医院 社区卫生服务中心 中医院", "健康"},
            {"医疗", "药品", 6, 15, 200, 8, 21, "老百姓大药房 海王星辰 益丰大药房", "健康"},
            {"教育", "书籍文具", 6, 10, 150, 9, 21, "新华书店 当当网 京东", "孩子教育"},
            {"教育", "培训班", 2, 300, 3000, 9, 19, "新东方 学而思 少年宫", "孩子教育"},
            {"人情", "红包礼金", 4, 200, 2000, 10, 20, "", "人情往来"},
            {"人情", "孝敬父母", 3, 500, 2000, 9, 20, "", "孝敬父母"},
            {"人情", "请客吃饭", 4, 200, 1200, 17, 21, "外婆家 海底捞 老字号酒楼", "人情往来"},
            {"居家", "家居用品", 4, 30, 500, 9, 21, "宜家家居 淘宝 京东", "日常开销"},
            {"居家", "维修", 1, 50, 600, 9, 18, "物业维修 上门师傅", "日常开销"},
        };
        for (const Row& r : rows) {
            daily.push_back({QString::fromUtf8(r.category), QString::fromUtf8(r.sub), r.weight,
                             r.lo, r.hi, r.hourFrom, r.hourTo, words(r.merchants),
                             QString::fromUtf8(r.item)});
            totalWeight += r.weight;
        }
        remarks = words("周末 和同事一起 给孩子买的 打折 双十一 发票已开 顺路 网上下单 "
                        "会员价 团购 陪爸妈 朋友聚会");
    }
};

const SpendingLists& spendingLists()
{
    // Built once on first use and shared by every later call.
    static const SpendingLists instance;
    return instance;
}

class MoneySimulation
{
public:
    MoneySimulation(Ledger& ledger, Rng& rng, int scale, const QDate& first, const QDate& last,
                    QStringList members, QString me)
        : m_ledger(ledger), m_rng(rng), m_scale(scale), m_first(first), m_last(last),
          m_members(std::move(members)), m_me(std::move(me))
    {}

    std::vector<InvestmentRecord> fundRecords;

    bool run(int fundDays)
    {
        const EntryTypes& l = entryTypes();
        // The window is the last fundDays days, inclusive; fundDays 100 starts it 99 days before
        // last.
        const QDate fundFrom = m_last.addDays(-(fundDays - 1));
        // Rates are per 10000 yuan per day in 1/10000 yuan, so 6000 means 0.6 yuan.
        qint64 rate[2] = {6000, 5200}; // 万份收益 in 1/10000 yuan
        qint64 monthIncome[2] = {0, 0};
        bool monthCovered[2] = {false, false};
        std::vector<QDate> lendDays;
        // One loan day per unit, 400 to 700 days in, so each loan falls on or after the day the
        // Lent account opens.
        for (int u = 0; u < m_scale; ++u)
            lendDays.push_back(m_first.addDays(m_rng.between(400, 700)));

        // Opening balances, each on its account's opening date.
        for (int a = 0; a < AccountCount; ++a) {
            Account& acc = m_ledger.accounts[std::size_t(a)];
            // Accounts that open at zero (credit card, 朝朝宝, loan) get no opening row.
            if (acc.opening == 0)
                continue;
            // Written with the change type, so the amount lands in the account's change sum.
            if (!m_ledger.write(l.change, dateTimeText(acc.opened, 0), QStringLiteral("系统记账"),
                                QStringLiteral("初期"), a, acc.opening, QString(), QString(),
                                QString(), QStringLiteral("余额变更"), QString()))
                return false;
        }

        DayText text;
        std::vector<Event> events;
        int festivalYear = 0;
        QDate springFestival;
        for (QDate day = m_first; day <= m_last; day = day.addDays(1)) {
            events.clear();
            const int dom = day.day();
            // Month end is the day whose successor lies in another month.
            const bool monthEnd = day.addDays(1).month() != day.month();
            if (day.year() != festivalYear) {
                festivalYear = day.year();
                // Recomputed once per year; when the conversion fails the date is invalid, the
                // offset becomes 1000, and no festival events occur.
                springFestival =
                    lunar::toSolar(LunarDate{festivalYear, 1, 1, false}).value_or(QDate());
            }
            const qint64 festivalOffset =
                springFestival.isValid() ? springFestival.daysTo(day) : 1000;
            for (int u = 0; u < m_scale; ++u) {
                fixedEvents(day, dom, u, lendDays[std::size_t(u)], festivalOffset, events);
                const int count = m_rng.between(2, 7);
                for (int i = 0; i < count; ++i)
                    events.push_back(dailyExpense());
            }
            // Runs after all of the day's events exist, so its transfers cover that day's
            // spending.
            topUps(events);

            // Money funds: one income record per day and fund; the month's sum is
            // booked in the ledger at the end of the month.
            for (int f = 0; f < 2; ++f) {
                const int acc = f == 0 ? YuEBao : ZhaoZhao;
                const Account& a = m_ledger.accounts[std::size_t(acc)];
                const qint64 bal = m_ledger.balance(acc);
                // The rate drifts by −120 to 120 each day and is clamped to 3500..7800, even
                // outside the window.
                rate[f] = std::clamp<qint64>(rate[f] + m_rng.range(-120, 120), 3500, 7800);
                // In cents, balance × rate / 10⁸; for example, 3000000 cents at 6000 gives 180
                // cents, with the remainder truncated.
                const qint64 income = bal > 0 ? bal * rate[f] / 100000000 : 0;
                // Daily records are kept only inside the window and after the account opens; their
                // amounts add up to the month's booking.
                if (day >= fundFrom && day >= a.opened && bal > 0 && income > 0) {
                    InvestmentRecord r;
                    r.account = a.name;
                    r.when = dateTimeText(day, m_rng.between(8 * 3600, 10 * 3600 - 1));
                    r.summary = QStringLiteral("每日收益");
                    r.quantity = double(bal) / 100.0;
                    r.unit = QStringLiteral("份");
                    r.price = double(rate[f]) / 10000.0;
                    r.amount = money(income);
                    r.handler = m_me;
                    fundRecords.push_back(std::move(r));
                    monthIncome[f] += income;
                    monthCovered[f] = true;
                }
                // At month end the sum of the daily records is booked; a month without them gets
                // an estimate, for example 3000000 × 200 / 120000 = 5000 cents.
                if (monthEnd && day >= a.opened) {
                    qint64 booked = monthIncome[f];
                    if (!monthCovered[f])
                        booked = std::max<qint64>(0, bal) * m_rng.between(140, 260) / 120000;
                    if (booked > 0) {
                        Event e;
                        // Booked after 23:00, so it sorts after the day's other events.
                        e.second = 23 * 3600 + m_rng.between(0, 3599);
                        e.kind = 0;
                        e.category = QStringLiteral("投资收益");
                        e.sub = QStringLiteral("理财收益");
                        e.account = acc;
                        e.cents = booked;
                        e.item = QStringLiteral("理财");
                        e.member = m_me;
                        e.remark = day.toString(QStringLiteral("M月")) + QStringLiteral("收益");
                        events.push_back(std::move(e));
                    }
                    monthIncome[f] = 0;
                    monthCovered[f] = false;
                }
            }

            // Stable, so events at the same second keep the order they were built in.
            std::stable_sort(events.begin(), events.end(),
                             [](const Event& a, const Event& b) { return a.second < b.second; });
            text.setDay(day);
            for (const Event& e : events) {
                if (!m_ledger.writeEvent(e, text.at(e.second)))
                    return false;
            }
        }
        return true;
    }

private:
    Event make(int kind, const char* category, const char* sub, int account, qint64 cents,
               int hourFrom, int hourTo)
    {
        Event e;
        e.kind = kind;
        e.category = QString::fromUtf8(category);
        e.sub = QString::fromUtf8(sub);
        e.account = account;
        e.cents = cents;
        // A second picked uniformly from hourFrom:00:00 to hourTo:59:59.
        e.second = m_rng.between(hourFrom * 3600, hourTo * 3600 + 3599);
        return e;
    }
    Event transfer(int from, int to, qint64 cents, const char* remark, int hourFrom = 8,
                   int hourTo = 21)
    {
        Event e = make(2, "", "", from, cents, hourFrom, hourTo);
        e.to = to;
        e.remark = QString::fromUtf8(remark);
        e.member = m_me;
        return e;
    }
    // Whole yuan as cents; yuan(30, 120) gives 3000 to 12000.
    qint64 yuan(int lo, int hi) { return qint64(m_rng.between(lo, hi)) * 100; }
    QString member()
    {
        // Empty 10 % of the time; otherwise between(0,9)/3 gives indexes 0 to 3, clamped to the
        // last member. With two members, me gets 27 % and the other 63 %.
        return m_rng.chance(0.1) ? QString()
                                 : m_members.at(std::min<qsizetype>(
                                       m_members.size() - 1, qsizetype(m_rng.between(0, 9)) / 3));
    }

    void fixedEvents(const QDate& day, int dom, int unit, const QDate& lendDay,
                     qint64 festivalOffset, std::vector<Event>& out)
    {
        // The calendar-year offset raises pay; in the third calendar year, my salary is 1600 yuan
        // higher.
        const int year = day.year() - m_first.year();
        // Falls back to me when only one member is listed.
        const QString spouse = m_members.size() > 1 ? m_members.at(1) : m_me;
        if (dom == 10) {
            Event e = make(0, "工资", "基本工资", Icbc, yuan(11000, 12500) + year * 80000, 9, 11);
            e.member = m_me;
            e.merchant = QStringLiteral("单位");
            out.push_back(e);
            Event w = make(0, "工资", "基本工资", Cmb, yuan(7500, 8500) + year * 50000, 9, 11);
            w.member = spouse;
            w.merchant = QStringLiteral("单位");
            out.push_back(w);
        }
        if (day.month() == 1 && dom == 20) {
            Event e = make(0, "工资", "年终奖", Icbc, yuan(20000, 50000), 9, 17);
            e.member = m_me;
            out.push_back(e);
        }
        if (dom == 5) {
            const int m = day.month();
            const bool peak = m == 7 || m == 8 || m == 1 || m == 12;
            out.push_back(make(1, "居家", "水费", Alipay, yuan(30, 120), 9, 21));
            out.push_back(
                make(1, "居家", "电费", Alipay, peak ? yuan(250, 480) : yuan(80, 200), 9, 21));
            out.push_back(make(1, "居家", "燃气费", WeChat, yuan(40, 200), 9, 21));
            // The last three events are the three bills just pushed.
            for (Event* e : {&out[out.size() - 3], &out[out.size() - 2], &out.back()}) {
                e->item = QStringLiteral("水电煤");
                e->member = m_me;
            }
        }
        if (dom == 8) {
            Event a = make(1, "通讯", "话费", Alipay, yuan(58, 168), 8, 22);
            a.merchant = QStringLiteral("中国移动");
            a.member = m_me;
            out.push_back(a);
            Event b = make(1, "通讯", "话费", WeChat, yuan(38, 128), 8, 22);
            b.merchant = QStringLiteral("中国联通");
            b.member = spouse;
            out.push_back(b);
            Event c = make(1, "通讯", "宽带", Icbc, 10000, 8, 22);
            c.merchant = QStringLiteral("中国电信");
            out.push_back(c);
        }
        // 物业费 falls on the first of March, June, September and December.
        if (dom == 1 && day.month() % 3 == 0) {
            Event e = make(1, "居家", "物业费", Icbc, yuan(600, 900), 9, 17);
            e.merchant = QStringLiteral("物业公司");
            out.push_back(e);
        }
        // Quarterly interest of 5 to 90 yuan and 3 to 60 yuan, timed between 1:00 and 4:59.
        if (dom == 21 && day.month() % 3 == 0) {
            out.push_back(make(0, "投资收益", "利息", Icbc, m_rng.range(500, 9000), 1, 4));
            out.push_back(make(0, "投资收益", "利息", Cmb, m_rng.range(300, 6000), 1, 4));
        }
        if (dom == 20) {
            // Months are counted as 30-day blocks; principal grows by 7 yuan a month as interest
            // shrinks by the same amount, keeping the payment at 4550 yuan.
            const int months = int(m_first.daysTo(day) / 30);
            Event p =
                transfer(Icbc, Mortgage, yuan(2600, 2600) + months * 700, "房贷月供本金", 9, 12);
            p.item = QStringLiteral("房贷");
            p.merchant = QStringLiteral("建设银行");
            out.push_back(p);
            Event i = make(1, "居家", "房贷利息", Icbc, yuan(1950, 1950) - months * 700, 9, 12);
            i.item = QStringLiteral("房贷");
            i.merchant = QStringLiteral("建设银行");
            out.push_back(i);
        }
        if (dom == 25 && day >= m_ledger.accounts[ZhaoZhao].opened)
            out.push_back(transfer(Cmb, ZhaoZhao, yuan(1000, 3000), "每月定投"));
        if (dom == 15) {
            // Pays this unit's share of the card's debt.
            const qint64 owed = -m_ledger.balance(CreditCard) - m_pendingCard;
            if (owed > 0) {
                // The debt is split over the units left today; for example, at scale 2 with a
                // 1000-yuan debt, unit 0 pays 500 and unit 1 pays the remaining 500.
                qint64 share = owed / (m_scale - unit);
                if (share > 0) {
                    // Written balances change only when the day's events are written, so
                    // m_pendingCard subtracts shares already scheduled today.
                    m_pendingCard += share;
                    out.push_back(transfer(Icbc, CreditCard, share, "信用卡还款", 9, 12));
                }
            }
            if (unit == m_scale - 1)
                m_pendingCard = 0;
        }
        if (day == lendDay) {
            // Lends 20000 to 30000 yuan, kept per unit as the amount outstanding.
            Event e = transfer(Icbc, Lent, yuan(200, 300) * 100, "借给表弟买房");
            out.push_back(e);
            m_lentOut[unit] = e.cents;
        }
        // count() comes first so operator[] never inserts an entry; repayments come on the 28th,
        // more than 180 days after the loan, with 8 % chance, and the random draw happens only
        // when the earlier tests pass.
        if (m_lentOut.count(unit) && m_lentOut[unit] > 0 && dom == 28 &&
            day > lendDay.addDays(180) && m_rng.chance(0.08)) {
            // Each repayment is 3000 to 10000 yuan, capped at what is still owed.
            const qint64 back = std::min<qint64>(m_lentOut[unit], yuan(30, 100) * 100);
            m_lentOut[unit] -= back;
            out.push_back(transfer(Lent, Icbc, back, "表弟还款"));
        }
        // Dollar interest comes each 1 January once the account is open.
        if (day >= m_ledger.accounts[Dollars].opened && (dom == 1 && day.month() == 1)) {
            Event e = make(0, "投资收益", "利息", Dollars, m_rng.range(4000, 12000), 9, 12);
            out.push_back(e);
        }
        if (day >= m_ledger.accounts[Dollars].opened && m_rng.chance(0.004)) {
            Event e = make(1, "购物", "海外购物", Dollars, yuan(60, 400), 10, 22);
            e.merchant = QStringLiteral("亚马逊");
            e.member = member();
            out.push_back(e);
        }
        // Red envelopes around the Spring Festival.
        if (festivalOffset >= -3 && festivalOffset <= 6) {
            if (m_rng.chance(0.45)) {
                Event e = make(0, "其他收入", "红包", WeChat, yuan(50, 888), 8, 23);
                e.member = member();
                e.remark = QStringLiteral("春节红包");
                out.push_back(e);
            }
            if (m_rng.chance(0.5)) {
                Event e = make(1, "人情", "红包礼金", WeChat, yuan(200, 2000), 8, 23);
                e.item = QStringLiteral("人情往来");
                e.remark = QStringLiteral("给孩子们的压岁钱");
                out.push_back(e);
            }
        }
        if (m_rng.chance(0.02)) {
            Event e = make(0, "其他收入", "兼职", Alipay, yuan(200, 1500), 10, 22);
            e.member = m_me;
            out.push_back(e);
        }
        if (m_rng.chance(0.01)) {
            Event e = make(0, "其他收入", "报销", Icbc, yuan(100, 3000), 10, 17);
            e.member = m_rng.chance(0.5) ? m_me : spouse;
            out.push_back(e);
        }
    }

    Event dailyExpense()
    {
        const SpendingLists& l = spendingLists();
        // A weighted pick over 0..641; for example, w = 250 passes 早餐 (160 left) and 午餐 (50 left),
        // then stops at 晚餐, whose weight is 55.
        int w = m_rng.between(0, l.totalWeight - 1);
        const ExpenseKind* kind = &l.daily.front();
        for (const ExpenseKind& k : l.daily) {
            if (w < k.weight) {
                kind = &k;
                break;
            }
            w -= k.weight;
        }
        Event e;
        e.kind = 1;
        e.category = kind->category;
        e.sub = kind->sub;
        qint64 cents = m_rng.range(qint64(kind->lo) * 100, qint64(kind->hi) * 100);
        // Amounts above 100 yuan are cut to whole yuan and smaller ones to half yuan, with 1 yuan
        // as the minimum; 12345 becomes 12300 and 2373 becomes 2350.
        cents = cents > 10000 ? cents / 100 * 100 : cents / 50 * 50;
        e.cents = std::max<qint64>(cents, 100);
        e.second = m_rng.between(kind->hourFrom * 3600, kind->hourTo * 3600 + 3599);
        if (!kind->merchants.isEmpty())
            e.merchant = m_rng.pick(kind->merchants);
        e.item = kind->item;
        e.member = member();
        if (m_rng.chance(0.1))
            e.remark = m_rng.pick(l.remarks);
        const double r = m_rng.unit();
        // Under 100 yuan mostly WeChat or Alipay, up to 2000 yuan mostly the credit card, and
        // above that the 工商 card or the credit card.
        if (e.cents < 10000)
            e.account = r < 0.4 ? WeChat : r < 0.75 ? Alipay : r < 0.9 ? Cash : CreditCard;
        else if (e.cents < 200000)
            e.account = r < 0.45 ? CreditCard : r < 0.7 ? Alipay : r < 0.85 ? WeChat : Icbc;
        else
            e.account = r < 0.6 ? Icbc : CreditCard;
        return e;
    }

    // The day's transfers that keep wallets filled and move savings into the fund.
    void topUps(std::vector<Event>& out)
    {
        // The net effect of the day's events not yet written, per account.
        qint64 pending[AccountCount] = {};
        for (const Event& e : out) {
            if (e.kind == 1) {
                pending[e.account] -= e.cents;
            } else if (e.kind == 0) {
                pending[e.account] += e.cents;
            } else {
                pending[e.account] -= e.cents;
                pending[e.to] += e.cents;
            }
        }
        // Projected balance: written sums plus today's pending events and earlier top-ups.
        auto bal = [&](int a) { return m_ledger.balance(a) + pending[a]; };
        auto move = [&](int from, int to, qint64 cents, const char* remark) {
            out.push_back(transfer(from, to, cents, remark));
            pending[from] -= cents;
            pending[to] += cents;
        };
        const qint64 s = m_scale;
        // Each loop stops after 20 transfers per unit, even if the target is not reached; wallets
        // are filled first, then the 工商 card, then surpluses move into 余额宝.
        for (int guard = 0; bal(WeChat) < 30000 * s && guard < 20 * s; ++guard)
            move(Icbc, WeChat, yuan(500, 2000), "微信充值");
        for (int guard = 0; bal(Alipay) < 50000 * s && guard < 20 * s; ++guard)
            move(Cmb, Alipay, yuan(500, 2000), "支付宝充值");
        for (int guard = 0; bal(Cash) < 30000 * s && guard < 20 * s; ++guard)
            move(Icbc, Cash, qint64(m_rng.between(5, 20)) * 10000, "取现");
        for (int guard = 0; bal(Icbc) < 500000 * s && bal(Cmb) > 1500000 * s && guard < 20 * s;
             ++guard)
            move(Cmb, Icbc, yuan(5000, 10000), "转到工行");
        for (int guard = 0; bal(Icbc) < 200000 * s && bal(YuEBao) > 2000000 * s && guard < 20 * s;
             ++guard)
            move(YuEBao, Icbc, yuan(5000, 20000), "余额宝转出");
        for (int guard = 0; bal(Icbc) > 8000000 * s && guard < 20 * s; ++guard)
            move(Icbc, YuEBao, yuan(10000, 30000), "转入余额宝");
        for (int guard = 0; bal(Cmb) > 6000000 * s && guard < 20 * s; ++guard)
            move(Cmb, YuEBao, yuan(10000, 30000), "转入余额宝");
    }

    Ledger& m_ledger;
    Rng& m_rng;
    int m_scale;
    QDate m_first, m_last;
    QStringList m_members;
    QString m_me;
    // The shares of the credit card debt already scheduled today by earlier units.
    qint64 m_pendingCard = 0;
    // Loan amount still outstanding, per unit.
    std::map<int, qint64> m_lentOut;
};

} // namespace

bool simulateMoney(Ledger& ledger, Rng& rng, int scale, const QDate& first, const QDate& last,
                   const QStringList& members, int fundDays,
                   std::vector<InvestmentRecord>& fundRecords)
{
    // The first member is taken as me, so members must not be empty.
    MoneySimulation sim(ledger, rng, scale, first, last, members, members.front());
    const bool ok = sim.run(fundDays);
    // The fund records are handed back even when the run failed partway.
    fundRecords = std::move(sim.fundRecords);
    return ok;
}

} // namespace tessaly::demo
