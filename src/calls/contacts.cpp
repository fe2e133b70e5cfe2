#include "calls/contacts.h"

#include "store/combofill.h"
#include "store/database.h"
#include "store/sqlbuilders.h"
#include "store/tablerow.h"

namespace tessaly::calls {

namespace {

namespace contact = table::contacts;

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

const QStringList& dateColumns()
{
    static const QStringList columns = {contact::recorded, contact::modified, contact::imported};
    return columns;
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
    const QueryResult r =
        db.query(QStringLiteral("Select 级别,姓名,职业,关系,手机,手机1,电话,QQ,"
                                "微信,Email,备注 from 家庭_通讯录 where 记录顺序=?"),
                 {id});
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    const QVariantList& v = r.rows.first();
    ContactForm f;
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
    return db.countRows(contact::person, contact::name, Condition::equals(contact::person, name)) >
           0;
}

std::optional<qint64> insertContact(Database& db, const ContactForm& form)
{
    Row<contact::Table> r = fieldsRow(form);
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
    return db.updateRows(Row<contact::Table>().set(contact::deleted, -1), byId(id));
}

QStringList contactOccupations(Database& db)
{
    return fillComboFromQuery(
               db, contact::occupation, contact::name,
               Condition(contact::occupation.name + QStringLiteral("<>'' and ") + kPresent), true,
               false)
        .texts;
}

Condition contactListStatement(const Condition& condition)
{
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
    return fields.value(objectName, ContactField::All);
}

Condition contactTextCondition(ContactField field, const QString& text)
{
    QList<const QString*> columns;
    switch (field) {
    case ContactField::All:
        columns = {&contact::person.name, &contact::occupation.name, &contact::relation.name,
                   &contact::mobile.name, &contact::mobile1.name,    &contact::qq.name,
                   &contact::weChat.name, &contact::email.name,      &contact::phone.name,
                   &contact::remark.name};
        break;
    case ContactField::Name:
        columns = {&contact::person.name};
        break;
    case ContactField::Occupation:
        columns = {&contact::occupation.name};
        break;
    case ContactField::Relation:
        columns = {&contact::relation.name};
        break;
    case ContactField::Mobile:
        columns = {&contact::mobile.name, &contact::mobile1.name, &contact::phone.name};
        break;
    case ContactField::QQ:
        columns = {&contact::qq.name};
        break;
    case ContactField::WeChat:
        columns = {&contact::weChat.name};
        break;
    case ContactField::Email:
        columns = {&contact::email.name};
        break;
    case ContactField::Remark:
        columns = {&contact::remark.name};
        break;
    }
    Condition any;
    for (const QString* column : columns)
        any = any.orWith(Condition::contains(*column, text));
    return any;
}

Condition contactSearchCondition(ContactField field, const QString& text, bool manual,
                                 const QString& dateField, int days)
{
    if (manual)
        return Condition(text);
    if (text == u"0")
        return Condition::all();
    if (text.isEmpty()) {
        const QString column =
            dateColumns().contains(dateField) ? dateField : contact::recorded.name;
        return dateDiff(DateUnit::Days, column, QStringLiteral("Now()"))
            .appended(QStringLiteral("<=?"), {days});
    }
    return contactTextCondition(field, text);
}

Condition contactDateRangeCondition(const QString& dateField, const QDate& from, const QDate& to,
                                    ContactField field, const QString& text)
{
    if (!dateColumns().contains(dateField))
        return {};
    const Condition range = betweenDays(dateField, from, to);
    if (text.isEmpty() || text == u"0")
        return range;
    return contactTextCondition(field, text).andWith(range);
}

} // namespace tessaly::calls
