#include "genealogy/members.h"

#include "genealogy/carryovers.h"
#include "genealogy/familycodes.h"
#include "genealogy/familyconditions.h"
#include "genealogy/memberform.h"
#include "genealogy/memberrows.h"
#include "genealogy/personfields.h"
#include "store/database.h"
#include "store/datetimetext.h"
#include "store/transaction.h"

namespace tessaly::genealogy {

namespace {

const QString kMembers = QStringLiteral("家庭成员");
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
    Condition sameNumber = memberAt(code, number);
    if (!ownNumber.isNull())
        sameNumber = sameNumber.andWith(Condition(QStringLiteral("编号<>?"), {ownNumber}));
    if (db.countRows(QStringLiteral("编号"), kMembers, sameNumber) > 0)
        return true;
    return number != ownNumber &&
           db.countRows(
               QStringLiteral("编号"), QStringLiteral("家庭主人"),
               Condition::equals(QStringLiteral("编号"), childHouseholdCode(code, number))) > 0;
}

bool nameTaken(Database& db, const QString& code, const QString& name, const QString& ownName)
{
    Condition sameName = Condition::equals(QStringLiteral("父编号"), code)
                             .andWith(Condition::equals(QStringLiteral("姓名"), name));
    if (!ownName.isNull())
        sameName = sameName.andWith(Condition(QStringLiteral("姓名<>?"), {ownName}));
    return db.countRows(QStringLiteral("姓名"), kMembers, sameName) > 0;
}

bool updateMemberRow(Database& db, const MemberOriginal& original, const MemberFields& f,
                     const QString& number)
{
    return db.updateRows(kMembers,
                         {{QStringLiteral("修改日期"), db.nowText()},
                          {QStringLiteral("编号"), number},
                          {QStringLiteral("姓名"), f.name},
                          {QStringLiteral("性别"), f.sex},
                          {QStringLiteral("生日"), storedDateTime(f.birthday)},
                          {QStringLiteral("农历生日"), lunarMonthDayText(f.birthday)},
                          {QStringLiteral("辈份"), f.generation},
                          {QStringLiteral("辈份排名"), f.ordinal},
                          {QStringLiteral("关系"), f.relation},
                          {QStringLiteral("称呼"), f.kinship},
                          {QStringLiteral("电话1"), f.phone1},
                          {QStringLiteral("电话2"), f.phone2},
                          {QStringLiteral("电话3"), f.phone3},
                          {QStringLiteral("电话4"), f.phone4},
                          {QStringLiteral("相片"), f.photo},
                          {QStringLiteral("备注"), f.remark}},
                         memberAt(original.code, original.number)) &&
           changedRows(db) == 1;
}

HeadValues headValues(const MemberFields& f)
{
    return {f.name, f.sex, f.birthday, f.kinship, f.generation, f.ordinal};
}

Outcome statusText(const QString& text)
{
    return {true, MessageKind::None, {}, text, Field::None};
}

} // namespace

std::optional<QString> normalizedMemberNumber(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int number = text.toInt(&ok);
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
    const QString number = *normalizedMemberNumber(f.number);
    if (numberTaken(db, f.code, number, QString()))
        return {duplicateNumber(f.name, number, texts.separatorLine), 0, {}, false};
    if (nameTaken(db, f.code, f.name, QString()))
        return {duplicateName(f.name, texts.separatorLine), 0, {}, false};

    const MemberAdded failed{
        Outcome::failed(QStringLiteral("新增家庭成员信息操作失败！")), 0, {}, false};
    const bool married = marriedOnInsert(f.relation);
    Transaction tx(db);
    if (!tx.isActive() || !insertMemberRow(db, f, number, married))
        return failed;
    const qint64 id = db.lastInsertId();
    if (!nameCallRecords(db, f.name, f.phone1, f.phone2).ok || !tx.commit())
        return failed;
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
    if (nameTaken(db, code, f.name, original.name))
        return {duplicateName(f.name, texts.separatorLine), {}, false};

    const MemberUpdated failed{
        Outcome::failed(QStringLiteral("修改家庭成员信息操作失败！")), {}, false};
    Transaction tx(db);
    if (!tx.isActive() || !updateMemberRow(db, original, f, number))
        return failed;
    if (!moveGrowthRecords(db, memberKey(code, original.number), memberKey(code, number)).ok)
        return failed;
    // Only the head's row is mirrored by the household row; another member who
    // happens to share the household's name must not overwrite it.
    Written household{true, 0};
    if (original.number == kHeadNumber)
        household = householdFollowsHead(db, code, original.name, headValues(f));
    if (!household.ok || !nameCallRecords(db, f.name, f.phone1, f.phone2).ok || !tx.commit())
        return failed;
    return {statusText(QStringLiteral("修改操作成功！")), number, household.rows > 0};
}

Outcome deleteMember(Database& db, const QString& code, const QString& number, const QString& name)
{
    const Outcome failed{false, MessageKind::Information, Outcome::defaultCaption(),
                         QStringLiteral("删除【") + name + QStringLiteral("】操作失败！"),
                         Field::None};
    Transaction tx(db);
    if (!tx.isActive())
        return failed;
    if (!db.deleteRows(kMembers, memberAt(code, number)) || changedRows(db) == 0)
        return failed;
    // Left behind, they would pass to the next member given this number.
    if (!db.deleteRows(QStringLiteral("家庭_成长历程"),
                       Condition::equals(QStringLiteral("编号"), memberKey(code, number))) ||
        !tx.commit())
        return failed;
    return Outcome::success(QStringLiteral("删除【") + name + QStringLiteral("】操作成功！"));
}

std::optional<MemberRecord> loadMember(Database& db, const Condition& condition)
{
    const QueryResult r = db.query(
        QStringLiteral("select 记录顺序,父编号,编号,相片,姓名,性别,生日,辈份,辈份排名,关系,称呼,"
                       "电话1,电话2,电话3,电话4,备注 from 家庭成员 where ") +
            condition.sql() + QStringLiteral(" order by 记录顺序 limit 1"),
        condition.values());
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    auto text = [&r](const char* column) {
        return r.value(0, QString::fromUtf8(column)).toString();
    };
    MemberRecord m;
    m.id = r.value(0, QStringLiteral("记录顺序")).toLongLong();
    MemberFields& f = m.fields;
    f.code = text("父编号");
    f.number = text("编号");
    f.photo = text("相片");
    f.name = text("姓名");
    f.sex = text("性别");
    f.birthday = datetimetext::toDateTime(text("生日")).value_or(QDateTime());
    f.generation = text("辈份");
    f.ordinal = r.value(0, QStringLiteral("辈份排名")).toInt();
    f.relation = text("关系");
    f.kinship = text("称呼");
    f.phone1 = text("电话1");
    f.phone2 = text("电话2");
    f.phone3 = text("电话3");
    f.phone4 = text("电话4");
    f.remark = text("备注");
    return m;
}

std::optional<MemberRecord> findMember(Database& db, const QString& code, const QString& number)
{
    return loadMember(db, memberAt(code, number));
}

std::optional<MemberRecord> findMemberById(Database& db, qint64 id)
{
    return loadMember(db, Condition::equals(QStringLiteral("记录顺序"), id));
}

} // namespace tessaly::genealogy
