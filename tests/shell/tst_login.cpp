/*
 * Qt Test cases drive LoginWindow inside an AppFixture, which supplies the database, settings,
 * session, prompter and context the window works on. Each case builds users in User_management and
 * finds the combo box, password box and buttons by object name. It then checks the session fields,
 * the remembered settings, the prompter's recorded messages and the CHECKED/IP/状态 online-marker
 * columns. Modal runs through runLoginWindow and logInAgain block in exec(), so ModalScript::play
 * must be called before them. Its zero-delay timer fires inside that event loop and plays the
 * steps on the window once it is shown.
 */
#include "appfixture.h"
#include "widgetdriver.h"

#include "shell/users/loginwindow.h"
#include "shell/users/onlinemarkers.h"
#include "shell/users/relogin.h"
#include "shell/users/userstore.h"
#include "store/passworddigest.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace tessaly;
using namespace tessaly::test;
using Icon = Prompter::Icon;

namespace {

// Present in every fresh fixture database without being added; the tests log in as it with
// password "1".
const QString kAdmin = QStringLiteral("系统管理员");

// Every user gets the same relation and permission, which rightPasswordFillsTheSession later reads
// back from the session.
void addUser(Database& db, const QString& name, const QString& password)
{
    userstore::UserEdit user;
    user.name = name;
    user.relation = QStringLiteral("儿子");
    user.permission = QStringLiteral("记账");
    // A failed insert aborts the whole run, since every later check would rest on a missing user.
    if (!userstore::addUser(db, user, password))
        qFatal("cannot add %s", qPrintable(name));
}

// One try in the window: choose the user (when given), type the password, press 确定.
void attempt(LoginWindow* window, const QString& user, const QString& password)
{
    // An empty user leaves the box's current selection untouched, which the empty-table cases
    // need; a name not in the list gives findText -1 and so no current item.
    auto* box = child<QComboBox>(window, QStringLiteral("用户名称"));
    if (!user.isEmpty())
        box->setCurrentIndex(box->findText(user));
    auto* passwordBox = child<QLineEdit>(window, QStringLiteral("用户密码"));
    // Cleared so each try starts empty whatever the previous try left, because a wrong password
    // leaves its text in the box (selected).
    passwordBox->clear();
    typeInto(passwordBox, password);
    child<QPushButton>(window, QStringLiteral("按钮_确定"))->click();
}

void cancel(LoginWindow* window)
{
    child<QPushButton>(window, QStringLiteral("按钮_取消"))->click();
}

// Returns the first visible LoginWindow among the top-level widgets, or nullptr while exec() has
// not shown it yet.
LoginWindow* shownLoginWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* login = qobject_cast<LoginWindow*>(w); login && login->isVisible())
            return login;
    }
    return nullptr;
}

// Plays `steps` in the modal login window once exec() shows it. A window the
// steps leave open is closed so the test cannot hang; `leftOpen` tells.
struct ModalScript
{
    bool leftOpen = false;
    bool ran = false;

    // `this` is captured, so the script must outlive the blocking call it drives; every caller
    // keeps it as a local declared before that call.
    void play(std::function<void(LoginWindow*)> steps)
    {
        // A zero-delay single shot runs on the next pass of whichever event loop is running, here
        // the one exec() starts.
        QTimer::singleShot(0, [this, steps] {
            LoginWindow* window = shownLoginWindow();
            // Not shown yet: requeue and try again on the following pass until the window appears.
            if (!window) {
                play(steps);
                return;
            }
            ran = true;
            steps(window);
            // Calling done(Rejected) ends exec(), so a script that left the window open cannot
            // block the test forever.
            if (window->isVisible()) {
                leftOpen = true;
                window->done(QDialog::Rejected);
            }
        });
    }
};

// Returns the row as CHECKED, IP, 状态 in that order, or an empty list unless exactly one row has
// that exact name. In these tests CHECKED -1 marks a user online and 0 offline.
QVariantList markerOf(Database& db, const QString& name)
{
    const QueryResult r = db.query(
        QStringLiteral("select CHECKED, IP, 状态 from User_management where USERNAME=?"), {name});
    return r.rowCount() == 1 ? r.rows.first() : QVariantList();
}

