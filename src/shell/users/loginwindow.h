#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

struct AppContext;

// What the caller of the login window does next.
enum class LoginOutcome {
    LoggedIn,
    // Closed without a login and without a wrong password: nothing changes.
    Cancelled,
    // A wrong password and then closed, the fifth wrong password of the run, or
    // the maintenance code accepted: the program ends.
    EndProgram
};

// The login window. It leaves its result in the session's login state; it never
// ends the program itself.
class LoginWindow : public QDialog
{
    Q_OBJECT
public:
    explicit LoginWindow(AppContext& context, QWidget* parent = nullptr);

    // Read after the window has closed.
    LoginOutcome outcome() const;

private:
    void fillUsers();
    void confirm();
    // The user box is empty: only the maintenance code does anything.
    void confirmWithoutUser();
    void loggedIn(const QString& digest, const QString& relation, const QString& permission);
    void wrongPassword();

    AppContext& m_context;
    QComboBox* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_maintenanceDone = false;
    bool m_loggedIn = false;
};

// Shows the login window modally and says what the caller must do.
LoginOutcome runLoginWindow(AppContext& context, QWidget* parent = nullptr);

// The greeting of the main window's status bar for the logged-in user.
QString loginGreeting(const QString& userName);

} // namespace tessaly
