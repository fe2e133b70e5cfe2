/*
 * Tests the grid layer in three steps. First come the column rules as pure functions: widths,
 * declared types, totalled captions, alignments, elapsed and progress texts, and list icons. Next,
 * GridModel and GridView are filled from SQL on a temporary database; each fill takes a query,
 * bound values and GridOptions, and the model chooses each column's kind, text, colour and
 * alignment, adds a 合计 row when there are at least two data rows and a totalled column, and
 * reports to a ProgressSink. Last come the list view and PDF printing. A GridStyle passed in the
 * options colours rows, cells and row numbers over the grid's own colours and supplies stored
 * pictures; LedgerTestStyle is one such style, for the ledger query.
 */
#include "support/gridfixture.h"
#include "support/pdftext.h"
#include "testsupport.h"

#include "shell/grid/gridcolumns.h"
#include "shell/grid/gridlistmodel.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridmodel.h"
#include "shell/grid/gridprinter.h"
#include "shell/grid/gridprogress.h"
#include "shell/grid/gridview.h"
#include "store/lunarcalendar.h"
#include "store/transaction.h"

#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QPrinter>
#include <QTreeView>

using namespace tessaly;
using namespace tessaly::test;

// Registers ColumnKind with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(tessaly::ColumnKind)

namespace {

// Records what a grid reports while it loads.
class RecordingSink final : public ProgressSink
{
public:
    // Each progress call is kept as a (row, count) pair so a test can count the reports and check
    // their values.
    void progress(int row, int count) override { rows.append({row, count}); }
    void finished(int count, qint64 elapsedMs) override
    {
        // finished also counts its calls, because a load must finish exactly once, even when it
        // fails.
        finishedCount = count;
        elapsed = elapsedMs;
        ++finishedCalls;
    }
    QList<QPair<int, int>> rows;
    // -1 means finished was never called.
    int finishedCount = -1;
    qint64 elapsed = -1;
    int finishedCalls = 0;
};

// Four distinct colours let each test tell which of the style's rules painted a cell.
const QColor kIncomeRed{255, 0, 0};
const QColor kSalaryPurple{128, 0, 128};
const QColor kNumberOrange{255, 128, 0};
const QColor kNumberGrey{200, 200, 200};

// A page's style as the grid meets it: 收入 rows red, the 类别 cell of 工资
// rows purple, the row number of 收入 rows orange on grey, and the stored
// picture of record 2 (counting how often it is read).
class LedgerTestStyle final : public GridStyle
{
public:
    std::optional<QColor> rowColour(const GridRow& row) const override
    {
        // Whole 收入 rows are red, over every other colour in the row.
        return isIncome(row) ? std::optional(kIncomeRed) : std::nullopt;
    }
    std::optional<QColor> cellColour(const GridRow& row, int column) const override
    {
        // Only the 类别 cell is coloured, and only in rows whose 类别 is 工资.
        if (column == row.columnOf(QStringLiteral("类别")) &&
            row.text(QStringLiteral("类别")) == u"工资")
            return kSalaryPurple;
        return std::nullopt;
    }
    std::optional<QColor> rowNumberColour(const GridRow& row) const override
    {
        return isIncome(row) ? std::optional(kNumberOrange) : std::nullopt;
    }
    std::optional<QColor> rowNumberBackground(const GridRow& row) const override
    {
        return isIncome(row) ? std::optional(kNumberGrey) : std::nullopt;
    }
    std::optional<StoredPicture> storedPicture(const GridRow& row) const override
    {
        // The record number keys the picture; the loader runs only when the grid asks for the
        // stored bytes.
        const qint64 record = row.value(QStringLiteral("记录顺序")).toLongLong();
        // reads is copied into the loader as a shared pointer, so every loader counts into the
        // same int the test reads through style->reads.
        return StoredPicture{QString::number(record), [record, reads = reads](Database&) {
                                 ++*reads;
                                 // Record 2 gets a 40 × 50 red PNG; any other record gets empty
                                 // bytes, meaning no picture.
                                 return record == 2 ? pngBytes(QSize(40, 50), Qt::red)
                                                    : QByteArray();
                             }};
    }

