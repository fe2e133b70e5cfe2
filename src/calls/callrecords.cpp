/*
 * Reads and writes single calls and renames groups of calls. CallForm carries one call between the
 * window and the table. loadCall fills it; insertCall and updateCall write it through fieldsRow,
 * each adding a recorded or modified stamp. carryNameOver (one number, suffix rule) and
 * nameCallsOfNumbers (a person's phones, by rule) both rename through renameCalls. nameForNumber
 * and memberPreset look up starting values for the call window.
 */
#include "calls/callrecords.h"

#include "store/database.h"
#include "store/datetimetext.h"
#include "store/tablerow.h"
#include "store/transaction.h"

namespace tessaly::calls {

namespace {

namespace call = table::calls;
namespace members = table::members;

Condition byId(qint64 id)
{
    return Condition::equals(call::id, id);
}

// The columns a new call and an edited one share.
Row<call::Table> fieldsRow(const CallForm& f)
{
    // The key and the recorded or modified stamps are left out here; each caller adds the stamp
    // that fits.
    Row<call::Table> r;
    r.set(call::remark, f.remark)
        .set(call::duration, f.duration)
        .set(call::place, f.place)
        .set(call::type, f.typeText())
        .set(call::person, f.name)
        .set(call::number, f.number)
        .set(call::start, f.start)
        .set(call::minutes, qint64(f.minutes))
        .set(call::price, f.price)
        .set(call::amount, f.amount);
    return r;
}

// The calls the condition picks take the name; those that have it already are
// left alone (a call without a name is the one that most needs it).
std::optional<qint64> renameCalls(Database& db, const QString& name, const Condition& calls)
{
    // No countable number means nothing is renamed; 0 is returned without touching the table.
    if (calls.isEmpty())
        return 0;
    // The "is null" branch is needed because in SQL a comparison with null is never true, so "<>"
    // alone would skip unnamed calls.
    const Condition otherName =
        Condition(QStringLiteral("%1 is null or %1<>?").arg(call::person), {name});
    if (!db.updateRows(Row<call::Table>().set(call::person, name), calls.andWith(otherName)))
        return std::nullopt;
    // changes() counts the rows of the last statement on this connection. It must follow the
    // update directly, before any other write.
    return db.query(QStringLiteral("select changes()")).value(0, 0).toLongLong();
}

QString firstText(Database& db, const QString& column, const QString& table, const Condition& c)
{
    return db.firstValue(column, table, c).text();
}

} // namespace

QString CallForm::typeText() const
{
    return outgoing ? QStringLiteral("主叫") : QStringLiteral("被叫");
}

std::optional<CallForm> loadCall(Database& db, qint64 id)
{
    const QueryResult r = db.query(
        QStringLiteral("select 姓名,通话地,类型,对方号码,开始时间,分钟,单价,金额,备注,通话时长 "
                       "from 家庭_通话明细 where 记录顺序=?"),
        {id});
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    const QVariantList& v = r.rows.first();
    CallForm f;
    f.name = v.at(0).toString();
    f.place = v.at(1).toString();
    // Any other type text, null included, loads as an incoming call.
    f.outgoing = v.at(2).toString() == u"主叫";
    f.number = v.at(3).toString();
    // A stored time in any other format yields an invalid QDateTime rather than an error.
    f.start = QDateTime::fromString(v.at(4).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    f.minutes = v.at(5).toDouble();
    f.price = v.at(6).toDouble();
    f.amount = v.at(7).toDouble();
    f.remark = v.at(8).toString();
    f.duration = v.at(9).toString();
    return f;
}

QString nameForNumber(Database& db, const QString& number)
{
    // "未知号码" and the like are many different callers.
    if (!isDialable(number))
        return {};
    // Earlier calls know the caller better than the family tree.
    QString name = firstText(db, call::person, call::name, Condition::equals(call::number, number));
    if (name.isEmpty())
        name = firstText(db, members::person, members::name,
                         Condition::equals(members::phone2, number));
    if (name.isEmpty())
        name = firstText(db, members::person, members::name,
                         Condition::equals(members::phone1, number));
    return name;
}

std::optional<qint64> insertCall(Database& db, const CallForm& form)
{
    Row<call::Table> r = fieldsRow(form);
    r.set(call::recorded, db.nowText());
    if (!db.insertRow(r))
        return std::nullopt;
    return db.lastInsertId();
}

bool updateCall(Database& db, qint64 id, const CallForm& form)
{
    Row<call::Table> r = fieldsRow(form);
    r.set(call::modified, db.nowText());
    return db.updateRows(r, byId(id));
}

bool updateCallCarryingName(Database& db, qint64 id, const CallForm& form)
{
    // The chain stops at the first failure, so commit is reached only after both the update and
    // any carry-over succeeded. An empty name skips the carry-over. A carry-over count of 0 is
    // still true, because the optional holds a value.
    Transaction tx(db);
    return updateCall(db, id, form) &&
           (form.name.isEmpty() || carryNameOver(db, form.number, form.name)) && tx.commit();
}

bool deleteCall(Database& db, qint64 id)
{
    return db.deleteRows(call::name, byId(id));
}

std::optional<qint64> carryNameOver(Database& db, const QString& number, const QString& name)
{
    // Unlike nameCallsOfNumbers, this uses the suffix rule on the normalised number. The edited
    // call already holds the name, so the otherName term leaves it out.
    return renameCalls(db, name, numberCondition(number, suffixMatchOf(number)));
}

std::optional<qint64> nameCallsOfNumbers(Database& db, const QString& name,
                                         const QStringList& numbers, PhoneRule rule)
{
    return renameCalls(db, name, phonesCondition(numbers, rule));
}

qint64 countCallsNamed(Database& db, const QString& name)
{
    // A substring match, so a short name also counts calls whose longer names contain it.
    return db.countRows(call::person, call::name, Condition::contains(call::person, name));
}

std::optional<MemberPreset> memberPreset(Database& db, const QString& memberKey)
{
    const QueryResult r = db.query(
        QStringLiteral("select 姓名,电话2,电话1 from 家庭成员 where 父编号||编号=?"), {memberKey});
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    const QVariantList& v = r.rows.first();
    const QString phone2 = v.at(1).toString();
    // An empty phone 2 falls back to phone 1.
    return MemberPreset{v.at(0).toString(), phone2.isEmpty() ? v.at(2).toString() : phone2};
}

} // namespace tessaly::calls
