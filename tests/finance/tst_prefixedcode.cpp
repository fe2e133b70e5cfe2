/*
 * Checks nextPrefixedCode, which reads the codes in one column that start with a given prefix and
 * returns the next code as the prefix plus a zero-padded number. Three methods are tested: one
 * past the largest number (Maximum), one past the count of full-width codes (Count), and the first
 * unused number from 1 (FirstGap). Each case fills 财务_明细 through addLedgerRow and then asks for
 * the next 关联ID. nextTransferLink is checked against the 转- prefix. A table that cannot be read
 * yields an empty optional rather than a code.
 */
#include "financefixture.h"

#include "finance/prefixedcode.h"

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;

class TestPrefixedCode : public QObject
{
    Q_OBJECT

private slots:
    void nextCode_data();
    void nextCode();
    void otherPrefixesDoNotCount();
    void failedReadGivesNoCode();
};

void TestPrefixedCode::nextCode_data()
{
    // Method is an int column cast to CodeMethod; the rows use 1 for Maximum, 0 for Count and 2
    // for FirstGap.
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("expected");

    QTest::newRow("max: empty ledger") << QStringList{} << 1 << "转-00001";
    QTest::newRow("max: after 41 with gaps")
        << QStringList{"转-00003", "转-00041", "转-00017"} << 1 << "转-00042";
    // Five digits is only the minimum padding, so one past 99999 is written in full as 100000.
    // Numbers compare by value, so 100000 beats 99999.
    QTest::newRow("max: six digits unpadded") << QStringList{"转-99999"} << 1 << "转-100000";
    QTest::newRow("max: six digits beat five")
        << QStringList{"转-100000", "转-99999"} << 1 << "转-100001";
    // A tail that is not a number reads as 0. It neither blocks the result nor raises it.
    QTest::newRow("max: text after the prefix reads 0")
        << QStringList{"转-abc", "转-00007"} << 1 << "转-00008";
    QTest::newRow("max: only text") << QStringList{"转-abc"} << 1 << "转-00001";
    // The six-wide, zero-filled 000050 does not take part, so the answer follows 00042 rather than
    // 50.
    QTest::newRow("max: longer zero-filled code")
        << QStringList{"转-00042", "转-000050"} << 1 << "转-00043";

    // Count ignores the short "转-123" and which numbers are used. Two five-digit codes give 00003.
    QTest::newRow("count: codes of the full width")
        << QStringList{"转-00001", "转-00009", "转-123"} << 0 << "转-00003";
    QTest::newRow("count: empty") << QStringList{} << 0 << "转-00001";

    // FirstGap takes the smallest unused number from 1. With no gap it is one past the last, and a
    // missing 1 is returned first.
    QTest::newRow("gap: first missing")
        << QStringList{"转-00001", "转-00002", "转-00004"} << 2 << "转-00003";
    QTest::newRow("gap: none") << QStringList{"转-00001", "转-00002"} << 2 << "转-00003";
    QTest::newRow("gap: first number missing") << QStringList{"转-00002"} << 2 << "转-00001";
    QTest::newRow("gap: empty") << QStringList{} << 2 << "转-00001";
}

void TestPrefixedCode::nextCode()
{
    QFETCH(QStringList, links);
    QFETCH(int, method);
    QFETCH(QString, expected);
    TempDatabase t;
    for (const QString& link : links)
        addLedgerRow(t.db, "转入", "甲", 1, link);
    addLedgerRow(t.db, "收入", "甲", 1); // rows without a link never count
    const std::optional<QString> code =
        nextPrefixedCode(t.db, "关联ID", "财务_明细", "转-", 5, CodeMethod(method));
    QVERIFY(code.has_value());
    QCOMPARE(*code, expected);
}

// Only codes beginning with exactly the prefix count: "转.", a prefix without its dash and a prefix
// mid-text are all skipped. With "%-", the % is taken literally rather than as a LIKE wildcard, so
// the 转- rows do not match and the result follows 00060.
void TestPrefixedCode::otherPrefixesDoNotCount()
{
    TempDatabase t;
    addLedgerRow(t.db, "转入", "甲", 1, "转-00005");
    addLedgerRow(t.db, "转入", "甲", 1, "转.00090"); // the character after "-"
    addLedgerRow(t.db, "转入", "甲", 1, "转00070");
    addLedgerRow(t.db, "转入", "甲", 1, "X转-00080");
    addLedgerRow(t.db, "转入", "甲", 1, "%-00060");
    QCOMPARE(nextTransferLink(t.db).value_or(QString()), QStringLiteral("转-00006"));
    QCOMPARE(nextPrefixedCode(t.db, "关联ID", "财务_明细", "%-", 5, CodeMethod::Maximum)
                 .value_or(QString()),
             QStringLiteral("%-00061"));
}

// Each of the three methods reports a failed read as no value, not as a first code.
void TestPrefixedCode::failedReadGivesNoCode()
{
    TempDatabase t;
    QVERIFY(!nextPrefixedCode(t.db, "关联ID", "没有这张表", "转-", 5, CodeMethod::Maximum));
    QVERIFY(!nextPrefixedCode(t.db, "关联ID", "没有这张表", "转-", 5, CodeMethod::Count));
    QVERIFY(!nextPrefixedCode(t.db, "关联ID", "没有这张表", "转-", 5, CodeMethod::FirstGap));
}

QTEST_GUILESS_MAIN(TestPrefixedCode)
#include "tst_prefixedcode.moc"
