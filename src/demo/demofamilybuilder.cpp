/*
 * Grows a seeded family tree in memory. addClan makes a founder and hands him to found, which
 * creates his household, a wife and children, then calls itself for each son who marries, so every
 * clan is built depth-first. Everyone lives in one people vector, and households, spouses and
 * children refer to them by index. Names are kept distinct within a household and phone numbers
 * across the whole builder. Every draw comes from the one Rng, so the order of calls decides the
 * data.
 */
#include "demo/demofamilybuilder.h"

#include "demo/demonames.h"
#include "demo/demovalues.h"

namespace tessaly::demo {

FamilyBuilder::FamilyBuilder(Rng rng, const QDate& today, const QStringList& generationNames)
    : m_rng(rng), m_today(today), m_generations(generationNames)
{
    // Generation characters go into given names only when every generation name is a single
    // character.
    for (const QString& g : generationNames)
        m_singleCharacterNames = m_singleCharacterNames && g.size() == 1;
}

// Draws until make returns a number not handed out before, then records it; there is no limit on
// attempts.
template <class Make> QString FamilyBuilder::unusedNumber(Make make)
{
    for (;;) {
        const QString number = make();
        if (!m_usedNumbers.contains(number)) {
            m_usedNumbers.insert(number);
            return number;
        }
    }
}

void FamilyBuilder::addClan(const QString& code, int clan)
{
    const Lists& l = lists();
    Person founder;
    founder.male = true;
    founder.clan = clan;
    founder.surname = m_rng.index(l.surnames);
    // The founder is born some 92 to 100 years before today, moved back by up to a year of days,
    // and is always first generation.
    founder.birth = m_today.addYears(-m_rng.between(92, 100)).addDays(-m_rng.between(0, 364));
    founder.ordinal = 1;
    lifespan(founder);
    const int index = add(std::move(founder));
    // Named after add, through the stored copy; makeName reads sex, birth year and surname.
    people[index].name = makeName(people[index], {});
    const int homeCity = m_rng.index(l.cities);
    QDate married =
        people[index].birth.addYears(m_rng.between(19, 24)).addDays(m_rng.between(0, 364));
    // A wedding on or after the death date is moved back to the founder's twentieth birthday.
    if (people[index].diedOn.isValid() && married >= people[index].diedOn)
        married = people[index].birth.addYears(20);
    found(code, index, married, homeCity, true);
}

QString FamilyBuilder::phoneNumber()
{
    const Lists& l = lists();
    // A mobile prefix followed by eight digits, padded with leading zeros: a draw of 4321 gives
    // the prefix followed by 00004321.
    return unusedNumber([&] {
        return m_rng.pick(l.mobilePrefixes) +
               QString::number(m_rng.range(0, 99999999)).rightJustified(8, QLatin1Char('0'));
    });
}

QString FamilyBuilder::landline(int city)
{
    const QString& area = lists().cities[std::size_t(city)].areaCode;
    return unusedNumber([&] {
        // A three-character area code takes an eight-digit local number, a longer one seven or
        // eight. The first digit is drawn from 2 to 8 and the rest is zero-padded; for example
        // area 0571, seven digits, first 5 and rest 1234 give 05715001234.
        const int digits = area.size() == 3 ? 8 : m_rng.between(7, 8);
        const qint64 first = m_rng.between(2, 8);
        qint64 rest = m_rng.range(0, digits == 8 ? 9999999 : 999999);
        return area + QString::number(first) +
               QString::number(rest).rightJustified(digits - 1, u'0');
    });
}

QString FamilyBuilder::personName(bool male, int birthYear)
{
    Person p;
    p.male = male;
    // Only the year reaches makeName, where it picks the era; ordinal 0 keeps any generation
    // character out of the name.
    p.birth = QDate(birthYear, 6, 1);
    p.surname = m_rng.index(lists().surnames);
    p.ordinal = 0;
    return makeName(p, {});
}

QString FamilyBuilder::urbanAddress(int city)
{
    const Lists& l = lists();
    const City& c = l.cities[std::size_t(city)];
    QString a = c.province + c.city + m_rng.pick(c.districts) + m_rng.pick(l.streets) +
                QString::number(m_rng.between(1, 399)) + QStringLiteral("号");
    // Seven in ten urban addresses add an estate, a building, a unit and a room, the room being
    // the floor followed by the two-digit flat.
    if (m_rng.chance(0.7))
        a += m_rng.pick(l.estates) + QString::number(m_rng.between(1, 24)) + QStringLiteral("幢") +
             QString::number(m_rng.between(1, 4)) + QStringLiteral("单元") +
             QString::number(m_rng.between(1, 28)) + twoDigits(m_rng.between(1, 4)) +
             QStringLiteral("室");
    return a;
}

int FamilyBuilder::add(Person p)
{
    // The index returned becomes the person's id everywhere. push_back can move the vector, so a
    // reference into people taken before add must not be used after it.
    people.push_back(std::move(p));
    return int(people.size()) - 1;
}

// Draws happen one statement at a time: the order of operands of + is not
// fixed by the language, and the same seed must give the same data everywhere.
int FamilyBuilder::randomMinute()
{
    const int hour = m_rng.between(0, 23);
    const int minute = m_rng.between(0, 59);
    // Example: 13 and 25 give 48300 seconds.
    return hour * 3600 + minute * 60;
}

int FamilyBuilder::weddingTime()
{
    const int hour = m_rng.between(9, 18);
    const int tenMinutes = m_rng.between(0, 5);
    // Whole ten-minute steps: hour 10 and step 3 give 10:30, that is 37800 seconds.
    return hour * 3600 + tenMinutes * 600;
}

void FamilyBuilder::lifespan(Person& p)
{
    p.birthSecond = randomMinute();
    p.diedOn = deathDate(p.birth, p.diedSecond);
}

QDate FamilyBuilder::deathDate(const QDate& birth, int& second)
{
    // Three in a hundred die at 30 to 60. Everyone else dies at the integer mean of two draws,
    // which bunches ages toward the middle: draws of 80 and 71 give 75.
    int years = m_rng.chance(0.03) ? m_rng.between(30, 60)
                                   : (m_rng.between(58, 100) + m_rng.between(66, 96)) / 2;
    const QDate d = birth.addYears(years).addDays(m_rng.between(0, 364));
    second = randomMinute();
    // A death not yet reached means the person is alive, and an invalid date is returned; the
    // second has already been drawn either way.
    return d < m_today ? d : QDate();
}

QString FamilyBuilder::ruralAddress(int city, int surname)
{
    const Lists& l = lists();
    const City& c = l.cities[std::size_t(city)];
    return c.province + c.city + m_rng.pick(c.districts) + m_rng.pick(c.towns) +
           l.surnames.at(surname) + QStringLiteral("家村") +
           QString::number(m_rng.between(1, 120)) + QStringLiteral("号");
}

QString FamilyBuilder::restingPlace(const Person& p, int city)
{
    const Lists& l = lists();
    const City& c = l.cities[std::size_t(city)];
    // Three in ten lie in the family's village grave, named after their own surname; the rest get
    // a cemetery plot with a section letter counted from A, a row and a number.
    if (m_rng.chance(0.3))
        return c.city + m_rng.pick(c.districts) + m_rng.pick(c.towns) + l.surnames.at(p.surname) +
               QStringLiteral("家村后山祖坟");
    return c.city + m_rng.pick(c.districts) + m_rng.pick(l.cemeteries) +
           QString(QChar(u'A' + m_rng.between(0, 7))) + QStringLiteral("区") +
           QString::number(m_rng.between(1, 30)) + QStringLiteral("排") +
           QString::number(m_rng.between(1, 40)) + QStringLiteral("号");
}

QString FamilyBuilder::makeName(const Person& p, const QSet<QString>& taken)
{
    const Lists& l = lists();
    const int year = p.birth.year();
    // Name pools by birth year: before 1955, 1955 to 1989, and 1990 on.
    const int era = year < 1955 ? 0 : year < 1990 ? 1 : 2;
    const QStringList& pool = l.given[std::size_t(era)][p.male ? 0 : 1];
    const QString surname = l.surnames.at(p.surname);
    QString generationChar;
    // The generation character is used only when every generation name is one character long, the
    // ordinal has a name, and the person is not a wife. Men always get it; women get it with a
    // chance of 0.3.
    if (m_singleCharacterNames && p.ordinal >= 1 && p.ordinal <= m_generations.size() && !p.wife &&
        (p.male || m_rng.chance(0.3)))
        generationChar = m_generations.at(p.ordinal - 1);
    for (int attempt = 0;; ++attempt) {
        QString given;
        if (!generationChar.isEmpty()) {
            given = generationChar + m_rng.pick(pool);
        } else {
            given = m_rng.pick(pool);
            if (m_rng.chance(0.65))
                given += m_rng.pick(pool);
        }
        // A two-character given name that repeats one character is redrawn for the first 40
        // attempts; after that it is allowed, and one more character is added to the full name to
        // help it escape the taken set.
        if (given.size() == 2 && given.at(0) == given.at(1) && attempt < 40)
            continue;
        QString name = surname + given;
        if (attempt >= 40)
            name += m_rng.pick(pool);
        if (!taken.contains(name))
            return name;
    }
}

// Contact details of a living person, given the household's city.
void FamilyBuilder::contactDetails(Person& p, int city, bool head)
{
    const Lists& l = lists();
    // The dead get no contact details at all.
    if (p.diedOn.isValid())
        return;
    // Age counts whole blocks of 365 days, so it can run a day or two ahead near a birthday.
    const int age = p.birth.daysTo(m_today) / 365;
    if (age >= 12 && m_rng.chance(0.95))
        p.phone2 = phoneNumber();
    if (head && m_rng.chance(0.5))
        p.phone1 = landline(city);
    // QQ numbers only for people born in 1950 or later; those born before 1985 draw from the lower
    // range.
    if (age >= 14 && p.birth.year() >= 1950 && m_rng.chance(0.7))
        p.qq = QString::number(m_rng.range(p.birth.year() < 1985 ? 100000 : 300000000,
                                           p.birth.year() < 1985 ? 99999999 : 2999999999));
    // Half of those with a QQ number use it as an email; failing that, an adult may get the
    // surname's pinyin plus the birth year at one of two providers.
    if (!p.qq.isEmpty() && m_rng.chance(0.5))
        p.email = p.qq + QStringLiteral("@qq.com");
    else if (age >= 18 && m_rng.chance(0.3))
        p.email = l.surnamePinyin.at(p.surname) + QString::number(p.birth.year()) +
                  (m_rng.chance(0.5) ? QStringLiteral("@163.com") : QStringLiteral("@126.com"));
    if (age >= 15 && m_rng.chance(0.35))
        p.note = age >= 60   ? m_rng.pick(l.retiredNotes)
                 : age >= 23 ? m_rng.pick(l.workNotes)
                 : age >= 18 ? QStringLiteral("在读大学")
                             : QStringLiteral("在读高中");
}

int FamilyBuilder::childrenWanted(int ordinal)
{
    // The first two generations have larger families. In the third, one in ten has none, then 55
    // in a hundred of the rest have one and the others two.
    switch (ordinal) {
    case 1:
        return m_rng.between(3, 6);
    case 2:
        return m_rng.between(2, 4);
    case 3:
        return m_rng.chance(0.1) ? 0 : m_rng.chance(0.55) ? 1 : 2;
    default:
        return m_rng.between(0, 2);
    }
}

void FamilyBuilder::found(const QString& code, int headIndex, const QDate& married, int city,
                          bool rural)
{
    const Lists& l = lists();
    // The household is pushed first and then reached only by its index h, because the recursive
    // calls to found below push more households and can move the vector.
    const int h = int(households.size());
    households.push_back({});
    households[std::size_t(h)].code = code;
    households[std::size_t(h)].head = headIndex;
    households[std::size_t(h)].city = city;
    households[std::size_t(h)].address =
        rural ? ruralAddress(city, people[std::size_t(headIndex)].surname) : urbanAddress(city);
    QSet<QString> names;
    {
        Person& head = people[std::size_t(headIndex)];
        head.household = h;
        head.number = QStringLiteral("01");
        head.relation = QStringLiteral("户主");
        head.married = true;
        head.marriedOn = married;
        head.marriedSecond = weddingTime();
        head.marriedPlace = households[std::size_t(h)].address;
        head.address = head.marriedPlace;
        // Only a head who has a father, so one who founded his household by marrying, gets the 成家
        // remark; founders do not.
        if (head.father >= 0)
            households[std::size_t(h)].remark =
                dateTimeText(married, head.marriedSecond) + QStringLiteral("成家");
        names.insert(head.name);
        households[std::size_t(h)].members.push_back(headIndex);
    }

    // The wife, from another family.
    Person w;
    w.male = false;
    w.wife = true;
    w.clan = people[std::size_t(headIndex)].clan;
    w.ordinal = people[std::size_t(headIndex)].ordinal;
    do {
        w.surname = m_rng.index(l.surnames);
    } while (w.surname == people[std::size_t(headIndex)].surname);
    // The wife is born near the head's birth, but is moved back if she would be younger than 19 at
    // the wedding.
    w.birth = people[std::size_t(headIndex)].birth.addDays(m_rng.between(-700, 2200));
    if (w.birth > married.addYears(-19))
        w.birth = married.addYears(-19).addDays(-m_rng.between(0, 900));
    lifespan(w);
    // A wife drawn to die before the wedding dies 8 to 45 years after it instead, or stays alive
    // if that date has not yet come.
    if (w.diedOn.isValid() && w.diedOn <= married) {
        w.diedOn = married.addYears(m_rng.between(8, 45));
        if (w.diedOn >= m_today)
            w.diedOn = QDate();
    }
    w.household = h;
    w.number = QStringLiteral("02");
    w.relation = QStringLiteral("妻子");
    w.married = true;
    w.spouse = headIndex;
    w.name = makeName(w, names);
    names.insert(w.name);
    const int wifeIndex = add(std::move(w));
    people[std::size_t(headIndex)].spouse = wifeIndex;
    households[std::size_t(h)].members.push_back(wifeIndex);

    // Children, in birth order; numbers follow the head and the wife.
    const int ordinal = people[std::size_t(headIndex)].ordinal;
    const int wanted = childrenWanted(ordinal);
    QDate next = married.addDays(m_rng.between(370, 800));
    std::vector<int> kids;
    for (int i = 0; i < wanted; ++i) {
        // Taken again on each turn, because add below can move people.
        const Person& father = people[std::size_t(headIndex)];
        const Person& mother = people[std::size_t(wifeIndex)];
        // Both parents are 20 to 35 years older than each child.
        if (next >= m_today || !father.aliveOn(next.addDays(-280)) || !mother.aliveOn(next) ||
            next >= mother.birth.addYears(36) || next >= father.birth.addYears(36))
            break;
        Person c;
        c.male = m_rng.chance(0.52);
        // In the first two generations the last wanted child becomes a son if none came before, so
        // a household that reaches its last wanted child always has a son.
        if (ordinal <= 2 && i == wanted - 1) {
            bool anySon = false;
            for (int k : kids)
                anySon = anySon || people[std::size_t(k)].male;
            c.male = c.male || !anySon;
        }
        c.clan = father.clan;
        c.surname = father.surname;
        c.ordinal = ordinal + 1;
        c.father = headIndex;
        c.childIndex = i;
        c.birth = next;
        lifespan(c);
        c.household = h;
        // Children take numbers 03, 04 and so on, after the head's 01 and the wife's 02.
        c.number = twoDigits(3 + i);
        c.name = makeName(c, names);
        names.insert(c.name);
        const int ci = add(std::move(c));
        kids.push_back(ci);
        people[std::size_t(headIndex)].children.push_back(ci);
        next = next.addDays(m_rng.between(400, 1200));
    }

    // Relations within the household: 大儿子, 二儿子, 小儿子 when there are several.
    for (int female = 0; female < 2; ++female) {
        std::vector<int> same;
        for (int k : kids) {
            if (people[std::size_t(k)].male == (female == 0))
                same.push_back(k);
        }
        const QString base = female ? QStringLiteral("女儿") : QStringLiteral("儿子");
        for (std::size_t i = 0; i < same.size(); ++i) {
            QString r = base;
            if (same.size() > 1 && i == 0)
                r = QStringLiteral("大") + base;
            else if (same.size() > 2 && i == same.size() - 1)
                r = QStringLiteral("小") + base;
            else if (same.size() > 1 && i == 1)
                r = QStringLiteral("二") + base;
            people[std::size_t(same[i])].relation = r;
        }
    }

    // Parents get their contact details only after every child is born, so these draws come after
    // the children's in the stream.
    contactDetails(people[std::size_t(headIndex)], city, true);
    contactDetails(people[std::size_t(wifeIndex)], city, false);
    for (int head : {headIndex, wifeIndex}) {
        Person& p = people[std::size_t(head)];
        p.address = households[std::size_t(h)].address;
        if (p.diedOn.isValid())
            p.heaven = restingPlace(p, city);
    }

    // Marriages of the children: a son founds his own household, a daughter marries out.
    for (int k : kids) {
        Person& c = people[std::size_t(k)];
        c.address = households[std::size_t(h)].address;
        if (c.diedOn.isValid())
            c.heaven = restingPlace(c, city);
        const bool wants = m_rng.chance(c.male ? 0.9 : 0.88);
        // People married younger in the older generations.
        const int earliest = c.ordinal <= 3 ? 20 : 22;
        const QDate when =
            c.birth.addYears(c.male ? m_rng.between(earliest, earliest + 7) : m_rng.between(20, 30))
                .addDays(m_rng.between(0, 364));
        // Children who stay single, whose wedding would lie in the future, or who die first stay
        // on as members of this household.
        if (!wants || when >= m_today || !c.aliveOn(when)) {
            contactDetails(c, city, false);
            households[std::size_t(h)].members.push_back(k);
            continue;
        }
        if (c.male) {
            int sonCity = city;
            bool sonRural = false;
            if (rural && m_rng.chance(0.5))
                sonRural = true;
            else if (m_rng.chance(0.4))
                sonCity = m_rng.index(l.cities);
            // Example: household L-007 and son 03 give L-007.03, and that son's own son 04 gives
            // L-007.03.04.
            const QString childCode = code + QLatin1Char('.') + c.number;
            // The son's whole branch, with its wife, children and their marriages, is built before
            // the next sibling. found renumbers him to 01 as 户主, and he is never added to this
            // household's members.
            found(childCode, k, when, sonCity, sonRural);
        } else {
            c.married = true;
            c.marriedOn = when;
            c.marriedSecond = weddingTime();
            // Half of the daughters marry within the parents' city; the rest marry into a city
            // drawn at random, which also sets the city used for their contact details.
            const int herCity = m_rng.chance(0.5) ? city : m_rng.index(l.cities);
            c.marriedPlace = urbanAddress(herCity);
            contactDetails(c, herCity, false);
            households[std::size_t(h)].members.push_back(k);
        }
    }
}

} // namespace tessaly::demo
