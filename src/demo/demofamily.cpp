/*
 * Turns the generated family tree into database rows. addGenerations settles the generation names
 * in 辈份表 and fills ctx.generations. addFamily then builds clans under free first-generation codes,
 * chooses the person the rest of the demo is seen from, places anniversaries, assigns forms of
 * address, and writes one 家庭主人 row per household and one 家庭成员 row per member. addGenerations has
 * to run first, because the builder and the written rows look up generation names in
 * ctx.generations by ordinal.
 */
#include "demo/demofamily.h"

#include "demo/demoanniversaries.h"
#include "demo/democontext.h"
#include "demo/demokinship.h"
#include "demo/demonames.h"
#include "demo/demovalues.h"
#include "store/lunarcalendar.h"

#include <algorithm>
#include <set>

namespace tessaly::demo {

namespace {

// Ordinals start at 1; any ordinal outside the known names gives an empty name instead of indexing
// out of range.
QString generationName(const DemoContext& ctx, int ordinal)
{
    return ordinal >= 1 && ordinal <= ctx.generations.size() ? ctx.generations.at(ordinal - 1)
                                                             : QString();
}

// An invalid date, as for someone never married or still alive, gives an empty lunar text.
QString lunarDay(const QDate& day)
{
    return day.isValid() ? lunar::storedMonthDayText(day) : QString();
}

// First-generation codes L-001 … L-999 that are still free, one clan each.
bool buildClans(DemoContext& ctx)
{
    QueryResult r;
    // Only codes of exactly five characters, such as L-007, count; mid(2) reads the number after
    // "L-".
    if (!ctx.query(QStringLiteral("select 编号 from 家庭主人 where 编号 like 'L-%' and "
                                  "length(编号)=5"),
                   r))
        return false;
    std::set<int> used;
    for (const QVariantList& row : r.rows)
        used.insert(row.at(0).toString().mid(2).toInt());

    ctx.family =
        std::make_unique<FamilyBuilder>(stream(ctx.options.seed, 1), ctx.today, ctx.generations);
    // 40 households per unit of scale. A clan can add many households at once, since every son who
    // marries founds his own, so the total can end above the target.
    const std::size_t target = std::size_t(40) * std::size_t(ctx.options.scale);
    int number = 0;
    for (int clan = 0; ctx.family->households.size() < target; ++clan) {
        // Skips every number already in use; once the count passes 999 no three-digit code is
        // left, and clan building stops even if the target has not been reached.
        do {
            ++number;
        } while (used.count(number));
        if (number > 999)
            break;
        ctx.family->addClan(QStringLiteral("L-") + QString::number(number).rightJustified(3, u'0'),
                            clan);
    }
    // Failing only when not a single code was free; ending with fewer households than the target
    // is accepted.
    if (ctx.family->households.empty())
        return ctx.fail(QStringLiteral("第一代家庭编号已经用完，无法再加入示例家庭"));
    return true;
}

// "Me": a living head of the third generation whose wife is alive, with children if
// possible; the ledger, the calls and the forms of address are seen from him.
int chooseMe(const FamilyBuilder& family)
{
    const std::vector<Person>& people = family.people;
    int me = -1;
    // Pass 0 wants a third-generation head with children, pass 1 any third-generation head, and
    // pass 2 a head of any generation. Every pass also needs the head and his wife alive, and the
    // first match in household order wins.
    for (int pass = 0; pass < 3 && me < 0; ++pass) {
        for (const Household& h : family.households) {
            const Person& p = people[std::size_t(h.head)];
            if ((pass == 2 || p.ordinal == 3) && (pass > 0 || !p.children.empty()) &&
                !p.diedOn.isValid() && p.spouse >= 0 &&
                !people[std::size_t(p.spouse)].diedOn.isValid()) {
                me = h.head;
                break;
            }
        }
    }
    // No head qualified, so the first household's head is used; buildClans has already made sure
    // at least one household exists.
    if (me < 0)
        me = family.households.front().head;
    return me;
}

bool writeFamily(DemoContext& ctx)
{
    const std::vector<Person>& people = ctx.family->people;
    const QString householdSql = QStringLiteral(
        "insert into 家庭主人 (编号,姓名,性别,生日,辈份,辈份排名,称呼,家地址,电话1,电话2,"
        "电话3,电话4,相片,备注) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const QString memberSql = QStringLiteral(
        "insert into 家庭成员 (父编号,编号,姓名,性别,生日,农历生日,辈份,辈份排名,关系,称呼,"
        "电话1,电话2,电话3,电话4,相片,备注,成家,成家日期,农历成家,成家地址,去世,去世日期,"
        "农历祭日,天堂地址) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const QString male = QStringLiteral("男"), female = QStringLiteral("女");
    QVariantList row;
    for (const Household& h : ctx.family->households) {
        const Person& head = people[std::size_t(h.head)];
        const QString generation = generationName(ctx, head.ordinal);
        // Values follow the insert's column order: qq goes into 电话3, email into 电话4, and 相片 stays
        // empty.
        row = {h.code,
               head.name,
               head.male ? male : female,
               dateTimeText(head.birth, head.birthSecond),
               generation,
               head.ordinal,
               head.kinship,
               h.address,
               head.phone1,
               head.phone2,
               head.qq,
               head.email,
               QString(),
               h.remark};
        if (!ctx.writer.run(householdSql, row))
            return false;
        ++ctx.summary.households;
        // A household's member list holds its head, his wife, the unmarried children and the
        // daughters who married out. A son who married is listed only under his own household, so
        // each person is written once.
        for (int index : h.members) {
            const Person& p = people[std::size_t(index)];
            row = {h.code,
                   p.number,
                   p.name,
                   p.male ? male : female,
                   dateTimeText(p.birth, p.birthSecond),
                   lunarDay(p.birth),
                   generationName(ctx, p.ordinal),
                   p.ordinal,
                   p.relation,
                   p.kinship,
                   p.phone1,
                   p.phone2,
                   p.qq,
                   p.email,
                   QString(),
                   p.note,
                   p.married,
                   dateValue(p.marriedOn, p.marriedSecond),
                   lunarDay(p.marriedOn),
                   p.married && !p.wife ? p.marriedPlace : QString(),
                   p.diedOn.isValid(),
                   dateValue(p.diedOn, p.diedSecond),
                   lunarDay(p.diedOn),
                   p.heaven};
            if (!ctx.writer.run(memberSql, row))
                return false;
            ++ctx.summary.members;
        }
    }
    return true;
}

} // namespace

bool addGenerations(DemoContext& ctx)
{
    QueryResult r;
    const int kind = int(LookupKind::GenerationName);
    // Read in rank order, so the position in ctx.generations matches the generation ordinal that
    // generationName uses.
    if (!ctx.query(QStringLiteral("select 辈份,排名 from 辈份表 where 功能=? order by 排名"), r,
                   {kind}))
        return false;
    int maxRank = 0;
    for (const QVariantList& row : r.rows) {
        ctx.generations << row.at(0).toString();
        maxRank = std::max(maxRank, row.at(1).toInt());
    }
    const QString defaults = lists().defaultGenerations;
    // When the table has no names yet, every default name is added; otherwise names are added only
    // until there are five. Names already present are skipped, and each new row takes the next
    // rank after the highest one found.
    const int wanted = ctx.generations.isEmpty() ? int(defaults.size()) : 5;
    for (int i = 0; ctx.generations.size() < wanted && i < defaults.size(); ++i) {
        const QString name(defaults.at(i));
        if (ctx.generations.contains(name))
            continue;
        if (!ctx.writer.run(QStringLiteral("insert into 辈份表 (排名,辈份,功能) values(?,?,?)"),
                            {++maxRank, name, kind}))
            return false;
        ctx.generations << name;
    }
    return true;
}

bool addFamily(DemoContext& ctx)
{
    if (!buildClans(ctx))
        return false;
    ctx.me = chooseMe(*ctx.family);
    // Before the forms of address, which compare births.
    placeTodaysAnniversaries(*ctx.family, ctx.today, ctx.me);
    assignKinship(ctx.family->people, ctx.me);
    return writeFamily(ctx);
}

} // namespace tessaly::demo
