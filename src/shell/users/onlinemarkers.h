#pragma once

#include <QString>

namespace tessaly {

class Database;

// The "who is logged on where" columns of User_management (CHECKED, IP, DKNO, 状态).
namespace onlinemarkers {

// After a login: markers this computer left behind are cleared first, then the
// user's row (name and digest) is marked online with this computer's address.
bool markLoggedIn(Database& db, const QString& userName, const QString& passwordDigest,
                  const QString& localAddress);
// After a re-login as another user: the previous user goes offline, the new one online.
bool markSwitchedUser(Database& db, const QString& previousUser, const QString& userName,
                      const QString& passwordDigest, const QString& localAddress);
// At shutdown: every row still marked online from this computer goes offline.
bool markShutdown(Database& db, const QString& localAddress);
// "01.清除所有在线状态": everybody but the current user goes offline.
bool clearOthers(Database& db, const QString& currentUser);

} // namespace onlinemarkers
} // namespace tessaly
