#include "shell/users/userstore.h"

#include "store/combofill.h"
#include "store/database.h"
#include "store/passworddigest.h"

namespace tessaly::userstore {

namespace {

const QString kUsers = QStringLiteral("User_management");
const QString kName = QStringLiteral("USERNAME");

// Yes/no columns hold -1 and 0.
int yesNo(bool value)
{
    return value ? -1 : 0;
}

QVariant generationPosition(const UserEdit& user)
{
    return user.generationPosition >= 0 ? QVariant(user.generationPosition) : QVariant();
}

} // namespace

Condition allUsers()
{
    return Condition::all();
}

Condition nameContains(const QString& text)
{
    return Condition::contains(kName, text);
}

QList<UserRow> listUsers(Database& db, const Condition& condition)
{
    const Condition where = condition.isEmpty() ? allUsers() : condition;
    Statement st = db.prepare(QStringLiteral("select USERID, USERNAME, PASSWD, Bumen, PURVIEWNO, "
                                             "IP, CHECKED, 辈份 from User_management where ") +
                                  where.sql() + QStringLiteral(" order by USERID"),
                              where.values());
    QList<UserRow> rows;
    while (st.next()) {
        rows.append({st.integer(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5),
                     st.integer(6) != 0, st.text(7)});
    }
    return rows;
}

qint64 countUsers(Database& db)
{
    return db.countRows(kName, kUsers, allUsers());
}

QStringList loginNames(Database& db)
{
    return fillComboFromQuery(db, kName, kUsers, Condition(), false, false).texts;
}

bool singleUserOnDefaultPassword(Database& db)
{
    const QueryResult r = db.query(QStringLiteral("select PASSWD from User_management limit 2"));
    return r.ok && r.rowCount() == 1 &&
           verifyPassword(defaultAdministratorPassword(), r.value(0, 0).toString());
}

bool userExists(Database& db, const QString& name, std::optional<qint64> excludeId)
{
    Condition condition = Condition::equals(kName, name);
    if (excludeId)
        condition = condition.andWith(Condition(QStringLiteral("USERID<>?"), {*excludeId}));
    return db.countRows(kName, kUsers, condition) > 0;
}

std::optional<qint64> addUser(Database& db, const UserEdit& user, const QString& password)
{
    const bool ok = db.insertRow(kUsers,
                                 {kName, QStringLiteral("PASSWD"), QStringLiteral("PURVIEWNO"),
                                  QStringLiteral("CHECKED"), QStringLiteral("Bumen"),
                                  QStringLiteral("排名"), QStringLiteral("辈份")},
                                 {user.name, passwordDigest(password), user.permission, 0,
                                  user.relation, generationPosition(user), user.generation});
    if (!ok)
        return std::nullopt;
    return db.lastInsertId();
}

bool updateUser(Database& db, qint64 id, const UserEdit& user)
{
    return db.updateRows(kUsers,
                         {{kName, user.name},
                          {QStringLiteral("排名"), generationPosition(user)},
                          {QStringLiteral("辈份"), user.generation},
                          {QStringLiteral("Bumen"), user.relation},
                          {QStringLiteral("PURVIEWNO"), user.permission},
                          {QStringLiteral("CHECKED"), yesNo(user.online)}},
                         Condition::equals(QStringLiteral("USERID"), id));
}

bool deleteUser(Database& db, qint64 id)
{
    return db.deleteRows(kUsers, Condition::equals(QStringLiteral("USERID"), id));
}

std::optional<QString> setPassword(Database& db, const QString& name, const QString& password)
{
    // An update that matches no row still succeeds; a missing user must not
    // read as a saved password.
    if (!userExists(db, name))
        return std::nullopt;
    const QString digest = passwordDigest(password);
    if (!db.updateRows(kUsers, {{QStringLiteral("PASSWD"), digest}},
                       Condition::equals(kName, name)))
        return std::nullopt;
    return digest;
}

std::optional<LoginUser> findUser(Database& db, const QString& name)
{
    Statement st = db.prepare(QStringLiteral("select USERNAME, PASSWD, Bumen, PURVIEWNO from "
                                             "User_management where USERNAME=? order by USERID"),
                              {name});
    if (!st.next())
        return std::nullopt;
    return LoginUser{st.text(0), st.text(1), st.text(2), st.text(3)};
}

std::optional<LoginUser> logIn(Database& db, const QString& name, const QString& password)
{
    auto user = findUser(db, name);
    if (!user || !verifyPassword(password, user->digest))
        return std::nullopt;
    if (!digestNeedsUpgrade(user->digest))
        return user;
    // Matching the old digest too leaves a row changed meanwhile alone; the
    // digest read back is the one the online marker will look for.
    db.updateRows(kUsers, {{QStringLiteral("PASSWD"), passwordDigest(password)}},
                  Condition::equals(kName, name)
                      .andWith(Condition::equals(QStringLiteral("PASSWD"), user->digest)));
    if (const auto stored = findUser(db, name))
        user->digest = stored->digest;
    return user;
}

} // namespace tessaly::userstore
