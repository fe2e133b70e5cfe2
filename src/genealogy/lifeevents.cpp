/*
 * Records marriage, marrying out and death on a member's own row, and for a ticked marriage of a
 * member who heads no household, also founds his household. registerEvent decides first whether
 * founding applies, then updates the event columns, then calls foundHousehold. foundHousehold
 * works inside one transaction: it copies the member's values into a new household row, moves him
 * in as head and moves his growth records to the new key. The event update runs before that
 * transaction, so a failed founding still leaves the event registered, with its failure reported
 * separately in EventRegistered.
 */
#include "genealogy/lifeevents.h"

#include "genealogy/carryovers.h"
#include "genealogy/familycodes.h"
#include "genealogy/familyconditions.h"
#include "genealogy/memberrows.h"
#include "genealogy/personfields.h"
#include "store/database.h"
#include "store/transaction.h"

namespace tessaly::genealogy {

namespace {

namespace members = table::members;
namespace households = table::households;

// Counts households whose code equals `code`; any count above zero means the code is taken.
bool householdExists(Database& db, const QString& code)
{
    return db.countRows(households::code, households::name,
                        Condition::equals(households::code, code)) > 0;
}

// What a founded household takes from the member who founds it.
struct CopiedColumn
{
    const members::Column& from;
    const households::Column& to;
};

// This order is a contract: foundingValues selects the columns in it and insertFoundedHousehold
// pairs the values back by index.
QList<CopiedColumn> foundingColumns()
{
    return {
        {members::person, households::person},     {members::sex, households::sex},
        {members::birthday, households::birthday}, {members::generation, households::generation},
        {members::ordinal, households::ordinal},   {members::kinship, households::kinship},
        {members::phone1, households::phone1},     {members::photo, households::photo}};
}

// The founding member's values, in the order of foundingColumns().
std::optional<QVariantList> foundingValues(Database& db, const QString& code, const QString& number)
{
    QStringList columns;
    for (const CopiedColumn& c : foundingColumns())
        columns << c.from;
    const Condition member = memberAt(code, number);
    const QueryResult r =
        db.query(QStringLiteral("select %1 from %2 where %3")
                     .arg(columns.join(QLatin1Char(',')), members::name, member.sql()),
                 member.values());
    // Requires exactly one row, so a missing member or a duplicated key stops the founding.
    if (!r.ok || r.rowCount() != 1)
        return std::nullopt;
    return r.rows.first();
}

bool insertFoundedHousehold(Database& db, const QString& newCode, const QVariantList& member,
                            const QString& place, const QString& dateText)
{
    HouseholdRow row;
    row.set(households::code, newCode);
    const QList<CopiedColumn> copied = foundingColumns();
    for (qsizetype i = 0; i < copied.size(); ++i)
        row.set(copied.at(i).to, member.at(i));
    // The remark reads as the stored date followed by "成家", e.g. "<date>成家".
    row.set(households::address, place).set(households::remark, dateText + QStringLiteral("成家"));
    return db.insertRow(row);
}

bool moveMemberInAsHead(Database& db, const QString& code, const QString& number,
                        const QString& newCode)
{
    MemberRow row;
    row.set(members::householdCode, newCode)
        .set(members::number, kHeadNumber)
        .set(members::relation, kHeadRelation);
    // The update must change exactly one row; a key matching none or several counts as failure.
    return db.updateRows(row, memberAt(code, number)) && changedRows(db) == 1;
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
    MemberRow row;
    row.set(c.flag, r.ticked ? kYes : kNo)
        .set(c.lunar, lunarText)
        .set(c.date, date)
        .set(c.place, r.place);
    return db.updateRows(row, memberAt(r.code, r.number)) && changedRows(db) == 1;
}

} // namespace

EventColumns eventColumns(EventKind kind)
{
    // Death has its own columns; Marriage and MarryingOut both use the marriage columns.
    if (kind == EventKind::Death)
        return {members::dead, members::deathDate, members::restingPlace, members::lunarDeath};
    return {members::married, members::marriageDate, members::marriagePlace,
            members::lunarMarriage};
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
    // Death breaks out of the switch to reach these texts, as does any value outside the three
    // kinds.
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
    // The head's number answers without a query; otherwise the household under `code` must carry
    // his name as its person.
    if (number == kHeadNumber)
        return true;
    return db.countRows(households::code, households::name,
                        Condition::equals(households::code, code)
                            .andWith(Condition::equals(households::person, name))) > 0;
}

EventRegistered registerEvent(Database& db, const EventRequest& r)
{
    EventRegistered result;
    const QString caption = eventWindowCaption(r.kind, r.name);
    // Empty when unticked, which is what EventRegistered.dateText reports for a cleared event.
    const QString dateText = r.ticked ? dateTimeText(r.when) : QString();
    // Whether he heads a household is known before his row changes.
    const bool founds =
        r.kind == EventKind::Marriage && r.ticked && !isHouseholdHead(db, r.code, r.number, r.name);
    // A failed event update returns before any founding is tried.
    if (!updateEventColumns(db, r, dateText)) {
        result.outcome = Outcome::failed(caption + QStringLiteral("登记失败！"));
        return result;
    }
    // The event's outcome is success from here on; a founding failure only fills `founding`.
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
    // The new household's code is derived from the member's household code and number.
    const QString newCode = childHouseholdCode(code, number);
    // Every step after this is inside tx, and commit is the last step; each failure returns before
    // reaching it.
    Transaction tx(db);
    // Two households under one code would merge two families.
    if (!tx.isActive() || householdExists(db, newCode))
        return failed;
    const std::optional<QVariantList> member = foundingValues(db, code, number);
    if (!member)
        return failed;
    if (!insertFoundedHousehold(db, newCode, *member, place, dateText) ||
        !moveMemberInAsHead(db, code, number, newCode))
        return failed;
    // His history goes with him to his new key.
    if (!moveGrowthRecords(db, memberKey(code, number), memberKey(newCode, kHeadNumber)).ok ||
        !tx.commit())
        return failed;
    return {Outcome::success(), newCode};
}

} // namespace tessaly::genealogy
