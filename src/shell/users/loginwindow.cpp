/*
 * Shows the login dialog: it lists login names from the user store, preselects the remembered
 * position, and checks the chosen name and password through userstore::logIn. A success copies the
 * user's digest, relation and permission into the session and remembers the position. A wrong
 * password raises the session's counter, and reaching the limit closes the window. With the user
 * box empty, only the maintenance code does anything: it clears the users-checked setting.
 * outcome(), read after exec returns, turns the two flags and the session's login state into the
 * caller's next step.
 */
#include "shell/users/loginwindow.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/prompter.h"
#include "shell/users/userstore.h"
#include "store/passworddigest.h"
#include "store/settingsstore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The counter lives in the session, so it counts across login windows of one run. After the 2nd
// wrong password the message offers 3 more tries, and the 5th closes the window.
constexpr int kMaxWrongPasswords = 5;
// Compared with the password text only when the user box is empty.
const QString kMaintenanceCode = QStringLiteral("vrkt");

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Enter belongs to the password box; no button takes it as default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

LoginWindow::LoginWindow(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("登录窗口"));
    setWindowTitle(QStringLiteral("欢迎您登录") + context.session.title);

    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("用户名称"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("用户密码"));
    m_password->setEchoMode(QLineEdit::Password);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("提示"));
    m_ok = makeButton(QStringLiteral("确定"), QStringLiteral("按钮_确定"), this);
    m_cancel = makeButton(QStringLiteral("取消"), QStringLiteral("按钮_取消"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("用户名称："), m_user);
    form->addRow(QStringLiteral("用户密码："), m_password);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_hint);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &LoginWindow::confirm);
    // Enter in the password box confirms just like the OK button; picking a user moves focus to
    // the password.
    connect(m_password, &QLineEdit::returnPressed, this, &LoginWindow::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_user, &QComboBox::activated, this, [this] { m_password->setFocus(); });

    fillUsers();
    m_password->setFocus();
}

void LoginWindow::fillUsers()
{
    Database& db = m_context.db;
    m_user->addItems(userstore::loginNames(db));
    // The hint appears only when the store reports a single user still on the default password.
    if (userstore::singleUserOnDefaultPassword(db)) {
        m_hint->setText(QStringLiteral("系统默认密码为：") + defaultAdministratorPassword() +
                        QStringLiteral(" 请登录后可以修改个人密码。"));
    }
    // An empty hint is hidden so it takes no room in the layout.
    m_hint->setVisible(!m_hint->text().isEmpty());
    // A remembered position past the end (users deleted since) falls back to the
    // first user rather than leaving the box empty.
    const int remembered = m_context.settings.read(appvalues::lastLoginIndex);
    m_user->setCurrentIndex(remembered >= 0 && remembered < m_user->count() ? remembered : 0);
}

void LoginWindow::confirm()
{
    // The box is not editable, so empty text means no entry is selected, as when the store
    // returned no names.
    if (m_user->currentText().isEmpty()) {
        confirmWithoutUser();
        return;
    }
    const auto user = userstore::logIn(m_context.db, m_user->currentText(), m_password->text());
    // logIn yields nothing for a wrong name and password pair; otherwise its digest, relation and
    // permission go to loggedIn.
    if (user)
        loggedIn(user->digest, user->relation, user->permission);
    else
        wrongPassword();
}

void LoginWindow::confirmWithoutUser()
{
    if (m_password->text() == kMaintenanceCode) {
        // The next start checks the users table again and recreates the
        // administrator when it is empty.
        if (!m_context.settings.write(appvalues::usersChecked, 0))
            return;
        m_context.prompter.information(defaultCaption(),
                                       QStringLiteral("初如用户操作成功！您需要重新登录。"));
        m_maintenanceDone = true;
        // m_maintenanceDone makes outcome end the program even though the window was rejected.
        reject();
        return;
    }
    m_context.prompter.information(defaultCaption(), QStringLiteral("请选择用户名"));
    // This overwrites a failed state from an earlier wrong password, so closing right after gives
    // Cancelled.
    m_context.session.loginState = loginstate::noUserName;
}

void LoginWindow::loggedIn(const QString& digest, const QString& relation,
                           const QString& permission)
{
    AppSession& session = m_context.session;
    session.userName = m_user->currentText();
    // The stored digest, so that the online marker update by name and digest
    // finds the row.
    session.passwordDigest = digest;
    session.relation = relation;
    session.permission = permission;
    // fillUsers restores this position on the next login.
    m_context.settings.write(appvalues::lastLoginIndex, m_user->currentIndex());
    session.loginState = loginstate::succeeded;
    m_loggedIn = true;
    accept();
}

void LoginWindow::wrongPassword()
{
    AppSession& session = m_context.session;
    ++session.wrongPasswords;
    m_password->selectAll();
    session.loginState = loginstate::failed;
    if (session.wrongPasswords >= kMaxWrongPasswords) {
        m_context.prompter.information(
            QStringLiteral("密码错误"),
            QStringLiteral("您输入的密码次数已超过5次，系统要退出了。886"));
        // The counter restarts at zero, but the failed state stays, so outcome ends the program.
        session.wrongPasswords = 0;
        reject();
        return;
    }
    m_context.prompter.error(QStringLiteral("登录通验证"),
                             QStringLiteral("您输入的密码错误！请重新输入！\r\n\r\n您还有【") +
                                 QString::number(kMaxWrongPasswords - session.wrongPasswords) +
                                 QStringLiteral("】次机会。"));
    m_password->setFocus();
}

LoginOutcome LoginWindow::outcome() const
{
    // Checked in order: the maintenance flag wins, then a login. Otherwise a failed state from the
    // last try ends the program, and anything else counts as a cancel.
    if (m_maintenanceDone)
        return LoginOutcome::EndProgram;
    if (m_loggedIn)
        return LoginOutcome::LoggedIn;
    return m_context.session.loginState == loginstate::failed ? LoginOutcome::EndProgram
                                                              : LoginOutcome::Cancelled;
}

LoginOutcome runLoginWindow(AppContext& context, QWidget* parent)
{
    LoginWindow window(context, parent);
    window.exec();
    return window.outcome();
}

QString loginGreeting(const QString& userName)
{
    return QStringLiteral("欢迎【") + userName + QStringLiteral("】使用本系统");
}

} // namespace tessaly
