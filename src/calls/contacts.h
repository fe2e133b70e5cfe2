#pragma once

#include "store/condition.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::calls {

// Closeness of a contact, stored as the entry's index in 级别.
const QStringList& contactLevels();    // 不分级, 临时, 正常, 一般
const QStringList& contactRelations(); // the relations the box offers

// One contact as the address book window holds it.
struct ContactForm
{
    QString name;
    QString occupation;
    QString relation;
    int level = 0;
    QString mobile;
    QString mobile1;
    QString phone;
    QString qq;
    QString weChat;
    QString email;
    QString remark;

    QStringList numbers() const { return {mobile, mobile1, phone}; }
};

std::optional<ContactForm> loadContact(Database& db, qint64 id);
// Any contact of that name, deleted ones included.
bool contactNameExists(Database& db, const QString& name);
// The new contact's key, or nothing when refused.
std::optional<qint64> insertContact(Database& db, const ContactForm& form);
bool updateContact(Database& db, qint64 id, const ContactForm& form);
// Marks the contact deleted (删除 = -1); the row stays.
bool deleteContact(Database& db, qint64 id);

// The occupations of present contacts, for the occupation box.
QStringList contactOccupations(Database& db);

// The address book's list: present contacts by relation, level descending,
// name (记录顺序, 姓名, 职业, 关系, 手机, 手机1, 电 话, QQ, 微信, Email, 备注).
Condition contactListStatement(const Condition& condition);

// The field the search box looks in (menu "收支查询" on the address book).
enum class ContactField { All, Name, Occupation, Relation, Mobile, QQ, WeChat, Email, Remark };
ContactField contactFieldOfItem(const QString& objectName);

} // namespace tessaly::calls