QString storedDigest(Database& db, const QString& name)
{
    // An unknown name falls back to a default LoginUser, giving an empty digest.
    return userstore::findUser(db, name).value_or(userstore::LoginUser{}).digest;
}

QString chances(int left)
{
    // The expected wrong-password prompt; e.g. the first wrong try in a run shows chances(4), the
    // third chances(2).
    return QStringLiteral("您输入的密码错误！请重新输入！\r\n\r\n您还有【%1】次机会。").arg(left);
}

// The session after a login at start-up, with step 14's online marker.
void logInAtStart(AppFixture& f, const QString& user, const QString& password)
{
    // Set up before the blocking call so the timer is already queued when exec() starts its loop.
    ModalScript script;
    script.play([&](LoginWindow* w) { attempt(w, user, password); });
    // State none marks a start-up login, as opposed to a re-login that begins from an existing
    // session.
    f.session.loginState = loginstate::none;
    if (runLoginWindow(f.context) != LoginOutcome::LoggedIn || script.leftOpen)
        qFatal("login as %s failed", qPrintable(user));
    // The test marks the user online itself after the window closes, using the digest and address
    // now held in the session.
    onlinemarkers::markLoggedIn(f.db(), f.session.userName, f.session.passwordDigest,
                                f.session.localAddress);
}

} // namespace

