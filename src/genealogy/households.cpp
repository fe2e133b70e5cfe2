/*
 * Validates households and writes them to the database, each write inside one Transaction that
 * commits only after every step succeeds. Adding inserts the household row and a head member row
 * under the same code; updating rewrites the household row and the head's person values; deleting
 * removes the household and its members but leaves growth records. Failures return an Outcome
 * carrying the database's last error unless a more specific cause is given. The remaining
 * functions build the prompts and messages for the household screens.
 */
#include "genealogy/households.h"

#include "genealogy/familyconditions.h"
#include "genealogy/memberrows.h"
#include "genealogy/orphanedgrowth.h"
#include "genealogy/personfields.h"
#include "store/database.h"
#include "store/transaction.h"

namespace tessaly::genealogy {

namespace {

namespace households = table::households;
namespace members = table::members;

// Matches rows by household code; used for lookup, update, delete and the photo.
Condition householdAt(const QString& code)
{
    return Condition::equals(households::code, code);
}

bool insertHousehold(Database& db, const QString& code, const HouseholdFields& f)
{
    HouseholdRow row = householdFieldsRow(f);
    // The code is set on the row after it is built from the fields.
    row.set(households::code, code);
    return db.insertRow(row);
}

// The head is an ordinary member row: number 01, relation 户主, married.
bool insertHeadMember(Database& db, const QString& code, const HouseholdFields& f)
{
    // The head takes every household field except the address.
    MemberFields head;
    head.code = code;
    head.name = f.name;
    head.relation = kHeadRelation;
    head.sex = f.sex;
    head.birthday = f.birthday;
    head.generation = f.generation;
    head.ordinal = f.ordinal;
    head.kinship = f.kinship;
    head.phone1 = f.phone1;
    head.phone2 = f.phone2;
    head.phone3 = f.phone3;
    head.phone4 = f.phone4;
    head.photo = f.photo;
    head.remark = f.remark;
    return insertMemberRow(db, head, kHeadNumber, true);
}

bool householdExists(Database& db, const QString& code)
{
    // True when at least one household row has this code.
    return db.countRows(households::code, households::name, householdAt(code)) > 0;
}

} // namespace

Outcome validateHousehold(const HouseholdFields& fields)
{
    // Checks run in the order name, sex, generation and the first failure wins, naming the field
    // to focus.
    if (fields.name.isEmpty())
        return Outcome::refused(QStringLiteral("请输入姓名！"), Field::Name);
    if (fields.sex.isEmpty())
        return Outcome::refused(QStringLiteral("请输入性别！"), Field::Sex);
    // The generation is required only for a male: a female with no generation passes.
    if (fields.generation.isEmpty() && isMale(fields.sex))
        return Outcome::refused(QStringLiteral("请选择辈份！"), Field::Generation);
    return Outcome::success();
}

Outcome addHousehold(Database& db, const QString& code, const HouseholdFields& fields)
{
    const Outcome valid = validateHousehold(fields);
    if (!valid.ok)
        return valid;
    // With no cause given, the message carries the database's last error.
    const auto failed = [&db](const QString& cause = {}) {
        return Outcome::failedBecause(QStringLiteral("新增家庭信息操作失败！"),
                                      cause.isEmpty() ? db.lastError() : cause);
    };
    Transaction tx(db);
    if (!tx.isActive())
        return failed();
    // A second household under a code that exists would merge two families.
    if (code.isEmpty() || householdExists(db, code))
        return failed(QStringLiteral("家庭编号【%1】无效或已经存在。").arg(code));
    // If the head insert fails, the function returns before commit, so the household row is not
    // committed either.
    if (!insertHousehold(db, code, fields) || !insertHeadMember(db, code, fields))
        return failed();
    return tx.commit() ? Outcome::success() : failed();
}

Outcome updateHousehold(Database& db, const QString& code, const HouseholdFields& f)
{
    const Outcome valid = validateHousehold(f);
    if (!valid.ok)
        return valid;
    const auto failed = [&db](const QString& cause = {}) {
        return Outcome::failedBecause(QStringLiteral("修改家庭信息操作失败！"),
                                      cause.isEmpty() ? db.lastError() : cause);
    };
    Transaction tx(db);
    if (!tx.isActive())
        return failed();
    HouseholdRow household = householdFieldsRow(f);
    // The modified column is stamped with the database's current time.
    household.set(households::modified, db.nowText());
    if (!db.updateRows(household, householdAt(code)))
        return failed();
    // Zero changed rows means no household has this code.
    if (changedRows(db) == 0)
        return failed(QStringLiteral("找不到家庭【%1】，它可能已被删除。").arg(code));
    // The head's phones, photo and remark are his own and stay.
    if (!db.updateRows(memberPersonRow(headValues(f)), memberAt(code, kHeadNumber)))
        return failed();
    return tx.commit() ? Outcome::success() : failed();
}

Outcome deleteHousehold(Database& db, const QString& code, const QString& name)
{
    const Outcome failed =
        Outcome::failed(QStringLiteral("删除【") + name + QStringLiteral("】家庭信息操作失败！"));
    Transaction tx(db);
    if (!tx.isActive())
        return failed;
    // Growth records stay; the code is not handed out again while they do.
    const qint64 kept = growthRecordsOfHousehold(db, code);
    // Deleting no household row counts as a failure.
    if (!db.deleteRows(households::name, householdAt(code)) || changedRows(db) == 0)
        return failed;
    // A household with no members is not a failure here.
    if (!db.deleteRows(members::name, membersOf(code)))
        return failed;
    if (!tx.commit())
        return failed;
    return Outcome::success(QStringLiteral("删除【") + name +
                            QStringLiteral("】家庭信息操作成功！") + growthRecordsStayText(kept));
}

bool saveHouseholdPhoto(Database& db, const QString& code, const QString& path)
{
    // No transaction; true only when the update succeeds and changes at least one row.
    return db.updateRows(HouseholdRow().set(households::photo, path), householdAt(code)) &&
           changedRows(db) > 0;
}

Outcome selectHouseholdFirst(const QString& buttonCaption)
{
    // An information message that is not ok and names no field to focus, built around the caption
    // of the button.
    return {false, MessageKind::Information, Outcome::defaultCaption(),
            QStringLiteral("请选择要") + buttonCaption + QStringLiteral("记录！"), Field::None};
}

QString deleteHouseholdQuestion(const QString& name)
{
    return QStringLiteral("您确定删除【") + name +
           QStringLiteral("】家庭信息吗？\r\n\r\n注意：点确定会删除信息并且会把家庭成员信息一起"
                          "删除，删除后无法恢复。");
}

QString deleteHouseholdQuestionCaption()
{
    return QStringLiteral("谨慎操作");
}

QString newHouseholdBalloon()
{
    return QStringLiteral(
        "您现在新增的是开始登记辈的<font "
        "color=red>家庭信息</font><br><br>如果是第二辈家庭信息建议你"
        "在家庭成员中找到该姓名点击<font color=red>【成家】</font>操作<br><br>这样就可以自动生成一"
        "个家庭信息了。");
}

} // namespace tessaly::genealogy
