#include "demo/demoanniversaries.h"

#include "demo/demofamilybuilder.h"
#include "demo/demovalues.h"
#include "store/lunarcalendar.h"

#include <algorithm>
#include <functional>
#include <set>

namespace tessaly::demo {

namespace {

constexpr int kYearsAround = 4;
using Fits = std::function<bool(const QDate&)>;

// The candidate closest to `near` that fits; invalid when none does.
QDate closest(std::vector<QDate> candidates, const QDate& near, const Fits& fits)
{
    std::sort(candidates.begin(), candidates.end(), [&near](const QDate& a, const QDate& b) {
        return std::abs(a.daysTo(near)) < std::abs(b.daysTo(near));
    });
    for (const QDate& day : candidates) {
        if (fits(day))
            return day;
    }
    return {};
}

// Days near `near` with today's month and day (29 February only in leap years).
QDate sameSolarDay(const QDate& near, const QDate& today, const Fits& fits)
{
    std::vector<QDate> candidates;
    for (int y = near.year() - kYearsAround; y <= near.year() + kYearsAround; ++y) {
        const QDate day(y, today.month(), today.day());
        if (day.isValid())
            candidates.push_back(day);
    }
    return closest(std::move(candidates), near, fits);
}

// Days near `near` in the ordinary lunar month and day of today.
QDate sameLunarDay(const QDate& near, const QDate& today, const Fits& fits)
{
    const auto lunarToday = lunar::fromSolar(today);
    const auto lunarNear = lunar::fromSolar(near);
    if (!lunarToday || !lunarNear)
        return {};
    std::vector<QDate> candidates;
    for (int y = lunarNear->year - kYearsAround; y <= lunarNear->year + kYearsAround; ++y) {
        if (const auto day = lunar::toSolar({y, lunarToday->month, lunarToday->day, false}))
            candidates.push_back(*day);
    }
    return closest(std::move(candidates), near, fits);
}

class Placement
{
public:
    Placement(FamilyBuilder& family, const QDate& today)
        : m_family(family), m_people(family.people), m_today(today)
    {}

    // A wife's birthday: she stays 19 years younger than her wedding and 20 to
    // 35 years older than her children.
    bool birthday(int index, bool lunar)
    {
        Person& p = m_people[std::size_t(index)];
        const Fits fits = [&](const QDate& day) {
            if (day >= m_today || (p.diedOn.isValid() && day >= p.diedOn) ||
                (p.marriedOn.isValid() && day.addYears(19) > p.marriedOn))
                return false;
            return std::all_of(children(p).begin(), children(p).end(), [&](int c) {
                const QDate born = m_people[std::size_t(c)].birth;
                return born >= day.addYears(20) && born < day.addYears(36);
            });
        };
        const QDate day =
            lunar ? sameLunarDay(p.birth, m_today, fits) : sameSolarDay(p.birth, m_today, fits);
        return take(index, day, p.birth);
    }

    // A couple's wedding (the head's row carries it): after both were 19,
    // before their first child.
    bool wedding(int head)
    {
        Person& h = m_people[std::size_t(head)];
        if (h.spouse < 0 || !h.marriedOn.isValid() || m_used.count(h.spouse))
            return false;
        Person& w = m_people[std::size_t(h.spouse)];
        const Fits fits = [&](const QDate& day) {
            if (day >= m_today || day < h.birth.addYears(19) || day < w.birth.addYears(19))
                return false;
            return std::all_of(h.children.begin(), h.children.end(),
                               [&](int c) { return m_people[std::size_t(c)].birth > day; });
        };
        const QDate day = sameSolarDay(h.marriedOn, m_today, fits);
        if (!take(head, day, h.marriedOn))
            return false;
        m_used.insert(h.spouse);
        // A son's household remembers the day he founded it.
        if (h.father >= 0)
            m_family.households[std::size_t(h.household)].remark =
                dateTimeText(day, h.marriedSecond) + QStringLiteral("成家");
        return true;
    }

    // A death moves later only, so that nobody dies before a child is born.
    bool death(int index)
    {
        Person& p = m_people[std::size_t(index)];
        const QDate died = p.diedOn;
        const Fits fits = [&](const QDate& day) { return day >= died && day < m_today; };
        return died.isValid() && take(index, sameSolarDay(died, m_today, fits), p.diedOn);
    }

private:
    const std::vector<int>& children(const Person& p) const
    {
        static const std::vector<int> none;
        return p.wife && p.spouse >= 0 ? m_people[std::size_t(p.spouse)].children : none;
    }

    bool take(int index, const QDate& day, QDate& date)
    {
        if (!day.isValid() || m_used.count(index))
            return false;
        date = day;
        m_used.insert(index);
        return true;
    }

    FamilyBuilder& m_family;
    std::vector<Person>& m_people;
    QDate m_today;
    std::set<int> m_used;
};

// The first index for which `place` succeeds.
void placeFirst(const std::vector<int>& order, const std::function<bool(int)>& place)
{
    for (int index : order) {
        if (place(index))
            return;
    }
}

} // namespace

void placeTodaysAnniversaries(FamilyBuilder& family, const QDate& today, int me)
{
    Placement placement(family, today);
    std::vector<int> livingWives, heads, dead;
    if (me >= 0)
        heads.push_back(me);
    for (int i = 0; i < int(family.people.size()); ++i) {
        const Person& p = family.people[std::size_t(i)];
        if (p.wife && !p.diedOn.isValid())
            livingWives.push_back(i);
        if (!p.wife && p.spouse >= 0 && i != me)
            heads.push_back(i);
        // Somebody who died more than a year ago.
        if (p.diedOn.isValid() && p.diedOn.addYears(1) < today)
            dead.push_back(i);
    }
    placeFirst(heads, [&](int i) { return placement.wedding(i); });
    placeFirst(livingWives, [&](int i) { return placement.birthday(i, false); });
    placeFirst(livingWives, [&](int i) { return placement.birthday(i, true); });
    placeFirst(dead, [&](int i) { return placement.death(i); });
}

} // namespace tessaly::demo
