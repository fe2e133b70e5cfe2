/*
 * Tests user storage, the password prompts and the user account window against a fresh AppFixture
 * database, which starts with one user, kAdmin, whose password verifies as "1". Storage tests call
 * the userstore functions directly and read the User_management table back through the helpers
 * below. Password tests queue answers on a ScriptedPrompter and compare the prompts it recorded,
 * in order. Page tests open a UserAccountWindow through UserWindow, reach its controls by object
 * name, and check the grid, the editor, the table and the prompts.
 */
#include "appfixture.h"
#include "widgetdriver.h"

#include "shell/grid/gridview.h"
#include "shell/users/passwordchange.h"
#include "shell/users/useraccountwindow.h"
#include "shell/users/userpage.h"
#include "shell/users/userstore.h"
#include "store/passworddigest.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace tessaly;
using namespace tessaly::test;
using Icon = Prompter::Icon;
using Result = passwordchange::NewPassword::Result;

namespace {

// Name of the one user the fixture starts with; the page loads it first, it is the session's user,
// and its password verifies as "1".
const QString kAdmin = QStringLiteral("系统管理员");

// Answers: a text for an input box, an empty optional for its cancel.
void script(ScriptedPrompter& prompter, const QList<std::optional<QString>>& answers)
{
    // Answers are queued in list order, so the n-th input box the code opens receives the n-th
    // entry; an empty optional queues a cancel instead of a text.
    for (const auto& a : answers) {
        if (a)
            prompter.answerText(*a);
        else
            prompter.answerCancel();
    }
}

QString storedDigest(Database& db, const QString& name)
{
    // Reads the stored digest with a bound parameter, so names with quotes need no escaping; tests
    // check it with verifyPassword because it never equals the plain text.
    return db.query(QStringLiteral("select PASSWD from User_management where USERNAME=?"), {name})
        .value(0, 0)
        .toString();
}

QVariantList userRow(Database& db, const QString& name)
{
    // The tests read this row by position: 0 Bumen (relation), 1 PURVIEWNO (permission), 2 CHECKED
    // (-1 once marked online), 3 IP, 4 排名, 5 辈份, 6 状态. Reordering the select list shifts every
    // at() below.
    const QueryResult r =
        db.query(QStringLiteral("select Bumen, PURVIEWNO, CHECKED, IP, 排名, 辈份, 状态 from "
                                "User_management where USERNAME=?"),
                 {name});
    // Yields an empty list when the name matches zero rows or more than one, so only a unique user
    // gives a row.
    return r.rowCount() == 1 ? r.rows.first() : QVariantList();
}

qint64 addUser(Database& db, const QString& name, const QString& password,
               const QString& relation = QStringLiteral("儿子"))
{
    // Goes through userstore::addUser rather than raw SQL, so the password is digested the same
    // way the application does it; only name and relation are set, the rest keep UserEdit's
    // defaults.
    userstore::UserEdit user;
    user.name = name;
    user.relation = relation;
    const auto id = userstore::addUser(db, user, password);
    // A failed insert aborts the whole run with the database error, since every later step depends
    // on the returned id.
    if (!id)
        qFatal("cannot add %s: %s", qPrintable(name), qPrintable(db.lastError()));
    return *id;
}

void markOnline(Database& db, const QString& name, const QString& address)
{
    // Writes the online fields directly, bypassing userstore, to build the state that the edit and
    // the clear-online tests start from.
    db.exec(QStringLiteral("update User_management set CHECKED=-1, IP=?, DKNO='x', 状态='在线' "
                           "where USERNAME=?"),
            {address, name});
}

// What the page handed to its printer.
struct PrintCall
{
    // Only compared by address with the page's grid; the record does not own it.
    const GridView* view = nullptr;
    QString title;
    int titleSize = 0;
    QWidget* parent = nullptr;
};

// The user and account window of a fixture, with its controls. Printing is
// recorded instead of opening the preview.
struct UserWindow
{
    // The printer is replaced before show so a print command appends a PrintCall instead of
    // opening a preview. The lambda captures this, so the records land in this object's prints
    // list.
    explicit UserWindow(AppFixture& f) : window(f.context)
    {
        window.userPage()->setPrinter(
            [this](const GridView& view, const QString& title, int titleSize, QWidget* parent) {
                prints.append({&view, title, titleSize, parent});
            });
        window.show();
        // Controls are found by object name after show; the tests below use these pointers without
        // looking them up again.
        grid = child<GridView>(&window, QStringLiteral("用户列表"));
        name = child<QLineEdit>(&window, QStringLiteral("用户名"));
        password = child<QLineEdit>(&window, QStringLiteral("用户密码"));
        relation = child<QComboBox>(&window, QStringLiteral("关系"));
        permission = child<QLineEdit>(&window, QStringLiteral("权限"));
        online = child<QCheckBox>(&window, QStringLiteral("在线IP"));
        generation = child<QComboBox>(&window, QStringLiteral("辈份"));
        frame = child<QGroupBox>(&window, QStringLiteral("用户框"));
    }

