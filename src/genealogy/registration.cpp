/*
 * Builds the conditions, captions, counts and name lists for the registration modes, each chosen
 * by event kind. The base condition is the shared core: counts and the name drop-down reuse all of
 * it, while search reuses only its flag test.
 */
#include "genealogy/registration.h"

#include "genealogy/memberlists.h"
#include "store/combofill.h"
#include "store/database.h"

namespace tessaly::genealogy {

namespace {

// Unregistered: 0, or never set on rows older than the column.
Condition notDead()
{
    // The parentheses keep the "or" together when this is joined to other terms with "and".
    return Condition(QStringLiteral("(去世=0 or 去世 is null)"));
}

} // namespace

Condition registrationBaseCondition(EventKind kind)
{
    switch (kind) {
    case EventKind::Marriage:
        return Condition(QStringLiteral("成家=0 and 性别='男'"));
    case EventKind::MarryingOut:
        return Condition(QStringLiteral("成家=0 and 性别='女'"));
    case EventKind::Death:
        // Death leaves the switch and shares the not-dead return below it.
        break;
    }
    return notDead();
}

QString registrationCheckCaption(EventKind kind)
{
    return kind == EventKind::Death ? QStringLiteral("只显示在世人")
                                    : QStringLiteral("只显示未成家人");
}

QString registrationFilterCaption(EventKind kind)
{
    return QStringLiteral("只查已") + eventTexts(kind).word;
}

QString registrationWindowCaption(EventKind kind)
{
    return eventTexts(kind).word + QStringLiteral("登记操作");
}

Condition registrationSearchCondition(EventKind kind, const QString& text, bool onlyOpen)
{
    const Condition search = memberSearchCondition(text);
    // Unticked, the search covers every member, registered or not.
    if (!onlyOpen)
        return search;
    // The living are those of the base condition, null included.
    return search.andWith(kind == EventKind::Death ? notDead()
                                                   : Condition(QStringLiteral("成家=0")));
}

Condition registeredCondition(EventKind kind)
{
    // The flag column depends on the kind; a registered row holds -1 in it.
    return Condition(eventColumns(kind).flag + QStringLiteral("=-1"));
}

RegistrationCounts registrationCounts(Database& db, EventKind kind)
{
    const Condition base = registrationBaseCondition(kind);
    // The first count covers every named member with a non-empty 父编号. The iif limits the second
    // count to names that match the base condition. The base's bound values are passed along with
    // the SQL.
    const QueryResult r = db.query(QStringLiteral("select count(姓名),count(iif(") + base.sql() +
                                       QStringLiteral(",姓名)) from 家庭成员 where 父编号<>''"),
                                   base.values());
    RegistrationCounts counts;
    // If the query fails or returns no row, both counts stay zero and the caption still reports
    // them.
    if (r.ok && !r.rows.isEmpty()) {
        counts.members = r.value(0, 0).toLongLong();
        counts.open = r.value(0, 1).toLongLong();
    }
    counts.caption = QStringLiteral("系统一共收录成员共 %1 人，其中 %2 人未%3")
                         .arg(QString::number(counts.members), QString::number(counts.open),
                              eventTexts(kind).word);
    return counts;
}

QStringList registrationNames(Database& db, EventKind kind)
{
    return fillComboFromQuery(db, QStringLiteral("姓名"), QStringLiteral("家庭成员"),
                              registrationBaseCondition(kind), true, false)
        .texts;
}

} // namespace tessaly::genealogy
