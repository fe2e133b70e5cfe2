/*
 * Checks the call-charge helpers in three ways. Data rows test durationMinutes, which turns typed
 * durations into whole minutes or an outcome explaining why it cannot. A direct test checks that
 * withMinutes fills in either the charge or the price from the minutes. Data rows then test typed
 * numbers as plainNumberText shows them after numberOfText.
 */
#include "calls/callcharges.h"

#include <QTest>

using namespace tessaly::calls;
using Outcome = DurationMinutes::Outcome;

// QTest columns and QFETCH can only carry registered metatypes, so the enum is declared here.
Q_DECLARE_METATYPE(Outcome)

class TestCallCharges : public QObject
{
    Q_OBJECT

private slots:
    void durations_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("minutes");
        const auto row = [](const char* name, const char* text, Outcome o, int m) {
            QTest::newRow(name) << QString::fromUtf8(text) << o << m;
        };
        // Leftover seconds round up to a whole minute: 2分30秒 gives 3, 45秒 gives 1, 00:01:05 gives
        // 2. So 1时2分3秒 is 60 + 2 minutes plus 3 seconds, which gives 63.
        row("hours minutes seconds", "1时2分3秒", Outcome::Minutes, 63);
        row("minutes seconds", "2分30秒", Outcome::Minutes, 3);
        row("seconds only", "45秒", Outcome::Minutes, 1);
        row("clock form with seconds", "00:01:05", Outcome::Minutes, 2);
        row("clock form whole minutes", "00:02:00", Outcome::Minutes, 2);
        row("whole minutes in words", "2分", Outcome::Minutes, 2);
        row("hours alone come out as two parts", "1时", Outcome::NotThreeParts, 0);
        // Empty text counts as zero minutes, not as unreadable.
        row("empty box", "", Outcome::Minutes, 0);
        row("two parts stay", "1:05", Outcome::NotThreeParts, 0);
        row("four parts stay", "1:2:3:4", Outcome::NotThreeParts, 0);
        row("letters", "abc", Outcome::Unreadable, 0);
        row("minutes past 59", "99:99:99", Outcome::Unreadable, 0);
        row("negative seconds", "-5秒", Outcome::Unreadable, 0);
        row("negative clock", "00:-1:00", Outcome::Unreadable, 0);
    }

    void durations()
    {
        QFETCH(QString, text);
        QFETCH(Outcome, outcome);
        QFETCH(int, minutes);
        const DurationMinutes d = durationMinutes(text);
        QCOMPARE(d.outcome, outcome);
        // Minutes are compared only for the Minutes outcome; in the other rows the minutes column
        // is not checked.
        if (outcome == Outcome::Minutes)
            QCOMPARE(d.minutes, minutes);
    }

    void minutesGiveTheChargeOrThePrice()
    {
        // A price makes the charge: 0.15 × 3 minutes.
        const Charges priced = withMinutes({0, 0.15, 9}, 3);
        QCOMPARE(plainNumberText(priced.amount), QStringLiteral("0.45"));
        QCOMPARE(priced.price, 0.15);
        // Without a price the charge gives it: 1.2 over 3 minutes.
        const Charges unpriced = withMinutes({0, 0, 1.2}, 3);
        QCOMPARE(plainNumberText(unpriced.price), QStringLiteral("0.4"));
        QCOMPARE(unpriced.amount, 1.2);
        // No minutes, no price: nothing to divide by.
        const Charges none = withMinutes({5, 0, 1.2}, 0);
        QCOMPARE(none.price, 0.0);
        QCOMPARE(none.amount, 1.2);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("decimal") << "0.450"
                                 << "0.45";
        QTest::newRow("whole") << "3"
                               << "3";
        // Text that is not a number, empty text and "inf" all come out as "0"; trailing zeros are
        // dropped, so "0.450" shows as "0.45".
        QTest::newRow("not a number") << "abc"
                                      << "0";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("negative") << "-1.50"
                                  << "-1.5";
        QTest::newRow("infinite") << "inf"
                                  << "0";
    }

    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(plainNumberText(numberOfText(text)), shown);
    }
};

QTEST_APPLESS_MAIN(TestCallCharges)
#include "tst_callcharges.moc"
