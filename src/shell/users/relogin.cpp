/*
 * Shows the login window again with the session state set to loginstate::again, keeping the
 * earlier user name first. A successful login moves the online marker from that name to the new
 * session user; any other outcome leaves the markers alone.
 */
#include "shell/users/relogin.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/users/onlinemarkers.h"

namespace tessaly {

LoginOutcome logInAgain(AppContext& context, QWidget* parent)
{
    AppSession& session = context.session;
    // Read before the window runs, because after a login session.userName holds the new user.
    const QString previousUser = session.userName;
    session.loginState = loginstate::again;
    const LoginOutcome outcome = runLoginWindow(context, parent);
    if (outcome == LoginOutcome::LoggedIn) {
        onlinemarkers::markSwitchedUser(context.db, previousUser, session.userName,
                                        session.passwordDigest, session.localAddress);
    } else if (outcome == LoginOutcome::Cancelled) {
        // "请选择用户名" may have changed the state; the previous user is still
        // logged in.
        session.loginState = loginstate::again;
    }
    return outcome;
}

} // namespace tessaly
