/*
 * Checks at compile time that Row<Table> accepts only its own table's columns, and at run time
 * that a typed row inserts and updates through Database.
 */
#include "testsupport.h"

#include "store/tablerow.h"

using namespace tessaly;

namespace ledger = table::ledger;
namespace members = table::members;

// A row takes the columns of its own table and refuses those of another.
template <typename Table, typename Column>
constexpr bool accepts = requires(Row<Table> row, const Column& column)
{
    row.set(column, 1);
};
// accepts holds only if row.set(column, 1) compiles, so these asserts break the build if a foreign
// column or a plain QString were taken.
static_assert(accepts<ledger::Table, ledger::Column>);
static_assert(!accepts<ledger::Table, members::Column>);
static_assert(!accepts<members::Table, table::households::Column>);
static_assert(!accepts<ledger::Table, QString>);

class TestTableRow : public QObject
{
    Q_OBJECT

private slots:
    void insertAndUpdateWriteWhatWasSet();
};

void TestTableRow::insertAndUpdateWriteWhatWasSet()
{
    test::TempDatabase t;
    Row<ledger::Table> row;
    row.set(ledger::account, QStringLiteral("现金"))
        .set(ledger::amount, 1.23456)
        .set(ledger::date, QDate(2024, 2, 29))
        .set(ledger::remark, QStringLiteral("first"))
        .set(ledger::remark, QStringLiteral("it's 100%_off"));
    // Setting remark twice keeps the last value, so five calls give four columns.
    QCOMPARE(row.columns().size(), 4);
    QVERIFY(t.db.insertRow(row));
    const qint64 id = t.db.lastInsertId();

    // The typed row takes the same write path as the named lists.
    const QueryResult stored = t.db.query(
        QStringLiteral("select 账户, 金额, 日期, 备注 from 财务_明细 where 记录顺序=?"), {id});
    QCOMPARE(stored.rowCount(), 1);
    QCOMPARE(stored.value(0, 0).toString(), QStringLiteral("现金"));
    // The amount comes back rounded to four decimals and the date as text with a midnight time;
    // the apostrophe, % and _ are stored literally.
    QCOMPARE(stored.value(0, 1).toDouble(), 1.2346);
    QCOMPARE(stored.value(0, 2).toString(), QStringLiteral("2024-02-29 00:00:00"));
    QCOMPARE(stored.value(0, 3).toString(), QStringLiteral("it's 100%_off"));

    // An update row that sets only the amount leaves the account as it was.
    QVERIFY(t.db.updateRows(Row<ledger::Table>().set(ledger::amount, 7),
                            Condition::equals(ledger::id, id)));
    QCOMPARE(t.db.firstValue(ledger::amount, ledger::name, Condition::equals(ledger::id, id))
                 .value.toDouble(),
             7.0);
    QCOMPARE(
        t.db.firstValue(ledger::account, ledger::name, Condition::equals(ledger::id, id)).text(),
        QStringLiteral("现金"));
}

QTEST_GUILESS_MAIN(TestTableRow)
#include "tst_tablerow.moc"
