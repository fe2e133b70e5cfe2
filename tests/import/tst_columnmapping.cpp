/*
 * Tests ColumnMapping, which turns an arbitrary statement header into ledger fields. guessMapping
 * proposes a LedgerField for each header cell. mapRow turns one raw row into ledger cells, or into
 * a refusal when a needed value cannot be read. saveMapping stores a named mapping in the database
 * together with its header; loadMapping finds it by name and mappingForHeader finds it by header.
 */
#include "testsupport.h"

#include "import/columnmapping.h"

using namespace tessaly;
using namespace tessaly::importing;

namespace {

// This is a bank-style header of seven columns; 余额 has no ledger field and is guessed as Ignore.
const QStringList kHeader = {"交易日期", "收入金额", "支出金额", "余额",
                             "交易类型", "对方户名", "摘要"};

} // namespace

class ColumnMappingTest : public QObject
{
    Q_OBJECT

private slots:
    void headerWordsSuggestTheFields()
    {
        // The second argument is the header row, which later comes back as headerRow 3.
        const ColumnMapping m = guessMapping(kHeader, 3);
        QCOMPARE(m.fields,
                 (QList<LedgerField>{LedgerField::Date, LedgerField::Income, LedgerField::Expense,
                                     LedgerField::Ignore, LedgerField::Direction,
                                     LedgerField::Merchant, LedgerField::Note}));
        QVERIFY(m.missing().isEmpty());
        // Neither 名称 nor 数量 suggests a field the mapping needs, so missing() lists what is absent.
        QVERIFY(!guessMapping({"名称", "数量"}, 1).missing().isEmpty());
    }

    void rowsThroughTheAmountForms_data()
    {
        QTest::addColumn<QList<LedgerField>>("fields");
        QTest::addColumn<QStringList>("row");
        // An empty type marks a row that must be refused; such a row still carries its raw amount.
        QTest::addColumn<QString>("type"); // empty: refused
        QTest::addColumn<QString>("amount");
        using F = LedgerField;
        // Thousands separators and trailing zeros are dropped: "1,234.50" becomes "1234.5", and a
        // value only in the expense column makes the row 支出.
        QTest::newRow("expense column") << QList<F>{F::Date, F::Income, F::Expense}
                                        << QStringList{"2024-03-05", "", "1,234.50"} << "支出"
                                        << "1234.5";
        QTest::newRow("income column") << QList<F>{F::Date, F::Income, F::Expense}
                                       << QStringList{"2024-03-05", "¥8,000.00", "0"} << "收入"
                                       << "8000";
        // A signed amount in parentheses reads as negative, so "(12.50)" becomes an expense of
        // 12.5.
        QTest::newRow("signed") << QList<F>{F::Date, F::SignedAmount}
                                << QStringList{"2024-03-05", "(12.50)"} << "支出"
                                << "12.5";
        QTest::newRow("direction column") << QList<F>{F::Date, F::Amount, F::Direction}
                                          << QStringList{"2024-03-05", "30", "借"} << "支出"
                                          << "30";
        QTest::newRow("no amount")
            << QList<F>{F::Date, F::Amount} << QStringList{"2024-03-05", "abc"} << ""
            << "abc";
        QTest::newRow("no date") << QList<F>{F::Date, F::Amount} << QStringList{"", "3"} << ""
                                 << "3";
        // A direction value that is not recognised, here "?", refuses the row even though its date
        // and amount are fine.
        QTest::newRow("direction unknown") << QList<F>{F::Date, F::Amount, F::Direction}
                                           << QStringList{"2024-03-05", "30", "?"} << ""
                                           << "30";
    }
    void rowsThroughTheAmountForms()
    {
        QFETCH(QList<LedgerField>, fields);
        QFETCH(QStringList, row);
        QFETCH(QString, type);
        QFETCH(QString, amount);
        ColumnMapping m;
        m.fields = fields;
        m.account = "招商银行";
        // In the mapped cells, index 0 is the type, 1 the date, 5 the account and 7 the amount;
        // the account comes from the mapping even when the row is refused.
        const MappedRow mapped = mapRow(m, row);
        QCOMPARE(mapped.refusal.isEmpty(), !type.isEmpty());
        if (!type.isEmpty())
            QCOMPARE(mapped.cells.at(0), type);
        QCOMPARE(mapped.cells.at(7), amount);
        QCOMPARE(mapped.cells.at(5), QStringLiteral("招商银行"));
    }

    void dayFirstDates()
    {
        ColumnMapping m;
        m.fields = {LedgerField::Date, LedgerField::SignedAmount};
        m.dateOrder = DateOrder::DayFirst;
        // "05/03/2024" is 5 March under DayFirst and 3 May under MonthFirst, and a date without a
        // time gets 00:00:00.
        QCOMPARE(mapRow(m, {"05/03/2024", "-3"}).cells.at(1), "2024-03-05 00:00:00");
        m.dateOrder = DateOrder::MonthFirst;
        QCOMPARE(mapRow(m, {"05/03/2024", "-3"}).cells.at(1), "2024-05-03 00:00:00");
    }

    void savedMappingsAreFoundByTheirHeader()
    {
        test::TempDatabase t;
        ColumnMapping m = guessMapping(kHeader, 3);
        m.name = "招行 | 储蓄卡";
        m.account = "招商银行";
        m.dateOrder = DateOrder::DayFirst;
        QVERIFY(!saveMapping(t.db, m, kHeader)); // the separator cannot be in a name
        m.name = "招行储蓄卡";
        QVERIFY(saveMapping(t.db, m, kHeader));
        // Only the second save went through, so a single name is listed.
        QCOMPARE(mappingNames(t.db), QStringList{"招行储蓄卡"});
        const auto loaded = loadMapping(t.db, "招行储蓄卡");
        QVERIFY(loaded);
        QCOMPARE(loaded->fields, m.fields);
        QCOMPARE(loaded->headerRow, 3);
        QCOMPARE(loaded->account, QStringLiteral("招商银行"));
        QVERIFY(loaded->dateOrder == DateOrder::DayFirst);
        QStringList blanks = kHeader;
        // A leading space and a trailing tab still match the saved header, so the cells are
        // compared after trimming.
        blanks[0] = " 交易日期\t";
        QCOMPARE(mappingForHeader(t.db, blanks)->name, QStringLiteral("招行储蓄卡"));
        // A different header finds no mapping, and an unknown name gives an empty result instead
        // of a default.
        QVERIFY(!mappingForHeader(t.db, {"日期", "金额"}));
        QVERIFY(!loadMapping(t.db, "没有"));
    }
};

QTEST_GUILESS_MAIN(ColumnMappingTest)
#include "tst_columnmapping.moc"
