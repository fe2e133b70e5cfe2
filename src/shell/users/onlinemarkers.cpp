#include "shell/users/onlinemarkers.h"

#include "store/database.h"
#include "store/dataversion.h"
#include "store/transaction.h"

namespace tessaly::onlinemarkers {

namespace {

namespace users = table::users;
using UserRecord = Row<users::Table>;

UserRecord offline()
{
    UserRecord row;
    row.set(users::online, 0)
        .set(users::address, QString())
        .set(users::computer, QString())
        .set(users::state, QStringLiteral("离线"));
    return row;
}

// The users marked online whose column holds the value.
Condition onlineWith(const users::Column& column, const QString& value)
{
    return Condition(QStringLiteral("%1 <> 0 AND %2 = ?").arg(users::online, column), {value});
}

bool markOnline(Database& db, const QString& userName, const QString& passwordDigest,
                const QString& localAddress)
{
    return db.updateRows(
        UserRecord().set(users::online, -1).set(users::address, localAddress),
        Condition(QStringLiteral("(%1=?) AND (%2=?)").arg(users::userName, users::password),
                  {userName, passwordDigest}));
}

} // namespace

bool markLoggedIn(Database& db, const QString& userName, const QString& passwordDigest,
                  const QString& localAddress)
{
    // Who is logged on where is not a change of the data.
    const dataversion::UncountedWrites housekeeping(db);
    Transaction tx(db);
    const bool cleared = db.updateRows(UserRecord().set(users::online, 0),
                                       Condition::equals(users::address, localAddress));
    return cleared && markOnline(db, userName, passwordDigest, localAddress) && tx.commit();
}

bool markSwitchedUser(Database& db, const QString& previousUser, const QString& userName,
                      const QString& passwordDigest, const QString& localAddress)
{
    // Who is logged on where is not a change of the data.
    const dataversion::UncountedWrites housekeeping(db);
    Transaction tx(db);
    const bool previousOff = db.updateRows(offline(), onlineWith(users::userName, previousUser));
    return previousOff && markOnline(db, userName, passwordDigest, localAddress) && tx.commit();
}

bool markShutdown(Database& db, const QString& localAddress)
{
    // Who is logged on where is not a change of the data.
    const dataversion::UncountedWrites housekeeping(db);
    return db.updateRows(offline(), onlineWith(users::address, localAddress));
}

bool clearOthers(Database& db, const QString& currentUser)
{
    // Who is logged on where is not a change of the data.
    const dataversion::UncountedWrites housekeeping(db);
    return db.updateRows(offline(),
                         Condition(users::userName + QStringLiteral(" <> ?"), {currentUser}));
}

} // namespace tessaly::onlinemarkers
