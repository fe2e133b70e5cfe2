#pragma once

#include <QString>

namespace tessaly {

struct AppContext;
class Prompter;

namespace passwordchange {

// One round of "new password, then the same again" in masked input boxes.
struct NewPassword
{
    enum class Result { Cancelled, AskAgain, Entered };
    Result result = Result::Cancelled;
    QString password;
};
NewPassword askNewPasswordTwice(Prompter& prompter);

// "01.修改密码": the logged-in user proves the old password, then gives a new one.
// True when a new password was stored.
bool changeOwnPassword(AppContext& context);

// "02.重设置用户密码" of the user page: a new password for the named user
// without the old one. True when a new password was stored.
bool resetUserPassword(AppContext& context, const QString& userName);

} // namespace passwordchange
} // namespace tessaly
