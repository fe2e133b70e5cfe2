/*
 * Table-driven checks of three money text helpers. upperCaseMoney writes an amount in Chinese
 * uppercase financial numerals, amountFromText reads a number out of typed text, and amountText
 * prints an amount in its shortest form. Each _data slot feeds rows through QFETCH into a single
 * call, and the result is compared exactly.
 */
#include "finance/moneytext.h"
#include "finance/uppercasemoney.h"

#include <QTest>

#include <limits>

using namespace tessaly::finance;

class TestMoneyText : public QObject
{
    Q_OBJECT

private slots:
    void upperCase_data();
    void upperCase();
    void amountFromTyping_data();
    void amountFromTyping();
    void amountTextIsShortest_data();
    void amountTextIsShortest();
};

// The rows pin down several rules: rounding to the fen, one 零 for any run of zeros even across 万
// and 亿 groups, 整 only when there are no jiao or fen, and 零 before fen when jiao is zero. 负
// appears only when the amount does not round to zero.
void TestMoneyText::upperCase_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "零元整";
    QTest::newRow("five fen only") << 0.05 << "伍分";
    QTest::newRow("jiao only") << 0.5 << "伍角";
    QTest::newRow("ten and a half") << 10.5 << "壹拾元伍角";
    // 1001 gives 壹仟零壹元整: the empty hundreds and tens collapse into a single 零.
    QTest::newRow("zero inside") << 1001.0 << "壹仟零壹元整";
    QTest::newRow("zero after wan") << 100010.0 << "壹拾万零壹拾元整";
    QTest::newRow("yi and fen") << 100000000.01 << "壹亿元零壹分";
    QTest::newRow("negative") << -2000.0 << "负贰仟元整";
    QTest::newRow("no jiao, fen") << 325.04 << "叁佰贰拾伍元零肆分";
    QTest::newRow("all places") << 1234.56 << "壹仟贰佰叁拾肆元伍角陆分";
    // The whole 万 group of 100000001 is empty, and it still yields only one 零 between 亿 and 壹元.
    QTest::newRow("empty wan group") << 100000001.0 << "壹亿零壹元整";
    QTest::newRow("wan with zeros") << 10001000.0 << "壹仟万零壹仟元整";
    QTest::newRow("wan yi") << 1000000000000.0 << "壹万亿元整";
    QTest::newRow("wan yi and yi") << 1000100000000.0 << "壹万零壹亿元整";
    QTest::newRow("below a fen rounds down") << 0.004 << "零元整";
    QTest::newRow("half a fen rounds up") << 0.005 << "壹分";
    // The double nearest 0.015 lies just below it, yet two fen are expected.
    QTest::newRow("stored 0.015 is two fen") << 0.015 << "贰分";
    // Rounding 9.999 to 10.00 carries through jiao and fen into the yuan digits.
    QTest::newRow("rounding carries into yuan") << 9.999 << "壹拾元整";
    QTest::newRow("tiny negative is zero") << -0.001 << "零元整";
    QTest::newRow("negative fen") << -0.3 << "负叁角";
    // 1e15 and NaN give an empty string, while 1e12 (壹万亿) is still written out.
    QTest::newRow("too large") << 1e15 << "";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
}

void TestMoneyText::upperCase()
{
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(upperCaseMoney(amount), expected);
}

// Thousands separators, ASCII or full-width, are dropped and surrounding blanks are skipped. The
// leading number is kept and any trailing text such as 元 is ignored. Text with no number, empty
// text and "inf" all give 0.
void TestMoneyText::amountFromTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "12.5" << 12.5;
    QTest::newRow("blanks") << "  7 " << 7.0;
    QTest::newRow("group commas") << "1,000.5" << 1000.5;
    QTest::newRow("full-width comma") << "2，000" << 2000.0;
    QTest::newRow("negative") << "-50" << -50.0;
    QTest::newRow("leading number") << "12.5元" << 12.5;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("infinite") << "inf" << 0.0;
}

void TestMoneyText::amountFromTyping()
{
    QFETCH(QString, typed);
    QFETCH(double, expected);
    QCOMPARE(amountFromText(typed), expected);
}

void TestMoneyText::amountTextIsShortest_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 500.0 << "500";
    QTest::newRow("half") << 12.50 << "12.5";
    QTest::newRow("negative") << -50.0 << "-50";
    QTest::newRow("four decimals") << 0.00014 << "0.0001";
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("negative zero") << -0.00001 << "0";
    QTest::newRow("large") << 123456789012.5 << "123456789012.5";
}

void TestMoneyText::amountTextIsShortest()
{
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(amountText(amount), expected);
}

QTEST_GUILESS_MAIN(TestMoneyText)
#include "tst_moneytext.moc"
