#include "genealogy/lifeevents.h"

#include "genealogy/carryovers.h"
#include "genealogy/familycodes.h"
#include "genealogy/familyconditions.h"
#include "genealogy/personfields.h"
#include "store/database.h"
#include "store/transaction.h"

namespace tessaly::genealogy {

namespace {

const QString kMembers = QStringLiteral("家庭成员");
const QString kHouseholds = QStringLiteral("家庭主人");

bool householdExists(Database& db, const QString& code)
{
    return db.countRows(QStringLiteral("编号"), kHouseholds,
                        Condition::equals(QStringLiteral("编号"), code)) > 0;
}

bool insertFoundedHousehold(Database& db, const QString& newCode, const QVariantList& member,
                            const QString& place, const QString& dateText)
{
    QVariantList values{newCode};
    values += member;
    values << place << dateText + QStringLiteral("成家");
    return db.insertRow(kHouseholds,
                        {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("性别"),
                         QStringLiteral("生日"), QStringLiteral("辈份"), QStringLiteral("辈份排名"),
                         QStringLiteral("称呼"), QStringLiteral("电话1"), QStringLiteral("相片"),
                         QStringLiteral("家地址"), QStringLiteral("备注")},
                        values);
}

bool moveMemberInAsHead(Database& db, const QString& code, const QString& number,
                        const QString& newCode)
{
    return db.updateRows(kMembers,
                         {{QStringLiteral("父编号"), newCode},
                          {QStringLiteral("编号"), kHeadNumber},
                          {QStringLiteral("关系"), kHeadRelation}},
                         memberAt(code, number)) &&
           changedRows(db) == 1;
}

bool updateEventColumns(Database& db, const EventRequest& r, const QString& dateText)
{
    const EventColumns c = eventColumns(r.kind);
    // Clearing the event clears its date and lunar text; the place stays as typed.
    QVariant date;
    QString lunarText;
    if (r.ticked) {
        date = dateText;
        lunarText = lunarMonthDayText(r.when);
    }
    QList<Assignment> assignments;
    assignments.append({c.flag, r.ticked ? kYes : kNo});
    assignments.append({c.lunar, lunarText});
    assignments.append({c.date, date});
    assignments.append({c.place, r.place});
    return db.updateRows(kMembers, assignments, memberAt(r.code, r.number)) && changedRows(db) == 1;
}

} // namespace

EventColumns eventColumns(EventKind kind)
{
    if (kind == EventKind::Death)
        return {QStringLiteral("去世"), QStringLiteral("去世日期"), QStringLiteral("天堂地址"),
                QStringLiteral("农历祭日")};
    return {QStringLiteral("成家"), QStringLiteral("成家日期"), QStringLiteral("成家地址"),
            QStringLiteral("农历成家")};
}

EventTexts eventTexts(EventKind kind)
{
    switch (kind) {
    case EventKind::Marriage:
        return {QStringLiteral("成家日期"), QStringLiteral("成家地址"), QStringLiteral("成家"),
                QStringLiteral("成家"), QStringLiteral("成家")};
    case EventKind::MarryingOut:
        return {QStringLiteral("外嫁日期"), QStringLiteral("外嫁地址"), QStringLiteral("成家"),
                QStringLiteral("外嫁"), QStringLiteral("外嫁")};
    case EventKind::Death:
        break;
    }
    return {QStringLiteral("去世日期"), QStringLiteral("天堂地址"), QStringLiteral("去世"),
            QStringLiteral("注销"), QStringLiteral("去世")};
}

QString eventWindowCaption(EventKind kind, const QString& name)
{
    return QStringLiteral("【") + name + QStringLiteral("】") + eventTexts(kind).word +
           QStringLiteral("操作");
}

QString alreadyRegisteredQuestion(EventKind kind, const QString& name)
{
    return QStringLiteral("您确定【") + name + QStringLiteral("】已经") + eventTexts(kind).word +
           QStringLiteral("了吗？");
}

bool isHouseholdHead(Database& db, const QString& code, const QString& number, const QString& name)
{
    if (number == kHeadNumber)
        return true;
    return db.countRows(QStringLiteral("编号"), kHouseholds,
                        Condition::equals(QStringLiteral("编号"), code)
                            .andWith(Condition::equals(QStringLiteral("姓名"), name))) > 0;
}

EventRegistered registerEvent(Database& db, const EventRequest& r)
{
    EventRegistered result;
    const QString caption = eventWindowCaption(r.kind, r.name);
    const QString dateText = r.ticked ? dateTimeText(r.when) : QString();
    // Whether he heads a household is known before his row changes.
    const bool founds =
        r.kind == EventKind::Marriage && r.ticked && !isHouseholdHead(db, r.code, r.number, r.name);
    if (!updateEventColumns(db, r, dateText)) {
        result.outcome = Outcome::failed(caption + QStringLiteral("登记失败！"));
        return result;
    }
    result.outcome = Outcome::success(caption + QStringLiteral("登记成功！"));
    result.dateText = dateText;
    if (founds) {
        result.foundingTried = true;
        const HouseholdFounded founded = foundHousehold(db, r.code, r.number, r.place, dateText);
        result.founding = founded.outcome;
        result.foundedCode = founded.code;
    }
    return result;
}

HouseholdFounded foundHousehold(Database& db, const QString& code, const QString& number,
                                const QString& place, const QString& dateText)
{
    const HouseholdFounded failed{
        Outcome::failed(
            QStringLiteral("请选择的是成家操作，系统自动添加家庭记录操作失败！请手动添加。")),
        {}};
    const QString newCode = childHouseholdCode(code, number);
    Transaction tx(db);
    // Two households under one code would merge two families.
    if (!tx.isActive() || householdExists(db, newCode))
        return failed;
    const QueryResult member = db.query(
        QStringLiteral("select 姓名,性别,生日,辈份,辈份排名,称呼,电话1,相片 from 家庭成员 where ") +
            memberAt(code, number).sql(),
        memberAt(code, number).values());
    if (!member.ok || member.rowCount() != 1)
        return failed;
    if (!insertFoundedHousehold(db, newCode, member.rows.first(), place, dateText) ||
        !moveMemberInAsHead(db, code, number, newCode))
        return failed;
    // His history goes with him to his new key.
    if (!moveGrowthRecords(db, memberKey(code, number), memberKey(newCode, kHeadNumber)).ok ||
        !tx.commit())
        return failed;
    return {Outcome::success(), newCode};
}

} // namespace tessaly::genealogy
