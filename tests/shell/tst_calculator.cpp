/*
 * Drives the calculator window by clicking its buttons, each named 按钮_ followed by its key, and by
 * typing into its entry box. A QLineEdit serves as the amount field the calculator writes its
 * value back to. Each row of keySequences gives the keys to press, the text both the entry and
 * result boxes must show, whether the window is still open, and what the amount field holds once
 * the window has closed.
 */
#include "widgetdriver.h"

#include "shell/tools/calculatorwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tessaly;

class TestCalculator : public QObject
{
    Q_OBJECT

private slots:
    void keySequences_data();
    void keySequences();
    void clearZeroesTheTarget();
    void keyboardWorksLikeTheButtons();
    void resultBoxSendsTypingToTheEntry();
};

void TestCalculator::keySequences_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("open");
    // 7 / 0 shows a message instead of a value. The amount keeps its 5 because a message is never
    // written back.
    QTest::newRow("divide by zero") << QStringList{"7", "/", "0", "="} << "除数不能为零"
                                    << "5" << true;
    // Pressing a second operator carries out the pending one, so 2 + 3 becomes 5 before 4 is
    // added.
    QTest::newRow("chained operators carry out the pending one")
        << QStringList{"2", "+", "3", "+", "4", "="} << "9"
        << "9" << false;
    // Operators apply in the order pressed, not by precedence: (2 + 3) × 4 = 20.
    QTest::newRow("chained mixed operators") << QStringList{"2", "+", "3", "*", "4", "="} << "20"
                                             << "20" << false;
    // A second operator in a row replaces the first, so this computes 6 × 2.
    QTest::newRow("operator pressed twice") << QStringList{"6", "-", "*", "2", "="} << "12"
                                            << "12" << false;
    // A result of 0 is not written back, and the window stays open.
    QTest::newRow("equals with nothing pending on 0") << QStringList{"="} << "0"
                                                      << "5" << true;
    QTest::newRow("equals with nothing pending writes the entry")
        << QStringList{"4", "2", "="} << "42"
        << "42" << false;
    QTest::newRow("backspace on one digit") << QStringList{"8", "退格"} << "0"
                                            << "5" << true;
    // A second decimal point is ignored.
    QTest::newRow("one point only") << QStringList{"1", ".", ".", "5"} << "1.5"
                                    << "1.5" << true;
    QTest::newRow("leading zero replaced") << QStringList{"0", "0", "9"} << "9"
                                           << "9" << true;
    // The result shows 0.3, although 0.1 + 0.2 in binary floating point comes out slightly above
    // it.
    QTest::newRow("decimals") << QStringList{"0", ".", "1", "+", "0", ".", "2", "="} << "0.3"
                              << "0.3" << false;
    QTest::newRow("result 0 keeps the window open") << QStringList{"3", "-", "3", "="} << "0"
                                                    << "5" << true;
    QTest::newRow("close writes a value back") << QStringList{"1", "2", "关闭"} << "12"
                                               << "12" << false;
}

void TestCalculator::keySequences()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, entry);
    QFETCH(QString, target);
    QFETCH(bool, open);
    // The amount field starts at 5, so rows that write nothing back leave 5 in it.
    QLineEdit amount(QStringLiteral("5"));
    CalculatorWindow window(&amount);
    window.show();
    for (const QString& key : keys)
        test::child<QPushButton>(&window, QStringLiteral("按钮_") + key)->click();
    QCOMPARE(test::child<QLineEdit>(&window, QStringLiteral("输入框"))->text(), entry);
    QCOMPARE(test::child<QLineEdit>(&window, QStringLiteral("结果框"))->text(), entry);
    // The window closes itself when it writes a value back.
    QCOMPARE(window.isVisible(), open);
    // Closing writes back any value but 0 (an error text is no value).
    if (open)
        window.reject();
    QCOMPARE(amount.text(), target);
}

void TestCalculator::clearZeroesTheTarget()
{
    QLineEdit amount(QStringLiteral("88"));
    CalculatorWindow window(&amount);
    window.show();
    test::child<QPushButton>(&window, QStringLiteral("按钮_9"))->click();
    test::child<QPushButton>(&window, QStringLiteral("按钮_+"))->click();
    // Clearing writes 0 into the amount field at once, drops the pending + and resets the entry to
    // 0.
    test::child<QPushButton>(&window, QStringLiteral("按钮_清零"))->click();
    QCOMPARE(amount.text(), QStringLiteral("0"));
    QCOMPARE(test::child<QLabel>(&window, QStringLiteral("运算符"))->text(), QString());
    QCOMPARE(test::child<QLineEdit>(&window, QStringLiteral("输入框"))->text(),
             QStringLiteral("0"));
}

void TestCalculator::keyboardWorksLikeTheButtons()
{
    QLineEdit amount;
    CalculatorWindow window(&amount);
    window.show();
    // Keys go where the user's keys go: the entry box holds the focus.
    auto* entry = test::child<QLineEdit>(&window, QStringLiteral("输入框"));
    // Typing * shows it as the pending operator. The entry then holds 3, so one backspace leaves
    // 0.
    QTest::keyClicks(entry, QStringLiteral("12*3"));
    QCOMPARE(test::child<QLabel>(&window, QStringLiteral("运算符"))->text(), QStringLiteral("*"));
    QTest::keyClick(entry, Qt::Key_Backspace);
    QCOMPARE(entry->text(), QStringLiteral("0"));
    QTest::keyClick(entry, Qt::Key_4);
    // Return acts as =: 12 × 4 = 48 is written back and the window closes.
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(amount.text(), QStringLiteral("48"));
    QCOMPARE(window.writtenBack(), QStringLiteral("48"));
    QVERIFY(!window.isVisible());
}

void TestCalculator::resultBoxSendsTypingToTheEntry()
{
    QLineEdit amount;
    CalculatorWindow window(&amount);
    window.show();
    // Focus can only move inside an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* result = test::child<QLineEdit>(&window, QStringLiteral("结果框"));
    result->setFocus();
    // QTRY_VERIFY keeps running the event loop until the entry box has taken the focus over from
    // the result box.
    QTRY_VERIFY(test::child<QLineEdit>(&window, QStringLiteral("输入框"))->hasFocus());
}

QTEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