    void click(const QString& caption)
    {
        // Buttons are named "按钮_" plus their caption, so click("保存") presses the object "按钮_保存".
        child<QPushButton>(&window, QStringLiteral("按钮_") + caption)->click();
    }
    // Menu commands are QActions looked up by object name and triggered as if chosen.
    void run(const QString& action) { child<QAction>(&window, action)->trigger(); }
    GridModel* model() const { return grid->gridModel(); }
    int rows() const { return model()->dataRowCount(); }
    QModelIndex index(int row, const QString& caption) const
    {
        // Resolves the column by its caption, so these helpers keep working if the grid reorders
        // columns.
        return model()->index(row, model()->columnOf(caption));
    }
    // The text as shown.
    QString cell(int row, const QString& caption) const
    {
        // Uses the display role, so the password column reads as its mask and not the digest.
        return index(row, caption).data().toString();
    }
    int rowOf(const QString& user) const
    {
        // Gives -1 when no row holds the name, which the delete test relies on.
        return model()->findRow(QStringLiteral("用户名"), user);
    }
    void select(const QString& user)
    {
        // Moving the current index makes the page load that row into the editor, as the name box
        // then shows.
        grid->setCurrentIndex(index(rowOf(user), QStringLiteral("用户名")));
    }
    void search(const QString& text)
    {
        auto* box = child<QLineEdit>(&window, QStringLiteral("用户查询"));
        // Cleared first, or the new text would be appended to the previous search; an empty text
        // lists every user again.
        box->clear();
        typeInto(box, text);
        click(QStringLiteral("查询"));
    }

    // Built in the member initializer list before the constructor body runs; the control pointers
    // stay unset until the body's lookups.
    UserAccountWindow window;
    QList<PrintCall> prints;
    GridView* grid;
    QLineEdit* name;
    QLineEdit* password;
    QComboBox* relation;
    QLineEdit* permission;
    QCheckBox* online;
    QComboBox* generation;
    QGroupBox* frame;
};

} // namespace

// Each slot builds its own AppFixture, so no test sees rows or prompts left over from another.
class UsersTest : public QObject
{
    Q_OBJECT

private slots:
    // ---- storage without widgets ----------------------------------------------

    void addedUserLogsInWithItsPassword()
    {
        AppFixture f;
        // Quotes and SQL text in both name and password must be stored and compared literally.
        const QString name = QStringLiteral("O'Neil\"x");
        const QString password = QStringLiteral("p'w\" or '1'='1");
        addUser(f.db(), name, password, QStringLiteral("老公"));

        const auto user = userstore::findUser(f.db(), name);
        QVERIFY(user);
        QCOMPARE(user->name, name);
        QCOMPARE(user->relation, QStringLiteral("老公"));
        QVERIFY(verifyPassword(password, user->digest));
        // A prefix of the password must not verify, and a prefix of the name must not find the
        // user: the match is exact, not by prefix.
        QVERIFY(!verifyPassword(QStringLiteral("p'w\""), user->digest));
        QVERIFY(!userstore::findUser(f.db(), QStringLiteral("O'Neil")));
    }

