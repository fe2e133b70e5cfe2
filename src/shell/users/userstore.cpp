/*
 * Reads and writes the users table for the user page and the login window. Queries go through
 * prepared statements whose placeholders are bound from a Condition's values, and writes go
 * through a Row built by editedColumns, to which each caller adds its own columns. New and changed
 * passwords are stored as digests only. logIn checks a password against the stored digest and,
 * when that digest needs an upgrade, rewrites it and hands back whichever digest is stored
 * afterwards.
 */
#include "shell/users/userstore.h"

#include "store/combofill.h"
#include "store/database.h"
#include "store/passworddigest.h"

namespace tessaly::userstore {

namespace {

namespace users = table::users;
using UserRecord = Row<users::Table>;

// Yes/no columns hold -1 and 0.
int yesNo(bool value)
{
    // True is written as -1, not 1, so a reader must test for non-zero rather than compare with 1.
    return value ? -1 : 0;
}

QVariant generationPosition(const UserEdit& user)
{
    // A position of -1 gives a null QVariant, so no rank is stored, while a position of 3 stores
    // 3.
    return user.generationPosition >= 0 ? QVariant(user.generationPosition) : QVariant();
}

// The columns the user editor writes on a new user and on an edit.
UserRecord editedColumns(const UserEdit& user)
{
    // Holds only the editor's columns. addUser adds the password digest and online, updateUser
    // adds online, and the address is never written here.
    UserRecord row;
    row.set(users::userName, user.name)
        .set(users::permission, user.permission)
        .set(users::relation, user.relation)
        .set(users::rank, generationPosition(user))
        .set(users::generation, user.generation);
    return row;
}

} // namespace

Condition allUsers()
{
    return Condition::all();
}

Condition nameContains(const QString& text)
{
    return Condition::contains(users::userName, text);
}

QList<UserRow> listUsers(Database& db, const Condition& condition)
{
    // An empty condition lists every user instead of building a query with an empty where clause.
    const Condition where = condition.isEmpty() ? allUsers() : condition;
    const QStringList columns{users::id,       users::userName,   users::password,
                              users::relation, users::permission, users::address,
                              users::online,   users::generation};
    // The column list fixes the indices read below, 0 for id through 7 for generation, so the two
    // must change together.
    Statement st = db.prepare(
        QStringLiteral("select %1 from %2 where %3 order by %4")
            .arg(columns.join(QStringLiteral(", ")), users::name, where.sql(), users::id),
        where.values());
    QList<UserRow> rows;
    while (st.next()) {
        // Any non-zero online value, including the -1 yesNo writes, reads as true.
        rows.append({st.integer(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5),
                     st.integer(6) != 0, st.text(7)});
    }
    return rows;
}

qint64 countUsers(Database& db)
{
    return db.countRows(users::userName, users::name, allUsers());
}

QStringList loginNames(Database& db)
{
    return fillComboFromQuery(db, users::userName, users::name, Condition(), false, false).texts;
}

bool singleUserOnDefaultPassword(Database& db)
{
    // Two rows are enough to tell exactly one user from several, and the function is false on a
    // failed query, an empty table or two or more rows.
    const QueryResult r =
        db.query(QStringLiteral("select %1 from %2 limit 2").arg(users::password, users::name));
    return r.ok && r.rowCount() == 1 &&
           verifyPassword(defaultAdministratorPassword(), r.value(0, 0).toString());
}

bool userExists(Database& db, const QString& name, std::optional<qint64> excludeId)
{
    Condition condition = Condition::equals(users::userName, name);
    if (excludeId)
        condition = condition.andWith(Condition(users::id + QStringLiteral("<>?"), {*excludeId}));
    return db.countRows(users::userName, users::name, condition) > 0;
}

std::optional<qint64> addUser(Database& db, const UserEdit& user, const QString& password)
{
    UserRecord row = editedColumns(user);
    // A new user always starts offline, whatever user.online says.
    row.set(users::password, passwordDigest(password)).set(users::online, 0);
    if (!db.insertRow(row))
        return std::nullopt;
    return db.lastInsertId();
}

bool updateUser(Database& db, qint64 id, const UserEdit& user)
{
    UserRecord row = editedColumns(user);
    row.set(users::online, yesNo(user.online));
    return db.updateRows(row, Condition::equals(users::id, id));
}

bool deleteUser(Database& db, qint64 id)
{
    return db.deleteRows(users::name, Condition::equals(users::id, id));
}

std::optional<QString> setPassword(Database& db, const QString& name, const QString& password)
{
    // An update that matches no row still succeeds; a missing user must not
    // read as a saved password.
    if (!userExists(db, name))
        return std::nullopt;
    const QString digest = passwordDigest(password);
    if (!db.updateRows(UserRecord().set(users::password, digest),
                       Condition::equals(users::userName, name)))
        return std::nullopt;
    return digest;
}

std::optional<LoginUser> findUser(Database& db, const QString& name)
{
    // %1 appears both in the select list and in the where clause. Ordering by id picks the
    // lowest-id row when the same name occurs twice.
    Statement st = db.prepare(QStringLiteral("select %1, %2, %3, %4 from %5 where %1=? order by %6")
                                  .arg(users::userName, users::password, users::relation,
                                       users::permission, users::name, users::id),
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
    UserRecord row;
    row.set(users::password, passwordDigest(password));
    // The result is ignored because the reread below decides which digest is returned. If the row
    // changed meanwhile, the update matches nothing.
    db.updateRows(row, Condition::equals(users::userName, name)
                           .andWith(Condition::equals(users::password, user->digest)));
    // If the reread fails, the user keeps the digest read before the update.
    if (const auto stored = findUser(db, name))
        user->digest = stored->digest;
    return user;
}

} // namespace tessaly::userstore
