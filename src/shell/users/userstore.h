#pragma once

#include "store/condition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

class Database;

// The rows of User_management. Passwords are only ever stored as digests
// (passwordDigest) and checked with verifyPassword.
namespace userstore {

// One row as the user page shows and edits it.
struct UserRow
{
    qint64 id = 0;
    QString name;
    QString digest;
    QString relation;
    QString permission;
    QString address;
    bool online = false;
    QString generation;
};

// What the editor saves. A generation position below 0 means none chosen.
struct UserEdit
{
    QString name;
    QString relation;
    QString permission;
    bool online = false;
    QString generation;
    int generationPosition = -1;
};

// What a successful login puts into the session.
struct LoginUser
{
    QString name;
    QString digest;
    QString relation;
    QString permission;
};

Condition allUsers();
// Users whose name contains the text; % and _ match themselves.
Condition nameContains(const QString& text);

QList<UserRow> listUsers(Database& db, const Condition& condition);
qint64 countUsers(Database& db);
// The names of the login box: distinct, non-empty, in name order.
QStringList loginNames(Database& db);
// The login window's hint: exactly one user, still on the default password.
bool singleUserOnDefaultPassword(Database& db);

// excludeId skips the row being edited.
bool userExists(Database& db, const QString& name, std::optional<qint64> excludeId = {});
// The new row's id, nothing when the insert failed.
std::optional<qint64> addUser(Database& db, const UserEdit& user, const QString& password);
// Leaves the password and the address as they are.
bool updateUser(Database& db, qint64 id, const UserEdit& user);
bool deleteUser(Database& db, qint64 id);
// The digest now stored; nothing when no row of that name was changed.
std::optional<QString> setPassword(Database& db, const QString& name, const QString& password);

std::optional<LoginUser> findUser(Database& db, const QString& name);
// The user when the password is right. A digest made with fewer iterations than
// new digests get is replaced by a new one; the user carries the digest stored
// afterwards (the old one when the replacement could not be written).
std::optional<LoginUser> logIn(Database& db, const QString& name, const QString& password);

} // namespace userstore
} // namespace tessaly
