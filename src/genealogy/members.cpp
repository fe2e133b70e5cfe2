/*
 * Checks, adds, updates, deletes and loads the members of a household. A write runs validateMember
 * and normalizedMemberNumber first, then uniqueness checks against the database: numberTaken,
 * numberHoldsGrowthRecords and nameTaken. A refusal returns an Outcome naming the form field to
 * fix, before any transaction starts. Only then does a Transaction wrap the row write, the move of
 * growth records, the household mirror and the naming of call records. Any failing step returns
 * without committing. Both loading functions go through loadMember, which reads one row into
 * MemberRecord.
 */
#include "genealogy/members.h"

#include "genealogy/carryovers.h"
#include "genealogy/familycodes.h"
#include "genealogy/familyconditions.h"
#include "genealogy/memberform.h"
#include "genealogy/memberrows.h"
#include "genealogy/orphanedgrowth.h"
#include "genealogy/personfields.h"
#include "store/database.h"
#include "store/datetimetext.h"
#include "store/transaction.h"

#include <algorithm>

namespace tessaly::genealogy {

namespace {

namespace members = table::members;
// Upper limit for a typed member number, which keeps every number to two digits.
constexpr int kLargestMemberNumber = 99;

QString numberMessage(const QString& name, const QString& separator)
{
    return QStringLiteral("【") + name +
           QStringLiteral("】在家庭编号不能为空白，请重新输入。\r\n") + separator +
           QStringLiteral("\r\n注意格式为两位整数，不足前面补0。\r\n") + separator +
           QStringLiteral("\r\n如：08代表在家庭成员排名第八。");
}

Outcome duplicateNumber(const QString& name, const QString& number, const QString& separator)
{
    return Outcome::refused(QStringLiteral("【") + name + QStringLiteral("】在家庭编号【") +
                                number + QStringLiteral("】已重复了，请重新输入。\r\n") +
                                separator +
                                QStringLiteral("\r\n注意格式为两位整数，不足前面补0。如：08代表在"
                                               "家庭成员排名第八。"),
                            Field::Number);
}

// Another member's growth records still lie under this number.
std::optional<Outcome> numberHoldsGrowthRecords(Database& db, const QString& code,
                                                const QString& name, const QString& number,
                                                const QString& ownNumber)
{
    // A member keeping his own number is not blocked by his own growth records.
    if (number == ownNumber)
        return std::nullopt;
    const qint64 records = growthRecordsOf(db, memberKey(code, number));
    if (records == 0)
        return std::nullopt;
    return Outcome::refused(QStringLiteral("【") + name + QStringLiteral("】在家庭编号【") +
                                number +
                                QStringLiteral("】下还留有%1条已删除成员的成长记录，请换一个编号，"
                                               "或先在“无主成长记录”里把它们改归其他成员。")
                                    .arg(records),
                            Field::Number);
}

Outcome duplicateName(const QString& name, const QString& separator)
{
    return Outcome::refused(QStringLiteral("【") + name +
                                QStringLiteral("】在家庭中已经已重复了，请重新输入。\r\n") +
                                separator + QStringLiteral("\r\n注意同一家人的姓名不能一样的。"),
                            Field::Name);
}

// Another member holds the number, or a member who married away held it: his
// household carries the key, and a second marriage under it would merge two
// households.
bool numberTaken(Database& db, const QString& code, const QString& number, const QString& ownNumber)
{
    // When ownNumber is null, the member is new and no row is excluded. When editing, the member's
    // own row is left out so that saving without a change still passes.
    Condition sameNumber = memberAt(code, number);
    if (!ownNumber.isNull())
        sameNumber =
            sameNumber.andWith(Condition(members::number + QStringLiteral("<>?"), {ownNumber}));
    if (db.countRows(members::number, members::name, sameNumber) > 0)
        return true;
    namespace households = table::households;
    // The second check applies only to a changed number: a household coded from this household and
    // that number means someone once founded a family under it.
    return number != ownNumber &&
           db.countRows(households::code, households::name,
                        Condition::equals(households::code, childHouseholdCode(code, number))) > 0;
}

bool nameTaken(Database& db, const QString& code, const QString& name, const QString& ownName)
{
    // Names are unique only within the one household.
    Condition sameName = membersOf(code).andWith(Condition::equals(members::person, name));
    if (!ownName.isNull())
        sameName = sameName.andWith(Condition(members::person + QStringLiteral("<>?"), {ownName}));
    return db.countRows(members::person, members::name, sameName) > 0;
}

bool updateMemberRow(Database& db, const MemberOriginal& original, const MemberFields& f,
                     const QString& number)
{
    MemberRow row = memberFieldsRow(f);
    row.set(members::modified, db.nowText()).set(members::number, number);
    // The update counts as done only when exactly one row changed. Zero changed rows means the
    // original key no longer matches.
    return db.updateRows(row, memberAt(original.code, original.number)) && changedRows(db) == 1;
}

Outcome statusText(const QString& text)
{
    // ok with MessageKind::None, so showOutcome pops nothing up and the text only serves as a
    // status message.
    return {true, MessageKind::None, {}, text, Field::None};
}

} // namespace

std::optional<QString> normalizedMemberNumber(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Digits are checked by hand before toInt, which would also accept signs such as "+5".
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
    // For example, " 7 " gives "07", while "0", "00" and "100" are rejected.
    if (!ok || number < 1 || number > kLargestMemberNumber)
        return std::nullopt;
    return twoDigits(number);
}

Outcome validateMember(const MemberFields& f, const MemberMessages& texts, bool checkNumber)
{
    if (f.name.isEmpty())
        return Outcome::refused(QStringLiteral("请输入姓名！"), Field::Name);
    if (f.relation.isEmpty())
        return Outcome::refused(QStringLiteral("请输入") + texts.relationCaption +
                                    QStringLiteral("！"),
                                Field::Relation);
    if (f.sex.isEmpty())
        return Outcome::refused(QStringLiteral("请输入性别！"), Field::Sex);
    // Only men must have a generation chosen.
    if (f.generation.isEmpty() && isMale(f.sex))
        return Outcome::refused(QStringLiteral("请选择辈份！"), Field::Generation);
    if (checkNumber && !normalizedMemberNumber(f.number))
        return Outcome::refused(numberMessage(f.name, texts.separatorLine), Field::Number);
    return Outcome::success();
}

MemberAdded addMember(Database& db, const MemberFields& f, const MemberMessages& texts)
{
    if (f.code.isEmpty())
        return {householdNeededForMember(), 0, {}, false};
    const Outcome valid = validateMember(f, texts, true);
    if (!valid.ok)
        return {valid, 0, {}, false};
    // Safe to dereference because validateMember already checked the number.
    const QString number = *normalizedMemberNumber(f.number);
    if (numberTaken(db, f.code, number, QString()))
        return {duplicateNumber(f.name, number, texts.separatorLine), 0, {}, false};
    if (const auto held = numberHoldsGrowthRecords(db, f.code, f.name, number, QString()))
        return {*held, 0, {}, false};
    if (nameTaken(db, f.code, f.name, QString()))
        return {duplicateName(f.name, texts.separatorLine), 0, {}, false};

    const auto failed = [&db] {
        return MemberAdded{
            Outcome::failedBecause(QStringLiteral("新增家庭成员信息操作失败！"), db.lastError()),
            0,
            {},
            false};
    };
    const bool married = marriedOnInsert(f.relation);
    Transaction tx(db);
    if (!tx.isActive() || !insertMemberRow(db, f, number, married))
        return failed();
    // Read straight after the insert, before the call-record step writes anything else.
    const qint64 id = db.lastInsertId();
    // Call records take the member's name from the two phone fields; a failure there undoes the
    // insert too.
    if (!nameCallRecords(db, f.name, f.phone1, f.phone2).ok || !tx.commit())
        return failed();
    return {statusText(QStringLiteral("新增操作成功！")), id, number, married};
}

MemberUpdated updateMember(Database& db, const MemberOriginal& original, const MemberFields& f,
                           const MemberMessages& texts, bool numberEditable)
{
    // The head's "01" is what ties him to his household row.
    const bool numberChecked = numberEditable && original.number != kHeadNumber;
    const Outcome valid = validateMember(f, texts, numberChecked);
    if (!valid.ok)
        return {valid, {}, false};
    const QString number = numberChecked ? *normalizedMemberNumber(f.number) : original.number;
    const QString& code = original.code;
    if (numberChecked && numberTaken(db, code, number, original.number))
        return {duplicateNumber(f.name, number, texts.separatorLine), {}, false};
    if (numberChecked) {
        if (const auto held = numberHoldsGrowthRecords(db, code, f.name, number, original.number))
            return {*held, {}, false};
    }
    if (nameTaken(db, code, f.name, original.name))
        return {duplicateName(f.name, texts.separatorLine), {}, false};

    const auto failed = [&db] {
        return MemberUpdated{
            Outcome::failedBecause(QStringLiteral("修改家庭成员信息操作失败！"), db.lastError()),
            {},
            false};
    };
    Transaction tx(db);
    if (!tx.isActive() || !updateMemberRow(db, original, f, number))
        return failed();
    // Runs on every save. When the number is unchanged, the source and target keys are the same.
    if (!moveGrowthRecords(db, memberKey(code, original.number), memberKey(code, number)).ok)
        return failed();
    // Only the head's row is mirrored by the household row; another member who
    // happens to share the household's name must not overwrite it.
    Written household{true, 0};
    if (original.number == kHeadNumber)
        household = householdFollowsHead(db, code, original.name, headValues(f));
    if (!household.ok || !nameCallRecords(db, f.name, f.phone1, f.phone2).ok || !tx.commit())
        return failed();
    // householdRenamed is true only when some household row was actually written.
    return {statusText(QStringLiteral("修改操作成功！")), number, household.rows > 0};
}

Outcome deleteMember(Database& db, const QString& code, const QString& number, const QString& name)
{
    // A failed delete is reported as information, not as an error.
    const Outcome failed{false, MessageKind::Information, Outcome::defaultCaption(),
                         QStringLiteral("删除【") + name + QStringLiteral("】操作失败！"),
                         Field::None};
    Transaction tx(db);
    if (!tx.isActive())
        return failed;
    // Zero deleted rows is treated as a failure, because no member had that key.
    if (!db.deleteRows(members::name, memberAt(code, number)) || changedRows(db) == 0)
        return failed;
    // Growth records stay; the number is not proposed again while they do.
    const qint64 kept = growthRecordsOf(db, memberKey(code, number));
    if (!tx.commit())
        return failed;
    return Outcome::success(QStringLiteral("删除【") + name + QStringLiteral("】操作成功！") +
                            growthRecordsStayText(kept));
}

QString freeMemberNumber(Database& db, const QString& code, int from)
{
    // Starts at 1 even if from is lower. For example, from 3 with "03" in use and records under
    // "04" gives "05".
    for (int n = std::max(from, 1); n <= kLastMemberNumber; ++n) {
        const QString number = twoDigits(n);
        if (!numberTaken(db, code, number, QString()) &&
            growthRecordsOf(db, memberKey(code, number)) == 0)
            return number;
    }
    // When every number up to 99 is blocked, this falls back to from itself, checked or not.
    return twoDigits(from);
}

std::optional<MemberRecord> loadMember(Database& db, const Condition& condition)
{
    const QStringList columns{members::id,       members::householdCode, members::number,
                              members::photo,    members::person,        members::sex,
                              members::birthday, members::generation,    members::ordinal,
                              members::relation, members::kinship,       members::phone1,
                              members::phone2,   members::phone3,        members::phone4,
                              members::remark,   members::dead,          members::deathDate};
    // Ordered by id with limit 1, so when several rows match, the one with the lowest id is
    // loaded.
    const QueryResult r = db.query(
        QStringLiteral("select %1 from %2 where %3 order by %4 limit 1")
            .arg(columns.join(QLatin1Char(',')), members::name, condition.sql(), members::id),
        condition.values());
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    auto text = [&r](const members::Column& column) { return r.value(0, column).toString(); };
    MemberRecord m;
    m.id = r.value(0, members::id).toLongLong();
    MemberFields& f = m.fields;
    f.code = text(members::householdCode);
    f.number = text(members::number);
    f.photo = text(members::photo);
    f.name = text(members::person);
    f.sex = text(members::sex);
    // A birthday that does not parse loads as an invalid QDateTime.
    f.birthday = datetimetext::toDateTime(text(members::birthday)).value_or(QDateTime());
    // A death date is read only for a member marked dead. A dead member with no readable date
    // keeps an invalid QDate.
    if (r.value(0, members::dead).toInt() != 0)
        m.deathDate =
            datetimetext::toDateTime(text(members::deathDate)).value_or(QDateTime()).date();
    f.generation = text(members::generation);
    f.ordinal = r.value(0, members::ordinal).toInt();
    f.relation = text(members::relation);
    f.kinship = text(members::kinship);
    f.phone1 = text(members::phone1);
    f.phone2 = text(members::phone2);
    f.phone3 = text(members::phone3);
    f.phone4 = text(members::phone4);
    f.remark = text(members::remark);
    return m;
}

std::optional<MemberRecord> findMember(Database& db, const QString& code, const QString& number)
{
    return loadMember(db, memberAt(code, number));
}

std::optional<MemberRecord> findMemberById(Database& db, qint64 id)
{
    return loadMember(db, Condition::equals(members::id, id));
}

} // namespace tessaly::genealogy