    void samePasswordNeverGivesTheSameDigest()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("张三"), QStringLiteral("1"));
        addUser(f.db(), QStringLiteral("李四"), QStringLiteral("1"));
        const QueryResult r = f.db().query(QStringLiteral("select PASSWD from User_management"));
        // Three rows: the fixture's admin plus the two added, and all three verify with "1".
        QCOMPARE(r.rowCount(), 3);
        QSet<QString> digests;
        for (const QVariantList& row : r.rows) {
            QVERIFY(verifyPassword(QStringLiteral("1"), row.at(0).toString()));
            digests.insert(row.at(0).toString());
        }
        // Three distinct digests for the same password show that each stored digest differs even
        // when the password is the same.
        QCOMPARE(digests.size(), 3);
    }

    void userExistsCanSkipTheEditedRow()
    {
        AppFixture f;
        const qint64 zhang = addUser(f.db(), QStringLiteral("张三"), QStringLiteral("x"));
        const qint64 li = addUser(f.db(), QStringLiteral("李四"), QStringLiteral("x"));
        QVERIFY(userstore::userExists(f.db(), QStringLiteral("张三")));
        // The third argument is an id to skip: skipping 张三's own id makes its name free, skipping
        // 李四's id still finds 张三, and "张" alone is no match.
        QVERIFY(!userstore::userExists(f.db(), QStringLiteral("张三"), zhang));
        QVERIFY(userstore::userExists(f.db(), QStringLiteral("张三"), li));
        QVERIFY(!userstore::userExists(f.db(), QStringLiteral("张")));
    }

    void nameSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // Matching is by substring, so 张三 also finds 张三丰. The expected lists follow the order in
        // which nameSearch adds the users.
        QTest::newRow("part of a name")
            << QStringLiteral("张三")
            << QStringList{QStringLiteral("张三"), QStringLiteral("张三丰")};
        // % and _ must match only themselves: "_" finds a_b but not axb.
        QTest::newRow("percent matches itself")
            << QStringLiteral("%") << QStringList{QStringLiteral("a%b")};
        QTest::newRow("underscore matches itself")
            << QStringLiteral("_") << QStringList{QStringLiteral("a_b")};
        QTest::newRow("quote") << QStringLiteral("'") << QStringList{QStringLiteral("o'k")};
        QTest::newRow("none") << QStringLiteral("王") << QStringList{};
    }

    void nameSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        AppFixture f;
        for (const char* name : {"张三", "张三丰", "a%b", "a_b", "axb", "o'k"})
            addUser(f.db(), QString::fromUtf8(name), QStringLiteral("x"));
        QStringList names;
        for (const userstore::UserRow& row :
             userstore::listUsers(f.db(), userstore::nameContains(text)))
            names << row.name;
        // Compared as an ordered list, so the order in which listUsers returns rows matters too.
        QCOMPARE(names, found);
    }

    void updateKeepsPasswordAndAddress()
    {
        AppFixture f;
        const qint64 id = addUser(f.db(), QStringLiteral("张三"), QStringLiteral("secret"));
        markOnline(f.db(), QStringLiteral("张三"), QStringLiteral("10.0.0.9"));
        // Fields in aggregate order: name, relation, permission, online flag, generation text,
        // rank. The name changes too, so the row is then read back by 张小三.
        userstore::UserEdit edit{QStringLiteral("张小三"), QStringLiteral("女儿"),
                                 QStringLiteral("记账"),   false,
                                 QStringLiteral("第02辈"), 1};
        QVERIFY(userstore::updateUser(f.db(), id, edit));

        QVERIFY(verifyPassword(QStringLiteral("secret"),
                               storedDigest(f.db(), QStringLiteral("张小三"))));
        const QVariantList row = userRow(f.db(), QStringLiteral("张小三"));
        QCOMPARE(row.at(0).toString(), QStringLiteral("女儿"));
        QCOMPARE(row.at(1).toString(), QStringLiteral("记账"));
        // The edit's false flag is written over CHECKED=-1 from markOnline, while IP at index 3
        // and the password survive the update.
        QCOMPARE(row.at(2).toInt(), 0);
        QCOMPARE(row.at(3).toString(), QStringLiteral("10.0.0.9"));
        QCOMPARE(row.at(4).toInt(), 1);
        QCOMPARE(row.at(5).toString(), QStringLiteral("第02辈"));
    }

    void setPasswordNeedsAnExistingUser()
    {
        AppFixture f;
        // An unknown user yields an empty optional; a known one yields the new digest, which must
        // be exactly what is stored.
        QVERIFY(!userstore::setPassword(f.db(), QStringLiteral("无此人"), QStringLiteral("x")));
        const auto digest = userstore::setPassword(f.db(), kAdmin, QStringLiteral("新'密码"));
        QVERIFY(digest);
        QCOMPARE(storedDigest(f.db(), kAdmin), *digest);
        QVERIFY(verifyPassword(QStringLiteral("新'密码"), *digest));
    }

    // ---- password loops ---------------------------------------------------------

    void askNewPasswordTwice_data()
    {
        QTest::addColumn<QList<std::optional<QString>>>("answers");
        // The result is kept as an int for the data table. The message is "caption|text" of the
        // last prompt shown, or empty when the last prompt was an input box.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        using A = QList<std::optional<QString>>;
        QTest::newRow("same twice") << A{QStringLiteral("ab'c"), QStringLiteral("ab'c")}
                                    << int(Result::Entered) << QString();
        QTest::newRow("cancel first") << A{std::nullopt} << int(Result::Cancelled) << QString();
        QTest::newRow("cancel second")
            << A{QStringLiteral("abc"), std::nullopt} << int(Result::Cancelled) << QString();
        // An empty first answer ends the round at once with AskAgain, so no second box is opened
        // for it.
        QTest::newRow("empty") << A{QString()} << int(Result::AskAgain)
                               << QStringLiteral("温馨提示|密码不能为空。请重新输入！");
        QTest::newRow("differ") << A{QStringLiteral("abc"), QStringLiteral("abd")}
                                << int(Result::AskAgain)
                                << QStringLiteral("密码不一至|您输入的两次密码不一至");
    }

    void askNewPasswordTwice()
    {
        QFETCH(QList<std::optional<QString>>, answers);
        QFETCH(int, result);
        QFETCH(QString, message);
        ScriptedPrompter prompter;
        script(prompter, answers);
        const auto answer = passwordchange::askNewPasswordTwice(prompter);
        QCOMPARE(int(answer.result), result);
        // Zero pending answers proves the function consumed exactly the scripted number of
        // answers. For example, the "empty" row queues one answer, so any second prompt would
        // leave a cancel unconsumed or fail.
        QCOMPARE(prompter.pendingAnswers(), 0);
        if (answer.result == Result::Entered)
            QCOMPARE(answer.password, *answers.first());
        // Whatever the path, the first prompt is always the first new-password box.
        const auto& first = prompter.shown().first();
        QCOMPARE(first.caption, QStringLiteral("修改个人密码"));
        QCOMPARE(first.text, QStringLiteral("请输入新的密码。"));
        const auto& last = prompter.last();
        if (message.isEmpty()) {
            QCOMPARE(last.kind, QStringLiteral("input"));
        } else {
            QCOMPARE(last.kind, QStringLiteral("message"));
            QCOMPARE(last.caption + QLatin1Char('|') + last.text, message);
        }
    }

    void changeOwnPassword_data()
    {
        QTest::addColumn<QList<std::optional<QString>>>("answers");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<QString>("password");
        using A = QList<std::optional<QString>>;
        // Expected prompts joined as "caption|text". The old-password box names the session user
        // in 【】.
        const QString old = QStringLiteral("个人密码验证|【系统管理员】请您输入原来的密码。");
        const QString first = QStringLiteral("修改个人密码|请输入新的密码。");
        const QString second = QStringLiteral("修改个人密码|请再次输入新的密码。");
        const QString done = QStringLiteral(
            "温馨提示|【系统管理员】您的密码修改成功，下次登录请用新密码登录本系统。");
        QTest::newRow("changed") << A{QStringLiteral("1"), QStringLiteral("n'ew"),
                                      QStringLiteral("n'ew")}
                                 << QStringList{old, first, second, done} << QStringLiteral("n'ew");
        // A wrong old password shows an error and repeats the old-password box. Here "2" fails
        // against "1", then "1" passes and "x" is set.
        QTest::newRow("wrong old asks again")
            << A{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("x")}
            << QStringList{old, QStringLiteral("密码不正确|您输入的密码不正确"), old, first, second,
                           done}
            << QStringLiteral("x");
        // After an empty or mismatched new password the flow goes back to the old-password box,
        // not to the new one, and the closing cancel there leaves "1" stored.
        QTest::newRow("empty new goes back to the old one")
            << A{QStringLiteral("1"), QString(), std::nullopt}
            << QStringList{old, first, QStringLiteral("温馨提示|密码不能为空。请重新输入！"), old}
            << QStringLiteral("1");
        QTest::newRow("mismatch goes back to the old one")
            << A{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"), std::nullopt}
            << QStringList{old, first, second, QStringLiteral("密码不一至|您输入的两次密码不一至"),
                           old}
            << QStringLiteral("1");
        QTest::newRow("cancel at once")
            << A{std::nullopt} << QStringList{old} << QStringLiteral("1");
    }

    void changeOwnPassword()
    {
        QFETCH(QList<std::optional<QString>>, answers);
        QFETCH(QStringList, prompts);
        QFETCH(QString, password);
        AppFixture f;
        // The old password is checked against the session's digest, so it is seeded from the
        // stored row, which holds "1".
        f.session.passwordDigest = storedDigest(f.db(), kAdmin);
        script(f.prompter, answers);

        const bool changed = passwordchange::changeOwnPassword(f.context);

        QStringList shown;
        for (const auto& s : f.prompter.shown())
            shown << s.caption + QLatin1Char('|') + s.text;
        QCOMPARE(shown, prompts);
        QCOMPARE(f.prompter.pendingAnswers(), 0);
        // Reports a change exactly in the rows whose expected password moved away from the
        // starting "1".
        QCOMPARE(changed, password != QStringLiteral("1"));
        QVERIFY(verifyPassword(password, storedDigest(f.db(), kAdmin)));
        // The session follows, so a second change in the same run checks the new one.
        QVERIFY(verifyPassword(password, f.session.passwordDigest));
    }

    // ---- the user page ----------------------------------------------------------

    void pageListsUsersWithMaskedPasswords()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("张三"), QStringLiteral("x"));
        UserWindow w(f);
        QCOMPARE(w.window.windowTitle(), QStringLiteral("用户管理"));
        // The frame counts users in the table: the admin plus 张三 gives 2.
        QCOMPARE(w.frame->title(), QStringLiteral("系统共:2 位用户"));
        QCOMPARE(w.rows(), 2);
        QVERIFY(w.grid->isColumnHidden(w.model()->columnOf(QStringLiteral("记录顺序"))));
        // This is the one check tied to a fixed column position: the third column must be the
        // password.
        QCOMPARE(w.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("密码"));
        for (int row = 0; row < w.rows(); ++row)
            QCOMPARE(w.cell(row, QStringLiteral("密码")), QStringLiteral("******"));
        // The first row is shown in the editor.
        QCOMPARE(w.name->text(), kAdmin);
        QCOMPARE(w.relation->currentText(), QStringLiteral("户主"));
        // The name box is read-only until an add or edit command starts.
        QVERIFY(!w.name->isEnabled());
    }

    void addSavesANewUser()
    {
        AppFixture f;
        UserWindow w(f);
        w.click(QStringLiteral("新增"));
        QCOMPARE(w.window.windowTitle(), QStringLiteral("新增"));
        // Starting an add already places a blank row in the grid: two rows while the table still
        // holds only the admin. A cancel removes it again.
        QCOMPARE(w.rows(), 2);
        QVERIFY(w.name->text().isEmpty());
        typeInto(w.name, QStringLiteral("O'Hara"));
        typeInto(w.password, QStringLiteral("pa\"ss"));
        w.relation->setCurrentText(QStringLiteral("女儿"));
        typeInto(w.permission, QStringLiteral("财务"));
        // Combo index 2 is saved as rank 2 and as generation text "第03辈"; the text's number is the
        // index plus one, as index 0 gives "第01辈" in the edit test.
        w.generation->setCurrentIndex(2);
        w.click(QStringLiteral("保存"));

        QCOMPARE(f.prompter.shown().size(), 0);
        QVERIFY(verifyPassword(QStringLiteral("pa\"ss"),
                               storedDigest(f.db(), QStringLiteral("O'Hara"))));
        const QVariantList row = userRow(f.db(), QStringLiteral("O'Hara"));
        QCOMPARE(row.at(0).toString(), QStringLiteral("女儿"));
        QCOMPARE(row.at(1).toString(), QStringLiteral("财务"));
        QCOMPARE(row.at(2).toInt(), 0);
        QCOMPARE(row.at(4).toInt(), 2);
        QCOMPARE(row.at(5).toString(), QStringLiteral("第03辈"));
        QCOMPARE(w.frame->title(), QStringLiteral("系统共:2 位用户"));
        QCOMPARE(w.window.windowTitle(), QStringLiteral("用户管理"));
        QCOMPARE(w.cell(1, QStringLiteral("用户名")), QStringLiteral("O'Hara"));
        QCOMPARE(w.cell(1, QStringLiteral("密码")), QStringLiteral("******"));
        // The new row carries its id: an edit right after saves to the same row.
        w.click(QStringLiteral("修改"));
        w.name->clear();
        typeInto(w.name, QStringLiteral("O'Hara2"));
        w.click(QStringLiteral("保存"));
        QCOMPARE(f.db().countRows(QStringLiteral("USERNAME"), QStringLiteral("User_management"),
                                  Condition::all()),
                 2);
        QCOMPARE(userRow(f.db(), QStringLiteral("O'Hara2")).at(5).toString(),
                 QStringLiteral("第03辈"));
    }

    void nameBoxTakesWholeCharactersUpToTheColumnWidth()
    {
        AppFixture f;
        UserWindow w(f);
        w.click(QStringLiteral("新增"));
        // USERNAME is TEXT(10): ten emoji fit, the eleventh is not taken, and
        // no emoji is ever cut in half.
        const QString ten = QStringLiteral("😀").repeated(10);
        typeInto(w.name, QStringLiteral("中") + ten);
        QCOMPARE(w.name->text(), QStringLiteral("中") + QStringLiteral("😀").repeated(9));
        w.name->clear();
        typeInto(w.name, ten + QStringLiteral("x"));
        QCOMPARE(w.name->text(), ten);
        typeInto(w.password, QStringLiteral("x"));
        w.click(QStringLiteral("保存"));
        QCOMPARE(f.prompter.shown().size(), 0);
        QCOMPARE(w.cell(1, QStringLiteral("用户名")), ten);
        QVERIFY(userstore::findUser(f.db(), ten));
    }

    void saveRefusesEmptyAndDuplicateNames_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        // Two spaces count as an empty name, so the name is trimmed before the check.
        QTest::newRow("add, empty")
            << QStringLiteral("新增") << QStringLiteral("  ") << QStringLiteral("温馨提示")
            << QStringLiteral("请输入用户名！");
        QTest::newRow("add, duplicate")
            << QStringLiteral("新增") << QStringLiteral("张三") << QStringLiteral("保存提示")
            << QStringLiteral("【张三】已经存在，请重新编辑！");
        QTest::newRow("edit, empty")
            << QStringLiteral("修改") << QString() << QStringLiteral("温馨提示")
            << QStringLiteral("请输入用户名！");
        // The admin is selected first, so this edit tries to rename the admin to a name held by
        // another row.
        QTest::newRow("edit, another's name")
            << QStringLiteral("修改") << QStringLiteral("张三") << QStringLiteral("保存提示")
            << QStringLiteral("【张三】已经存在，请重新编辑！");
    }

    void saveRefusesEmptyAndDuplicateNames()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        AppFixture f;
        addUser(f.db(), QStringLiteral("张三"), QStringLiteral("x"));
        UserWindow w(f);
        w.select(kAdmin);
        w.click(command);
        w.name->clear();
        typeInto(w.name, name);
        w.click(QStringLiteral("保存"));

        // Exactly one prompt, the refusal; the page stays in its add or edit state, with the
        // command still as title.
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.last().caption, caption);
        QCOMPARE(f.prompter.last().text, message);
        // Still editing, nothing written.
        QCOMPARE(w.window.windowTitle(), command);
        QCOMPARE(userstore::countUsers(f.db()), 2);
        QVERIFY(userstore::findUser(f.db(), kAdmin));
    }

    void editKeepsTheOwnNameAndThePassword()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("张三"), QStringLiteral("x"));
        // An address but not online: the edit's own online flag must show.
        QVERIFY(f.db().exec(QStringLiteral("update User_management set IP=? where USERNAME=?"),
                            {QStringLiteral("10.0.0.7"), QStringLiteral("张三")}));
        UserWindow w(f);
        w.select(QStringLiteral("张三"));
        QCOMPARE(w.name->text(), QStringLiteral("张三"));
        // Keeping one's own name is not a duplicate, because the existence check skips the edited
        // row's id.
        w.click(QStringLiteral("修改"));
        QCOMPARE(w.window.windowTitle(), QStringLiteral("修改"));
        // The password cannot be changed through an edit, and the stored digest must still verify
        // "x" afterwards.
        QVERIFY(!w.password->isEnabled());
        w.relation->setCurrentText(QStringLiteral("孙女"));
        w.online->setChecked(true);
        w.generation->setCurrentIndex(0);
        w.click(QStringLiteral("保存"));

        QCOMPARE(f.prompter.shown().size(), 0);
        const QVariantList row = userRow(f.db(), QStringLiteral("张三"));
        QCOMPARE(row.at(0).toString(), QStringLiteral("孙女"));
        // A ticked online box is stored as CHECKED -1, the same value markOnline writes.
        QCOMPARE(row.at(2).toInt(), -1);
        QCOMPARE(row.at(4).toInt(), 0);
        QCOMPARE(row.at(5).toString(), QStringLiteral("第01辈"));
        QVERIFY(verifyPassword(QStringLiteral("x"), storedDigest(f.db(), QStringLiteral("张三"))));
        const int at = w.rowOf(QStringLiteral("张三"));
        QCOMPARE(w.cell(at, QStringLiteral("关系")), QStringLiteral("孙女"));
        QCOMPARE(w.index(at, QStringLiteral("在线")).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        // The grid row keeps what the editor does not write.
        QCOMPARE(w.cell(at, QStringLiteral("在线IP")), QStringLiteral("10.0.0.7"));
        QCOMPARE(w.cell(at, QStringLiteral("密码")), QStringLiteral("******"));
        QCOMPARE(w.window.windowTitle(), QStringLiteral("用户管理"));
    }

    void renamingTheCurrentUserMovesTheSession()
    {
        AppFixture f;
        UserWindow w(f);
        // With no selection made, the first row, the session's own user, is edited, so the rename
        // must carry over to the session's user name.
        w.click(QStringLiteral("修改"));
        w.name->clear();
        typeInto(w.name, QStringLiteral("管理员'"));
        w.click(QStringLiteral("保存"));
        QCOMPARE(f.session.userName, QStringLiteral("管理员'"));
        QVERIFY(userstore::findUser(f.db(), QStringLiteral("管理员'")));
    }

    void commandsNeedASelectedRow()
    {
        AppFixture f;
        UserWindow w(f);
        // A search with no match empties the grid and the editor; the following commands then have
        // no row to act on.
        w.search(QStringLiteral("没有这个人"));
        QCOMPARE(w.rows(), 0);
        QVERIFY(w.name->text().isEmpty());
        w.click(QStringLiteral("修改"));
        w.click(QStringLiteral("删除"));
        w.run(QStringLiteral("重设置用户密码"));
        // One message per command, in the order they were issued, and no dialog is opened.
        QCOMPARE(f.prompter.texts(),
                 (QStringList{QStringLiteral("请选择要修改的用户！"),
                              QStringLiteral("请选择要删除的记录！"),
                              QStringLiteral("请选择要重设用户密码的用户名。")}));
        QCOMPARE(w.window.windowTitle(), QStringLiteral("用户管理"));
    }

    void previousAndNextWalkTheList()
    {
        AppFixture f;
        for (const char* name : {"张三", "李四"})
            addUser(f.db(), QString::fromUtf8(name), QStringLiteral("x"));
        UserWindow w(f);
        QCOMPARE(w.rows(), 3);
        auto* previous = child<QPushButton>(&w.window, QStringLiteral("按钮_上单"));
        auto* next = child<QPushButton>(&w.window, QStringLiteral("按钮_下单"));
        w.click(QStringLiteral("下单"));
        // The title shows "current/total" with 1-based positions while browsing.
        QCOMPARE(w.window.windowTitle(), QStringLiteral("2/3"));
        QCOMPARE(w.name->text(), w.cell(1, QStringLiteral("用户名")));
        w.click(QStringLiteral("下单"));
        QCOMPARE(w.window.windowTitle(), QStringLiteral("3/3"));
        // At the last row next is disabled, and at the first row previous is disabled.
        QVERIFY(!next->isEnabled());
        QVERIFY(previous->isEnabled());
        w.click(QStringLiteral("上单"));
        w.click(QStringLiteral("上单"));
        QCOMPARE(w.window.windowTitle(), QStringLiteral("1/3"));
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
        QVERIFY(f.prompter.shown().isEmpty());

        w.search(QStringLiteral("没有这个人"));
        w.click(QStringLiteral("下单"));
        // Browsing an empty list gives a message instead of moving.
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("还没有记录请查询")});
    }

    void searchListsMatchingNames()
    {
        AppFixture f;
        for (const char* name : {"张三", "张三丰", "李四"})
            addUser(f.db(), QString::fromUtf8(name), QStringLiteral("x"));
        UserWindow w(f);
        w.search(QStringLiteral("张三"));
        QCOMPARE(w.rows(), 2);
        QCOMPARE(w.name->text(), QStringLiteral("张三"));
        // The frame counts every user in the table, four here, not the two matches; the first
        // match is loaded into the editor.
        QCOMPARE(w.frame->title(), QStringLiteral("系统共:4 位用户"));
        w.search(QString());
        QCOMPARE(w.rows(), 4);
    }

    void pageSearchTakesTheTextLiterally_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("quote") << QStringLiteral("'") << QStringList{QStringLiteral("o'k")};
        QTest::newRow("percent") << QStringLiteral("%") << QStringList{QStringLiteral("a%b")};
        // SQL-looking text matches no name, and the model must report no failure for any of these
        // texts.
        QTest::newRow("sql text") << QStringLiteral("' or '1'='1") << QStringList{};
    }

    void pageSearchTakesTheTextLiterally()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        AppFixture f;
        for (const char* name : {"a%b", "axb", "o'k"})
            addUser(f.db(), QString::fromUtf8(name), QStringLiteral("x"));
        UserWindow w(f);
        w.search(text);
        QVERIFY(!w.model()->failed());
        QStringList names;
        for (int row = 0; row < w.rows(); ++row)
            names << w.cell(row, QStringLiteral("用户名"));
        QCOMPARE(names, found);
    }

    void deleteAsksFirst()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("张'三"), QStringLiteral("x"));
        UserWindow w(f);
        w.select(QStringLiteral("张'三"));
        // The queued Cancel answers the confirmation, so nothing is deleted and the count stays 2.
        f.prompter.answer(Prompter::Answer::Cancel);
        w.click(QStringLiteral("删除"));
        QCOMPARE(f.prompter.last().text, QStringLiteral("您确定要删除【张'三】吗？"));
        QCOMPARE(userstore::countUsers(f.db()), 2);

        f.prompter.answer(Prompter::Answer::Ok);
        w.click(QStringLiteral("删除"));
        QCOMPARE(f.prompter.last().text, QStringLiteral("用户【张'三】删除成功！"));
        QVERIFY(!userstore::findUser(f.db(), QStringLiteral("张'三")));
        QCOMPARE(w.rows(), 1);
        QCOMPARE(w.rowOf(QStringLiteral("张'三")), -1);
        QCOMPARE(w.frame->title(), QStringLiteral("系统共:1 位用户"));
        // After the delete, the row leaves the grid, the frame recounts, and the editor moves to
        // the remaining row.
        QCOMPARE(w.name->text(), kAdmin);
    }

    void theCurrentUserCanBeDeleted()
    {
        AppFixture f;
        UserWindow w(f);
        f.prompter.answer(Prompter::Answer::Ok);
        w.click(QStringLiteral("删除"));
        // Deleting the session's own user is allowed and leaves an empty table, grid and editor.
        QCOMPARE(userstore::countUsers(f.db()), 0);
        QCOMPARE(w.rows(), 0);
        QVERIFY(w.name->text().isEmpty());
    }

    void refusedWritesShowTheirMessage_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("add") << QStringLiteral("insert") << QStringLiteral("新增")
                             << QStringLiteral("【王五】新增失败！");
        QTest::newRow("edit") << QStringLiteral("update") << QStringLiteral("修改")
                              << QStringLiteral("【王五】修改保存失败！");
        QTest::newRow("delete") << QStringLiteral("delete") << QStringLiteral("删除")
                                << QStringLiteral("用户【系统管理员】删除失败！");
    }

    void refusedWritesShowTheirMessage()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, command);
        QFETCH(QString, message);
        AppFixture f;
        // A trigger that aborts the chosen statement kind makes the page's write fail at the
        // database.
        QVERIFY(f.db().exec(QStringLiteral("create trigger refuse before %1 on User_management "
                                           "begin select raise(abort, 'refused'); end")
                                .arg(trigger)));
        UserWindow w(f);
        // The Ok answers the delete confirmation; the add and edit rows instead go on to type a
        // name and save.
        f.prompter.answer(Prompter::Answer::Ok);
        w.click(command);
        if (command != QStringLiteral("删除")) {
            w.name->clear();
            typeInto(w.name, QStringLiteral("王五"));
            w.click(QStringLiteral("保存"));
        }
        // Each failure is shown with an error icon, and the table keeps its single admin row.
        QCOMPARE(f.prompter.last().icon, Icon::Error);
        QCOMPARE(f.prompter.last().text, message);
        QCOMPARE(userstore::countUsers(f.db()), 1);
        QVERIFY(userstore::findUser(f.db(), kAdmin));
    }

    void unsavedWorkBlocksOtherCommands()
    {
        AppFixture f;
        UserWindow w(f);
        w.click(QStringLiteral("新增"));
        typeInto(w.name, QStringLiteral("王五"));
        // Each of the four commands and the close request is refused with the same warning, giving
        // five prompts.
        for (const char* command : {"新增", "修改", "删除", "打印"})
            w.click(QString::fromUtf8(command));
        w.window.reject();
        QCOMPARE(f.prompter.shown().size(), 5);
        for (const auto& shown : f.prompter.shown()) {
            QCOMPARE(shown.icon, Icon::Warning);
            QCOMPARE(shown.caption, QStringLiteral("请保存或取消操作"));
            QCOMPARE(shown.text, QStringLiteral("您还没有保存数据呢？"));
        }
        // The reject did not close the window, and the typed name and the unsaved row remain.
        QVERIFY(w.window.isVisible());
        QCOMPARE(w.rows(), 2);
        QCOMPARE(w.name->text(), QStringLiteral("王五"));

        // Cancel drops the unsaved row and restores the editor; a print afterwards reaches the
        // printer with no new prompt.
        w.click(QStringLiteral("取消"));
        QCOMPARE(w.rows(), 1);
        QCOMPARE(w.name->text(), kAdmin);
        QCOMPARE(w.window.windowTitle(), QStringLiteral("用户管理"));
        QCOMPARE(userstore::countUsers(f.db()), 1);
        QVERIFY(w.prints.isEmpty());
        w.click(QStringLiteral("打印"));
        QCOMPARE(f.prompter.shown().size(), 5);
        QCOMPARE(w.prints.size(), 1);
    }

    void printAsksForTheUserList()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("张三"), QStringLiteral("x"));
        UserWindow w(f);
        w.click(QStringLiteral("打印"));
        QVERIFY(f.prompter.shown().isEmpty());
        QCOMPARE(w.prints.size(), 1);
        const PrintCall& call = w.prints.first();
        QCOMPARE(call.view, w.grid);
        // Title, title size 20 and parent are the values the page passes; the view is the page's
        // own grid with both users.
        QCOMPARE(call.title, QStringLiteral("系统用户清单"));
        QCOMPARE(call.titleSize, 20);
        QCOMPARE(call.parent, &w.window);
        QCOMPARE(call.view->gridModel()->dataRowCount(), 2);
    }

    void cancelledEditRestoresTheEditor()
    {
        AppFixture f;
        UserWindow w(f);
        w.click(QStringLiteral("修改"));
        w.name->clear();
        typeInto(w.name, QStringLiteral("王五"));
        w.click(QStringLiteral("取消"));
        // Cancel reloads the edited row's saved values, and nothing reaches the table.
        QCOMPARE(w.name->text(), kAdmin);
        QCOMPARE(w.rows(), 1);
        QVERIFY(userstore::findUser(f.db(), kAdmin));
        QVERIFY(f.prompter.shown().isEmpty());
    }

    void choosingAPermissionNeedsAName()
    {
        AppFixture f;
        UserWindow w(f);
        w.click(QStringLiteral("新增"));
        w.click(QStringLiteral("选择权限"));
        // With no name typed, choosing a permission only shows this message.
        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("请选择要赋值权限的用户。")});
        typeInto(w.name, QStringLiteral("王五"));
        w.click(QStringLiteral("选择权限"));
        // Once a name is typed, no second message appears.
        QCOMPARE(f.prompter.shown().size(), 1);
    }

    void clearAllOnlineSparesTheCurrentUser()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("张三"), QStringLiteral("x"));
        // The admin is online at the session's local address, which this command leaves alone.
        markOnline(f.db(), kAdmin, f.session.localAddress);
        markOnline(f.db(), QStringLiteral("张三"), QStringLiteral("10.0.0.8"));
        UserWindow w(f);
        QCOMPARE(w.index(w.rowOf(QStringLiteral("张三")), QStringLiteral("在线"))
                     .data(Qt::CheckStateRole)
                     .toInt(),
                 int(Qt::Checked));

        w.run(QStringLiteral("清除所有在线状态"));

        QCOMPARE(f.prompter.texts(), QStringList{QStringLiteral("更新成功！")});
        const QVariantList other = userRow(f.db(), QStringLiteral("张三"));
        // The other user goes offline: CHECKED 0, IP emptied and 状态 离线, and the grid's tick clears
        // without a new search.
        QCOMPARE(other.at(2).toInt(), 0);
        QCOMPARE(other.at(3).toString(), QString());
        QCOMPARE(other.at(6).toString(), QStringLiteral("离线"));
        const QVariantList self = userRow(f.db(), kAdmin);
        QCOMPARE(self.at(2).toInt(), -1);
        QCOMPARE(self.at(3).toString(), f.session.localAddress);
        QCOMPARE(w.index(w.rowOf(QStringLiteral("张三")), QStringLiteral("在线"))
                     .data(Qt::CheckStateRole)
                     .toInt(),
                 int(Qt::Unchecked));
    }

    void resetPasswordOfTheSelectedUser()
    {
        AppFixture f;
        addUser(f.db(), QStringLiteral("张三"), QStringLiteral("old"));
        UserWindow w(f);
        w.select(QStringLiteral("张三"));
        // Answers: an empty password, a mismatch a/b, then a matching pair; each failure returns
        // to the first box.
        script(f.prompter, {QString(), QStringLiteral("a"), QStringLiteral("b"),
                            QStringLiteral("n\"ew"), QStringLiteral("n\"ew")});
        w.run(QStringLiteral("重设置用户密码"));

        QStringList shown;
        for (const auto& s : f.prompter.shown())
            shown << s.caption + QLatin1Char('|') + s.text;
        const QString first = QStringLiteral("修改个人密码|请输入新的密码。");
        const QString second = QStringLiteral("修改个人密码|请再次输入新的密码。");
        QCOMPARE(shown,
                 (QStringList{
                     first, QStringLiteral("温馨提示|密码不能为空。请重新输入！"), first, second,
                     QStringLiteral("密码不一至|您输入的两次密码不一至"), first, second,
                     QStringLiteral(
                         "保存提示|重设用户【张三】的密码保存成功！下次要以新密码登录系统。")}));
        QVERIFY(
            verifyPassword(QStringLiteral("n\"ew"), storedDigest(f.db(), QStringLiteral("张三"))));
        // Only the selected user changes; the admin's password still verifies "1".
        QVERIFY(verifyPassword(QStringLiteral("1"), storedDigest(f.db(), kAdmin)));
    }

    void resetPasswordThatCannotBeSavedAsksAgain()
    {
        AppFixture f;
        // The matching pair gets past the prompts, but the save fails because the user does not
        // exist.
        script(f.prompter, {QStringLiteral("a"), QStringLiteral("a"), std::nullopt});
        QVERIFY(!passwordchange::resetUserPassword(f.context, QStringLiteral("无此人")));
        // The third prompt is the save error with an error icon. The flow then opens the first box
        // again, and the queued cancel ends it with false.
        QCOMPARE(f.prompter.shown().at(2).icon, Icon::Error);
        QCOMPARE(f.prompter.shown().at(2).text,
                 QStringLiteral("重设用户【无此人】的密码保存失败！"));
        QCOMPARE(f.prompter.last().text, QStringLiteral("请输入新的密码。"));
    }
};

// QTEST_MAIN creates the application for the widgets, and the moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(UsersTest)
#include "tst_users.moc"
