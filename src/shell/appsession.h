#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Login states the close handling and the login window read.
namespace loginstate {
inline const QString none;
inline const QString succeeded = QStringLiteral("登录成功");
inline const QString failed = QStringLiteral("登录失败");
inline const QString again = QStringLiteral("重新登录");
inline const QString noUserName = QStringLiteral("没有用户名");
} // namespace loginstate

// Process-wide state established at start-up.
struct AppSession
{
    QString title = QStringLiteral("《Tessaly系统》 V2.38");
    QString productKey = QStringLiteral("《Tessaly系统》");
    QString databasePath;
    QString databaseFolder;
    QString localAddress;
    // Messages put it between their lines.
    QString separatorLine = QString(26, QChar(0x2014));

    QString userName;
    QString passwordDigest;
    QString relation;
    QString permission;
    QString loginState;
    // Wrong passwords of the whole run; a successful login does not reset it.
    int wrongPasswords = 0;

    // The generation names, oldest first (position 1 is the first generation).
    QStringList generationNames;
    int previousPage = 0;

    bool isLoggedIn() const
    {
        return loginState == loginstate::succeeded || loginState == loginstate::again;
    }
};

} // namespace tessaly
