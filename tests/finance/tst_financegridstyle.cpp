/*
 * Checks that the finance grid style colours a ledger row's text by the value in its
 * transaction-type or account-type column. Each test fills a grid from a temporary database using
 * `GridOptions` that carry `financeGridStyle()`. It then compares the foreground colour of cells
 * in row 0. In the data tables an invalid colour means the row gets no whole-row colour and each
 * column keeps its own colour.
 */
#include "support/gridfixture.h"

#include "finance/financegridstyle.h"
#include "shell/grid/gridview.h"

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;

namespace {

// Only the style differs from default `GridOptions`, so each test runs the finance style through
// the ordinary fill path.
GridOptions financeGrid()
{
    GridOptions options;
    options.style = financeGridStyle();
    return options;
}

} // namespace

class TestFinanceGridStyle : public QObject
{
    Q_OBJECT

private slots:
    void transactionTypeColours_data()
    {
        QTest::addColumn<QString>("type");
        // Each row pairs a 交易类型 value with the colour expected on every cell of that row.
        QTest::addColumn<QColor>("colour"); // invalid: the column's own colours
        QTest::newRow("收入") << "收入" << QColor(255, 0, 0);
        QTest::newRow("支出") << "支出" << QColor(0, 128, 0);
        QTest::newRow("余额变更") << "余额变更" << QColor(255, 0, 255);
        QTest::newRow("转出") << "转出" << QColor();
    }
    void transactionTypeColours()
    {
        QFETCH(QString, type);
        QFETCH(QColor, colour);
        TempDatabase data;
        QVERIFY(addLedger(data.db, {type, "2026-12-20 08:00:00", "其他", 5}));
        GridView view;
        // `kLedgerSql` reads back the single row `addLedger` inserted, so row 0 is the row under
        // test.
        QVERIFY(view.fillGrid(data.db, kLedgerSql, {}, financeGrid()));
        const QAbstractItemModel& m = *view.model();
        if (colour.isValid()) {
            for (int c = 0; c < m.columnCount(); ++c)
                QCOMPARE(foreground(m, 0, c), colour);
        } else {
            // For 转出 no single colour covers the row, so individual columns are checked: column 4
            // has none, column 6 is dark red and column 2 is red.
            QCOMPARE(foreground(m, 0, 4), QColor());
            QCOMPARE(foreground(m, 0, 6), QColor(128, 0, 0));
            QCOMPARE(foreground(m, 0, 2), QColor(255, 0, 0)); // a later day
        }
    }

    void accountTypeColours_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QColor>("colour"); // invalid: the column's own colours
        QTest::newRow("现金") << "现金" << QColor(0, 0, 255);
        QTest::newRow("债务") << "债务" << QColor(255, 0, 0);
        QTest::newRow("债权") << "债权" << QColor(0, 128, 0);
        // 储蓄 takes no row colour, so its cells fall back to the column colours checked below.
        QTest::newRow("储蓄") << "储蓄" << QColor();
    }
    void accountTypeColours()
    {
        QFETCH(QString, type);
        QFETCH(QColor, colour);
        TempDatabase data;
        QVERIFY(data.db.insertRow("财务_账户", {"账户", "类型", "金额"}, {"甲", type, 12.5}));
        GridView view;
        QVERIFY(
            view.fillGrid(data.db, "select 账户, 类型, 金额 from 财务_账户", {}, financeGrid()));
        const QAbstractItemModel& m = *view.model();
        QCOMPARE(foreground(m, 0, 0), colour);
        // Column 2 is the amount column; when the type gives no row colour, the amount is still
        // shown dark red.
        QCOMPARE(foreground(m, 0, 2), colour.isValid() ? colour : QColor(128, 0, 0));
    }

    // Both type columns appear in one select; the expected colour is always the one belonging to
    // the column listed second.
    void laterColumnDecides_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("类型 later")
            << "select '收入' as 交易类型, '现金' as 类型" << QColor(0, 0, 255);
        QTest::newRow("交易类型 later")
            << "select '现金' as 类型, '收入' as 交易类型" << QColor(255, 0, 0);
        QTest::newRow("only one applies")
            << "select '转出' as 交易类型, '债权' as 类型" << QColor(0, 128, 0);
    }
    void laterColumnDecides()
    {
        QFETCH(QString, sql);
        QFETCH(QColor, colour);
        TempDatabase data;
        // No rows are inserted: each select builds its one row from literals, and `GridModel` is
        // filled directly without a view.
        GridModel model;
        QVERIFY(model.fill(data.db, sql, {}, financeGrid()));
        QCOMPARE(foreground(model, 0, 0), colour);
    }
};

QTEST_MAIN(TestFinanceGridStyle)
#include "tst_financegridstyle.moc"
