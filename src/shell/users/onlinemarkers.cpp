#include "shell/users/onlinemarkers.h"

#include "store/database.h"
#include "store/transaction.h"

namespace tessaly::onlinemarkers {

namespace {

const QString kUsers = QStringLiteral("User_management");

QList<Assignment> offline()
{
    return {{QStringLiteral("CHECKED"), 0},
            {QStringLiteral("IP"), QString()},
            {QStringLiteral("DKNO"), QString()},
            {QStringLiteral("状态"), QStringLiteral("离线")}};
}

bool markOnline(Database& db, const QString& userName, const QString& passwordDigest,
                const QString& localAddress)
{
    return db.updateRows(
        kUsers, {{QStringLiteral("CHECKED"), -1}, {QStringLiteral("IP"), localAddress}},
        Condition(QStringLiteral("(USERNAME=?) AND (PASSWD=?)"), {userName, passwordDigest}));
}

} // namespace

bool markLoggedIn(Database& db, const QString& userName, const QString& passwordDigest,
                  const QString& localAddress)
{
    Transaction tx(db);
    const bool cleared = db.updateRows(kUsers, {{QStringLiteral("CHECKED"), 0}},
                                       Condition::equals(QStringLiteral("IP"), localAddress));
    return cleared && markOnline(db, userName, passwordDigest, localAddress) && tx.commit();
}

bool markSwitchedUser(Database& db, const QString& previousUser, const QString& userName,
                      const QString& passwordDigest, const QString& localAddress)
{
    Transaction tx(db);
    const bool previousOff =
        db.updateRows(kUsers, offline(),
                      Condition(QStringLiteral("CHECKED <> 0 AND USERNAME = ?"), {previousUser}));
    return previousOff && markOnline(db, userName, passwordDigest, localAddress) && tx.commit();
}

bool markShutdown(Database& db, const QString& localAddress)
{
    return db.updateRows(kUsers, offline(),
                         Condition(QStringLiteral("CHECKED <> 0 AND IP = ?"), {localAddress}));
}

bool clearOthers(Database& db, const QString& currentUser)
{
    return db.updateRows(kUsers, offline(),
                         Condition(QStringLiteral("USERNAME <> ?"), {currentUser}));
}

} // namespace tessaly::onlinemarkers
