/*
 * Generates the demo address book and call log from one seeded random stream. addContacts inserts
 * random contacts and collects each one's name and mobile; addCalls then picks each call's party
 * from living relatives, those contacts or a few service lines, and derives duration, minutes,
 * unit price and amount. Both steps draw from the same stream in a fixed order, so moving or
 * adding any draw changes every later row, calls included. Any failed insert stops generation and
 * returns false.
 */
#include "demo/democontacts.h"

#include "demo/democontext.h"
#include "demo/demonames.h"
#include "demo/demovalues.h"

namespace tessaly::demo {

namespace {

struct Party
{
    QString name, number;
};

bool addContacts(DemoContext& ctx, Rng& rng, std::vector<Party>& contacts)
{
    const Lists& l = lists();
    const QString contactSql = QStringLiteral(
        "insert into 家庭_通讯录 (姓名,职业,关系,手机,手机1,电话,QQ,微信,Email,级别,备注,"
        "记录日期,删除) values(?,?,?,?,?,?,?,?,?,?,?,?,0)");
    // 80 × scale moments are spread over the days from first to last, with the bounds 8 h and 22 h
    // given in seconds.
    for (qint64 t : sortedMoments(rng, 80 * ctx.options.scale, ctx.first.daysTo(ctx.last), 8 * 3600,
                                  22 * 3600)) {
        const QString name = ctx.family->personName(rng.chance(0.55), rng.between(1955, 2000));
        const QString mobile = ctx.family->phoneNumber();
        const QString qq =
            rng.chance(0.6) ? QString::number(rng.range(100000, 2999999999)) : QString();
        QString wechat;
        // 40% get a generated id; half the rest (0.6 × 0.5 = 30%) reuse the mobile; the last 30%
        // have none.
        if (rng.chance(0.4)) {
            wechat = QStringLiteral("wxid_");
            for (int k = 0; k < 10; ++k)
                wechat += rng.pick(l.letters);
        } else if (rng.chance(0.5)) {
            wechat = mobile;
        }
        QString email;
        // An email exists only with a QQ number: 0.6 × 0.4, about 24% of contacts.
        if (!qq.isEmpty() && rng.chance(0.4))
            email = qq + QStringLiteral("@qq.com");
        // A braced list is evaluated left to right, so the draws keep their order.
        const QVariantList row{name,
                               rng.pick(l.occupations),
                               rng.pick(l.contactRelations),
                               mobile,
                               rng.chance(0.2) ? ctx.family->phoneNumber() : QString(),
                               rng.chance(0.3) ? ctx.family->landline(rng.index(l.cities))
                                               : QString(),
                               qq,
                               wechat,
                               email,
                               rng.between(0, 3),
                               rng.chance(0.4) ? rng.pick(l.contactNotes) : QString(),
                               momentText(ctx.first, t)};
        // A contact is collected and counted only after its row is written.
        if (!ctx.writer.run(contactSql, row))
            return false;
        contacts.push_back({name, mobile});
        ++ctx.summary.contacts;
    }
    return true;
}

// Living relatives, one entry per number; close family six times, so that they
// call more often than the rest of the tree.
std::vector<Party> familyParties(const DemoContext& ctx)
{
    const std::vector<Person>& people = ctx.family->people;
    const Person& me = people[std::size_t(ctx.me)];
    std::vector<Party> family;
    for (int i = 0; i < int(people.size()); ++i) {
        const Person& p = people[std::size_t(i)];
        if (i == ctx.me || p.diedOn.isValid())
            continue;
        // Close means spouse, father, father's spouse, own children or siblings through the same
        // father.
        const bool close = i == me.spouse || i == me.father ||
                           (me.father >= 0 && i == people[std::size_t(me.father)].spouse) ||
                           p.father == ctx.me || (p.father >= 0 && p.father == me.father);
        // Each non-empty number is an entry; a close relative with two numbers gives 2 × 6 = 12
        // entries.
        for (const QString* number : {&p.phone2, &p.phone1}) {
            if (number->isEmpty())
                continue;
            for (int k = 0; k < (close ? 6 : 1); ++k)
                family.push_back({p.name, *number});
        }
    }
    return family;
}

// "1时2分3秒", "2分3秒" or "3秒".
QString durationText(int h, int m, int sec)
{
    if (h > 0)
        return QString::number(h) + QStringLiteral("时") + QString::number(m) +
               QStringLiteral("分") + QString::number(sec) + QStringLiteral("秒");
    if (m > 0)
        return QString::number(m) + QStringLiteral("分") + QString::number(sec) +
               QStringLiteral("秒");
    return QString::number(sec) + QStringLiteral("秒");
}

bool addCalls(DemoContext& ctx, Rng& rng, const std::vector<Party>& contacts)
{
    const Lists& l = lists();
    const std::vector<Party> family = familyParties(ctx);
    const std::vector<Party> services = {{QStringLiteral("中国移动客服"), QStringLiteral("10086")},
                                         {QStringLiteral("工商银行客服"), QStringLiteral("95588")},
                                         {QStringLiteral("招商银行客服"), QStringLiteral("95555")},
                                         {QStringLiteral("快递"), QString()},
                                         {QString(), QString()}};
    const std::vector<qint64> starts = sortedMoments(
        rng, 2000 * ctx.options.scale, ctx.first.daysTo(ctx.last), 7 * 3600, 23 * 3600 - 1);
    // ?2 is bound twice, so the start time is also the record date; nine values fill ten
    // placeholders.
    RowInsert calls(ctx.writer,
                    QStringLiteral("insert into 家庭_通话明细 (通话地,开始时间,类型,姓名,"
                                   "对方号码,通话时长,分钟,单价,金额,记录日期,备注) "
                                   "values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?2,'')"),
                    9);
    const QString outgoing = QStringLiteral("主叫"), incoming = QStringLiteral("被叫");
    const int myCity =
        ctx.family->households[std::size_t(ctx.family->people[std::size_t(ctx.me)].household)].city;
    const QString home = l.cities[std::size_t(myCity)].shortName;
    for (qint64 t : starts) {
        const double r = rng.unit();
        Party party;
        // 70% family, 22% contacts, 8% services; an empty family or contact list passes its share
        // to the next branch.
        if (r < 0.7 && !family.empty()) {
            party = rng.pick(family);
        } else if (r < 0.92 && !contacts.empty()) {
            party = rng.pick(contacts);
        } else {
            party = rng.pick(services);
            // The courier and the nameless entry have no fixed number, so they get a random one.
            if (party.number.isEmpty())
                party.number = ctx.family->phoneNumber();
        }
        const bool out = rng.chance(0.55);
        const bool roaming = rng.chance(0.08);
        const QString place = roaming ? rng.pick(l.cities).shortName : home;
        const double shape = rng.unit();
        // 60% of calls last 5–120 s, 35% 60–900 s and 5% 900–3600 s.
        const int seconds = shape < 0.6    ? rng.between(5, 120)
                            : shape < 0.95 ? rng.between(60, 900)
                                           : rng.between(900, 3600);
        const int h = seconds / 3600, m = seconds / 60 % 60, sec = seconds % 60;
        // A started minute counts whole: 125 s gives h 0, m 2, sec 5 and 3 minutes.
        const int minutes = h * 60 + m + (sec > 0 ? 1 : 0);
        // Prices are in ten-thousandths: outgoing 0.15 at home and 0.35 roaming, incoming 0.25
        // roaming and free at home.
        const int priceTenThousandths = out ? (roaming ? 3500 : 1500) : (roaming ? 2500 : 0);
        QVariant* row = calls.next();
        row[0] = place;
        row[1] = momentText(ctx.first, t);
        row[2] = out ? outgoing : incoming;
        row[3] = party.name;
        row[4] = party.number;
        row[5] = durationText(h, m, sec);
        row[6] = minutes;
        row[7] = double(priceTenThousandths) / 10000.0;
        // The product is taken in integers and divided once: 3 minutes × 1500 = 4500, amount 0.45.
        row[8] = double(qint64(minutes) * priceTenThousandths) / 10000.0;
        if (!calls.added())
            return false;
        ++ctx.summary.calls;
    }
    return true;
}

} // namespace

bool addContactsAndCalls(DemoContext& ctx)
{
    Rng rng = stream(ctx.options.seed, 3);
    std::vector<Party> contacts;
    // Contacts must come first, since calls pick from them and continue the same stream.
    return addContacts(ctx, rng, contacts) && addCalls(ctx, rng, contacts);
}

} // namespace tessaly::demo
