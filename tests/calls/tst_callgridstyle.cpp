/*
 * Fills a grid with three calls styled by callGridStyle and checks the results. Rows of type 主叫
 * are coloured blue across the row, while 被叫 keeps the per-column colours. A summary row follows
 * the data, and two columns are checked for their alignment.
 */
#include "support/gridfixture.h"

#include "calls/callgridstyle.h"
#include "shell/grid/gridview.h"

using namespace tessaly;
using namespace tessaly::test;

class TestCallGridStyle : public QObject
{
    Q_OBJECT

private slots:
    void callTypeColoursWholeRow()
    {
        TempDatabase data;
        QVERIFY(addCall(data.db, QStringLiteral("主叫"), QStringLiteral("2026-12-10 09:00:00"), 3,
                        0.15, 0.45));
        QVERIFY(addCall(data.db, QStringLiteral("被叫"), QStringLiteral("2026-12-10 10:00:00"), 5,
                        0.25, 1.25));
        QVERIFY(addCall(data.db, QStringLiteral("主叫"), QStringLiteral("2026-12-11 10:00:00"), 2,
                        0.20, 0.40));
        GridView view;
        GridOptions options;
        options.style = calls::callGridStyle();
        QVERIFY(view.fillGrid(data.db, kCallsSql, {}, options));
        const QAbstractItemModel& m = *view.model();
        // Every column from 1 onward is checked; column 0 is not.
        for (int c = 1; c < m.columnCount(); ++c) {
            QCOMPARE(foreground(m, 0, c), QColor(0, 0, 255));
            QCOMPARE(foreground(m, 2, c), QColor(0, 0, 255));
        }
        // 被叫 keeps the column colours: currency dark red, an earlier date green.
        QCOMPARE(foreground(m, 1, 8), QColor(128, 0, 0));
        QCOMPARE(foreground(m, 1, 5), QColor(0, 128, 0));
        QCOMPARE(foreground(m, 1, 1), QColor());
        // 分钟 summed, 单价 averaged, right-aligned 对方号码.
        QCOMPARE(text(m, 3, 6), QStringLiteral("10"));
        QCOMPARE(text(m, 3, 7), QStringLiteral("0.20"));
        QCOMPARE(text(m, 3, 8), QStringLiteral("2.10"));
        QCOMPARE(horizontal(m, 0, 4), int(Qt::AlignRight));
        QCOMPARE(horizontal(m, 0, 3), int(Qt::AlignHCenter));
    }
};

QTEST_MAIN(TestCallGridStyle)
#include "tst_callgridstyle.moc"
