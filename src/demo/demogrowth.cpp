/*
 * Writes yearly growth records (height, weight and a note) for each living household member whose
 * sixteenth birthday is today or later. The records start at birth and run up to today. Heights
 * and weights come from smooth curves by age and sex, and notes are picked by age. After the
 * members, three extra rows are written under a member number of the first household that none of
 * its members need to hold. Every row shares one recording time.
 */
#include "demo/demogrowth.h"

#include "demo/democontext.h"

#include <QtMath>

namespace tessaly::demo {

namespace {

// Children up to this age have growth records.
constexpr int kChildhoodYears = 16;

// A smooth growth curve of height (cm) and weight (kg) by age in years.
double heightAt(double years, bool male)
{
    const double adult = male ? 172.0 : 160.0;
    // Height approaches the adult value exponentially from 50 cm; for example, a boy of 5.5 years
    // gets 50 + 122 × (1 − e⁻¹) ≈ 127.1 cm, rounded to one decimal.
    return qRound((50.0 + (adult - 50.0) * (1.0 - qExp(-years / 5.5))) * 10.0) / 10.0;
}

double weightAt(double years, bool male)
{
    const double adult = male ? 65.0 : 52.0;
    // Weight grows on a 0.9 power curve that stops at 18; for example, a girl of 9 gets 3.3 + 48.7
    // × 0.5^0.9 ≈ 29.4 kg.
    return qRound((3.3 + (adult - 3.3) * qPow(qMin(years, 18.0) / 18.0, 0.9)) * 10.0) / 10.0;
}

QString noteAt(int years)
{
    static const char* const notes[] = {
        "出生，全家都很高兴。", "周岁，会叫爸爸妈妈了。", "两岁，会自己走路跑步。",
        "三岁，上幼儿园小班。", "四岁，喜欢画画和唱歌。", "五岁，学会了骑自行车。",
        "六岁，幼儿园毕业。",   "七岁，上小学一年级。",   "八岁，加入了少先队。",
        "九岁，学游泳。",       "十岁，参加学校运动会。", "十一岁，学习很用功。",
        "十二岁，小学毕业。",   "十三岁，上初中了。",     "十四岁，长高了不少。",
        "十五岁，初中毕业。",   "十六岁，上高中了。"};
    // The age is clamped to 0..16, so every age maps to one of the 17 notes.
    return QString::fromUtf8(notes[qBound(0, years, kChildhoodYears)]);
}

// A foster child who once lived with the first household and whose member row
// was deleted later: the records stay behind under the old number.
bool addLeftoverRecords(DemoContext& ctx, const QString& sql, const QString& recorded)
{
    // With no households there is no code to attach the rows to, so nothing is written.
    if (ctx.family->households.empty())
        return true;
    const QString key = ctx.family->households.front().code + QStringLiteral(".98");
    for (int years = 3; years <= 5; ++years) {
        // Ages 3 to 5 are dated 9, 8 and 7 years before today, using the female curves.
        const QDate day = ctx.today.addYears(years - 12);
        const QVariantList row = {key,
                                  day.toString(QStringLiteral("yyyy-MM-dd")) +
                                      QStringLiteral(" 10:00:00"),
                                  heightAt(years, false),
                                  weightAt(years, false),
                                  QStringLiteral("寄养时的记录，%1岁。").arg(years),
                                  recorded};
        if (!ctx.writer.run(sql, row))
            return false;
    }
    return true;
}

} // namespace

bool addGrowthRecords(DemoContext& ctx)
{
    const QString sql = QStringLiteral(
        "insert into 家庭_成长历程 (编号,日期,身高,体重,备注,记录日期) values(?,?,?,?,?,?)");
    const QString recorded = ctx.db.nowText();
    for (const Household& h : ctx.family->households) {
        for (int index : h.members) {
            const Person& p = ctx.family->people[std::size_t(index)];
            // Skips people without a valid birth date, those past the childhood years and the
            // dead.
            if (!p.birth.isValid() || p.birth.addYears(kChildhoodYears) < ctx.today ||
                p.diedOn.isValid())
                continue;
            const QString key = h.code + QLatin1Char('.') + p.number;
            // Includes today's birthday; a child who turned six before today gets rows for ages 0
            // to 6, seven in all.
            for (int years = 0; p.birth.addYears(years) <= ctx.today; ++years) {
                const QDate day = p.birth.addYears(years);
                const QVariantList row = {key,
                                          day.toString(QStringLiteral("yyyy-MM-dd")) +
                                              QStringLiteral(" 10:00:00"),
                                          heightAt(years, p.male),
                                          weightAt(years, p.male),
                                          noteAt(years),
                                          recorded};
                if (!ctx.writer.run(sql, row))
                    return false;
            }
        }
    }
    // Runs after all members, even when no member qualified.
    return addLeftoverRecords(ctx, sql, recorded);
}

} // namespace tessaly::demo
