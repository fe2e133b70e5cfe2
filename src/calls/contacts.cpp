/*
 * Reads and writes the address book table 家庭_通讯录: loading one contact, checking a name, inserting,
 * updating, marking deleted, listing occupations, building the list statement and mapping search
 * menu items to fields. Insert and update share fieldsRow and add the recorded or modified time
 * respectively. Deleted contacts stay in the table with 删除 set to -1. The list and occupation
 * queries keep only rows where kPresent holds, that is 删除 0 or null.
 */
#include "calls/contacts.h"

#include "store/combofill.h"
#include "store/database.h"
#include "store/sqlbuilders.h"
#include "store/tablerow.h"

namespace tessaly::calls {

namespace {

namespace contact = table::contacts;

// A contact counts as present when 删除 is 0 or null; deleteContact sets it to -1.
const QString kPresent = QStringLiteral("(删除=0 or 删除 is null)");

Condition byId(qint64 id)
{
    return Condition::equals(contact::id, id);
}

Row<contact::Table> fieldsRow(const ContactForm& f)
{
    Row<contact::Table> r;
    r.set(contact::person, f.name)
        .set(contact::occupation, f.occupation)
        .set(contact::mobile, f.mobile)
        .set(contact::mobile1, f.mobile1)
        .set(contact::qq, f.qq)
        .set(contact::weChat, f.weChat)
        .set(contact::email, f.email)
        .set(contact::phone, f.phone)
        .set(contact::relation, f.relation)
        .set(contact::remark, f.remark)
        .set(contact::level, f.level);
    return r;
}

} // namespace

const QStringList& contactLevels()
{
    static const QStringList levels = {QStringLiteral("不分级"), QStringLiteral("临时"),
                                       QStringLiteral("正常"), QStringLiteral("一般")};
    return levels;
}

const QStringList& contactRelations()
{
    static const QStringList relations = {QStringLiteral("朋友"), QStringLiteral("同学"),
                                          QStringLiteral("同乡"), QStringLiteral("同事")};
    return relations;
}

std::optional<ContactForm> loadContact(Database& db, qint64 id)
{
    // The selected column order fixes the indexes read below, so adding or moving a column means
    // renumbering them.
    const QueryResult r =
        db.query(QStringLiteral("Select 级别,姓名,职业,关系,手机,手机1,电话,QQ,"
                                "微信,Email,备注 from 家庭_通讯录 where 记录顺序=?"),
                 {id});
    // A failed query or a missing key both give nothing.
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    const QVariantList& v = r.rows.first();
    ContactForm f;
    // level is an index into contactLevels; a non-numeric value turns into 0 through toInt, that
    // is 不分级.
    f.level = v.at(0).toInt();
    f.name = v.at(1).toString();
    f.occupation = v.at(2).toString();
    f.relation = v.at(3).toString();
    f.mobile = v.at(4).toString();
    f.mobile1 = v.at(5).toString();
    f.phone = v.at(6).toString();
    f.qq = v.at(7).toString();
    f.weChat = v.at(8).toString();
    f.email = v.at(9).toString();
    f.remark = v.at(10).toString();
    return f;
}

bool contactNameExists(Database& db, const QString& name)
{
    // There is no kPresent filter here, so deleted contacts also count.
    return db.countRows(contact::person, contact::name, Condition::equals(contact::person, name)) >
           0;
}

std::optional<qint64> insertContact(Database& db, const ContactForm& form)
{
    Row<contact::Table> r = fieldsRow(form);
    // Only inserts set the recorded time; updateContact sets the modified time instead.
    r.set(contact::recorded, db.nowText());
    if (!db.insertRow(r))
        return std::nullopt;
    return db.lastInsertId();
}

bool updateContact(Database& db, qint64 id, const ContactForm& form)
{
    Row<contact::Table> r = fieldsRow(form);
    r.set(contact::modified, db.nowText());
    return db.updateRows(r, byId(id));
}

bool deleteContact(Database& db, qint64 id)
{
    // This is a soft delete: only the 删除 flag changes, and the list hides the row through
    // kPresent.
    return db.updateRows(Row<contact::Table>().set(contact::deleted, -1), byId(id));
}

QStringList contactOccupations(Database& db)
{
    // Empty occupations and deleted contacts are left out of the box.
    return fillComboFromQuery(
               db, contact::occupation, contact::name,
               Condition(contact::occupation.name + QStringLiteral("<>'' and ") + kPresent), true,
               false)
        .texts;
}

Condition contactListStatement(const Condition& condition)
{
    // The caller's condition is wrapped in parentheses before the presence filter is added, so an
    // "or" inside it cannot escape the filter; its values pass through in order. 电话 is renamed "电
    // 话", the caption selectedContact reads.
    return Condition(QStringLiteral("Select 记录顺序,姓名,职业,关系,手机,手机1,电话 as [电 话],QQ,"
                                    "微信,Email,备注 from 家庭_通讯录 where (") +
                         condition.sql() + QStringLiteral(") and ") + kPresent +
                         QStringLiteral(" order by 关系,级别 desc,姓名"),
                     condition.values());
}

ContactField contactFieldOfItem(const QString& objectName)
{
    static const QHash<QString, ContactField> fields = {
        {QStringLiteral("查询2"), ContactField::Name},
        {QStringLiteral("查询3"), ContactField::Occupation},
        {QStringLiteral("查询4"), ContactField::Relation},
        {QStringLiteral("查询5"), ContactField::Mobile},
        {QStringLiteral("查询6"), ContactField::QQ},
        {QStringLiteral("查询7"), ContactField::WeChat},
        {QStringLiteral("查询8"), ContactField::Email},
        {QStringLiteral("查询9"), ContactField::Remark}};
    // Any name missing from the table, 综合查询 included, maps to All.
    return fields.value(objectName, ContactField::All);
}

} // namespace tessaly::calls
