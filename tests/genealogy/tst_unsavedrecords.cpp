/*
 * Tests that the member and family windows ask before dropping typed input, cut typed text at the
 * column width and report a refused save. init gives each test, and each data row, a new
 * AppFixture with one household; cleanup destroys it. The household's code feeds the add request
 * of every member window. The fixture's prompter is given its answer before the action that raises
 * the prompt, and its list of shown prompts is read afterwards. Counting member rows by name shows
 * whether a save happened.
 */
#include "familyfixture.h"

#include "genealogy/familywindow.h"
#include "genealogy/householdpanel.h"
#include "genealogy/memberwindow.h"
#include "genealogy/queryhistory.h"
#include "store/textwidth.h"
#include "support/appfixture.h"
#include "support/widgetdriver.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

using namespace tessaly;
using namespace tessaly::genealogy;
using tessaly::test::child;
using Answer = Prompter::Answer;

namespace {

// Both activation signals are emitted by hand because setCurrentIndex does not emit them, so code
// listening for activation would not see the choice. If the entry is missing, QVERIFY2 fails the
// test and returns from this helper only.
void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->textActivated(text);
}

// Counts the member-table rows whose name equals the given text; the tests use this number as the
// saved count.
qint64 members(Database& db, const QString& name)
{
    return db.countRows(QStringLiteral("*"), QStringLiteral("家庭成员"),
                        Condition::equals(QStringLiteral("姓名"), name));
}

} // namespace

