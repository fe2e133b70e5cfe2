/*
 * Proposes forms of address from fixed tables of space-separated terms, split into lists only when
 * asked for. The table is picked by the generation distance between the member whose 称呼 is "我" and
 * a given person, and the list within it by sex. kinshipTerms reads "me"'s ordinal and hands the
 * difference to kinshipTermsForDistance. refillKeepingText decides which text a drop-down keeps
 * once it is refilled with such a list.
 */
#include "genealogy/kinshipterms.h"

#include "store/database.h"

namespace tessaly::genealogy {

namespace {

// Splits on single spaces only, so each table string must keep exactly one space between its
// terms.
QStringList split(const char* terms)
{
    return QString::fromUtf8(terms).split(QLatin1Char(' '));
}

struct Row
{
    const char* male;
    const char* female;
    const char* other;
};

// Distances 3 … −3, then every other distance.
const Row kByDistance[] = {
    {"袓爷爷 外袓父", "袓奶奶 外袓母", "袓爷爷 袓奶奶 外袓父 外袓母"},
    {"爷爷 外公", "奶奶 外婆", "爷爷 奶奶 外公 外婆"},
    {"爸爸 岳父 叔叔 姑父 姨父", "妈妈 岳母 婶婶 姑妈 姨妈",
     "爸爸 妈妈 岳父 岳母 叔叔 婶婶 姑父 姑妈 姨父 姨妈"},
    {"哥哥 姐夫 弟弟 妹夫 堂哥 堂弟 堂姐夫 堂妹夫 表哥 表姐夫 表弟 表妹夫",
     "嫂子 姐姐 弟媳 妹妹 堂嫂 堂弟媳 堂姐 堂妹 表嫂 表姐 表弟媳 表妹",
     "哥哥 嫂子 姐姐 姐夫 弟弟 弟媳 妹妹 妹夫 堂哥 堂嫂 堂弟 堂弟媳 堂姐 堂姐夫 堂妹 堂妹夫 "
     "表哥 表嫂 表姐 表姐夫 表弟 表弟媳 表妹 表妹夫"},
    {"儿子 侄子", "女儿 侄女", "儿子 女儿 侄子 侄女"},
    {"孙子 孙女婿", "孙女 孙媳妇", "孙子 孙媳妇 孙女 孙女婿"},
    {"玄孙子 玄孙女婿", "玄孙媳妇 玄孙女", "玄孙子 玄孙女"},
};
const Row kOtherDistance = {"爷爷 外公 叔叔 姑父 姨父", "奶奶 外婆 婶婶 姑妈 姨妈",
                            "爷爷 奶奶 外公 外婆 叔叔 婶婶 姑父 姑妈 姨父 姨妈"};
const Row kWithoutMe = {
    "爷爷 外公 爸爸 岳父 哥哥 姐夫 弟弟 弟媳 妹夫 儿子 叔叔 姑父 姨父 堂哥 堂弟 堂姐夫 堂妹夫 "
    "表哥 表姐夫 表弟 表妹夫 侄子",
    "奶奶 外婆 妈妈 岳母 嫂子 姐姐 弟媳 妹妹 妹夫 女儿 婶婶 姑妈 姨妈 堂嫂 堂弟媳 堂姐 堂妹 "
    "表嫂 表姐 表弟媳 表妹 侄女",
    "爷爷 奶奶 外公 外婆 爸爸 妈妈 岳父 岳母 哥哥 嫂子 姐姐 姐夫 弟弟 弟媳 妹妹 妹夫 儿子 女儿 "
    "叔叔 婶婶 姑父 姑妈 姨父 姨妈 堂哥 堂嫂 堂弟 堂弟媳 堂姐 堂姐夫 堂妹 堂妹夫 表哥 表嫂 "
    "表姐 表姐夫 表弟 表弟媳 表妹 表妹夫 侄子 侄女"};

// Only "男" and "女" pick a single-sex list; any other value, including an empty one, gets the
// combined list.
QStringList termsBySex(const Row& row, const QString& sex)
{
    if (sex == QStringLiteral("男"))
        return split(row.male);
    if (sex == QStringLiteral("女"))
        return split(row.female);
    return split(row.other);
}

} // namespace

QStringList kinshipTermsForDistance(int distance, const QString& sex)
{
    // Row 3 − distance turns distances 3…−3 into indexes 0…6. For example, a distance of 1 gives
    // row 2 (爸爸 …) and −2 gives row 5 (孙子 …). Distances 4 or −4 and beyond get kOtherDistance.
    if (distance <= 3 && distance >= -3)
        return termsBySex(kByDistance[3 - distance], sex);
    return termsBySex(kOtherDistance, sex);
}

QStringList kinshipTermsWithoutMe(const QString& sex)
{
    return termsBySex(kWithoutMe, sex);
}

std::optional<int> ordinalOfMe(Database& db)
{
    const QueryResult me = db.query(
        QStringLiteral("select 辈份排名 from 家庭成员 where 称呼=? order by 记录顺序 limit 1"),
        {QStringLiteral("我")});
    // A failed query, no matching row and a stored 0 all end up as 0, which is treated as having
    // no "me".
    const int ordinal = me.ok && !me.rows.isEmpty() ? me.value(0, 0).toInt() : 0;
    if (ordinal == 0)
        return std::nullopt;
    return ordinal;
}

std::optional<QStringList> kinshipTerms(Database& db, int personOrdinal, const QString& sex)
{
    const std::optional<int> me = ordinalOfMe(db);
    if (!me)
        return std::nullopt;
    // With "me" at ordinal 6 and the person at 5, the distance is 1, so parent-level terms are
    // proposed.
    return kinshipTermsForDistance(*me - personOrdinal, sex);
}

ComboRefill refillKeepingText(const QStringList& items, const QString& currentText)
{
    // Text not among the new items is replaced by an empty one.
    return {items, items.contains(currentText) ? currentText : QString()};
}

} // namespace tessaly::genealogy
