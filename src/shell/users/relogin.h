#pragma once

#include "shell/users/loginwindow.h"

class QWidget;

namespace tessaly {

struct AppContext;

// "02.重新登录 ": the login window again while the program runs. A new login
// moves the online marker from the previous user to the new one; a cancel
// keeps the previous user logged in.
LoginOutcome logInAgain(AppContext& context, QWidget* parent = nullptr);

} // namespace tessaly
