/*
 * Drives the call, contact and investment dialogs through the same close and save paths.
 * recordWindow maps a window name to an opener, a filler and the table the window writes, and each
 * test compares that table's row count before and after. init builds a fresh AppFixture for every
 * test, so nothing is shared between rows. The fixture's prompter is scripted: its answer is set
 * before the window is closed, and shown() records every prompt that was raised.
 */
#include "appfixture.h"
#include "widgetdriver.h"

#include "calls/callwindow.h"
#include "calls/contactwindow.h"
#include "finance/investmentwindow.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace tessaly;
using test::child;
using Answer = Prompter::Answer;

namespace {

// A record window as the tests drive it: how to open a new record, what to
// type into it, and how many rows its table holds.
struct RecordWindow
{
    // Returns the dialog already started on a new record, owned through its QDialog base.
    std::function<std::unique_ptr<QDialog>(AppContext&)> open;
    std::function<void(QDialog*)> fill;
    QString table;
};

// The box is cleared first, so the text replaces any default. editingFinished is then emitted so
// that whatever the window does when a box is left runs as it would for a user.
void type(QWidget* window, const char* box, const QString& text)
{
    auto* edit = child<QLineEdit>(window, QString::fromUtf8(box));
    edit->clear();
    test::typeInto(edit, text);
    emit edit->editingFinished();
}

// Any name other than 通话 or 通讯录 yields the investment window, which is how 投资 is served.
RecordWindow recordWindow(const QString& name)
{
    if (name == u"通话") {
        return {[](AppContext& c) {
                    auto w = std::make_unique<calls::CallWindow>(c);
                    w->startNew();
                    return std::unique_ptr<QDialog>(std::move(w));
                },
                [](QDialog* w) {
                    type(w, "编辑框_对方号码", QStringLiteral("13812345678"));
                    type(w, "编辑框_时长", QStringLiteral("45秒"));
                },
                QStringLiteral("家庭_通话明细")};
    }
    if (name == u"通讯录") {
        return {[](AppContext& c) {
                    auto w = std::make_unique<calls::ContactWindow>(c);
                    w->startNew();
                    return std::unique_ptr<QDialog>(std::move(w));
                },
                [](QDialog* w) { type(w, "编辑框_姓名", QStringLiteral("王芳")); },
                QStringLiteral("家庭_通讯录")};
    }
    return {[](AppContext& c) {
                auto w = std::make_unique<finance::InvestmentWindow>(c);
                // The investment window opens on the income book.
                w->startNew(finance::InvestmentBook::Income);
                return std::unique_ptr<QDialog>(std::move(w));
            },
            [](QDialog* w) { type(w, "编辑框_金额", QStringLiteral("3.5")); },
            QStringLiteral("财务_投资")};
}

qint64 rows(test::AppFixture& app, const QString& table)
{
    // Counts every row of the table, with no condition applied.
    return app.db().countRows(QStringLiteral("*"), table, Condition::all());
}

} // namespace

// The call, contact and investment windows share their buttons and their
// care for what was typed.
class TestRecordWindows : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_app = std::make_unique<test::AppFixture>();
        // The windows are opened as they would be after a successful login.
        m_app->session.loginState = loginstate::succeeded;
        // Adds an account of type 投资 opened on 2026-11-01, for the investment window to record
        // under.
        QVERIFY(m_app->db().insertRow("财务_账户", {"账户", "类型", "开户日期"},
                                      {"余额宝", "投资", "2026-11-01"}));
    }
    void cleanup() { m_app.reset(); }

    // Three windows × two ways of closing × three answers make 18 rows. Yes saves one row and
    // closes, No closes without saving, and Cancel keeps the window open with nothing saved.
    void closingAsks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("saved");
        for (const char* window : {"通话", "通讯录", "投资"}) {
            for (const char* way : {"Esc", "取消"}) {
                QTest::addRow("%s, %s, save", window, way)
                    << window << way << int(Answer::Yes) << false << 1;
                QTest::addRow("%s, %s, discard", window, way)
                    << window << way << int(Answer::No) << false << 0;
                QTest::addRow("%s, %s, keep editing", window, way)
                    << window << way << int(Answer::Cancel) << true << 0;
            }
        }
    }
    void closingAsks()
    {
        QFETCH(QString, window);
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(bool, staysOpen);
        QFETCH(int, saved);
        const RecordWindow kind = recordWindow(window);
        const qint64 before = rows(*m_app, kind.table);
        const std::unique_ptr<QDialog> w = kind.open(m_app->context);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        kind.fill(w.get());
        // The answer must be queued before the key press or click, because the prompt is raised
        // while the window is closing.
        m_app->prompter.answer(Answer(answer));
        if (way == u"Esc")
            QTest::keyClick(w.get(), Qt::Key_Escape);
        else
            child<QPushButton>(w.get(), "按钮_取消")->click();
        // Exactly one prompt is shown, and its text names the window by its title.
        QCOMPARE(m_app->prompter.shown().size(), 1);
        QVERIFY(m_app->prompter.last().text.contains(w->windowTitle()));
        QCOMPARE(w->isVisible(), staysOpen);
        // A Yes answer adds exactly one row. Any other answer leaves the count unchanged.
        QCOMPARE(rows(*m_app, kind.table), before + saved);
    }

    void untouchedWindowClosesAtOnce_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* window : {"通话", "通讯录", "投资"})
            QTest::newRow(window) << window;
    }
    // A window in which nothing was typed closes on 取消 without asking anything.
    void untouchedWindowClosesAtOnce()
    {
        QFETCH(QString, window);
        const std::unique_ptr<QDialog> w = recordWindow(window).open(m_app->context);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        child<QPushButton>(w.get(), "按钮_取消")->click();
        QVERIFY(!w->isVisible());
        QVERIFY(m_app->prompter.shown().isEmpty());
    }

    // Reuses the window column of the previous data table.
    void doubleClickSavesOnce_data() { untouchedWindowClosesAtOnce_data(); }
    void doubleClickSavesOnce()
    {
        QFETCH(QString, window);
        const RecordWindow kind = recordWindow(window);
        const qint64 before = rows(*m_app, kind.table);
        const std::unique_ptr<QDialog> w = kind.open(m_app->context);
        w->show();
        kind.fill(w.get());
        auto* save = child<QPushButton>(w.get(), "按钮_保存");
        // The second click comes straight after the first. Still only one row is added, and the
        // save button ends up enabled again.
        save->click();
        save->click();
        QCOMPARE(rows(*m_app, kind.table), before + 1);
        QVERIFY(save->isEnabled());
    }

private:
    std::unique_ptr<test::AppFixture> m_app;
};

QTEST_MAIN(TestRecordWindows)
#include "tst_recordwindows.moc"