// Test class for LoginWindow. Every case builds its own AppFixture, so no database, setting or
// session state carries from one case to the next.
class LoginTest : public QObject
{
    Q_OBJECT

private slots:
    void windowListsUsersAndFocusesThePassword()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("b'user"), QStringLiteral("x"));
        addUser(f.db(), QStringLiteral("a\"user"), QStringLiteral("x"));
        f.settings.write(appvalues::lastLoginIndex, 1);
        LoginWindow window(f.context);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QCOMPARE(window.windowTitle(), QStringLiteral("欢迎您登录《Tessaly系统》 V2.38"));
        auto* box = child<QComboBox>(&window, QStringLiteral("用户名称"));
        auto* password = child<QLineEdit>(&window, QStringLiteral("用户密码"));
        // The box lists users sorted by name rather than by insertion order (b'user was added
        // first), and quote characters in names appear unchanged.
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QStringLiteral("a\"user"));
        QCOMPARE(box->itemText(1), QStringLiteral("b'user"));
        QCOMPARE(box->itemText(2), kAdmin);
        // Index 1 comes from the remembered lastLoginIndex written above.
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(QApplication::focusWidget(), password);

        // Focus is moved away on purpose; choosing a user with the Down key must send it straight
        // back to the password box.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), password);
    }

    void rememberedPositionIsWrittenAtLogin()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("赵六"), QStringLiteral("z"));
        LoginWindow window(f.context);
        window.show();
        attempt(&window, QStringLiteral("赵六"), QStringLiteral("wrong"));
        // A wrong try writes nothing, so the setting still reads 0.
        QCOMPARE(f.settings.read(appvalues::lastLoginIndex), 0);
        attempt(&window, QStringLiteral("赵六"), QStringLiteral("z"));
        const int position = child<QComboBox>(&window, QStringLiteral("用户名称"))->currentIndex();
        QVERIFY(position > 0);
        QCOMPARE(f.settings.read(appvalues::lastLoginIndex), position);

        // A new window preselects the remembered position, so the name comes back without choosing
        // it.
        LoginWindow again(f.context);
        QCOMPARE(child<QComboBox>(&again, QStringLiteral("用户名称"))->currentText(),
                 QStringLiteral("赵六"));
    }

    void rememberedPositionPastTheEndFallsBackToTheFirstUser()
    {
        AppFixture f;
        // With only the administrator listed, index 4 is past the end and the box falls back to
        // item 0.
        f.settings.write(appvalues::lastLoginIndex, 4);
        LoginWindow window(f.context);
        QCOMPARE(child<QComboBox>(&window, QStringLiteral("用户名称"))->currentText(), kAdmin);
    }

    void hintLine_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("shown");
        // In these four rows the hint shows just when a single user remains and still has the
        // default password "1".
        QTest::newRow("only the administrator, default password") << QString() << true;
        QTest::newRow("only the administrator, own password") << QStringLiteral("changed") << false;
        QTest::newRow("a second user") << QStringLiteral("second") << false;
        QTest::newRow("only another user, default password") << QStringLiteral("replaced") << true;
    }

    void hintLine()
    {
        QFETCH(QString, setup);
        QFETCH(bool, shown);
        AppFixture f;
        if (setup == QStringLiteral("changed"))
            userstore::setPassword(f.db(), kAdmin, QStringLiteral("2"));
        if (setup == QStringLiteral("second"))
            addUser(f.db(), QStringLiteral("张三"), QStringLiteral("1"));
        if (setup == QStringLiteral("replaced")) {
            // Removes the administrator too, leaving 张三 as the only user.
            f.db().exec(QStringLiteral("delete from User_management"));
            addUser(f.db(), QStringLiteral("张三"), QStringLiteral("1"));
        }
        LoginWindow window(f.context);
        window.show();
        auto* hint = child<QLabel>(&window, QStringLiteral("提示"));
        QCOMPARE(hint->isVisible(), shown);
        QCOMPARE(hint->text(), shown
                                   ? QStringLiteral("系统默认密码为：1 请登录后可以修改个人密码。")
                                   : QString());
    }

    void rightPasswordFillsTheSession()
    {
        AppFixture f;
        // The password holds quotes and a trailing " --" so that a query built by pasting text
        // would behave differently from one using bound values.
        addUser(f.db(), QStringLiteral("O'Neil\""), QStringLiteral("p'w\" --"));
        f.session.userName.clear();
        LoginWindow window(f.context);
        window.show();
        // The same password without " --" must fail, showing the whole text is compared.
        attempt(&window, QStringLiteral("O'Neil\""), QStringLiteral("p'w\""));
        QCOMPARE(f.session.loginState, loginstate::failed);
        attempt(&window, QStringLiteral("O'Neil\""), QStringLiteral("p'w\" --"));

        QCOMPARE(window.outcome(), LoginOutcome::LoggedIn);
        QVERIFY(!window.isVisible());
        QCOMPARE(f.session.loginState, loginstate::succeeded);
        QCOMPARE(f.session.userName, QStringLiteral("O'Neil\""));
        QCOMPARE(f.session.passwordDigest, storedDigest(f.db(), QStringLiteral("O'Neil\"")));
        QCOMPARE(f.session.relation, QStringLiteral("儿子"));
        QCOMPARE(f.session.permission, QStringLiteral("记账"));
        QCOMPARE(loginGreeting(f.session.userName), QStringLiteral("欢迎【O'Neil\"】使用本系统"));
    }

    void aWeakerDigestIsReplacedAtTheNextLogin()
    {
        AppFixture f;
        // A digest made with one iteration stands in for a weak stored one; it replaces the digest
        // addUser wrote.
        const QString weak = passwordDigest(QStringLiteral("p'w"), 1);
        addUser(f.db(), QStringLiteral("张三"), QStringLiteral("x"));
        QVERIFY(f.db().updateRows(QStringLiteral("User_management"),
                                  {{QStringLiteral("PASSWD"), weak}},
                                  Condition::equals(QStringLiteral("USERNAME"), "张三")));
        LoginWindow window(f.context);
        window.show();
        attempt(&window, QStringLiteral("张三"), QStringLiteral("wrong"));
        // A wrong password must not rewrite the stored digest.
        QCOMPARE(storedDigest(f.db(), QStringLiteral("张三")), weak);

        attempt(&window, QStringLiteral("张三"), QStringLiteral("p'w"));
        QCOMPARE(window.outcome(), LoginOutcome::LoggedIn);
        const QString upgraded = storedDigest(f.db(), QStringLiteral("张三"));
        QVERIFY(upgraded != weak);
        // The iteration count is the field between the first and second '$' of the stored digest.
        QCOMPARE(upgraded.section('$', 1, 1).toInt(), newDigestIterations());
        QVERIFY(verifyPassword(QStringLiteral("p'w"), upgraded));
        // The online marker is found by name and the digest now stored.
        QCOMPARE(f.session.passwordDigest, upgraded);
        QVERIFY(onlinemarkers::markLoggedIn(f.db(), f.session.userName, f.session.passwordDigest,
                                            f.session.localAddress));
        // The marker row is located through the upgraded digest, so a session still holding the
        // weak one would not match.
        QCOMPARE(markerOf(f.db(), QStringLiteral("张三")).at(0).toInt(), -1);

        // A digest of today's strength is left as it is.
        QCOMPARE(userstore::logIn(f.db(), QStringLiteral("张三"), QStringLiteral("p'w"))->digest,
                 upgraded);
        QCOMPARE(storedDigest(f.db(), QStringLiteral("张三")), upgraded);
    }

    void enterInThePasswordBoxConfirmsOnce_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("right") << QStringLiteral("1") << true;
        QTest::newRow("wrong") << QStringLiteral("2") << false;
    }

    // Return must confirm exactly once: one wrong count and one prompt for the wrong password, and
    // none for the right one.
    void enterInThePasswordBoxConfirmsOnce()
    {
        QFETCH(QString, password);
        QFETCH(bool, loggedIn);
        AppFixture f;
        LoginWindow window(f.context);
        window.show();
        auto* box = child<QLineEdit>(&window, QStringLiteral("用户密码"));
        typeInto(box, password);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.session.loginState == loginstate::succeeded, loggedIn);
        QCOMPARE(window.isVisible(), !loggedIn);
        QCOMPARE(f.session.wrongPasswords, loggedIn ? 0 : 1);
        QCOMPARE(f.prompter.shown().size(), loggedIn ? 0 : 1);
    }

    void wrongPasswordsCountDownAndARightOneDoesNotReset()
    {
        AppFixture f;
        LoginWindow window(f.context);
        window.show();
        auto* password = child<QLineEdit>(&window, QStringLiteral("用户密码"));
        for (int n = 1; n <= 3; ++n) {
            attempt(&window, kAdmin, QStringLiteral("wrong'%1").arg(n));
            QCOMPARE(f.prompter.last().icon, Icon::Error);
            QCOMPARE(f.prompter.last().caption, QStringLiteral("登录通验证"));
            // The countdown runs 4, 3, 2 for n = 1, 2, 3 (5 - n).
            QCOMPARE(f.prompter.last().text, chances(5 - n));
            QCOMPARE(f.session.loginState, loginstate::failed);
            // The rejected text is left selected so the next typing replaces it.
            QCOMPARE(password->selectedText(), QStringLiteral("wrong'%1").arg(n));
            QVERIFY(window.isVisible());
        }
        attempt(&window, kAdmin, QStringLiteral("1"));
        QCOMPARE(window.outcome(), LoginOutcome::LoggedIn);
        // Success leaves the counter at 3; it counts over the whole run, not per window.
        QCOMPARE(f.session.wrongPasswords, 3);
    }

    void fifthWrongPasswordOfTheRunEndsARelogin()
    {
        // The inner scope destroys the start-up window before the re-login opens its own.
        AppFixture f;
        {
            LoginWindow window(f.context);
            window.show();
            for (int n = 0; n < 3; ++n)
                attempt(&window, kAdmin, QStringLiteral("x"));
            // Three wrong tries plus a right one leave the run's counter at 3.
            attempt(&window, kAdmin, QStringLiteral("1"));
            QCOMPARE(window.outcome(), LoginOutcome::LoggedIn);
        }
        // Cleared so the checks below count only prompts from the re-login.
        f.prompter.clear();

        ModalScript script;
        script.play([](LoginWindow* w) {
            attempt(w, kAdmin, QStringLiteral("y"));
            // Guarded because the first wrong try may already have closed the window.
            if (w->isVisible())
                attempt(w, kAdmin, QStringLiteral("z"));
        });
        const LoginOutcome outcome = logInAgain(f.context);

        QVERIFY(script.ran);
        QVERIFY(!script.leftOpen);
        QCOMPARE(outcome, LoginOutcome::EndProgram);
        // 3 + 1 = 4 wrong tries gives chances(1); the fifth ends the program with its own message,
        // so only two prompts.
        QCOMPARE(f.prompter.shown().size(), 2);
        QCOMPARE(f.prompter.shown().at(0).text, chances(1));
        QCOMPARE(f.prompter.last().icon, Icon::Information);
        QCOMPARE(f.prompter.last().caption, QStringLiteral("密码错误"));
        QCOMPARE(f.prompter.last().text,
                 QStringLiteral("您输入的密码次数已超过5次，系统要退出了。886"));
        QCOMPARE(f.session.loginState, loginstate::failed);
        // Ending after the fifth wrong try resets the run's counter to 0.
        QCOMPARE(f.session.wrongPasswords, 0);
    }

    void cancelAfterAWrongPasswordEnds_data()
    {
        QTest::addColumn<bool>("relogin");
        QTest::newRow("at start") << false;
        QTest::newRow("in a re-login") << true;
    }

    void cancelAfterAWrongPasswordEnds()
    {
        QFETCH(bool, relogin);
        AppFixture f;
        if (relogin)
            logInAtStart(f, kAdmin, QStringLiteral("1"));
        ModalScript script;
        script.play([](LoginWindow* w) {
            attempt(w, kAdmin, QStringLiteral("bad"));
            cancel(w);
        });
        // Only the start-up path needs state none; a re-login keeps the succeeded state left by
        // logInAtStart.
        f.session.loginState = relogin ? f.session.loginState : loginstate::none;
        const LoginOutcome outcome = relogin ? logInAgain(f.context) : runLoginWindow(f.context);
        QVERIFY(!script.leftOpen);
        // A cancel after a wrong try ends the program both at start-up and in a re-login.
        QCOMPARE(outcome, LoginOutcome::EndProgram);
        QCOMPARE(f.session.loginState, loginstate::failed);
    }

    void cancelWithoutATryChangesNothing()
    {
        AppFixture f;
        ModalScript first;
        first.play([](LoginWindow* w) { cancel(w); });
        f.session.loginState = loginstate::none;
        // Cancelling without a try only reports Cancelled.
        QCOMPARE(runLoginWindow(f.context), LoginOutcome::Cancelled);
        QVERIFY(!first.leftOpen);

        addUser(f.db(), QStringLiteral("张三"), QStringLiteral("z"));
        logInAtStart(f, kAdmin, QStringLiteral("1"));
        const QString digest = f.session.passwordDigest;
        ModalScript again;
        again.play([](LoginWindow* w) {
            // Index 0 is 张三, since it sorts before the administrator.
            child<QComboBox>(w, QStringLiteral("用户名称"))->setCurrentIndex(0);
            cancel(w);
        });
        QCOMPARE(logInAgain(f.context), LoginOutcome::Cancelled);
        // A cancelled re-login leaves state again and keeps the previous session, its digest and
        // its online marker.
        QCOMPARE(f.session.loginState, loginstate::again);
        QVERIFY(f.session.isLoggedIn());
        QCOMPARE(f.session.userName, kAdmin);
        QCOMPARE(f.session.passwordDigest, digest);
        QCOMPARE(markerOf(f.db(), kAdmin).at(0).toInt(), -1);
        // The administrator's index from the earlier login stays remembered; the changed selection
        // is not written.
        QCOMPARE(f.settings.read(appvalues::lastLoginIndex), 1);
    }

    void reloginMovesTheOnlineMarker()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("张'三"), QStringLiteral("z"));
        logInAtStart(f, kAdmin, QStringLiteral("1"));
        ModalScript script;
        script.play(
            [](LoginWindow* w) { attempt(w, QStringLiteral("张'三"), QStringLiteral("z")); });

        QCOMPARE(logInAgain(f.context), LoginOutcome::LoggedIn);

        QVERIFY(!script.leftOpen);
        QCOMPARE(f.session.loginState, loginstate::succeeded);
        QCOMPARE(f.session.userName, QStringLiteral("张'三"));
        const QVariantList previous = markerOf(f.db(), kAdmin);
        // The previous user's marker is cleared to CHECKED 0, an empty IP and the offline state
        // text.
        QCOMPARE(previous.at(0).toInt(), 0);
        QCOMPARE(previous.at(1).toString(), QString());
        QCOMPARE(previous.at(2).toString(), QStringLiteral("离线"));
        const QVariantList marker = markerOf(f.db(), QStringLiteral("张'三"));
        QCOMPARE(marker.at(0).toInt(), -1);
        QCOMPARE(marker.at(1).toString(), f.session.localAddress);
    }

    void loginMovesTheMarkerFromAnotherAddress()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("张三"), QStringLiteral("z"));
        // Left behind on this computer by an earlier run, and the administrator
        // still marked online on another computer.
        f.db().exec(QStringLiteral("update User_management set CHECKED=-1, IP=? where USERNAME=?"),
                    {f.session.localAddress, QStringLiteral("张三")});
        f.db().exec(QStringLiteral("update User_management set CHECKED=-1, IP=? where USERNAME=?"),
                    {QStringLiteral("10.0.0.7"), kAdmin});

        logInAtStart(f, kAdmin, QStringLiteral("1"));

        // A start-up login clears the marker another user left on this address and takes over the
        // administrator's marker from the other address.
        QCOMPARE(markerOf(f.db(), QStringLiteral("张三")).at(0).toInt(), 0);
        const QVariantList admin = markerOf(f.db(), kAdmin);
        QCOMPARE(admin.at(0).toInt(), -1);
        QCOMPARE(admin.at(1).toString(), f.session.localAddress);
    }

    void emptyUserBox_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("maintenance");
        QTest::newRow("maintenance code") << QStringLiteral("vrkt") << true;
        QTest::newRow("upper case is not the code") << QStringLiteral("VRKT") << false;
        QTest::newRow("any other text") << QStringLiteral("1") << false;
    }

    void emptyUserBox()
    {
        QFETCH(QString, password);
        QFETCH(bool, maintenance);
        AppFixture f;
        // usersChecked starts at 1 so the maintenance branch can be seen resetting it.
        f.settings.write(appvalues::usersChecked, 1);
        f.db().exec(QStringLiteral("delete from User_management"));
        LoginWindow window(f.context);
        window.show();
        QVERIFY(child<QComboBox>(&window, QStringLiteral("用户名称"))->currentText().isEmpty());
        // An empty user skips choosing, so the box stays empty.
        attempt(&window, QString(), password);

        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.last().caption, QStringLiteral("温馨提示"));
        QCOMPARE(f.prompter.last().icon, Icon::Information);
        // Only the exact lower-case code counts; the maintenance branch resets usersChecked and
        // ends the program.
        if (maintenance) {
            QCOMPARE(f.prompter.last().text, QStringLiteral("初如用户操作成功！您需要重新登录。"));
            QCOMPARE(f.settings.read(appvalues::usersChecked), 0);
            QVERIFY(!window.isVisible());
            QCOMPARE(window.outcome(), LoginOutcome::EndProgram);
        } else {
            QCOMPARE(f.prompter.last().text, QStringLiteral("请选择用户名"));
            QCOMPARE(f.session.loginState, loginstate::noUserName);
            QCOMPARE(f.settings.read(appvalues::usersChecked), 1);
            QVERIFY(window.isVisible());
            // An empty user name is not counted as a wrong password.
            QCOMPARE(f.session.wrongPasswords, 0);
            cancel(&window);
            QCOMPARE(window.outcome(), LoginOutcome::Cancelled);
        }
    }

    void maintenanceCodeForAChosenUserIsAWrongPassword()
    {
        AppFixture f;
        f.settings.write(appvalues::usersChecked, 1);
        LoginWindow window(f.context);
        window.show();
        // With a user chosen, the maintenance code is just a wrong password: first wrong try,
        // chances(4), setting untouched.
        attempt(&window, kAdmin, QStringLiteral("vrkt"));
        QCOMPARE(f.settings.read(appvalues::usersChecked), 1);
        QCOMPARE(f.prompter.last().text, chances(4));
        QVERIFY(window.isVisible());
    }

    void noUserInAReloginKeepsThePreviousLogin()
    {
        AppFixture f;
        logInAtStart(f, kAdmin, QStringLiteral("1"));
        // Emptying the table after login leaves the re-login window with no user to choose.
        f.db().exec(QStringLiteral("delete from User_management"));
        ModalScript script;
        script.play([](LoginWindow* w) {
            attempt(w, QString(), QStringLiteral("1"));
            cancel(w);
        });
        QCOMPARE(logInAgain(f.context), LoginOutcome::Cancelled);
        // Only the one prompt appears; cancelling then keeps the earlier login.
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("请选择用户名")});
        QCOMPARE(f.session.loginState, loginstate::again);
        QCOMPARE(f.session.userName, kAdmin);
    }
};

// QTEST_MAIN creates the QApplication the widgets need. The moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LoginTest)
#include "tst_login.moc"
