/*
 * Holds the rules behind the member window and the member toolbar: the relation list, what a
 * chosen relation proposes, captions, messages and the age text. Most functions are pure.
 * householdHeadName and startOrdinalOfMember are the only ones that query the database.
 */
#include "genealogy/memberform.h"

#include "genealogy/personfields.h"
#include "store/database.h"

namespace tessaly::genealogy {

namespace {

const QString kCrowdCaption = QStringLiteral("羡慕这家人^_^");
// The check uses ">", so 100 listed rows still pass and 101 are refused.
constexpr int kMostListedMembers = 100;

bool isSpouseRelation(const QString& relation)
{
    // 户主 counts here too, so the head gets generation index 0 like a spouse.
    static const QStringList spouses = {QStringLiteral("户主"), QStringLiteral("妻子"),
                                        QStringLiteral("老婆"), QStringLiteral("丈夫"),
                                        QStringLiteral("老公")};
    return spouses.contains(relation);
}

bool isWife(const QString& relation)
{
    return relation == QStringLiteral("妻子") || relation == QStringLiteral("老婆");
}

bool isHusband(const QString& relation)
{
    return relation == QStringLiteral("丈夫") || relation == QStringLiteral("老公");
}

} // namespace

const QStringList& relationChoices()
{
    static const QStringList relations =
        QString::fromUtf8("户主 妻子 老公 儿子 大儿子 二儿子 小儿子 女儿 "
                          "大女儿 二女儿 小女儿 孙子 孙女")
            .split(QLatin1Char(' '));
    return relations;
}

bool marriedOnInsert(const QString& relation)
{
    // "老公" counts as married on insert, and so does either word for a wife; "丈夫" does not.
    return relation == QStringLiteral("老公") || isWife(relation);
}

RelationEffect relationEffect(const QString& relation, const QString& householdKinship)
{
    // Examples: "二儿子" gives index 1 and male, "孙女" gives index 2 and female, and "户主" gives index
    // 0 and male.
    RelationEffect effect;
    if (isSpouseRelation(relation)) {
        effect.generationIndex = 0;
        // A kinship term is proposed only when the household's own 称呼 is "我". Otherwise it stays
        // empty, which clears the field.
        if (householdKinship == QStringLiteral("我")) {
            if (isWife(relation))
                effect.kinship = QStringLiteral("老婆");
            else if (isHusband(relation))
                effect.kinship = QStringLiteral("老公");
        }
    } else {
        // Any relation containing "孙" is two generations below the head; every other non-spouse
        // relation is one.
        effect.generationIndex = relation.contains(QStringLiteral("孙")) ? 2 : 1;
    }
    // A wife is a woman whichever word names her.
    effect.sex = isWife(relation) || relation.contains(QStringLiteral("女")) ? kFemale : kMale;
    return effect;
}

QString relationCaption(const std::optional<QString>& headName)
{
    return QStringLiteral("*与") +
           (headName ? QStringLiteral("【") + *headName + QStringLiteral("】") : QString()) +
           QStringLiteral("的关系");
}

QString relationCaptionWithoutHousehold()
{
    return QStringLiteral("*与户主的关系");
}

std::optional<QString> householdHeadName(Database& db, const QString& code)
{
    const FirstValue name = db.firstValue(QStringLiteral("姓名"), QStringLiteral("家庭主人"),
                                          Condition::equals(QStringLiteral("编号"), code));
    // A failed query and a missing household both give nullopt, unlike a household whose name is
    // empty.
    if (!name.ok || !name.found)
        return std::nullopt;
    return name.text();
}

int startOrdinalOfMember(Database& db, qint64 id)
{
    // The subquery maps the member's 父编号 to its household. If there is no member, no household or
    // an error, the result is 0.
    const QueryResult r =
        db.query(QStringLiteral("select 辈份排名 from 家庭主人 where 编号=(select 父编号 from "
                                "家庭成员 where 记录顺序=?)"),
                 {id});
    return r.ok && !r.rows.isEmpty() ? r.value(0, 0).toInt() : 0;
}

QString proposedMemberNumber(int listedRows)
{
    return twoDigits(listedRows);
}

Outcome householdNeededForMember()
{
    return {false, MessageKind::Information, kCrowdCaption, QStringLiteral("请选择家庭信息。"),
            Field::None};
}

Outcome checkCanAddMember(int listedRows, const QString& householdCode)
{
    // The crowd limit is checked before the household, so an overfull list reports that even
    // without a household.
    if (listedRows > kMostListedMembers)
        return {false, MessageKind::Information, kCrowdCaption,
                QStringLiteral("哇塞，这家人可真热闹，人数太多了，超过了系统当初设计最大人数。"
                               "请联系软件作者升级吧！"),
                Field::None};
    if (householdCode.isEmpty())
        return householdNeededForMember();
    return Outcome::success();
}

Outcome selectMemberFirst(const QString& buttonCaption)
{
    return {false, MessageKind::Warning, Outcome::defaultCaption(),
            QStringLiteral("请选择要【") + buttonCaption + QStringLiteral("】的家庭成员记录。"),
            Field::None};
}

QString deleteMemberQuestion(const QString& name)
{
    return QStringLiteral("您确定要删除【") + name + QStringLiteral("】记录吗？");
}

Outcome noPictureYet()
{
    return {false, MessageKind::Warning, Outcome::defaultCaption(),
            QStringLiteral("当前还没有图片，请选择。"), Field::None};
}

QString ageText(const QDate& birthday, const QDate& today)
{
    // An invalid date, such as an unset birthday, shows the placeholder text instead of a number.
    if (!birthday.isValid())
        return QStringLiteral("未填生日");
    return QString::number(wholeYears(birthday, today));
}

} // namespace tessaly::genealogy
