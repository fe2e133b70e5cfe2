#include "demo/demodata.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/lunarcalendar.h"
#include "store/transaction.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tessaly {

namespace {

// ---------------------------------------------------------------------------
// Randomness: splitmix64, so that one seed gives the same family everywhere.

class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo … hi, both included.
    qint64 range(qint64 lo, qint64 hi)
    {
        return hi <= lo ? lo : lo + qint64(next() % std::uint64_t(hi - lo + 1));
    }
    int between(int lo, int hi) { return int(range(lo, hi)); }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }
    template <class List> const auto& pick(const List& list)
    {
        return list[qsizetype(range(0, qsizetype(list.size()) - 1))];
    }

private:
    std::uint64_t m_state;
};

// Each part of the data draws from its own stream, so that changing how many
// numbers one part draws leaves the others as they were.
Rng stream(std::uint64_t seed, std::uint64_t part)
{
    Rng mixer(seed ^ (part * 0xD1B54A32D192ED03ull));
    return Rng(mixer.next());
}

// ---------------------------------------------------------------------------
// Word lists.

QStringList words(const char* spaceSeparated)
{
    return QString::fromUtf8(spaceSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList characters(const char* text)
{
    QStringList out;
    for (const QChar c : QString::fromUtf8(text))
        out << QString(c);
    return out;
}

struct City
{
    QString province;
    QString city;
    QString shortName;
    QString areaCode;
    QStringList districts;
    QStringList towns;
};

struct Lists
{
    QStringList surnames;
    QStringList surnamePinyin;
    // [era][female]: given-name characters by birth decade and sex.
    std::array<std::array<QStringList, 2>, 3> given;
    QString defaultGenerations = QString::fromUtf8("文章华国诗礼传家忠厚培德勤俭立业孝友承先");
    std::vector<City> cities;
    QStringList streets;
    QStringList estates;
    QStringList cemeteries;
    QStringList mobilePrefixes;
    QStringList retiredNotes, workNotes;
    QStringList occupations;
    QStringList contactRelations;
    QStringList contactNotes;
    QStringList letters;

    Lists()
    {
        for (const QString& pair :
             words("王:wang 李:li 张:zhang 刘:liu 陈:chen 杨:yang 黄:huang 赵:zhao 吴:wu 周:zhou "
                   "徐:xu 孙:sun 马:ma 朱:zhu 胡:hu 郭:guo 何:he 高:gao 林:lin 罗:luo 郑:zheng "
                   "梁:liang 谢:xie 宋:song 唐:tang 许:xu 韩:han 冯:feng 邓:deng 曹:cao 彭:peng "
                   "曾:zeng 肖:xiao 田:tian 董:dong 袁:yuan 潘:pan 蒋:jiang 蔡:cai 余:yu 杜:du "
                   "叶:ye 程:cheng 苏:su 魏:wei 吕:lv 丁:ding 沈:shen 姚:yao 卢:lu 钟:zhong "
                   "陆:lu 汪:wang 范:fan 金:jin 石:shi 贾:jia 夏:xia 方:fang 邹:zou 熊:xiong "
                   "秦:qin 江:jiang 薛:xue 顾:gu 孔:kong 严:yan 戴:dai")) {
            const QStringList parts = pair.split(QLatin1Char(':'));
            surnames << parts.at(0);
            surnamePinyin << parts.at(1);
        }
        given[0][0] =
            characters("德福贵荣华富财发根生山林国庆建明忠义仁和祥顺海泉春秋成才金宝振兴");
        given[0][1] = characters("秀英桂兰凤珍芳玉梅翠花淑琴素云莲香菊");
        given[1][0] = characters("伟强军勇平刚斌杰涛磊峰辉波明亮东兵建华志宏超鹏飞俊");
        given[1][1] = characters("丽娟敏静燕艳红霞玲芳萍慧琳洁倩颖");
        given[2][0] = characters("浩宇轩博睿哲泽晨阳子涵翔铭煜昊然航奕霖瑞皓宸逸诚");
        given[2][1] = characters("欣怡梓涵雨萱诗琪佳悦可馨思语若婉晴梦瑶");

        const char* const cityRows[][6] = {
            {"浙江省", "杭州市", "杭州", "0571", "西湖区 上城区 拱墅区 滨江区 余杭区",
             "良渚镇 瓶窑镇 塘栖镇"},
            {"浙江省", "绍兴市", "绍兴", "0575", "越城区 柯桥区 上虞区", "平水镇 漓渚镇 安昌镇"},
            {"江苏省", "南京市", "南京", "025", "玄武区 鼓楼区 秦淮区 建邺区",
             "汤山镇 淳化镇 谷里镇"},
            {"", "上海市", "上海", "021", "浦东新区 徐汇区 静安区 闵行区",
             "周浦镇 七宝镇 朱家角镇"},
            {"", "北京市", "北京", "010", "海淀区 朝阳区 东城区 丰台区", "温泉镇 长辛店镇"},
            {"广东省", "广州市", "广州", "020", "天河区 越秀区 海珠区 番禺区",
             "石楼镇 新造镇 人和镇"},
            {"广东省", "深圳市", "深圳", "0755", "南山区 福田区 罗湖区 宝安区", "观澜镇 龙华镇"},
            {"湖南省", "长沙市", "长沙", "0731", "岳麓区 芙蓉区 天心区 雨花区",
             "黄兴镇 暮云镇 莲花镇"},
            {"四川省", "成都市", "成都", "028", "武侯区 锦江区 青羊区 成华区", "黄龙溪镇 洛带镇"},
            {"安徽省", "合肥市", "合肥", "0551", "蜀山区 庐阳区 包河区", "三河镇 小庙镇 南岗镇"},
            {"湖北省", "武汉市", "武汉", "027", "江汉区 武昌区 洪山区", "蔡甸镇 金口镇"},
            {"山东省", "济南市", "济南", "0531", "历下区 市中区 槐荫区", "港沟镇 孙村镇"},
        };
        for (const auto& row : cityRows)
            cities.push_back({QString::fromUtf8(row[0]), QString::fromUtf8(row[1]),
                              QString::fromUtf8(row[2]), QString::fromUtf8(row[3]), words(row[4]),
                              words(row[5])});
        streets = words("人民路 解放路 中山路 建设路 文化路 和平路 新华路 文三路 延安路 北京路 "
                        "长江路 湖滨路 学院路 朝阳路 东风路 青年路");
        estates = words("阳光花园 金色家园 翠苑小区 锦绣江南 世纪新城 滨江花园 和平里 幸福小区 "
                        "桂花园 万科城 香樟苑 东方名苑");
        cemeteries = words("南山公墓 龙山陵园 福寿园 安贤园 青山公墓 永福陵园");
        mobilePrefixes = words("134 135 136 137 138 139 150 151 152 157 158 159 182 183 187 188 "
                               "130 131 132 155 156 185 186 133 153 180 181 189 177 199 166");
        retiredNotes = words("退休教师 退休工人 退休干部 务农 在家带孙子");
        workNotes = words("在外地工作 个体经营 公司职员 医生 教师 工程师 会计 公务员 护士 "
                          "自由职业 军人 务农");
        occupations = words("教师 医生 工程师 会计 律师 公务员 销售经理 程序员 司机 个体户 护士 "
                            "设计师 厨师 记者 银行职员 退休 装修师傅 保险顾问 房产中介");
        contactRelations = words("朋友 同学 同乡 同事");
        contactNotes = words("大学室友 老家邻居 孩子同学家长 前同事 高中同学 球友 装修时认识 "
                             "楼下邻居 战友 驴友");
        letters = characters("abcdefghijklmnopqrstuvwxyz0123456789");
    }
};

const Lists& lists()
{
    static const Lists instance;
    return instance;
}

// ---------------------------------------------------------------------------
// Date text, written straight into the stored form "YYYY-MM-DD HH:MM:SS".

class DayText
{
public:
    void setDay(const QDate& day)
    {
        int y = 0, m = 0, d = 0;
        day.getDate(&y, &m, &d);
        put(0, y, 4);
        m_buf[4] = '-';
        put(5, m, 2);
        m_buf[7] = '-';
        put(8, d, 2);
        m_buf[10] = ' ';
        m_buf[13] = ':';
        m_buf[16] = ':';
    }
    QString at(int secondOfDay)
    {
        put(11, secondOfDay / 3600, 2);
        put(14, secondOfDay / 60 % 60, 2);
        put(17, secondOfDay % 60, 2);
        return QString::fromLatin1(m_buf, 19);
    }

private:
    void put(int at, int value, int width)
    {
        for (int i = width - 1; i >= 0; --i) {
            m_buf[at + i] = char('0' + value % 10);
            value /= 10;
        }
    }
    char m_buf[19] = {};
};

QString dateTimeText(const QDate& day, int secondOfDay)
{
    DayText t;
    t.setDay(day);
    return t.at(secondOfDay);
}

QVariant dateValue(const QDate& day, int secondOfDay)
{
    return day.isValid() ? QVariant(dateTimeText(day, secondOfDay)) : QVariant();
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

double money(qint64 cents)
{
    return double(cents) / 100.0;
}

// ---------------------------------------------------------------------------
// Writing rows: one prepared statement per SQL text, reused row after row.

class Writer
{
public:
    explicit Writer(Database& db) : m_db(db) {}

    bool run(const QString& sql, const QVariantList& values)
    {
        Statement st = m_db.prepare(sql, values);
        if (st.ok() && st.run())
            return true;
        m_error = st.error().isEmpty() ? m_db.lastError() : st.error();
        return false;
    }
    const QString& error() const { return m_error; }

private:
    Database& m_db;
    QString m_error;
};

// One insert statement for many rows: prepared once, found again by its text,
// with the slots of one row refilled each time.
class RowInsert
{
public:
    RowInsert(Writer& w, QString sql, int parameters) : m_w(w), m_sql(std::move(sql))
    {
        m_values.resize(parameters);
    }
    QVariant* next() { return m_values.data(); }
    bool added() { return m_w.run(m_sql, m_values); }

private:
    Writer& m_w;
    QString m_sql;
    QVariantList m_values;
};

// ---------------------------------------------------------------------------
// The family tree.

struct Person
{
    QString name;
    int surname = 0;
    bool male = true;
    QDate birth;
    int birthSecond = 0;
    int ordinal = 1;
    int father = -1; // blood line; -1 for founders and wives
    int spouse = -1;
    bool wife = false;
    int household = -1;
    int clan = 0;
    int childIndex = 0; // position among the father's children
    QString number;
    QString relation;
    QString address; // where the person lives
    bool married = false;
    QDate marriedOn;
    int marriedSecond = 0;
    QString marriedPlace;
    QDate diedOn;
    int diedSecond = 0;
    QString heaven;
    QString phone1, phone2, qq, email, note, kinship;
    std::vector<int> children;

    bool aliveOn(const QDate& day) const { return !diedOn.isValid() || diedOn > day; }
};

struct Household
{
    QString code;
    int head = -1;
    int city = 0;
    QString address;
    QString remark;
    std::vector<int> members; // in member-number order
};

class FamilyBuilder
{
public:
    FamilyBuilder(Rng rng, const QDate& today, const QStringList& generationNames)
        : m_rng(rng), m_today(today), m_generations(generationNames)
    {
        for (const QString& g : generationNames)
            m_singleCharacterNames = m_singleCharacterNames && g.size() == 1;
    }

    std::vector<Person> people;
    std::vector<Household> households;

    void addClan(const QString& code, int clan)
    {
        const Lists& l = lists();
        Person founder;
        founder.male = true;
        founder.clan = clan;
        founder.surname = m_rng.between(0, int(l.surnames.size()) - 1);
        founder.birth = m_today.addYears(-m_rng.between(92, 100)).addDays(-m_rng.between(0, 364));
        founder.birthSecond = randomBirthTime();
        founder.ordinal = 1;
        founder.diedOn = deathDate(founder.birth, founder.diedSecond);
        const int index = add(std::move(founder));
        people[index].name = makeName(people[index], {});
        const int homeCity = m_rng.between(0, int(l.cities.size()) - 1);
        QDate married =
            people[index].birth.addYears(m_rng.between(19, 24)).addDays(m_rng.between(0, 364));
        if (people[index].diedOn.isValid() && married >= people[index].diedOn)
            married = people[index].birth.addYears(20);
        found(code, index, married, homeCity, true);
    }

    QString phoneNumber()
    {
        const Lists& l = lists();
        for (;;) {
            const QString number =
                m_rng.pick(l.mobilePrefixes) +
                QString::number(m_rng.range(0, 99999999)).rightJustified(8, QLatin1Char('0'));
            if (!m_usedNumbers.contains(number)) {
                m_usedNumbers.insert(number);
                return number;
            }
        }
    }
    QString landline(int city)
    {
        const QString& area = lists().cities[std::size_t(city)].areaCode;
        for (;;) {
            const int digits = area.size() == 3 ? 8 : m_rng.between(7, 8);
            const qint64 first = m_rng.between(2, 8);
            qint64 rest = m_rng.range(0, digits == 8 ? 9999999 : 999999);
            const QString number = area + QString::number(first) +
                                   QString::number(rest).rightJustified(digits - 1, u'0');
            if (!m_usedNumbers.contains(number)) {
                m_usedNumbers.insert(number);
                return number;
            }
        }
    }

    QString personName(bool male, int birthYear)
    {
        Person p;
        p.male = male;
        p.birth = QDate(birthYear, 6, 1);
        p.surname = m_rng.between(0, int(lists().surnames.size()) - 1);
        p.ordinal = 0;
        return makeName(p, {});
    }

    QString urbanAddress(int city)
    {
        const Lists& l = lists();
        const City& c = l.cities[std::size_t(city)];
        QString a = c.province + c.city + m_rng.pick(c.districts) + m_rng.pick(l.streets) +
                    QString::number(m_rng.between(1, 399)) + QStringLiteral("号");
        if (m_rng.chance(0.7))
            a += m_rng.pick(l.estates) + QString::number(m_rng.between(1, 24)) +
                 QStringLiteral("幢") + QString::number(m_rng.between(1, 4)) +
                 QStringLiteral("单元") + QString::number(m_rng.between(1, 28)) +
                 twoDigits(m_rng.between(1, 4)) + QStringLiteral("室");
        return a;
    }

private:
    int add(Person p)
    {
        people.push_back(std::move(p));
        return int(people.size()) - 1;
    }

    int randomBirthTime() { return m_rng.between(0, 23) * 3600 + m_rng.between(0, 59) * 60; }

    QDate deathDate(const QDate& birth, int& second)
    {
        int years = m_rng.chance(0.03) ? m_rng.between(30, 60)
                                       : (m_rng.between(58, 100) + m_rng.between(66, 96)) / 2;
        const QDate d = birth.addYears(years).addDays(m_rng.between(0, 364));
        second = m_rng.between(0, 23) * 3600 + m_rng.between(0, 59) * 60;
        return d < m_today ? d : QDate();
    }

    QString ruralAddress(int city, int surname)
    {
        const Lists& l = lists();
        const City& c = l.cities[std::size_t(city)];
        return c.province + c.city + m_rng.pick(c.districts) + m_rng.pick(c.towns) +
               l.surnames.at(surname) + QStringLiteral("家村") +
               QString::number(m_rng.between(1, 120)) + QStringLiteral("号");
    }

    QString restingPlace(const Person& p, int city)
    {
        const Lists& l = lists();
        const City& c = l.cities[std::size_t(city)];
        if (m_rng.chance(0.3))
            return c.city + m_rng.pick(c.districts) + m_rng.pick(c.towns) +
                   l.surnames.at(p.surname) + QStringLiteral("家村后山祖坟");
        return c.city + m_rng.pick(c.districts) + m_rng.pick(l.cemeteries) +
               QString(QChar(u'A' + m_rng.between(0, 7))) + QStringLiteral("区") +
               QString::number(m_rng.between(1, 30)) + QStringLiteral("排") +
               QString::number(m_rng.between(1, 40)) + QStringLiteral("号");
    }

    QString makeName(const Person& p, const QSet<QString>& taken)
    {
        const Lists& l = lists();
        const int year = p.birth.year();
        const int era = year < 1955 ? 0 : year < 1990 ? 1 : 2;
        const QStringList& pool = l.given[std::size_t(era)][p.male ? 0 : 1];
        const QString surname = l.surnames.at(p.surname);
        QString generationChar;
        if (m_singleCharacterNames && p.ordinal >= 1 && p.ordinal <= m_generations.size() &&
            !p.wife && (p.male || m_rng.chance(0.3)))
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
    void contactDetails(Person& p, int city, bool head)
    {
        const Lists& l = lists();
        if (p.diedOn.isValid())
            return;
        const int age = p.birth.daysTo(m_today) / 365;
        if (age >= 12 && m_rng.chance(0.95))
            p.phone2 = phoneNumber();
        if (head && m_rng.chance(0.5))
            p.phone1 = landline(city);
        if (age >= 14 && p.birth.year() >= 1950 && m_rng.chance(0.7))
            p.qq = QString::number(m_rng.range(p.birth.year() < 1985 ? 100000 : 300000000,
                                               p.birth.year() < 1985 ? 99999999 : 2999999999));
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

    int childrenWanted(int ordinal)
    {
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

    void found(const QString& code, int headIndex, const QDate& married, int city, bool rural)
    {
        const Lists& l = lists();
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
            head.marriedSecond = m_rng.between(9, 18) * 3600 + m_rng.between(0, 5) * 600;
            head.marriedPlace = households[std::size_t(h)].address;
            head.address = head.marriedPlace;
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
            w.surname = m_rng.between(0, int(l.surnames.size()) - 1);
        } while (w.surname == people[std::size_t(headIndex)].surname);
        w.birth = people[std::size_t(headIndex)].birth.addDays(m_rng.between(-700, 2200));
        if (w.birth > married.addYears(-19))
            w.birth = married.addYears(-19).addDays(-m_rng.between(0, 900));
        w.birthSecond = randomBirthTime();
        w.diedOn = deathDate(w.birth, w.diedSecond);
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
            const Person& father = people[std::size_t(headIndex)];
            const Person& mother = people[std::size_t(wifeIndex)];
            // Both parents are 20 to 35 years older than each child.
            if (next >= m_today || !father.aliveOn(next.addDays(-280)) || !mother.aliveOn(next) ||
                next >= mother.birth.addYears(36) || next >= father.birth.addYears(36))
                break;
            Person c;
            c.male = m_rng.chance(0.52);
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
            c.birthSecond = randomBirthTime();
            c.diedOn = deathDate(c.birth, c.diedSecond);
            c.household = h;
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
            const QDate when = c.birth
                                   .addYears(c.male ? m_rng.between(earliest, earliest + 7)
                                                    : m_rng.between(20, 30))
                                   .addDays(m_rng.between(0, 364));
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
                    sonCity = m_rng.between(0, int(l.cities.size()) - 1);
                const QString childCode = code + QLatin1Char('.') + c.number;
                found(childCode, k, when, sonCity, sonRural);
            } else {
                c.married = true;
                c.marriedOn = when;
                c.marriedSecond = m_rng.between(9, 18) * 3600 + m_rng.between(0, 5) * 600;
                const int herCity =
                    m_rng.chance(0.5) ? city : m_rng.between(0, int(l.cities.size()) - 1);
                c.marriedPlace = urbanAddress(herCity);
                contactDetails(c, herCity, false);
                households[std::size_t(h)].members.push_back(k);
            }
        }
    }

    Rng m_rng;
    QDate m_today;
    QStringList m_generations;
    bool m_singleCharacterNames = true;
    QSet<QString> m_usedNumbers;
};

// Forms of address relative to the one person whose 称呼 is 我.
void assignKinship(std::vector<Person>& people, int me)
{
    auto isAncestor = [&people](int a, int of) {
        for (int p = people[std::size_t(of)].father; p >= 0; p = people[std::size_t(p)].father) {
            if (p == a)
                return true;
        }
        return false;
    };
    const Person& self = people[std::size_t(me)];
    for (int i = 0; i < int(people.size()); ++i) {
        Person& p = people[std::size_t(i)];
        if (p.clan != self.clan)
            continue;
        if (i == me) {
            p.kinship = QStringLiteral("我");
            continue;
        }
        if (i == self.spouse) {
            p.kinship = QStringLiteral("老婆");
            continue;
        }
        const int blood = p.wife ? p.spouse : i;
        const Person& b = people[std::size_t(blood)];
        const int d = self.ordinal - p.ordinal;
        const bool older = b.birth < self.birth;
        const char* term = "";
        if (isAncestor(blood, me)) {
            if (d == 1)
                term = p.wife ? "妈妈" : "爸爸";
            else if (d == 2)
                term = p.wife ? "奶奶" : "爷爷";
            else if (d == 3)
                term = p.wife ? "袓奶奶" : "袓爷爷";
        } else if (isAncestor(me, blood)) {
            if (d == -1 && !p.wife)
                term = b.male ? "儿子" : "女儿";
            else if (d == -2)
                term = p.wife ? "孙媳妇" : b.male ? "孙子" : "孙女";
            else if (d == -3 && !p.wife)
                term = b.male ? "玄孙子" : "玄孙女";
        } else if (d == 0) {
            const bool sibling = b.father >= 0 && b.father == self.father;
            if (p.wife)
                term = sibling ? (older ? "嫂子" : "弟媳") : (older ? "堂嫂" : "堂弟媳");
            else if (b.male)
                term = sibling ? (older ? "哥哥" : "弟弟") : (older ? "堂哥" : "堂弟");
            else
                term = sibling ? (older ? "姐姐" : "妹妹") : (older ? "堂姐" : "堂妹");
        } else if (d == 1) {
            term = p.wife ? "婶婶" : b.male ? "叔叔" : "姑妈";
        } else if (d == -1 && !p.wife) {
            term = b.male ? "侄子" : "侄女";
        }
        p.kinship = QString::fromUtf8(term);
    }
}

// ---------------------------------------------------------------------------
// Money: accounts, the ledger simulation and the investment books.

enum AccountId {
    Cash,
    Icbc,
    Cmb,
    CreditCard,
    Alipay,
    WeChat,
    YuEBao,
    ZhaoZhao,
    Dollars,
    Lent,
    Mortgage,
    AccountCount
};

struct Account
{
    QString name;
    QString card;
    QString type;
    QString currency;
    QString remark;
    QDate opened;
    qint64 opening = 0; // cents, written as a 余额变更 row
    bool exists = false;
    // Sums of the rows already in the ledger under this name (an existing account).
    qint64 oldCount = 0;
    double oldIncome = 0, oldExpense = 0, oldIn = 0, oldOut = 0, oldChange = 0;
    // Sums of the rows written here, in cents.
    qint64 count = 0, income = 0, expense = 0, in = 0, out = 0, change = 0;
    qint64 balance() const { return income + in + change - expense - out; }
};

struct ExpenseKind
{
    QString category;
    QString sub;
    int weight;
    int lo, hi; // yuan
    int hourFrom, hourTo;
    QStringList merchants;
    QString item;
};

struct LedgerLists
{
    std::vector<ExpenseKind> daily;
    int totalWeight = 0;
    QStringList remarks;
    QString income = QStringLiteral("收入"), expense = QStringLiteral("支出"),
            transferOut = QStringLiteral("转出"), transferIn = QStringLiteral("转入"),
            change = QStringLiteral("余额变更");

    LedgerLists()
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

const LedgerLists& ledgerLists()
{
    static const LedgerLists instance;
    return instance;
}

struct Event
{
    int second = 0;
    int kind = 0; // 0 income, 1 expense, 2 transfer
    QString category, sub;
    int account = 0, to = 0; // for a transfer: account pays, `to` receives
    qint64 cents = 0;
    QString item, merchant, member, remark;
};

struct InvestmentRecord
{
    QString account;
    QString when;
    QString summary;
    double quantity = 0;
    QString unit;
    double price = 0;
    double amount = 0;
    int book = 0;
    QString handler;
};

// The items, merchants, members and categories the ledger uses, for the entry
// window's lists.
struct UsedValues
{
    struct Category
    {
        QString name, sub;
        int direction; // 0 income, 1 expense
        bool operator<(const Category& o) const
        {
            return name != o.name ? name < o.name
                   : sub != o.sub ? sub < o.sub
                                  : direction < o.direction;
        }
    };
    std::array<std::vector<QString>, 3> names;
    std::array<QSet<QString>, 3> seen;
    std::vector<Category> categories;
    QSet<QString> seenCategories;

    static QString categoryKey(const QString& name, const QString& sub)
    {
        return name + QChar(0x1f) + sub;
    }
    void note(int list, const QString& value)
    {
        if (!value.isEmpty() && !seen[std::size_t(list)].contains(value)) {
            seen[std::size_t(list)].insert(value);
            names[std::size_t(list)].push_back(value);
        }
    }
    void noteCategory(const QString& name, const QString& sub, int direction)
    {
        const QString key = categoryKey(name, sub);
        if (!name.isEmpty() && !seenCategories.contains(key)) {
            seenCategories.insert(key);
            categories.push_back({name, sub, direction});
        }
    }
};

class Ledger
{
public:
    Ledger(Writer& w, qint64 firstLink)
        : m_insert(w,
                   QStringLiteral("insert into 财务_明细 (交易类型,日期,类别,子类别,账户,金额,项目,"
                                  "商家,成员,备注,关联ID,账户币种,记录日期) "
                                  "values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?2)"),
                   12),
          m_link(firstLink)
    {}

    std::vector<Account> accounts;
    qint64 rows = 0;
    UsedValues used;

    bool write(const QString& type, const QString& when, const QString& category,
               const QString& sub, int account, qint64 cents, const QString& item,
               const QString& merchant, const QString& member, const QString& remark,
               const QString& link)
    {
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
        if (&type == &ledgerLists().income) {
            a.income += cents;
            used.noteCategory(category, sub, 0);
        } else if (&type == &ledgerLists().expense) {
            a.expense += cents;
            used.noteCategory(category, sub, 1);
        } else if (&type == &ledgerLists().transferIn) {
            a.in += cents;
        } else if (&type == &ledgerLists().transferOut) {
            a.out += cents;
        } else {
            a.change += cents;
        }
        return true;
    }

    bool writeEvent(const Event& e, const QString& when)
    {
        const LedgerLists& l = ledgerLists();
        if (e.kind == 2) {
            const QString link =
                QStringLiteral("转-") + QString::number(m_link++).rightJustified(5, u'0');
            const QString none;
            return write(l.transferIn, when, none, none, e.to, e.cents, e.item, e.merchant,
                         e.member, e.remark, link) &&
                   write(l.transferOut, when, none, none, e.account, e.cents, e.item, e.merchant,
                         e.member, e.remark, link);
        }
        return write(e.kind == 0 ? l.income : l.expense, when, e.category, e.sub, e.account,
                     e.cents, e.item, e.merchant, e.member, e.remark, QString());
    }

    qint64 balance(int account) const { return accounts[std::size_t(account)].balance(); }

private:
    RowInsert m_insert;
    qint64 m_link;
};

// Runs the household's money day by day: salaries and bills, daily spending,
// top-ups of the wallets from the bank, repayments, and the daily income of the
// money funds (the investment records of book 0).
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
        const LedgerLists& l = ledgerLists();
        const QDate fundFrom = m_last.addDays(-(fundDays - 1));
        qint64 rate[2] = {6000, 5200}; // 万份收益 in 1/10000 yuan
        qint64 monthIncome[2] = {0, 0};
        bool monthCovered[2] = {false, false};
        std::vector<QDate> lendDays;
        for (int u = 0; u < m_scale; ++u)
            lendDays.push_back(m_first.addDays(m_rng.between(400, 700)));

        // Opening balances, each on its account's opening date.
        for (int a = 0; a < AccountCount; ++a) {
            Account& acc = m_ledger.accounts[std::size_t(a)];
            if (acc.opening == 0)
                continue;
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
            const bool monthEnd = day.addDays(1).month() != day.month();
            if (day.year() != festivalYear) {
                festivalYear = day.year();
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
            topUps(events);

            // Money funds: one income record per day and fund; the month's sum is
            // booked in the ledger at the end of the month.
            for (int f = 0; f < 2; ++f) {
                const int acc = f == 0 ? YuEBao : ZhaoZhao;
                const Account& a = m_ledger.accounts[std::size_t(acc)];
                const qint64 bal = m_ledger.balance(acc);
                rate[f] = std::clamp<qint64>(rate[f] + m_rng.range(-120, 120), 3500, 7800);
                const qint64 income = bal > 0 ? bal * rate[f] / 100000000 : 0;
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
                if (monthEnd && day >= a.opened) {
                    qint64 booked = monthIncome[f];
                    if (!monthCovered[f])
                        booked = std::max<qint64>(0, bal) * m_rng.between(140, 260) / 120000;
                    if (booked > 0) {
                        Event e;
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
    qint64 yuan(int lo, int hi) { return qint64(m_rng.between(lo, hi)) * 100; }
    QString member()
    {
        return m_rng.chance(0.1) ? QString()
                                 : m_members.at(std::min<qsizetype>(
                                       m_members.size() - 1, qsizetype(m_rng.between(0, 9)) / 3));
    }

    void fixedEvents(const QDate& day, int dom, int unit, const QDate& lendDay,
                     qint64 festivalOffset, std::vector<Event>& out)
    {
        const int year = day.year() - m_first.year();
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
        if (dom == 1 && day.month() % 3 == 0) {
            Event e = make(1, "居家", "物业费", Icbc, yuan(600, 900), 9, 17);
            e.merchant = QStringLiteral("物业公司");
            out.push_back(e);
        }
        if (dom == 21 && day.month() % 3 == 0) {
            out.push_back(make(0, "投资收益", "利息", Icbc, m_rng.range(500, 9000), 1, 4));
            out.push_back(make(0, "投资收益", "利息", Cmb, m_rng.range(300, 6000), 1, 4));
        }
        if (dom == 20) {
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
                qint64 share = owed / (m_scale - unit);
                if (share > 0) {
                    m_pendingCard += share;
                    out.push_back(transfer(Icbc, CreditCard, share, "信用卡还款", 9, 12));
                }
            }
            if (unit == m_scale - 1)
                m_pendingCard = 0;
        }
        if (day == lendDay) {
            Event e = transfer(Icbc, Lent, yuan(200, 300) * 100, "借给表弟买房");
            out.push_back(e);
            m_lentOut[unit] = e.cents;
        }
        if (m_lentOut.count(unit) && m_lentOut[unit] > 0 && dom == 28 &&
            day > lendDay.addDays(180) && m_rng.chance(0.08)) {
            const qint64 back = std::min<qint64>(m_lentOut[unit], yuan(30, 100) * 100);
            m_lentOut[unit] -= back;
            out.push_back(transfer(Lent, Icbc, back, "表弟还款"));
        }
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
        const LedgerLists& l = ledgerLists();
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
        cents = cents > 10000 ? cents / 100 * 100 : cents / 50 * 50;
        e.cents = std::max<qint64>(cents, 100);
        e.second = m_rng.between(kind->hourFrom * 3600, kind->hourTo * 3600 + 3599);
        if (!kind->merchants.isEmpty())
            e.merchant = m_rng.pick(kind->merchants);
        e.item = kind->item;
        e.member = member();
        if (m_rng.chance(0.1))
            e.remark = m_rng.pick(ledgerLists().remarks);
        const double r = m_rng.unit();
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
        auto bal = [&](int a) { return m_ledger.balance(a) + pending[a]; };
        auto move = [&](int from, int to, qint64 cents, const char* remark) {
            out.push_back(transfer(from, to, cents, remark));
            pending[from] -= cents;
            pending[to] += cents;
        };
        const qint64 s = m_scale;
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
    qint64 m_pendingCard = 0;
    std::map<int, qint64> m_lentOut;
};

// ---------------------------------------------------------------------------
// Diary text.

struct DiaryLists
{
    QStringList categories = words("一般记事 重要记事 工作 心情类 情感类 娱乐类 随笔");
    std::vector<QStringList> subjects;
    QStringList openings, bodies, closings;

    DiaryLists()
    {
        subjects.push_back(words("周末大扫除 整理旧书 换季收衣服 家里添了新家具 去菜市场 "
                                 "小区停电 阳台种菜 修好了水龙头 给车做保养 搬家准备"));
        subjects.push_back(words("父亲生日 孩子开学 买房签约 母亲住院 孩子高考 乔迁新居 "
                                 "结婚纪念日 新生儿出生 体检结果 家族聚会"));
        subjects.push_back(words("项目上线 年终总结 新同事入职 出差 加班到深夜 述职答辩 "
                                 "部门团建 换了新岗位 客户来访 培训学习"));
        subjects.push_back(words("心情不错 有点烦躁 雨天的心情 小确幸 失眠的夜晚 放下焦虑 "
                                 "一个人的下午 开心的一天 有些想家 平静"));
        subjects.push_back(words("想念外婆 和爱人散步 老朋友重逢 给父母打电话 孩子的悄悄话 "
                                 "写给女儿 一家人的晚饭 回老家 兄弟情 感恩"));
        subjects.push_back(words("看电影 去西湖边 爬山 露营 自驾游 逛庙会 看演唱会 钓鱼 "
                                 "打羽毛球 赏花"));
        subjects.push_back(words("读书笔记 关于时间 生活的滋味 四季 慢下来 记账的意义 "
                                 "家风 旧照片 小城故事 节俭"));
        openings = words("今天天气晴朗，心情也跟着明亮起来。 早上下了一场小雨，空气格外清新。 "
                         "忙碌的一天终于结束了。 周末难得睡了个懒觉。 "
                         "一早就被窗外的鸟叫声叫醒。 今天降温了，出门加了件外套。 "
                         "晚饭后一家人坐在一起聊天。 下班路上看到满天的晚霞。 "
                         "今天是个值得记下来的日子。 天气闷热，午后下了一阵雷阵雨。");
        bodies = words(
            "带孩子去公园放风筝，孩子玩得满头大汗。 把家里的旧书整理了一遍，挑出一些捐给社区。 "
            "给父母打了个电话，老人家身体都还硬朗。 和爱人一起去超市买了下周的菜。 "
            "中午和同事在楼下吃了碗面，聊了聊各自的家事。 孩子今天在学校得了表扬，回来特别高兴。 "
            "翻出几张老照片，想起了小时候的许多事情。 晚上陪孩子写作业，顺便复习了一遍乘法口诀。 "
            "去医院看望了生病的亲戚，叮嘱他好好休养。 把这个月的账目理了一遍，开销比上月少了一些。 "
            "给阳台上的花浇了水，茉莉开了两朵。 和老同学约了下周一起吃饭。 "
            "下午在家做了红烧肉，全家人都说好吃。 单位的事情有些棘手，还得慢慢想办法。 "
            "陪母亲去公园散步，她说起了年轻时候的故事。 孩子学会了骑自行车，摔了几次也没哭。 "
            "收到老家寄来的土特产，满满一箱。 今天终于把拖了很久的事情办完了。 "
            "跑了五公里，身体舒服了很多。 读完了一本好书，书里的几句话让人回味。");
        closings = words("明天还要早起，早点休息。 平平淡淡才是真。 希望家人都健健康康。 "
                         "记下来，以后慢慢回味。 日子就这样一天天过去，挺好。 "
                         "愿明天一切顺利。 知足常乐。 晚安。");
    }
};

const DiaryLists& diaryLists()
{
    static const DiaryLists instance;
    return instance;
}

// ---------------------------------------------------------------------------

class Generator
{
public:
    Generator(Database& db, const DemoOptions& options, DemoSummary& summary)
        : m_db(db), m_w(db), m_options(options), m_summary(summary), m_today(db.clock().today()),
          m_first(m_today.addYears(-5)), m_last(m_today.addDays(-1))
    {}

    bool run(QString& error)
    {
        if (currencies() && generations() && family() && finances() && lookups() &&
            contactsAndCalls() && diary())
            return true;
        error = !m_failure.isEmpty()     ? m_failure
                : !m_w.error().isEmpty() ? m_w.error()
                                         : m_db.lastError();
        return false;
    }

private:
    bool fail(const QString& message)
    {
        m_failure = message;
        return false;
    }

    bool query(const QString& sql, QueryResult& out, const QVariantList& params = {})
    {
        out = m_db.query(sql, params);
        return out.ok;
    }

    bool currencies()
    {
        const QString sql = QStringLiteral(
            "insert into 币种 (币种,符号,对换人民币率) select ?,?,? where not exists "
            "(select 1 from 币种 where 币种=?)");
        return m_w.run(sql, {QStringLiteral("人民币"), QStringLiteral("￥"), 1.0,
                             QStringLiteral("人民币")}) &&
               m_w.run(sql,
                       {QStringLiteral("美元"), QStringLiteral("$"), 7.1, QStringLiteral("美元")});
    }

    // The generation names of kind 0; a short or missing list is completed so that
    // five generations have a name.
    bool generations()
    {
        QueryResult r;
        if (!query(QStringLiteral("select 辈份,排名 from 辈份表 where 功能=0 order by 排名"), r))
            return false;
        int maxRank = 0;
        for (const QVariantList& row : r.rows) {
            m_generations << row.at(0).toString();
            maxRank = std::max(maxRank, row.at(1).toInt());
        }
        const QString defaults = lists().defaultGenerations;
        const int wanted = m_generations.isEmpty() ? int(defaults.size()) : 5;
        for (int i = 0; m_generations.size() < wanted && i < defaults.size(); ++i) {
            const QString name(defaults.at(i));
            if (m_generations.contains(name))
                continue;
            if (!m_w.run(QStringLiteral("insert into 辈份表 (排名,辈份,功能) values(?,?,0)"),
                         {++maxRank, name}))
                return false;
            m_generations << name;
        }
        return true;
    }

    bool family()
    {
        QueryResult r;
        if (!query(QStringLiteral("select 编号 from 家庭主人 where 编号 like 'L-%' and "
                                  "length(编号)=5"),
                   r))
            return false;
        std::set<int> used;
        for (const QVariantList& row : r.rows)
            used.insert(row.at(0).toString().mid(2).toInt());

        m_family =
            std::make_unique<FamilyBuilder>(stream(m_options.seed, 1), m_today, m_generations);
        const std::size_t target = std::size_t(40) * std::size_t(m_options.scale);
        int number = 0;
        for (int clan = 0; m_family->households.size() < target; ++clan) {
            do {
                ++number;
            } while (used.count(number));
            if (number > 999)
                break;
            m_family->addClan(
                QStringLiteral("L-") + QString::number(number).rightJustified(3, u'0'), clan);
        }
        if (m_family->households.empty())
            return fail(QStringLiteral("第一代家庭编号已经用完，无法再加入示例家庭"));

        std::vector<Person>& people = m_family->people;
        // "Me": a living head of the third generation whose wife is alive, with children if
        // possible; the ledger, the calls and the forms of address are seen from him.
        m_me = -1;
        for (int pass = 0; pass < 3 && m_me < 0; ++pass) {
            for (const Household& h : m_family->households) {
                const Person& p = people[std::size_t(h.head)];
                if ((pass == 2 || p.ordinal == 3) && (pass > 0 || !p.children.empty()) &&
                    !p.diedOn.isValid() && p.spouse >= 0 &&
                    !people[std::size_t(p.spouse)].diedOn.isValid()) {
                    m_me = h.head;
                    break;
                }
            }
        }
        if (m_me < 0)
            m_me = m_family->households.front().head;
        assignKinship(people, m_me);

        const QString householdSql = QStringLiteral(
            "insert into 家庭主人 (编号,姓名,性别,生日,辈份,辈份排名,称呼,家地址,电话1,电话2,"
            "电话3,电话4,相片,备注) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const QString memberSql = QStringLiteral(
            "insert into 家庭成员 (父编号,编号,姓名,性别,生日,农历生日,辈份,辈份排名,关系,称呼,"
            "电话1,电话2,电话3,电话4,相片,备注,成家,成家日期,农历成家,成家地址,去世,去世日期,"
            "农历祭日,天堂地址) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        const QString male = QStringLiteral("男"), female = QStringLiteral("女");
        QVariantList row;
        for (const Household& h : m_family->households) {
            const Person& head = people[std::size_t(h.head)];
            const QString generation = generationName(head.ordinal);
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
            if (!m_w.run(householdSql, row))
                return false;
            ++m_summary.households;
            for (int index : h.members) {
                const Person& p = people[std::size_t(index)];
                row = {h.code,
                       p.number,
                       p.name,
                       p.male ? male : female,
                       dateTimeText(p.birth, p.birthSecond),
                       lunar::storedMonthDayText(p.birth),
                       generationName(p.ordinal),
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
                       p.marriedOn.isValid() ? lunar::storedMonthDayText(p.marriedOn) : QString(),
                       p.married && !p.wife ? p.marriedPlace : QString(),
                       p.diedOn.isValid(),
                       dateValue(p.diedOn, p.diedSecond),
                       p.diedOn.isValid() ? lunar::storedMonthDayText(p.diedOn) : QString(),
                       p.heaven};
                if (!m_w.run(memberSql, row))
                    return false;
                ++m_summary.members;
            }
        }
        return true;
    }

    QString generationName(int ordinal) const
    {
        return ordinal >= 1 && ordinal <= m_generations.size() ? m_generations.at(ordinal - 1)
                                                               : QString();
    }

    // The people the ledger names: me, my wife, my children, my parents.
    QStringList ledgerMembers() const
    {
        const std::vector<Person>& people = m_family->people;
        const Person& me = people[std::size_t(m_me)];
        QStringList out{me.name};
        auto addAlive = [&](int i) {
            if (i >= 0 && !people[std::size_t(i)].diedOn.isValid() &&
                !out.contains(people[std::size_t(i)].name))
                out << people[std::size_t(i)].name;
        };
        addAlive(me.spouse);
        for (int c : me.children) {
            if (people[std::size_t(c)].birth.addYears(12) <= m_today)
                addAlive(c);
        }
        if (me.father >= 0) {
            addAlive(me.father);
            addAlive(people[std::size_t(me.father)].spouse);
        }
        return out;
    }

    bool finances()
    {
        const std::vector<Person>& people = m_family->people;
        const QString me = people[std::size_t(m_me)].name;
        Rng rng = stream(m_options.seed, 2);
        const qint64 s = m_options.scale;

        QueryResult r;
        if (!query(QStringLiteral("select max(cast(substr(关联ID,3) as integer)) from 财务_明细 "
                                  "where 关联ID like '转-%'"),
                   r))
            return false;
        const qint64 firstLink = r.rows.isEmpty() ? 1 : r.value(0, 0).toLongLong() + 1;

        Ledger ledger(m_w, firstLink);
        auto card = [&rng](const char* prefix, int digits) {
            QString c = QString::fromLatin1(prefix);
            while (c.size() < digits)
                c += QChar(u'0' + rng.between(0, 9));
            return c;
        };
        const QString rmb = QStringLiteral("人民币");
        auto account = [&](const char* name, const QString& number, const char* type,
                           const QString& currency, const QDate& opened, qint64 opening,
                           const char* remark) {
            Account a;
            a.name = QString::fromUtf8(name);
            a.card = number;
            a.type = QString::fromUtf8(type);
            a.currency = currency;
            a.opened = opened;
            a.opening = opening * s;
            a.remark = QString::fromUtf8(remark);
            ledger.accounts.push_back(a);
        };
        const QString phone = people[std::size_t(m_me)].phone2;
        account("现金", QString(), "现金", rmb, m_first, 200000, "钱包里的现金");
        account("工商银行卡", card("622202", 19), "金融", rmb, m_first, 5000000, "工资卡");
        account("招商银行卡", card("622588", 16), "金融", rmb, m_first, 2000000, "爱人工资卡");
        account("招商信用卡", card("439225", 16), "金融", rmb, m_first, 0, "每月15日还款");
        account("支付宝", phone, "网络", rmb, m_first, 100000, "");
        account("微信零钱", QString(), "网络", rmb, m_first, 50000, "");
        account("余额宝", QString(), "投资", rmb, m_first, 3000000, "货币基金");
        account("朝朝宝", QString(), "投资", rmb, m_first.addDays(180), 0, "每月定投");
        account("美元存款", card("621483", 19), "金融", QStringLiteral("美元"),
                m_today.addYears(-2), 500000, "外币定期");
        account("借给表弟", QString(), "债权", rmb, m_first.addDays(400), 0, "表弟买房借款");
        account("房贷", card("HT2021", 14), "债务", rmb, m_first, -60000000, "等额本息三十年");

        // Accounts of the same name that exist already keep their row; the sums of
        // their earlier ledger rows are counted into the balances written at the end.
        for (Account& a : ledger.accounts) {
            if (!query(QStringLiteral("select 账户币种 from 财务_账户 where 账户=?"), r, {a.name}))
                return false;
            if (r.rowCount() == 0)
                continue;
            a.exists = true;
            if (!r.value(0, 0).toString().isEmpty())
                a.currency = r.value(0, 0).toString();
            if (!query(QStringLiteral(
                           "select count(账户),total(iif(交易类型='收入',金额,0)),"
                           "total(iif(交易类型='支出',金额,0)),total(iif(交易类型='转入',金额,0)),"
                           "total(iif(交易类型='转出',金额,0)),"
                           "total(iif(交易类型 like '%变更',金额,0)) from 财务_明细 where 账户=?"),
                       r, {a.name}))
                return false;
            a.oldCount = r.value(0, 0).toLongLong();
            a.oldIncome = r.value(0, 1).toDouble();
            a.oldExpense = r.value(0, 2).toDouble();
            a.oldIn = r.value(0, 3).toDouble();
            a.oldOut = r.value(0, 4).toDouble();
            a.oldChange = r.value(0, 5).toDouble();
        }

        const int fundDays = int(std::min<qint64>(m_first.daysTo(m_last) + 1, 100 * s));
        MoneySimulation sim(ledger, rng, m_options.scale, m_first, m_last, ledgerMembers(), me);
        if (!sim.run(fundDays))
            return false;
        m_summary.ledgerRows = ledger.rows;
        m_used = std::move(ledger.used);

        const QString insertAccount = QStringLiteral(
            "insert into 财务_账户 (账户,卡号,类型,开户日期,金额,初始金额,笔数,总收入,总支出,"
            "备注,账户币种,关联ID,隐藏) values(?,?,?,?,?,?,?,?,?,?,?,'',0)");
        const QString updateAccount = QStringLiteral(
            "update 财务_账户 set 金额=?,初始金额=?,笔数=?,总收入=?,总支出=? where 账户=?");
        for (const Account& a : ledger.accounts) {
            const double income = a.oldIncome + money(a.income);
            const double expense = a.oldExpense + money(a.expense);
            const double change = a.oldChange + money(a.change);
            const double balance =
                income + a.oldIn + money(a.in) + change - expense - a.oldOut - money(a.out);
            const qint64 count = a.oldCount + a.count;
            if (a.exists) {
                if (!m_w.run(updateAccount, {round4(balance), round4(change), count, round4(income),
                                             round4(expense), a.name}))
                    return false;
                continue;
            }
            if (!m_w.run(insertAccount, {a.name, a.card, a.type, dateTimeText(a.opened, 0),
                                         round4(balance), round4(change), count, round4(income),
                                         round4(expense), a.remark, a.currency}))
                return false;
            ++m_summary.accounts;
        }

        // Investment books: the funds' daily income, then a small shop and a rented flat.
        std::vector<InvestmentRecord> records = std::move(sim.fundRecords);
        const qint64 businessRows = std::max<qint64>(0, 300 * s - qint64(records.size()));
        const QStringList handlers = ledgerMembers().mid(0, 2);
        struct Goods
        {
            const char* name;
            const char* unit;
            int buy, sell; // cents
        };
        const Goods goods[] = {{"矿泉水", "箱", 2400, 3200}, {"方便面", "箱", 4500, 5800},
                               {"香烟", "条", 19000, 23000}, {"啤酒", "箱", 3600, 4800},
                               {"食用油", "桶", 5900, 7200}, {"大米", "袋", 4200, 5500},
                               {"鸡蛋", "斤", 450, 650},     {"洗衣粉", "袋", 1500, 2200},
                               {"饮料", "箱", 3800, 5200},   {"零食", "包", 300, 650}};
        const qint64 span = m_first.daysTo(m_last);
        std::vector<qint64> moments;
        for (qint64 i = 0; i < businessRows; ++i)
            moments.push_back(rng.range(0, span) * 86400 + rng.between(7 * 3600, 21 * 3600));
        std::sort(moments.begin(), moments.end());
        for (qint64 t : moments) {
            InvestmentRecord rec;
            rec.book = 1;
            rec.when = dateTimeText(m_first.addDays(t / 86400), int(t % 86400));
            rec.handler = rng.pick(handlers);
            if (rng.chance(0.15)) {
                rec.account = QStringLiteral("出租房");
                rec.summary = QStringLiteral("收房租");
                rec.quantity = 1;
                rec.unit = QStringLiteral("月");
                const qint64 rent = rng.between(22, 28) * 10000;
                rec.price = money(rent);
                rec.amount = money(rent);
            } else {
                const Goods& g = goods[rng.between(0, int(std::size(goods)) - 1)];
                const bool buying = rng.chance(0.4);
                const int quantity = buying ? rng.between(5, 50) : rng.between(1, 20);
                const qint64 price = buying ? g.buy : g.sell;
                rec.account = QStringLiteral("小卖部");
                rec.summary = (buying ? QStringLiteral("进货：") : QStringLiteral("销售：")) +
                              QString::fromUtf8(g.name);
                rec.quantity = quantity;
                rec.unit = QString::fromUtf8(g.unit);
                rec.price = money(price);
                rec.amount = money(price * quantity);
            }
            records.push_back(std::move(rec));
        }
        std::stable_sort(
            records.begin(), records.end(),
            [](const InvestmentRecord& a, const InvestmentRecord& b) { return a.when < b.when; });
        RowInsert investments(m_w,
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
            if (!investments.added())
                return false;
            ++m_summary.investmentRows;
        }
        return true;
    }

    static double round4(double v) { return std::round(v * 10000.0) / 10000.0; }

    // Items, merchants and members used by the ledger, and its categories, so that
    // the entry window's lists offer them.
    bool lookups()
    {
        QueryResult r;
        for (int kind = 1; kind <= 3; ++kind) {
            if (!query(QStringLiteral("select 辈份 from 辈份表 where 功能=?"), r, {kind}))
                return false;
            QSet<QString> present;
            for (const QVariantList& row : r.rows)
                present.insert(row.at(0).toString());
            std::vector<QString> names = m_used.names[std::size_t(kind - 1)];
            std::sort(names.begin(), names.end());
            for (const QString& name : names) {
                if (present.contains(name))
                    continue;
                if (!m_w.run(QStringLiteral("insert into 辈份表 (辈份,功能,收支,排名) "
                                            "values(?,?,0,null)"),
                             {name, kind}))
                    return false;
            }
        }
        if (!query(QStringLiteral("select 辈份,子类别 from 辈份表 where 功能=4"), r))
            return false;
        QSet<QString> present;
        for (const QVariantList& row : r.rows)
            present.insert(UsedValues::categoryKey(row.at(0).toString(), row.at(1).toString()));
        std::vector<UsedValues::Category> categories = m_used.categories;
        std::sort(categories.begin(), categories.end());
        for (const UsedValues::Category& c : categories) {
            if (present.contains(UsedValues::categoryKey(c.name, c.sub)))
                continue;
            if (!m_w.run(QStringLiteral("insert into 辈份表 (辈份,子类别,收支,功能) "
                                        "values(?,?,?,4)"),
                         {c.name, c.sub, c.direction}))
                return false;
        }
        return true;
    }

    bool contactsAndCalls()
    {
        Rng rng = stream(m_options.seed, 3);
        const Lists& l = lists();
        const std::vector<Person>& people = m_family->people;
        const int myCity =
            m_family->households[std::size_t(people[std::size_t(m_me)].household)].city;

        // Contacts, entered over the years.
        struct Contact
        {
            QString name, mobile;
        };
        std::vector<Contact> contacts;
        const int contactCount = 80 * m_options.scale;
        std::vector<qint64> entered;
        for (int i = 0; i < contactCount; ++i)
            entered.push_back(rng.range(0, m_first.daysTo(m_last)) * 86400 +
                              rng.between(8 * 3600, 22 * 3600));
        std::sort(entered.begin(), entered.end());
        const QString contactSql = QStringLiteral(
            "insert into 家庭_通讯录 (姓名,职业,关系,手机,手机1,电话,QQ,微信,Email,级别,备注,"
            "记录日期,删除) values(?,?,?,?,?,?,?,?,?,?,?,?,0)");
        for (qint64 t : entered) {
            const QString name = m_family->personName(rng.chance(0.55), rng.between(1955, 2000));
            const QString mobile = m_family->phoneNumber();
            const QString qq =
                rng.chance(0.6) ? QString::number(rng.range(100000, 2999999999)) : QString();
            QString wechat;
            if (rng.chance(0.4)) {
                wechat = QStringLiteral("wxid_");
                for (int k = 0; k < 10; ++k)
                    wechat += rng.pick(l.letters);
            } else if (rng.chance(0.5)) {
                wechat = mobile;
            }
            QString email;
            if (!qq.isEmpty() && rng.chance(0.4))
                email = qq + QStringLiteral("@qq.com");
            const QVariantList row{
                name,
                rng.pick(l.occupations),
                rng.pick(l.contactRelations),
                mobile,
                rng.chance(0.2) ? m_family->phoneNumber() : QString(),
                rng.chance(0.3) ? m_family->landline(rng.between(0, int(l.cities.size()) - 1))
                                : QString(),
                qq,
                wechat,
                email,
                rng.between(0, 3),
                rng.chance(0.4) ? rng.pick(l.contactNotes) : QString(),
                dateTimeText(m_first.addDays(t / 86400), int(t % 86400))};
            if (!m_w.run(contactSql, row))
                return false;
            contacts.push_back({name, mobile});
            ++m_summary.contacts;
        }

        // Who calls: close family more often than the rest of the tree.
        struct Party
        {
            QString name, number;
        };
        std::vector<Party> family;
        const Person& me = people[std::size_t(m_me)];
        for (int i = 0; i < int(people.size()); ++i) {
            const Person& p = people[std::size_t(i)];
            if (i == m_me || p.diedOn.isValid())
                continue;
            const bool close = i == me.spouse || i == me.father ||
                               (me.father >= 0 && i == people[std::size_t(me.father)].spouse) ||
                               p.father == m_me || (p.father >= 0 && p.father == me.father);
            for (const QString* number : {&p.phone2, &p.phone1}) {
                if (number->isEmpty())
                    continue;
                for (int k = 0; k < (close ? 6 : 1); ++k)
                    family.push_back({p.name, *number});
            }
        }
        const std::vector<Party> services = {
            {QStringLiteral("中国移动客服"), QStringLiteral("10086")},
            {QStringLiteral("工商银行客服"), QStringLiteral("95588")},
            {QStringLiteral("招商银行客服"), QStringLiteral("95555")},
            {QStringLiteral("快递"), QString()},
            {QString(), QString()}};

        const int callCount = 2000 * m_options.scale;
        std::vector<qint64> starts;
        for (int i = 0; i < callCount; ++i)
            starts.push_back(rng.range(0, m_first.daysTo(m_last)) * 86400 +
                             rng.between(7 * 3600, 23 * 3600 - 1));
        std::sort(starts.begin(), starts.end());
        RowInsert calls(m_w,
                        QStringLiteral("insert into 家庭_通话明细 (通话地,开始时间,类型,姓名,"
                                       "对方号码,通话时长,分钟,单价,金额,记录日期,备注) "
                                       "values(?1,?2,?3,?4,?5,?6,?7,?8,?9,?2,'')"),
                        9);
        const QString outgoing = QStringLiteral("主叫"), incoming = QStringLiteral("被叫");
        const QString home = l.cities[std::size_t(myCity)].shortName;
        for (qint64 t : starts) {
            const double r = rng.unit();
            Party party;
            if (r < 0.7 && !family.empty()) {
                party = rng.pick(family);
            } else if (r < 0.92 && !contacts.empty()) {
                const Contact& c = rng.pick(contacts);
                party = {c.name, c.mobile};
            } else {
                party = rng.pick(services);
                if (party.number.isEmpty())
                    party.number = m_family->phoneNumber();
            }
            const bool out = rng.chance(0.55);
            const bool roaming = rng.chance(0.08);
            const QString place = roaming ? rng.pick(l.cities).shortName : home;
            const double shape = rng.unit();
            const int seconds = shape < 0.6    ? rng.between(5, 120)
                                : shape < 0.95 ? rng.between(60, 900)
                                               : rng.between(900, 3600);
            const int h = seconds / 3600, m = seconds / 60 % 60, sec = seconds % 60;
            QString duration;
            if (h > 0)
                duration = QString::number(h) + QStringLiteral("时") + QString::number(m) +
                           QStringLiteral("分") + QString::number(sec) + QStringLiteral("秒");
            else if (m > 0)
                duration = QString::number(m) + QStringLiteral("分") + QString::number(sec) +
                           QStringLiteral("秒");
            else
                duration = QString::number(sec) + QStringLiteral("秒");
            const int minutes = h * 60 + m + (sec > 0 ? 1 : 0);
            const int priceTenThousandths = out ? (roaming ? 3500 : 1500) : (roaming ? 2500 : 0);
            const QString when = dateTimeText(m_first.addDays(t / 86400), int(t % 86400));
            QVariant* row = calls.next();
            row[0] = place;
            row[1] = when;
            row[2] = out ? outgoing : incoming;
            row[3] = party.name;
            row[4] = party.number;
            row[5] = duration;
            row[6] = minutes;
            row[7] = double(priceTenThousandths) / 10000.0;
            row[8] = double(qint64(minutes) * priceTenThousandths) / 10000.0;
            if (!calls.added())
                return false;
            ++m_summary.calls;
        }
        return true;
    }

    bool diary()
    {
        Rng rng = stream(m_options.seed, 4);
        const DiaryLists& d = diaryLists();
        QueryResult r;
        if (!query(QStringLiteral("select 主题 from 记事本"), r))
            return false;
        QSet<QString> taken;
        for (const QVariantList& row : r.rows)
            taken.insert(row.at(0).toString());

        const int count = 300 * m_options.scale;
        std::vector<qint64> moments;
        for (int i = 0; i < count; ++i)
            moments.push_back(rng.range(0, m_first.daysTo(m_last)) * 86400 +
                              rng.between(6 * 60, 23 * 60 + 59) * 60);
        std::sort(moments.begin(), moments.end());
        const QString sql =
            QStringLiteral("insert into 记事本 (日期,类别,主题,内容,记录日期) values(?,?,?,?,?)");
        for (qint64 t : moments) {
            const QDate day = m_first.addDays(t / 86400);
            const int category = rng.between(0, int(d.categories.size()) - 1);
            QString subject = rng.pick(d.subjects[std::size_t(category)]);
            if (taken.contains(subject))
                subject += QStringLiteral("·") + QString::number(day.month()) +
                           QStringLiteral("月") + QString::number(day.day()) + QStringLiteral("日");
            if (taken.contains(subject)) {
                const QString base = subject;
                for (int n = 2; taken.contains(subject); ++n)
                    subject =
                        base + QStringLiteral("（") + QString::number(n) + QStringLiteral("）");
            }
            taken.insert(subject);

            QString text = rng.pick(d.openings);
            const int sentences = rng.between(2, 4);
            int last = -1;
            for (int i = 0; i < sentences; ++i) {
                int b = rng.between(0, int(d.bodies.size()) - 1);
                if (b == last)
                    b = (b + 1) % int(d.bodies.size());
                text += d.bodies.at(b);
                last = b;
            }
            text += rng.pick(d.closings);
            const QString when = dateTimeText(day, int(t % 86400));
            if (!m_w.run(sql, {when, d.categories.at(category), subject, text, when}))
                return false;
            ++m_summary.diaryEntries;
        }
        return true;
    }

    Database& m_db;
    Writer m_w;
    const DemoOptions& m_options;
    DemoSummary& m_summary;
    QDate m_today, m_first, m_last;
    QStringList m_generations;
    std::unique_ptr<FamilyBuilder> m_family;
    int m_me = -1;
    UsedValues m_used;
    QString m_failure;
};

} // namespace

bool generateDemoData(Database& db, const DemoOptions& options, DemoSummary& summary,
                      QString& error)
{
    summary = DemoSummary{};
    if (!db.isOpen()) {
        error = QStringLiteral("数据库没有打开");
        return false;
    }
    if (options.scale < 1 || options.scale > 1000) {
        error = QStringLiteral("数据量倍数应在 1 到 1000 之间");
        return false;
    }
    Transaction tx(db);
    if (!tx.isActive()) {
        error = tx.error();
        return false;
    }
    Generator generator(db, options, summary);
    if (!generator.run(error)) {
        summary = DemoSummary{};
        return false;
    }
    if (!tx.commit()) {
        error = tx.error();
        summary = DemoSummary{};
        return false;
    }
    return true;
}

} // namespace tessaly
