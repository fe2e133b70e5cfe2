/*
 * Builds and reads household codes. A first-generation code is "L-" plus a three-digit number, and
 * each later generation is counted as three more characters, which is how generation, length and
 * parent code are derived. nextHouseholdCode reads the first-generation codes in use and returns
 * the smallest free number. A number is treated as taken if its code appears in 家庭主人 or still has
 * growth records.
 */
#include "genealogy/familycodes.h"

#include "genealogy/familyconditions.h"
#include "genealogy/orphanedgrowth.h"
#include "store/database.h"

#include <QSet>

namespace tessaly::genealogy {

namespace {
const QString kFirstGenerationPrefix = QStringLiteral("L-");
constexpr int kNumberWidth = 3;
} // namespace

QString childHouseholdCode(const QString& parentCode, const QString& memberNumber)
{
    // Built the same way as memberKey, so a member's key equals the code of the household he
    // founds.
    return parentCode + QLatin1Char('.') + memberNumber;
}

QString memberKey(const QString& parentCode, const QString& memberNumber)
{
    return parentCode + QLatin1Char('.') + memberNumber;
}

int generationOfCode(const QString& code)
{
    // Example: L-001 has 5 characters, and (5−2)/3 gives 1. A code of 8 characters gives 2.
    // Integer division drops any remainder.
    return int((code.size() - 2) / 3);
}

int codeLengthOfGeneration(int generation)
{
    // Example: generation 1 gives 5, generation 2 gives 8 and generation 3 gives 11, the inverse
    // of generationOfCode.
    return kFirstGenerationCodeLength + 3 * (generation - 1);
}

QString parentHouseholdCode(const QString& code)
{
    if (code.size() <= kFirstGenerationCodeLength)
        return {};
    // Drops the last three characters, so an 8-character code gives its first 5. A code of 5
    // characters or fewer has no parent.
    return code.chopped(3);
}

QString firstGenerationCode(int number)
{
    // The width is a minimum, so 7 gives L-007 and 1000 would give L-1000.
    return kFirstGenerationPrefix +
           QStringLiteral("%1").arg(number, kNumberWidth, 10, QLatin1Char('0'));
}

QString noFreeHouseholdCodeMessage()
{
    return QStringLiteral(
        "开始登记辈的家庭编号L-001至L-999已经全部用完，系统不能再新增第一辈家庭了。"
        "\r\n第二辈以后的家庭请在家庭成员中点击【成家】操作自动生成。");
}

NextCode nextHouseholdCode(Database& db)
{
    // Numbers in use, read from the codes themselves: a duplicated or malformed
    // code must not make the search hand out a code that is taken.
    const Condition first =
        Condition(QStringLiteral("编号 like ?"), {kFirstGenerationPrefix + QLatin1Char('%')})
            .andWith(firstGenerationHouseholds());
    const QueryResult rows =
        db.query(QStringLiteral("select 编号 from 家庭主人 where ") + first.sql(), first.values());
    if (!rows.ok)
        return {Outcome::failed(QStringLiteral("读取家庭编号失败：") + rows.error), {}};
    QSet<int> used;
    for (const QVariantList& row : rows.rows) {
        bool ok = false;
        // Only the last three characters are parsed. L-042 counts as 42, and a code whose tail is
        // not a number is skipped.
        const int number = row.at(0).toString().right(kNumberWidth).toInt(&ok);
        if (ok)
            used.insert(number);
    }
    // The search runs upward from 1, so the first gap wins. With 1, 2 and 4 used, L-003 is
    // returned unless it still has growth records.
    for (int n = 1; n <= kMaxFirstGenerationNumber; ++n) {
        // A deleted household's growth records keep its code from a new one.
        if (!used.contains(n) && !householdCodeHasGrowthRecords(db, firstGenerationCode(n)))
            return {Outcome::success(), firstGenerationCode(n)};
    }
    // Refused as a warning with an empty code, carrying the message that first-generation numbers
    // are used up.
    return {{false, MessageKind::Warning, Outcome::defaultCaption(), noFreeHouseholdCodeMessage(),
             Field::None},
            {}};
}

} // namespace tessaly::genealogy