    std::shared_ptr<int> reads = std::make_shared<int>(0);

private:
    static bool isIncome(const GridRow& row)
    {
        return row.text(QStringLiteral("交易类型")) == u"收入";
    }
};

// Builds options holding only a style, for fills that need nothing else.
GridOptions styled(std::shared_ptr<const GridStyle> style)
{
    GridOptions options;
    options.style = std::move(style);
    return options;
}

} // namespace

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    // ---- rules as pure functions ----

    void columnWidths_data()
    {
        // Each row gives a caption, its kind, whether rows are tall, and the width expected when
        // 77 is passed to columnWidth as the default.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<ColumnKind>("kind");
        QTest::addColumn<bool>("tall");
        QTest::addColumn<int>("width");
        using K = ColumnKind;
        const auto row = [](const char* name, const QString& caption, K kind, bool tall,
                            int width) { QTest::newRow(name) << caption << kind << tall << width; };
        // A width of 0 means the column is hidden.
        row("记录顺序 hidden", QStringLiteral("记录顺序"), K::Integer, false, 0);
        row("月份", QStringLiteral("月份"), K::Integer, false, 40);
        row("分钟", QStringLiteral("分钟"), K::Integer, false, 55);
        row("拨次数", QStringLiteral("拨次数"), K::Integer, false, 63);
        row("年龄", QStringLiteral("年龄"), K::Integer, false, 50);
        row("年份", QStringLiteral("年份"), K::Integer, false, 50);
        row("other integer", QStringLiteral("级别"), K::Integer, false, 70);
        // An integer column takes an integer width whatever its caption, so 备注 gets 70 here but
        // 250 as a memo.
        row("integer ignores text names", QStringLiteral("备注"), K::Integer, false, 70);
        row("double", QStringLiteral("身高"), K::Double, false, 75);
        row("单价", QStringLiteral("单价"), K::Currency, false, 65);
        row("containing 宝", QStringLiteral("余额宝收益"), K::Currency, false, 70);
        row("接金额", QStringLiteral("接金额"), K::Currency, false, 75);
        row("初始金额", QStringLiteral("初始金额"), K::Currency, false, 85);
        row("other currency", QStringLiteral("金额"), K::Currency, false, 95);
        row("date", QStringLiteral("日期"), K::DateTime, false, 130);
        // Tall rows make date columns 10 narrower: 120 instead of 130.
        row("date, tall rows", QStringLiteral("日期"), K::DateTime, true, 120);
        row("yes/no", QStringLiteral("去世"), K::YesNo, false, 50);
        row("性别", QStringLiteral("性别"), K::Text, false, 50);
        // The exact caption 电话 wins at 60 before the rule for captions containing 电话, which gives
        // 电话1 a width of 120.
        row("电话 exact before containing", QStringLiteral("电话"), K::Text, false, 60);
        row("币种", QStringLiteral("币种"), K::Text, false, 60);
        row("账户币种", QStringLiteral("账户币种"), K::Text, false, 70);
        row("姓名", QStringLiteral("姓名"), K::Text, false, 80);
        row("QQ", QStringLiteral("QQ"), K::Text, false, 100);
        row("containing 电话", QStringLiteral("电话1"), K::Text, false, 120);
        row("containing 地址", QStringLiteral("成家地址"), K::Memo, false, 120);
        row("账户", QStringLiteral("账户"), K::Text, false, 120);
        // Blanks count: 币  种 and 电 话 match neither 币种 nor 电话.
        row("币 two blanks", QStringLiteral("币  种"), K::Text, false, 130);
        row("Email", QStringLiteral("Email"), K::Text, false, 130);
        row("电 话 one blank", QStringLiteral("电 话"), K::Text, false, 140);
        row("手机1", QStringLiteral("手机1"), K::Text, false, 140);
        row("对方号码", QStringLiteral("对方号码"), K::Text, false, 160);
        row("E-mail", QStringLiteral("E-mail"), K::Text, false, 210);
        row("备注 memo", QStringLiteral("备注"), K::Memo, false, 250);
        row("成长记事", QStringLiteral("成长记事"), K::Text, false, 280);
        row("权限", QStringLiteral("权限"), K::Text, false, 290);
        row("containing 编号", QStringLiteral("父编号"), K::Text, false, 0);
        row("相片", QStringLiteral("相片"), K::Text, false, 0);
        row("关联ID", QStringLiteral("关联ID"), K::Text, false, 0);
        row("图文件", QStringLiteral("图文件"), K::Memo, false, 0);
        // The picture kind keeps the default 77, while a text column captioned 相片 is hidden.
        row("相 片 picture column", QStringLiteral("相 片"), K::Picture, false, 77);
        // A caption that no rule names gets the default 77.
        row("unnamed text", QStringLiteral("职业"), K::Text, false, 77);
    }
    void columnWidths()
    {
        QFETCH(QString, caption);
        QFETCH(ColumnKind, kind);
        QFETCH(bool, tall);
        QFETCH(int, width);
        QCOMPARE(gridcolumns::columnWidth(caption, kind, 77, tall), width);
    }

    void declaredTypes_data()
    {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<int>("kind"); // -1: the caller or the values decide
        QTest::newRow("INTEGER") << "INTEGER" << int(ColumnKind::Integer);
        QTest::newRow("DOUBLE") << "DOUBLE" << int(ColumnKind::Double);
        QTest::newRow("CURRENCY") << "CURRENCY" << int(ColumnKind::Currency);
        QTest::newRow("DATETIME") << "DATETIME" << int(ColumnKind::DateTime);
        QTest::newRow("YESNO") << "YESNO" << int(ColumnKind::YesNo);
        QTest::newRow("TEXT(30)") << "TEXT(30)" << int(ColumnKind::Text);
        QTest::newRow("MEMOTEXT") << "MEMOTEXT" << int(ColumnKind::Memo);
        QTest::newRow("OLEBLOB") << "OLEBLOB" << int(ColumnKind::Picture);
        // A computed column has an empty declared type, which gives no kind, so the caller or the
        // values decide.
        QTest::newRow("computed") << "" << -1;
    }
    void declaredTypes()
    {
        QFETCH(QString, declared);
        QFETCH(int, kind);
        const auto k = gridcolumns::kindFromDeclaredType(declared);
        QCOMPARE(k ? int(*k) : -1, kind);
    }

    void totalledCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("totalled");
        QTest::addColumn<bool>("averaged");
        QTest::newRow("分钟") << "分钟" << true << false;
        QTest::newRow("笔数") << "笔数" << true << false;
        QTest::newRow("收益") << "投资收益" << true << false;
        QTest::newRow("金额") << "金额" << true << false;
        QTest::newRow("单价 averages") << "单价" << true << true;
        QTest::newRow("平均 averages") << "平均金额" << true << true;
        QTest::newRow("汇率") << "汇率" << true << false;
        QTest::newRow("话费") << "话费" << true << false;
        // 收入 is totalled only as the whole caption; 总收入 is not.
        QTest::newRow("收入 exact") << "收入" << true << false;
        QTest::newRow("总收入 is not 收入") << "总收入" << false << false;
        QTest::newRow("年 never") << "年份" << false << false;
        // A caption containing 年 is never totalled, even when it also contains 额.
        QTest::newRow("年 beats 额") << "年金额" << false << false;
        QTest::newRow("姓名") << "姓名" << false << false;
    }
    void totalledCaptions()
    {
        QFETCH(QString, caption);
        QFETCH(bool, totalled);
        QFETCH(bool, averaged);
        QCOMPARE(gridcolumns::isTotalledCaption(caption), totalled);
        // Averaging is only asked of totalled captions; every averaged column is also totalled.
        if (totalled)
            QCOMPARE(gridcolumns::isAveragedCaption(caption), averaged);
    }

    void alignments_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<ColumnKind>("kind");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("list");
        using K = ColumnKind;
        const int L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;
        QTest::newRow("currency") << QStringLiteral("金额") << K::Currency << R << R;
        // The grid and the list align some kinds differently: a double is right-aligned in the
        // grid and centred in the list.
        QTest::newRow("double") << QStringLiteral("身高") << K::Double << R << C;
        QTest::newRow("yes/no") << QStringLiteral("成家") << K::YesNo << C << C;
        QTest::newRow("date") << QStringLiteral("日期") << K::DateTime << L << C;
        QTest::newRow("对方号码") << QStringLiteral("对方号码") << K::Text << R << L;
        QTest::newRow("单位") << QStringLiteral("单位") << K::Text << C << L;
        QTest::newRow("类型") << QStringLiteral("类型") << K::Text << C << L;
        QTest::newRow("性别") << QStringLiteral("性别") << K::Text << C << C;
        QTest::newRow("辈份排名 text") << QStringLiteral("辈份名") << K::Text << L << C;
        QTest::newRow("职业") << QStringLiteral("职业") << K::Text << C << L;
        // The memo kind overrides the caption, so 类型 as a memo is left-aligned in both.
        QTest::newRow("memo named 类型") << QStringLiteral("类型") << K::Memo << L << L;
        QTest::newRow("plain text") << QStringLiteral("备注") << K::Text << L << L;
    }
    void alignments()
    {
        QFETCH(QString, caption);
        QFETCH(ColumnKind, kind);
        QFETCH(int, grid);
        QFETCH(int, list);
        QCOMPARE(int(gridcolumns::gridAlignment(caption, kind)), grid);
        QCOMPARE(int(gridcolumns::listAlignment(caption, kind)), list);
    }

    void elapsedTexts_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "共:0毫秒";
        QTest::newRow("999 ms") << qint64(999) << "共:999毫秒";
        QTest::newRow("1 s") << qint64(1000) << "共:1秒";
        // Whole seconds are rounded down, so 59 999 ms shows as 59秒.
        QTest::newRow("seconds rounded down") << qint64(59999) << "共:59秒";
        QTest::newRow("1 min") << qint64(60000) << "共:1分0秒";
        // 125 900 ms is 125 s, which is 2 minutes and 5 seconds; the 900 ms are dropped.
        QTest::newRow("2 min 5 s") << qint64(125900) << "共:2分5秒";
    }
    void elapsedTexts()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(elapsedText(ms), text);
    }

    void progressTexts()
    {
        QCOMPARE(progressText(3, 10), QStringLiteral("3/10"));
        // A count of 0 means the total is unknown, so only the row number shows.
        QCOMPARE(progressText(4096, 0), QStringLiteral("4096"));
    }

    void listIcons_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("diary");
        QTest::addColumn<int>("icon"); // -1 none
        const QStringList member = {QStringLiteral("姓名"), QStringLiteral("性别"),
                                    QStringLiteral("排名"), QStringLiteral("关系")};
        QTest::newRow("man") << member << QVariantList{"甲", "男", 3, "儿子"} << false << 0;
        QTest::newRow("woman") << member << QVariantList{"乙", "女", 3, "女儿"} << false << 1;
        // A household head's icon is its 排名 plus 2: 3 + 2 = 5.
        QTest::newRow("head: 排名 + 2")
            << member << QVariantList{"丙", "男", 3, "户主"} << false << 5;
        const QStringList diary = {QStringLiteral("主题"), QStringLiteral("类别")};
        // Diary categories map to icons only when the diary flag is set.
        QTest::newRow("重要记事") << diary << QVariantList{"x", "重要记事"} << true << 1;
        QTest::newRow("随笔") << diary << QVariantList{"x", "随笔"} << true << 6;
        QTest::newRow("other category") << diary << QVariantList{"x", "旅行"} << true << 7;
        QTest::newRow("类别 outside the diary")
            << diary << QVariantList{"x", "随笔"} << false << -1;
    }
    void listIcons()
    {
        QFETCH(QStringList, captions);
        QFETCH(QVariantList, values);
        QFETCH(bool, diary);
        QFETCH(int, icon);
        const auto index = listIconIndex(captions, values, diary);
        QCOMPARE(index ? *index : -1, icon);
    }

    // ---- the grid over real queries ----

    void totalsNeedTwoDataRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("noTotals");
        QTest::addColumn<bool>("totals");
        // One data row gives no totals row and two data rows give one; noTotals suppresses it at
        // any count.
        QTest::newRow("one row: grid of two rows") << 1 << false << false;
        QTest::newRow("two rows: grid of three rows") << 2 << false << true;
        QTest::newRow("no-totals flag") << 5 << true << false;
    }
    void totalsNeedTwoDataRows()
    {
        QFETCH(int, rows);
        QFETCH(bool, noTotals);
        QFETCH(bool, totals);
        TempDatabase data;
        for (int i = 0; i < rows; ++i)
            QVERIFY(addLedger(data.db, {"支出", "2026-12-01 08:00:00", "餐饮", 10.0 + i}));
        GridView view;
        GridOptions options;
        options.noTotals = noTotals;
        QVERIFY(view.fillGrid(data.db, kLedgerSql, {}, options));
        QCOMPARE(view.gridModel()->hasTotalsRow(), totals);
        // The totals row, when present, is one extra row after the data rows.
        QCOMPARE(view.model()->rowCount(), rows + (totals ? 1 : 0));
        if (totals)
            QCOMPARE(view.model()->headerData(rows, Qt::Vertical).toString(),
                     QStringLiteral("合计"));
    }

    void nothingTotalledLeavesNoTotalsRow()
    {
        TempDatabase data;
        for (const char* name : {"甲", "乙", "丙"})
            QVERIFY(addMember(data.db, {QString::fromUtf8(name), "男"}));
        GridView view;
        // Neither 姓名 nor 性别 is a totalled caption, so three rows still get no totals row.
        QVERIFY(view.fillGrid(data.db, QStringLiteral("select 姓名, 性别 from 家庭成员")));
        QVERIFY(!view.gridModel()->hasTotalsRow());
        QCOMPARE(view.model()->rowCount(), 3);
    }

    void totalsRowContents()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"收入", "2026-12-01 08:00:00", "工资", 1000.25}));
        QVERIFY(addLedger(data.db, {"支出", "2026-12-02 08:00:00", "餐饮", 200.5}));
        QVERIFY(addLedger(data.db, {"支出", "2026-12-03 08:00:00", "交通", 34}));
        GridView view;
        QVERIFY(view.fillGrid(data.db, kLedgerSql));
        const QAbstractItemModel& m = *view.model();
        // The totals row comes right after the three data rows.
        const int totals = view.gridModel()->totalsRow();
        QCOMPARE(totals, 3);
        QCOMPARE(text(m, totals, 0), QStringLiteral("3")); // the row count in column 1
        // Column 6 is 金额: 1000.25 + 200.5 + 34 = 1234.75.
        QCOMPARE(text(m, totals, 6), QStringLiteral("1234.75"));
        // 类别 is not totalled, so its total cell is empty.
        QCOMPARE(text(m, totals, 4), QString());
        // Every cell of the totals row has the same light green background.
        for (int c = 0; c < m.columnCount(); ++c)
            QCOMPARE(background(m, totals, c), QColor(199, 255, 142));

        // Without row numbers the first cell reads 合计.
        view.verticalHeader()->hide();
        // The model is refilled in place, so m still reads it after this second fill.
        QVERIFY(view.fillGrid(data.db, kLedgerSql));
        QCOMPARE(text(m, totals, 0), QStringLiteral("合计"));
    }

    void zeroSumShowsEmptyTotal()
    {
        TempDatabase data;
        // 10.1 + 20.2 - 30.3 is not exactly 0 in binary floating point.
        QVERIFY(addLedger(data.db, {"收入", "2026-12-01 08:00:00", "工资", 10.1}));
        QVERIFY(addLedger(data.db, {"收入", "2026-12-02 08:00:00", "工资", 20.2}));
        QVERIFY(addLedger(data.db, {"余额变更", "2026-12-03 08:00:00", "调整", -30.3}));
        GridView view;
        QVERIFY(view.fillGrid(data.db, kLedgerSql));
        QVERIFY(view.gridModel()->hasTotalsRow());
        QCOMPARE(text(*view.model(), 3, 6), QString());
    }

    void unitPriceAverageAndDecimals_data()
    {
        QTest::addColumn<bool>("fourDecimals");
        QTest::addColumn<QString>("price");
        QTest::newRow("2 decimals") << false << "1.23";
        // With four decimals 1.23456 shows as 1.2346; with two, it shows as 1.23.
        QTest::newRow("investment income: 4 decimals") << true << "1.2346";
    }
    void unitPriceAverageAndDecimals()
    {
        QFETCH(bool, fourDecimals);
        QFETCH(QString, price);
        TempDatabase data;
        const QStringList columns = {QStringLiteral("账户"), QStringLiteral("日期"),
                                     QStringLiteral("摘要"), QStringLiteral("数量"),
                                     QStringLiteral("单价"), QStringLiteral("金额"),
                                     QStringLiteral("功能")};
        for (const double unit : {1.23456, 2.5, 3.0})
            QVERIFY(data.db.insertRow(QStringLiteral("财务_投资"), columns,
                                      {QStringLiteral("股票"), QStringLiteral("2026-11-01"),
                                       QStringLiteral("买入"), 100.0, unit, unit * 100, 1}));
        GridView view;
        GridOptions options;
        options.fourDecimalUnitPrice = fourDecimals;
        QVERIFY(view.fillGrid(data.db,
                              QStringLiteral("Select 记录顺序,日期,摘要,数量,单位,单价,金额,账户 "
                                             "from 财务_投资 order by 记录顺序"),
                              {}, options));
        const QAbstractItemModel& m = *view.model();
        QCOMPARE(text(m, 0, 5), price);
        // 单价 is dark red and right-aligned, while 数量 is a double and shows in blue.
        QCOMPARE(foreground(m, 0, 5), QColor(128, 0, 0));
        QCOMPARE(foreground(m, 0, 3), QColor(0, 0, 255)); // 数量 is a double
        QCOMPARE(horizontal(m, 0, 5), int(Qt::AlignRight));
        // (1.23456 + 2.5 + 3) / 3, always 2 decimals; 数量 and 金额 are summed.
        QCOMPARE(text(m, 3, 5), QStringLiteral("2.24"));
        // 数量 sums to 3 × 100 = 300.00, and 金额 sums to 123.456 + 250 + 300 = 673.456, shown as
        // 673.46.
        QCOMPARE(text(m, 3, 3), QStringLiteral("300.00"));
        QCOMPARE(text(m, 3, 6), QStringLiteral("673.46"));
    }

    void dateColoursByCalendarDay_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QColor>("colour");
        // Today is 2026-12-13 10:30.
        QTest::newRow("tomorrow just after midnight") << "2026-12-14 00:00:00" << QColor(255, 0, 0);
        // Colours go by calendar day, not by hours from now: anything on the 14th is red, anything
        // on the 13th is blue, and anything earlier is green.
        QTest::newRow("today, later in the day") << "2026-12-13 23:59:59" << QColor(0, 0, 255);
        QTest::newRow("today, midnight") << "2026-12-13 00:00:00" << QColor(0, 0, 255);
        QTest::newRow("yesterday, last second") << "2026-12-12 23:59:59" << QColor(0, 128, 0);
        QTest::newRow("last year") << "2025-12-14 00:00:00" << QColor(0, 128, 0);
    }
    void dateColoursByCalendarDay()
    {
        QFETCH(QString, stored);
        QFETCH(QColor, colour);
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"转出", stored, "其他", 1}));
        GridModel model;
        QVERIFY(model.fill(data.db, kLedgerSql, {}, {}));
        // Column 2 of the ledger query is 日期.
        QCOMPARE(foreground(model, 0, 2), colour);
    }

    void dateTexts()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"转出", "2026-02-17 21:15:00", "其他", 1}));
        QVERIFY(addMember(data.db, {QStringLiteral("甲"), QStringLiteral("男")}));
        GridModel model;
        QVERIFY(model.fill(data.db, kLedgerSql, {}, {}));
        const QString lunarDay = lunar::format(QDate(2026, 2, 17), QStringLiteral("%Y年%M%D"));
        QVERIFY(!lunarDay.isEmpty());
        // A date shows on two lines, year and month and then the day, with the lunar date in
        // parentheses; rawValue keeps the stored text.
        QCOMPARE(text(model, 0, 2), QStringLiteral("2026年2月\n17日(") + lunarDay + u')');
        QCOMPARE(model.rawValue(0, 2).toString(), QStringLiteral("2026-02-17 21:15:00"));

        // 生日 is a plain date, and still coloured as a date.
        QVERIFY(model.fill(data.db, kMembersSql, {}, {}));
        // 生日 shows as a single line without a lunar date, and because it lies in the past it is
        // green.
        QCOMPARE(text(model, 0, model.columnOf(QStringLiteral("生日"))),
                 QStringLiteral("1980-05-03"));
        QCOMPARE(foreground(model, 0, model.columnOf(QStringLiteral("生日"))), QColor(0, 128, 0));
    }

    void passwordIsMasked()
    {
        TempDatabase data;
        GridView view;
        QVERIFY(
            view.fillGrid(data.db, QStringLiteral("select userid as 记录顺序, username as 用户名, "
                                                  "passwd as 密码, checked as 在线 "
                                                  "from User_management")));
        const QAbstractItemModel& m = *view.model();
        // 密码 always shows as six stars, while rawValue still returns the stored text, which begins
        // with pbkdf2.
        QCOMPARE(text(m, 0, 2), QStringLiteral("******"));
        QVERIFY(view.gridModel()->rawValue(0, 2).toString().startsWith(u"pbkdf2"));
        // The temporary database already holds a user row, whose name 用户名 shows.
        QVERIFY(!text(m, 0, 1).isEmpty());
        QVERIFY(view.isColumnHidden(0)); // 记录顺序
    }

    void failedQueryShowsOneRedRow()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"支出", "2026-12-01 08:00:00", "餐饮", 1}));
        GridView view;
        QVERIFY(view.fillGrid(data.db, kLedgerSql));
        // This is the column count of the last good fill, which the failure row must keep.
        const int columns = view.model()->columnCount();
        RecordingSink sink;
        GridOptions options;
        options.progress = &sink;
        // A failed query returns false, reports finished once, and leaves a single red 18-point
        // 读取数据失败！ row that spans every column and is 50 pixels high.
        QVERIFY(
            !view.fillGrid(data.db, QStringLiteral("select 金额 from 没有这张表"), {}, options));
        const QAbstractItemModel& m = *view.model();
        QVERIFY(view.gridModel()->failed());
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.columnCount(), columns);
        QCOMPARE(text(m, 0, 0), QStringLiteral("读取数据失败！"));
        QCOMPARE(foreground(m, 0, 0), QColor(255, 0, 0));
        QCOMPARE(qvariant_cast<QFont>(m.index(0, 0).data(Qt::FontRole)).pointSizeF(), 18.0);
        QCOMPARE(view.columnSpan(0, 0), columns);
        QCOMPARE(view.rowHeight(0), 50);
        QCOMPARE(sink.finishedCalls, 1);

        // A grid that never had columns still shows the whole message.
        GridView fresh;
        // With no earlier columns, the grid makes one column at least as wide as the viewport so
        // the message is not cut off.
        fresh.resize(600, 200);
        QVERIFY(!fresh.fillGrid(data.db, QStringLiteral("select x from nothing")));
        QCOMPARE(fresh.model()->columnCount(), 1);
        QVERIFY(fresh.columnWidth(0) >= fresh.viewport()->width());

        // The next good filling lays the grid out normally again.
        QVERIFY(view.fillGrid(data.db, kLedgerSql));
        // The span is removed and the row holds data again.
        QCOMPARE(view.columnSpan(0, 0), 1);
        QCOMPARE(text(m, 0, 4), QStringLiteral("餐饮"));
    }

    void inPlaceChangesKeepTotalsRight()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"支出", "2026-12-01 08:00:00", "餐饮", 10}));
        QVERIFY(addLedger(data.db, {"支出", "2026-12-02 08:00:00", "交通", 20}));
        GridView view;
        QVERIFY(
            view.fillGrid(data.db, kLedgerSql, {}, styled(std::make_shared<LedgerTestStyle>())));
        GridModel& model = *view.gridModel();
        const int amount = model.columnOf(QStringLiteral("金额"));
        // With two rows the totals row is row 2, showing 10 + 20 = 30.00.
        QCOMPARE(text(model, 2, amount), QStringLiteral("30.00"));

        // A new record lands above the totals row and is counted.
        QVERIFY(addLedger(data.db, {"收入", "2026-12-03 08:00:00", "工资", 5.5}));
        // appendFromQuery runs the query with the new record's id, adds the result above the
        // totals row, and returns how many rows it added.
        const int added = model.appendFromQuery(
            data.db,
            QStringLiteral("select 记录顺序, 关联ID, 日期, 交易类型, 类别, 账户, 金额, 备注 "
                           "from 财务_明细 where 记录顺序=?"),
            {data.db.lastInsertId()});
        QCOMPARE(added, 1);
        QCOMPARE(model.totalsRow(), 3);
        QCOMPARE(text(model, 2, 4), QStringLiteral("工资"));
        // The style still applies, so the new 收入 row is red.
        QCOMPARE(foreground(model, 2, 4), QColor(255, 0, 0));
        // The total is 10 + 20 + 5.5 = 35.50; the first cell counts 3 rows, and row numbers start
        // at 1.
        QCOMPARE(text(model, 3, amount), QStringLiteral("35.50"));
        QCOMPARE(text(model, 3, 0), QStringLiteral("3"));
        QCOMPARE(model.headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));

        // Updating one value changes the total; removing rows renumbers them.
        QVERIFY(model.setRawValue(0, amount, 14.5));
        QCOMPARE(text(model, 3, amount), QStringLiteral("40.00"));
        // After row 0 is removed, the rest move up and are renumbered: 20 + 5.5 = 25.50 over 2
        // rows.
        QVERIFY(model.removeDataRow(0));
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
        QCOMPARE(text(model, 0, 4), QStringLiteral("交通"));
        QCOMPARE(text(model, 2, amount), QStringLiteral("25.50"));
        QCOMPARE(text(model, 2, 0), QStringLiteral("2"));

        // One row left: no totals row; a second row brings it back.
        QVERIFY(model.removeDataRow(1));
        QVERIFY(!model.hasTotalsRow());
        QCOMPARE(model.rowCount(), 1);
        // Values come in the query's column order. The row lands at index 1, and the totals row
        // returns at 2 with 20 + 100 = 120.00.
        const int row = model.appendDataRow({999, QString(), QStringLiteral("2026-12-05 09:00:00"),
                                             QStringLiteral("支出"), QStringLiteral("医疗"),
                                             QStringLiteral("现金"), 100.0, QString()});
        QCOMPARE(row, 1);
        QCOMPARE(model.totalsRow(), 2);
        QCOMPARE(text(model, 2, amount), QStringLiteral("120.00"));
        // Appended dates get the same two-line text as queried ones.
        QCOMPARE(text(model, 1, 2),
                 QStringLiteral("2026年12月\n5日(") +
                     lunar::format(QDate(2026, 12, 5), QStringLiteral("%Y年%M%D")) + u')');
        QCOMPARE(model.findRow(QStringLiteral("记录顺序"), 999), 1);
        // updateDataRow replaces the whole row, giving 20 + 80 = 100.00.
        QVERIFY(model.updateDataRow(1, {999, QString(), QStringLiteral("2026-12-05 09:00:00"),
                                        QStringLiteral("支出"), QStringLiteral("医疗"),
                                        QStringLiteral("现金"), 80.0, QString()}));
        QCOMPARE(text(model, 2, amount), QStringLiteral("100.00"));
    }

    void shareAndTotalAmountColumns()
    {
        TempDatabase data;
        for (const double a : {100.0, 250.0})
            QVERIFY(addLedger(data.db, {"收入", "2026-12-01 08:00:00", "分红", a}));
        GridModel model;
        // 份额 and 总金额 are both 金额 under new captions. Each is totalled: 100 + 250 = 350.00.
        const QString sql = QStringLiteral(
            "select 类别 as 名称, 金额 as 份额, 金额 as 总金额 from 财务_明细 order by 记录顺序");
        QVERIFY(model.fill(data.db, sql, {}, {}));
        QCOMPARE(text(model, 2, 1), QStringLiteral("350.00"));
        for (int row = 0; row <= 2; ++row) {
            // A totalled 份 column is blue on every row, the totals row included, and 总金额 is
            // right-aligned.
            QCOMPARE(foreground(model, row, 1), QColor(0, 0, 255));
            QCOMPARE(horizontal(model, row, 2), int(Qt::AlignRight));
        }
        // The same query without totals leaves the 份 column to the row colour.
        GridOptions noTotals;
        noTotals.noTotals = true;
        QVERIFY(model.fill(data.db, sql, {}, noTotals));
        QCOMPARE(foreground(model, 0, 1), QColor(128, 0, 0));
    }

    void grandTotalRows()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"收入", "2026-12-01 08:00:00", "工资", 100}));
        GridModel model;
        GridOptions options;
        options.noTotals = true;
        options.grandTotalBackground = QColor(10, 20, 30);
        // noTotals leaves the query's own 总合计 row as the only sum. The grid recognises that row
        // and gives both of its cells the grand-total background and right alignment.
        QVERIFY(model.fill(data.db,
                           QStringLiteral("select 类别, 金额 from 财务_明细 union all "
                                          "select '总合计', sum(金额) from 财务_明细"),
                           {}, options));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(background(model, 1, 0), QColor(10, 20, 30));
        QCOMPARE(background(model, 1, 1), QColor(10, 20, 30));
        QCOMPARE(horizontal(model, 1, 0), int(Qt::AlignRight));
        // The data row keeps no background and stays left-aligned.
        QCOMPARE(background(model, 0, 0), QColor());
        QCOMPARE(horizontal(model, 0, 0), int(Qt::AlignLeft));
    }

    void computedColumnKinds()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"收入", "2026-12-01 08:00:00", "工资", 100.5}));
        QVERIFY(addLedger(data.db, {"支出", "2026-12-02 08:00:00", "餐饮", 20}));
        const QString sql =
            QStringLiteral("select 类别, count(*) as 笔数, sum(金额) as 合计金额, "
                           "max(日期) as 最近日期 from 财务_明细 group by 类别 order by 类别");
        GridModel model;
        QVERIFY(model.fill(data.db, sql, {}, {}));
        // count(*) is an integer, sum(金额) is a double taken from its first value, and max(日期) is a
        // date shown on two lines.
        QCOMPARE(model.kind(1), ColumnKind::Integer);
        QCOMPARE(model.kind(2), ColumnKind::Double); // from its first value
        QCOMPARE(model.kind(3), ColumnKind::DateTime);
        QCOMPARE(text(model, 0, 1), QStringLiteral("1"));
        QVERIFY(text(model, 0, 3).contains(u'\n'));

        GridOptions options;
        // kinds overrides by caption, turning 合计金额 into currency: dark red with two decimals.
        options.kinds.insert(QStringLiteral("合计金额"), ColumnKind::Currency);
        QVERIFY(model.fill(data.db, sql, {}, options));
        QCOMPARE(model.kind(2), ColumnKind::Currency);
        QCOMPARE(foreground(model, 1, 2), QColor(128, 0, 0));
        QCOMPARE(text(model, 0, 2), QStringLiteral("100.50")); // 工资 sorts before 餐饮
    }

    void keepColumnsUnlessRebuilt()
    {
        TempDatabase data;
        for (int i = 0; i < 3; ++i)
            QVERIFY(addLedger(data.db, {"支出", "2026-12-01 08:00:00", "餐饮", 1}));
        GridView view;
        QVERIFY(view.fillGrid(data.db, kLedgerSql));
        QCOMPARE(view.columnWidth(4), 80); // 类别: the default width
        // 金额 takes the currency width of 95, and 关联ID is hidden.
        QCOMPARE(view.columnWidth(6), 95);
        QVERIFY(view.isColumnHidden(1)); // 关联ID
        view.setColumnWidth(4, 140);
        view.model()->setHeaderData(3, Qt::Horizontal, QStringLiteral("类型"));

        GridOptions keep;
        // With rebuildColumns false, a fill keeps the user's widths, hidden columns and header
        // texts.
        keep.rebuildColumns = false;
        QVERIFY(view.fillGrid(data.db, kLedgerSql, {}, keep));
        QCOMPARE(view.columnWidth(4), 140);
        QVERIFY(view.isColumnHidden(1));
        QCOMPARE(view.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("类型"));

        // A failed query in between does not lose the layout.
        QVERIFY(!view.fillGrid(data.db, QStringLiteral("select broken"), {}, keep));
        QVERIFY(view.fillGrid(data.db, kLedgerSql, {}, keep));
        QCOMPARE(view.columnWidth(4), 140);
        QVERIFY(view.isColumnHidden(1));

        // A default fill rebuilds the columns: 类别 returns to 80 and 交易类型 gets its own caption
        // back.
        QVERIFY(view.fillGrid(data.db, kLedgerSql));
        QCOMPARE(view.columnWidth(4), 80);
        QCOMPARE(view.model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("交易类型"));
    }

    void equalWidths()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"支出", "2026-12-01 08:00:00", "餐饮", 1}));
        GridView view;
        view.resize(700, 300);
        GridOptions options;
        options.equalWidths = true;
        QVERIFY(view.fillGrid(data.db,
                              QStringLiteral("select 记录顺序, 类别, 账户, 金额 from 财务_明细"),
                              {}, options));
        // Each of the three visible columns gets (700 + 40) / 5 = 148; the hidden 记录顺序 column does
        // not count.
        const int width = (700 + 40) / 5;
        for (int c = 1; c < 4; ++c)
            QCOMPARE(view.columnWidth(c), width);
        QVERIFY(view.isColumnHidden(0));
    }

    void rowHeights_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("tall");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("header");
        // The rows cover the default 26/26, tall rows at 50 with a 30 header, and the 成长记事 and 相 片
        // columns, which raise the row height to 98 and 80.
        QTest::newRow("normal") << "select 类别, 金额 from 财务_明细" << false << 26 << 26;
        QTest::newRow("tall") << "select 类别, 金额 from 财务_明细" << true << 50 << 30;
        QTest::newRow("成长记事") << "select 类别, 备注 as 成长记事 from 财务_明细" << false << 98
                                  << 26;
        QTest::newRow("相 片") << "select 类别, 备注 as [相 片] from 财务_明细" << false << 80
                               << 30;
    }
    void rowHeights()
    {
        QFETCH(QString, sql);
        QFETCH(bool, tall);
        QFETCH(int, row);
        QFETCH(int, header);
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"支出", "2026-12-01 08:00:00", "餐饮", 1}));
        GridView view;
        GridOptions options;
        options.tallRows = tall;
        QVERIFY(view.fillGrid(data.db, sql, {}, options));
        QCOMPARE(view.rowHeight(0), row);
        QCOMPARE(view.horizontalHeader()->height(), header);
        // Tall rows also switch the font from 9 to 11.5 points and turn on word wrap.
        QCOMPARE(view.font().pointSizeF(), tall ? 11.5 : 9.0);
        QCOMPARE(view.wordWrap(), tall);
    }

    void twoLineDatesAreNeverCut()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"支出", "2026-12-01 08:00:00", "餐饮", 1}));
        GridView view;
        QVERIFY(view.fillGrid(data.db, kLedgerSql));
        const QFontMetrics metrics(view.font());
        // Measures the two-line date text in the view's font; the row must fit it and be at least
        // 26 high.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft, text(*view.model(), 0, 2));
        QVERIFY2(view.rowHeight(0) >= qMax(26, needed.height()),
                 qPrintable(QString::number(view.rowHeight(0))));
    }

    void fixedCellBackground()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"转出", "2026-12-01 08:00:00", "餐饮", 1}));
        GridModel model;
        GridOptions options;
        options.fixedColumns = 2;
        QVERIFY(
            model.fill(data.db, QStringLiteral("select 类别, 账户 from 财务_明细"), {}, options));
        QCOMPARE(background(model, 0, 0), QColor(224, 244, 254));
        QCOMPARE(background(model, 0, 1), QColor());
    }

    void pageStyleColoursRowsCellsAndRowNumbers()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"收入", "2026-12-01 08:00:00", "工资", 100}));
        QVERIFY(addLedger(data.db, {"支出", "2026-12-20 08:00:00", "工资", 10}));
        QVERIFY(addLedger(data.db, {"支出", "2026-12-02 08:00:00", "餐饮", 20}));
        GridModel model;
        QVERIFY(model.fill(data.db, kLedgerSql, {}, styled(std::make_shared<LedgerTestStyle>())));
        const int category = model.columnOf(QStringLiteral("类别"));
        // The row colour is over every other colour of the row.
        for (int c = 0; c < model.columnCount(); ++c)
            QCOMPARE(foreground(model, 0, c), kIncomeRed);
        // A cell colour is over its column's, and only in its own cell.
        QCOMPARE(foreground(model, 1, category), kSalaryPurple);
        // In the 支出/工资 row, 金额 keeps its dark red column colour, and 日期 is red because the 20th
        // lies in the future.
        QCOMPARE(foreground(model, 1, model.columnOf(QStringLiteral("金额"))), QColor(128, 0, 0));
        QCOMPARE(foreground(model, 1, model.columnOf(QStringLiteral("日期"))), QColor(255, 0, 0));
        // 餐饮 rows get no cell colour.
        QCOMPARE(foreground(model, 2, category), QColor());
        // Reads a role of the vertical header, which is where the row numbers are drawn.
        const auto number = [&](int row, int role) {
            return colourOf(model.headerData(row, Qt::Vertical, role));
        };
        QCOMPARE(number(0, Qt::ForegroundRole), kNumberOrange);
        QCOMPARE(number(0, Qt::BackgroundRole), kNumberGrey);
        QCOMPARE(number(1, Qt::ForegroundRole), QColor());
        QCOMPARE(number(1, Qt::BackgroundRole), QColor());
        // The totals row number keeps the totals background even under a style.
        QCOMPARE(number(model.totalsRow(), Qt::BackgroundRole), QColor(199, 255, 142));

        // A totalled 份 column keeps its blue in a coloured row.
        QVERIFY(model.fill(data.db,
                           QStringLiteral("select 交易类型, 金额 as 份额 from 财务_明细 "
                                          "order by 记录顺序"),
                           {}, styled(std::make_shared<LedgerTestStyle>())));
        QCOMPARE(foreground(model, 0, 0), kIncomeRed);
        QCOMPARE(foreground(model, 0, 1), QColor(0, 0, 255));

        // Without a style the grid has only its own colours.
        QVERIFY(model.fill(data.db, kLedgerSql, {}, {}));
        QCOMPARE(foreground(model, 0, category), QColor());
        QCOMPARE(foreground(model, 1, category), QColor());
        QCOMPARE(number(0, Qt::ForegroundRole), QColor());
    }

    void storedPictureWhenTheFileIsMissing()
    {
        TempDatabase data;
        QTemporaryDir photos;
        QImage(30, 20, QImage::Format_RGB32).save(photos.filePath(QStringLiteral("a.png")));
        const QString sql =
            QStringLiteral("select 1 as 记录顺序, 'a.png' as [相 片] union all "
                           "select 2, 'missing.png' union all select 3, '' order by 1");
        const auto style = std::make_shared<LedgerTestStyle>();
        GridOptions options = styled(style);
        options.photoFolder = photos.path();
        GridModel model;
        QVERIFY(model.fill(data.db, sql, {}, options));
        const auto picture = [&](int row) { return model.index(row, 1).data(Qt::DecorationRole); };
        // a.png is in the photo folder, so its 30 × 20 image shows and the stored picture is never
        // read.
        QCOMPARE(picture(0).value<QPixmap>().size(), QSize(30, 20));
        QCOMPARE(*style->reads, 0); // the file was there
        // missing.png is not there, so the style's loader runs and supplies record 2's red 40 × 50
        // picture.
        const QPixmap stored = picture(1).value<QPixmap>();
        QCOMPARE(stored.size(), QSize(40, 50));
        QCOMPARE(stored.toImage().pixelColor(5, 5), QColor(Qt::red));
        // An empty file name still asks for the stored picture; none is kept.
        QVERIFY(!picture(2).isValid());
        // Records 2 and 3 are each read once.
        QCOMPARE(*style->reads, 2);
        // Painting again reads nothing.
        picture(1);
        // Both results are kept, even the empty one, so asking again reads nothing.
        picture(2);
        QCOMPARE(*style->reads, 2);

        options.style.reset();
        // Without a style there is nothing to fall back on for a missing or empty file.
        QVERIFY(model.fill(data.db, sql, {}, options));
        QVERIFY(!picture(1).isValid());
        QVERIFY(!picture(2).isValid());
    }

    // Reports go by time, not by row: a load reports at once and then at most
    // once per interval, and finishes once with the count.
    void progressReportsByTime()
    {
        TempDatabase data;
        {
            // One transaction wraps all 10 000 inserts.
            Transaction tx(data.db);
            for (int i = 0; i < 10000; ++i)
                QVERIFY(addLedger(data.db, {"支出", "2026-12-01 08:00:00", "餐饮", 1}));
            QVERIFY(tx.commit());
        }
        RecordingSink sink;
        GridOptions options;
        options.progress = &sink;
        GridView view;
        QVERIFY(view.fillGrid(data.db, kLedgerSql, {}, options));
        // Reports number at most the elapsed time divided by kProgressIntervalMs, plus one; for
        // example, a load lasting five intervals may report at most six times.
        QVERIFY2(
            sink.rows.size() <= sink.elapsed / kProgressIntervalMs + 1,
            qPrintable(
                QStringLiteral("%1 reports in %2 ms").arg(sink.rows.size()).arg(sink.elapsed)));
        for (const auto& [row, count] : std::as_const(sink.rows)) {
            QVERIFY(row > 0 && row <= 10000);
            // The count is 0 in every report, because the total is not known while loading.
            QCOMPARE(count, 0);
        }
        QCOMPARE(sink.finishedCount, 10000);
        QCOMPARE(sink.finishedCalls, 1);
        QVERIFY(sink.elapsed >= 0);
        // The row count is the 10 000 data rows plus the totals row.
        QCOMPARE(view.model()->rowCount(), 10001);
    }

    void gridLinesInTheirColour()
    {
        TempDatabase data;
        QVERIFY(addLedger(data.db, {"转出", "2026-12-01 08:00:00", "餐饮", 1}));
        GridView view;
        view.resize(400, 200);
        QVERIFY(view.fillGrid(data.db, QStringLiteral("select 类别, 账户 from 财务_明细")));
        view.show();
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        view.viewport()->render(&image);
        // The last pixel of column 0, halfway down row 0, lies on the vertical grid line.
        const int x = view.columnViewportPosition(0) + view.columnWidth(0) - 1;
        QCOMPARE(image.pixelColor(x, view.rowHeight(0) / 2), QColor(128, 128, 255));
    }

    // ---- list view ----

    void listViewPresentation()
    {
        TempDatabase data;
        QVERIFY(data.db.insertRow(
            QStringLiteral("财务_账户"),
            {QStringLiteral("账户"), QStringLiteral("金额"), QStringLiteral("笔数"),
             QStringLiteral("隐藏"), QStringLiteral("开户日期")},
            {QStringLiteral("现金"), 12.5, 3, -1, QStringLiteral("2026-01-05")}));
        GridListView list;
        QVERIFY(list.fillListView(
            data.db, QStringLiteral("select 账户, 金额, 笔数, 隐藏, 关联ID, 7.25 as 汇率值, "
                                    "开户日期 from 财务_账户")));
        const QAbstractItemModel& m = *list.listModel();
        QCOMPARE(m.rowCount(), 1); // never a totals row
        // In the list, 金额 shows four decimals and no colour, -1 in 隐藏 shows as √, and the computed
        // 7.25 and the date show as they are.
        QCOMPARE(text(m, 0, 1), QStringLiteral("12.5000"));
        QCOMPARE(text(m, 0, 3), QStringLiteral("√"));
        QCOMPARE(text(m, 0, 5), QStringLiteral("7.25"));
        QCOMPARE(text(m, 0, 6), QStringLiteral("2026-01-05"));
        QCOMPARE(foreground(m, 0, 1), QColor());
        // 账户 is left-aligned, 金额 right-aligned, and 笔数 centred.
        QCOMPARE(horizontal(m, 0, 0), int(Qt::AlignLeft));
        QCOMPARE(horizontal(m, 0, 1), int(Qt::AlignRight));
        QCOMPARE(horizontal(m, 0, 2), int(Qt::AlignHCenter));
        QCOMPARE(list.reportView()->columnWidth(0), 150); // 账户 120 × 1.25
        QCOMPARE(list.reportView()->columnWidth(2), 62);  // 笔数 50 × 1.25, rounded down
        // 关联ID is hidden and its header is blank.
        QVERIFY(list.reportView()->isColumnHidden(4));
        QCOMPARE(m.headerData(4, Qt::Horizontal).toString(), QString());
    }

    void listViewIconsAndModes()
    {
        TempDatabase data;
        QVERIFY(addMember(data.db, {QStringLiteral("甲"), QStringLiteral("男")}));
        QVERIFY(addMember(data.db, {QStringLiteral("乙"), QStringLiteral("女")}));
        GridListView list;
        ListOptions options;
        QList<int> asked;
        // The icon callback records each index it is asked for.
        options.icons = [&asked](int i) {
            asked.append(i);
            QPixmap p(16, 16);
            p.fill(Qt::blue);
            return QIcon(p);
        };
        QVERIFY(list.fillListView(
            data.db, QStringLiteral("select 姓名, 性别 from 家庭成员 order by 记录顺序"), {},
            options));
        const QAbstractItemModel& m = *list.listModel();
        // Only column 0 carries an icon.
        QVERIFY(m.index(0, 0).data(Qt::DecorationRole).isValid());
        QVERIFY(!m.index(0, 1).data(Qt::DecorationRole).isValid());
        m.index(1, 0).data(Qt::DecorationRole);
        // Icons are asked for row by row as they are painted: index 0 for the man and 1 for the
        // woman.
        QCOMPARE(asked, (QList<int>{0, 1}));

        list.setCurrentRow(1);
        // Switching to icon mode keeps the current row.
        list.setIconMode(true);
        QVERIFY(list.isIconMode());
        QCOMPARE(list.iconView()->viewMode(), QListView::IconMode);
        QCOMPARE(list.iconView()->currentIndex().row(), 1);
        QCOMPARE(list.currentRow(), 1);
    }

    // ---- printing ----

    void printMargins()
    {
        // Up to 10 columns the page gets larger top and header margins; from 11 columns on, they
        // shrink to 35 and 50.
        const auto narrow = gridprint::marginsFor(10);
        QCOMPARE(QList<int>({narrow.left, narrow.right, narrow.top, narrow.header}),
                 QList<int>({35, 35, 80, 80}));
        const auto wide = gridprint::marginsFor(11);
        QCOMPARE(QList<int>({wide.left, wide.right, wide.top, wide.header}),
                 QList<int>({35, 35, 35, 50}));
        // titleText removes every space, including the ideographic space U+3000.
        QCOMPARE(gridprint::titleText(QStringLiteral(" 财务 收支\u3000流水清单 ")),
                 QStringLiteral("财务收支流水清单"));
        const QFont title = gridprint::titleFont(30);
        QVERIFY(title.bold());
        QCOMPARE(title.pointSize(), 30);
        // The title font is a CJK family or 黑体, so Chinese titles print.
        QVERIFY(QFontInfo(title).family().contains(u"CJK") || QFontInfo(title).family() == u"黑体");
    }

    void printToPdf()
    {
        TempDatabase data;
        // HIDDENLINK goes into 关联ID, which the grid hides, so it must not appear in the printout.
        QVERIFY(addLedger(data.db, {"收入", "2026-12-01 08:00:00", "工资", 1234.5,
                                    QStringLiteral("HIDDENLINK")}));
        QVERIFY(addLedger(data.db, {"支出", "2026-12-02 08:00:00", "餐饮", 34.25}));
        GridView view;
        QVERIFY(view.fillGrid(data.db, kLedgerSql));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("grid.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // paintGrid returns the page count, which is one here.
        QCOMPARE(gridprint::paintGrid(printer, view, QStringLiteral("财务 收支 流水清单"), 30), 1);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(u"财务收支流水清单"), qPrintable(text));
        // The cells, the headers, the 合计 label and the total 1234.5 + 34.25 = 1268.75 must all
        // appear in the PDF text.
        for (const char16_t* cell :
             {u"工资", u"餐饮", u"1234.50", u"1268.75", u"合计", u"类别", u"行"})
            QVERIFY2(text.contains(QStringView(cell)), qPrintable(QStringView(cell).toString()));
        QVERIFY(!text.contains(u"HIDDENLINK")); // 关联ID is hidden
    }

    void longGridPrintsOnSeveralPagesWithTheHeaderRepeated()
    {
        TempDatabase data;
        {
            Transaction tx(data.db);
            // Names run 类001 to 类120, zero-padded so that no name contains another, as 类12 would
            // contain 类1.
            for (int i = 1; i <= 120; ++i)
                QVERIFY(addLedger(data.db, {"支出", "2026-11-01 08:00:00",
                                            QStringLiteral("类%1").arg(i, 3, 10, QLatin1Char('0')),
                                            double(i)}));
            QVERIFY(tx.commit());
        }
        GridView view;
        QVERIFY(view.fillGrid(data.db, QStringLiteral("select 类别, 账户, 金额 from 财务_明细 "
                                                      "order by 记录顺序")));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        const int pages = gridprint::paintGrid(printer, view, QStringLiteral("通话 明细 清单"), 22);
        QVERIFY(pages >= 3);
        QSet<QString> seen;
        for (int page = 1; page <= pages; ++page) {
            const QString text = pdfText(pdf, page);
            // Every page repeats the title and the column header.
            QVERIFY2(text.contains(u"通话明细清单"), qPrintable(text));
            QVERIFY2(text.contains(u"类别") && text.contains(u"金额"),
                     qPrintable(QString::number(page)));
            for (int i = 1; i <= 120; ++i) {
                const QString name = QStringLiteral("类%1").arg(i, 3, 10, QLatin1Char('0'));
                if (text.contains(name)) {
                    // Each category appears on exactly one page.
                    QVERIFY2(!seen.contains(name), qPrintable(name)); // printed once
                    seen.insert(name);
                }
            }
        }
        QCOMPARE(seen.size(), 120);
        // The totals row, 1 + 2 + … + 120 = 7260.00, prints on the last page.
        QVERIFY(pdfText(pdf, pages).contains(u"7260.00")); // the totals row, on the last page
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