// The family and member windows keep what was typed until it is saved or
// given up on purpose.
class TestUnsavedRecords : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each row starts with a clean database
    // holding one household. m_code keeps that household's code for addRequest.
    void init()
    {
        m_app = std::make_unique<test::AppFixture>();
        test::Family family(m_app->db());
        m_code = family.addHousehold(test::Family::head(QStringLiteral("张大")));
        QVERIFY(!m_code.isEmpty());
    }
    void cleanup() { m_app.reset(); }

    // Crosses the three ways of leaving with the three answers, giving nine rows. Only Yes saves a
    // row, and only Cancel keeps the window open.
    void memberWindowAsksBeforeClosing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("saved");
        for (const char* way : {"Esc", "取消", "close box"}) {
            QTest::addRow("%s, save", way) << way << int(Answer::Yes) << false << 1;
            QTest::addRow("%s, discard", way) << way << int(Answer::No) << false << 0;
            QTest::addRow("%s, keep editing", way) << way << int(Answer::Cancel) << true << 0;
        }
    }
    void memberWindowAsksBeforeClosing()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(bool, staysOpen);
        QFETCH(int, saved);
        MemberWindow window(m_app->context, addRequest());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* name = child<QLineEdit>(&window, QStringLiteral("姓名"));
        test::typeInto(name, QStringLiteral("张小"));
        choose(child<QComboBox>(&window, QStringLiteral("关系")), QStringLiteral("儿子"));
        // The answer is queued before leaving, because the prompt comes up during the leaving
        // action itself.
        m_app->prompter.answer(Answer(answer));
        if (way == u"Esc")
            QTest::keyClick(name, Qt::Key_Escape);
        else if (way == u"取消")
            child<QPushButton>(&window, QStringLiteral("取消"))->click();
        else
            window.close();
        // Whatever the way out, the prompt names the operation being abandoned.
        QVERIFY(m_app->prompter.shown().first().text.contains(QStringLiteral("【新增家庭成员】")));
        QCOMPARE(window.isVisible(), staysOpen);
        QCOMPARE(members(m_app->db(), QStringLiteral("张小")), saved);
        // Keeping the edit also keeps the typed name.
        if (staysOpen)
            QCOMPARE(name->text(), QStringLiteral("张小"));
    }

    void untouchedMemberWindowClosesAtOnce()
    {
        MemberWindow window(m_app->context, addRequest());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Nothing was typed, so Esc closes the window without asking.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(m_app->prompter.shown().isEmpty());
    }

    // A name longer than its column is stopped while typed, a remark too.
    void textsStopAtTheColumnWidth()
    {
        MemberWindow window(m_app->context, addRequest());
        window.show();
        // The limits come from the column widths of the member table. The 87 characters typed into
        // the name are expected to exceed that width.
        const int nameWidth = textwidth::of(QStringLiteral("家庭成员"), QStringLiteral("姓名"));
        QVERIFY(nameWidth > 0);
        auto* name = child<QLineEdit>(&window, QStringLiteral("姓名"));
        test::typeInto(name, QString(87, QChar(0x5F20)));
        QCOMPARE(name->text().size(), nameWidth);
        const int phoneWidth = textwidth::of(QStringLiteral("家庭成员"), QStringLiteral("电话1"));
        // The phone field is limited by the width of the 电话1 column; five characters too many are
        // cut back to that width.
        auto* phone = child<QLineEdit>(&window, QStringLiteral("电话"));
        test::typeInto(phone, QString(phoneWidth + 5, QLatin1Char('1')));
        QCOMPARE(phone->text().size(), phoneWidth);
    }

    // The store refuses the row: the message says why.
    void failedSaveNamesItsCause()
    {
        // A trigger that aborts every insert on the member table forces the save to fail with a
        // known message. The error prompt must carry that message after its fixed prefix, no row
        // is written, and the window stays open.
        QVERIFY(m_app->db()
                    .exec(QStringLiteral("create trigger refuse before insert on 家庭成员 "
                                         "begin select raise(abort, '磁盘已满（测试）'); end"))
                    .ok);
        MemberWindow window(m_app->context, addRequest());
        window.show();
        test::typeInto(child<QLineEdit>(&window, QStringLiteral("姓名")), QStringLiteral("张小"));
        choose(child<QComboBox>(&window, QStringLiteral("关系")), QStringLiteral("儿子"));
        child<QPushButton>(&window, QStringLiteral("保存"))->click();
        const QString text = m_app->prompter.last().text;
        QVERIFY2(text.startsWith(QStringLiteral("新增家庭成员信息操作失败！\n原因：")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("磁盘已满（测试）")), qPrintable(text));
        QCOMPARE(members(m_app->db(), QStringLiteral("张小")), 0);
        QVERIFY(window.isVisible());
    }

    // A household half entered stays with Esc and 退出 until the person decides.
    void familyWindowAsksAboutAHouseholdBeingAdded()
    {
        QueryHistory history;
        FamilyWindow window(m_app->context, FamilyWindowMode::Entry, history);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The add action starts a new household, so typing a name makes the window count as
        // edited.
        child<QAction>(&window, QStringLiteral("家庭新增"))->trigger();
        auto* name = child<QLineEdit>(window.householdPanel(), QStringLiteral("家庭姓名"));
        // Focus is set so that both the typing and the Esc key reach this field.
        name->setFocus();
        test::typeInto(name, QStringLiteral("李四"));

        // Cancel keeps both the window and the typed name.
        m_app->prompter.answer(Answer::Cancel);
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QCOMPARE(name->text(), QStringLiteral("李四"));
        QVERIFY(m_app->prompter.last().text.contains(QStringLiteral("【新增家庭】")));

        // No lets 退出 close the window without saving. That makes two prompts in all, and no member
        // row with the name is written.
        m_app->prompter.answer(Answer::No);
        child<QPushButton>(&window, QStringLiteral("退出"))->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(m_app->prompter.shown().size(), 2);
        QCOMPARE(members(m_app->db(), QStringLiteral("李四")), 0);
    }

    // Browsing households changes nothing: no question.
    void familyWindowClosesAtOnceWhileBrowsing()
    {
        QueryHistory history;
        FamilyWindow window(m_app->context, FamilyWindowMode::Entry, history);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(m_app->prompter.shown().isEmpty());
    }

private:
    // Builds a request to add a member to the household made in init, with an empty household
    // kinship.
    MemberWindowRequest addRequest() const
    {
        MemberWindowRequest request;
        request.adding = true;
        request.code = m_code;
        request.householdKinship = QString();
        return request;
    }

    // Recreated in init and reset in cleanup, so no test sees another test's rows or prompts.
    std::unique_ptr<test::AppFixture> m_app;
    QString m_code;
};

QTEST_MAIN(TestUnsavedRecords)
#include "tst_unsavedrecords.moc"
