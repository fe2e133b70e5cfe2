/*
 * Checks refuseImpossibleDates on a form holding a lunar date box and a plain QDateTimeEdit.
 * Typing a date that does not exist must leave the box's date as it was and report it once through
 * the prompter. Any real date, written with digits, dashes or slashes, must go in with the time of
 * day kept. The same keys are typed into both boxes, so the rule is shown to behave the same for
 * each.
 */
#include "scriptedprompter.h"

#include "shell/datetyping.h"
#include "shell/lunar/lunardatebox.h"
#include "store/clock.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace tessaly;

namespace {

// Types into a date box from its year on, as a person who selected the year.
void typeFromYear(QDateTimeEdit* box, const QString& keys)
{
    box->setFocus();
    // Selecting the year section makes the typed keys replace the date from the year on; the Tab
    // leaves the section so the box takes the text.
    box->setCurrentSection(QDateTimeEdit::YearSection);
    box->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(box, keys);
    QTest::keyClick(box, Qt::Key_Tab);
}

} // namespace

class TestDateTyping : public QObject
{
    Q_OBJECT

private slots:
    void typedDates_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message");
        const QDate mid(2025, 1, 15);
        const QDate end(2025, 1, 31);
        const QString none;
        // The message quotes the date zero-padded, so 2025-2-30 is reported as 2025-02-30. For
        // month 13, only the year and month are quoted.
        const auto refused = [](const char* date) {
            return QStringLiteral("您输入的日期【%1】不存在，请重新输入。").arg(date);
        };
        QTest::newRow("digits, no such day") << "20250230" << mid << mid << refused("2025-02-30");
        QTest::newRow("dashes, no such day") << "2025-02-30" << mid << mid << refused("2025-02-30");
        QTest::newRow("short month") << "2025-2-30" << end << end << refused("2025-02-30");
        QTest::newRow("no leap day") << "20250229" << mid << mid << refused("2025-02-29");
        QTest::newRow("month 13") << "20251301" << mid << mid << refused("2025-13");
        QTest::newRow("day 0") << "2025-03-00" << mid << mid << refused("2025-03-00");
        QTest::newRow("leap day") << "2024-02-29" << mid << QDate(2024, 2, 29) << none;
        QTest::newRow("digits") << "20241231" << end << QDate(2024, 12, 31) << none;
        QTest::newRow("dashes") << "2025-02-28" << end << QDate(2025, 2, 28) << none;
        QTest::newRow("short parts") << "2025-2-3" << end << QDate(2025, 2, 3) << none;
        QTest::newRow("slashes, day left short")
            << "2025/12/1" << mid << QDate(2025, 12, 1) << none;
    }
    void typedDates()
    {
        QFETCH(QString, keys);
        QFETCH(QDate, start);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        // The lunar box takes a clock, and a fixed time keeps its output the same from run to run.
        FixedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        test::ScriptedPrompter prompter;
        QWidget form;
        auto* lunar = new LunarDateBox(clock, &form);
        auto* plain = new QDateTimeEdit(&form);
        plain->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(lunar);
        layout->addWidget(plain);
        // Installed on the form, the rule covers both date boxes inside it.
        refuseImpossibleDates(&form, prompter);
        form.show();
        // Keyboard input only reaches the boxes once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // The lunar box's typing goes into its inner QDateEdit named dateEdit, so that is the box
        // the keys are sent to.
        auto* lunarEdit = lunar->findChild<QDateEdit*>(QStringLiteral("dateEdit"));
        for (QDateTimeEdit* box : {static_cast<QDateTimeEdit*>(lunarEdit), plain}) {
            // The prompter is cleared for each box so that each box's message is counted on its
            // own.
            prompter.clear();
            box->setDateTime(QDateTime(start, QTime(8, 30)));
            typeFromYear(box, keys);
            QCOMPARE(box->date(), expected);
            // The 08:30 set before typing must survive both refused and accepted dates.
            QCOMPARE(box->time(), QTime(8, 30));
            QCOMPARE(prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        }
        // The lunar box reports the date its inner edit holds.
        QCOMPARE(lunar->date(), expected);
    }
};

QTEST_MAIN(TestDateTyping)
#include "tst_datetyping.moc"
