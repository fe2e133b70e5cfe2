/*
 * Runs the password dialogs. askNewPasswordTwice does one round of two masked entries and reports
 * Cancelled, AskAgain or Entered. changeOwnPassword first checks the typed old password against
 * the session's digest and then runs rounds. resetUserPassword runs rounds without the old
 * password. Both store the new password through userstore::setPassword and, when the changed row
 * is the session's user, copy the returned digest into the session. Cancelling any prompt returns
 * false; other setbacks loop back and ask again.
 */
#include "shell/users/passwordchange.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/prompter.h"
#include "shell/users/userstore.h"
#include "store/passworddigest.h"

namespace tessaly::passwordchange {

namespace {

const QString kNewCaption = QStringLiteral("修改个人密码");

// Callers treat an empty optional as a cancelled prompt; the empty third argument is the starting
// text of the box.
std::optional<QString> askMasked(Prompter& prompter, const QString& caption, const QString& text)
{
    return prompter.textInput(caption, text, QString(), true);
}

// Nothing when cancelled; otherwise whether the old password was right.
std::optional<bool> checkOldPassword(AppContext& context)
{
    // The typed text is checked by verifyPassword against the digest held in the session, not read
    // back from the database.
    const auto old = askMasked(context.prompter, QStringLiteral("个人密码验证"),
                               QStringLiteral("【") + context.session.userName +
                                   QStringLiteral("】请您输入原来的密码。"));
    if (!old)
        return std::nullopt;
    if (verifyPassword(*old, context.session.passwordDigest))
        return true;
    context.prompter.error(QStringLiteral("密码不正确"), QStringLiteral("您输入的密码不正确"));
    return false;
}

} // namespace

// A bare {} return leaves result at its default, Cancelled, with an empty password.
NewPassword askNewPasswordTwice(Prompter& prompter)
{
    const auto first = askMasked(prompter, kNewCaption, QStringLiteral("请输入新的密码。"));
    if (!first)
        return {};
    // An empty first entry ends the round before the second box is shown.
    if (first->isEmpty()) {
        prompter.information(defaultCaption(), QStringLiteral("密码不能为空。请重新输入！"));
        return {NewPassword::Result::AskAgain, {}};
    }
    const auto second = askMasked(prompter, kNewCaption, QStringLiteral("请再次输入新的密码。"));
    if (!second)
        return {};
    // The two entries must match exactly; nothing is trimmed, so "abc" and "abc " count as
    // different.
    if (*second != *first) {
        prompter.error(QStringLiteral("密码不一至"), QStringLiteral("您输入的两次密码不一至"));
        return {NewPassword::Result::AskAgain, {}};
    }
    return {NewPassword::Result::Entered, *first};
}

bool changeOwnPassword(AppContext& context)
{
    AppSession& session = context.session;
    // Every retry, including AskAgain, starts again at the old-password prompt, so the user proves
    // the old password each round.
    for (;;) {
        const auto oldRight = checkOldPassword(context);
        if (!oldRight)
            return false;
        if (!*oldRight)
            continue;
        const NewPassword answer = askNewPasswordTwice(context.prompter);
        if (answer.result == NewPassword::Result::Cancelled)
            return false;
        if (answer.result == NewPassword::Result::AskAgain)
            continue;
        const auto digest = userstore::setPassword(context.db, session.userName, answer.password);
        // A failed store shows no message here and restarts from the old-password check.
        if (!digest)
            continue;
        // The session keeps the stored digest so that a later check or marker
        // update matches the row again.
        session.passwordDigest = *digest;
        context.prompter.information(
            defaultCaption(),
            QStringLiteral("【") + session.userName +
                QStringLiteral("】您的密码修改成功，下次登录请用新密码登录本系统。"));
        return true;
    }
}

bool resetUserPassword(AppContext& context, const QString& userName)
{
    for (;;) {
        const NewPassword answer = askNewPasswordTwice(context.prompter);
        if (answer.result == NewPassword::Result::Cancelled)
            return false;
        if (answer.result == NewPassword::Result::AskAgain)
            continue;
        const auto digest = userstore::setPassword(context.db, userName, answer.password);
        if (!digest) {
            context.prompter.error(defaultCaption(), QStringLiteral("重设用户【") + userName +
                                                         QStringLiteral("】的密码保存失败！"));
            continue;
        }
        // Resetting one's own row through the user page keeps the session digest in step, as
        // changeOwnPassword does.
        if (userName == context.session.userName)
            context.session.passwordDigest = *digest;
        context.prompter.information(
            QStringLiteral("保存提示"),
            QStringLiteral("重设用户【") + userName +
                QStringLiteral("】的密码保存成功！下次要以新密码登录系统。"));
        return true;
    }
}

} // namespace tessaly::passwordchange
