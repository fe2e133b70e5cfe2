/*
 * Exports sheets as CSV and XLSX, reads them back with the import readers, and checks values,
 * quoting, number formats, formula disarming, error messages, cancellation and proposed file
 * names. Grid fills a GridView from a sample table with dates, money, integers, quoted and
 * multi-line text, and a column the tests hide. ItemViewSheetSource exports what the view shows,
 * and compareWithGrid checks the rows read back against the model. StoredValues exports a query
 * through QuerySheetSource, so the stored values are checked without the grid's display. Each
 * fixture owns a TempDatabase, and files are written under its dir.
 */
#include "testsupport.h"

#include "export/querysheetsource.h"
#include "export/sheetexport.h"
#include "import/csvreader.h"
#include "import/xlsxreader.h"
#include "shell/grid/gridview.h"
#include "shell/grid/itemviewsheetsource.h"

#include <QDir>
#include <QFile>

#include <zip.h>

using namespace tessaly;
using namespace tessaly::exporting;

namespace {

using Rows = QList<QStringList>;

// The row callback appends each row and returns true to keep reading; a file that can't be opened
// gives an empty list, and a reader error only warns and keeps the rows read so far.
Rows readBack(const QString& path, SheetFormat format)
{
    Rows rows;
    importing::SheetCallbacks callbacks;
    callbacks.row = [&rows](qint64, const QStringList& cells) {
        rows << cells;
        return true;
    };
    importing::SheetReadResult r;
    if (format == SheetFormat::Csv) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        r = importing::readCsv(file, callbacks);
    } else {
        r = importing::readXlsx(path, callbacks);
    }
    if (!r.ok)
        qWarning("cannot read back %s: %s", qPrintable(path), qPrintable(r.error));
    return rows;
}

// A date cell as the readers give it (a CSV keeps the day alone at midnight).
QString fullDateTime(const QString& text)
{
    // A ten-character day such as "yyyy-MM-dd" gets " 00:00:00" appended; longer text is returned
    // unchanged.
    return text.size() == 10 ? text + QStringLiteral(" 00:00:00") : text;
}

// A query column typed by an integer first row, a price with more decimals
// than money shows, and texts a spreadsheet program would run as formulas.
struct StoredValues
{
    // qFatal stops the whole test run if the table can't be made, rather than letting the later
    // checks fail one by one.
    StoredValues()
    {
        const bool made =
            t.db.exec(QStringLiteral("create table 价 (名称 TEXT(50), 单价 CURRENCY)")).ok &&
            t.db.exec(QStringLiteral("insert into 价 values ('普通', 2), "
                                     "('=HYPERLINK(\"http://x\")', 0.6043), ('+86 139', "
                                     "16063.33), ('-减', 1.5), ('@SUM(A1)', 3)"))
                .ok;
        if (!made)
            qFatal("cannot make the sample table: %s", qPrintable(t.db.lastError()));
    }
    SheetExportResult write(const QString& path, SheetFormat format)
    {
        // On rowid 1 the 合计 column is the integer 16063, so the column is typed by that first row;
        // the other rows carry 单价.
        QuerySheetSource source(t.db.prepareReadOnly(
            QStringLiteral("select 名称, 单价, case when rowid = 1 then 16063 else 单价 end "
                           "as 合计 from 价 order by rowid")));
        return exportSheet(source, path, format);
    }
    // The only data member, constructed before the constructor body runs, so its database is ready
    // for the inserts.
    test::TempDatabase t;
};

class TestSheetExport : public QObject
{
    Q_OBJECT

    struct Grid
    {
        Grid()
        {
            const bool made =
                t.db.exec(QStringLiteral("create table 样本 (日期 DATETIME, 金额 CURRENCY, 数量 "
                                         "INTEGER, 名称 TEXT(50), 备注 MEMOTEXT, 隐藏 TEXT(10))"))
                    .ok &&
                t.db.exec(QStringLiteral(
                              "insert into 样本 values ('2024-05-01 08:30:00', 12.5, 3, '张三', "
                              "'含,逗号', 'x'), ('2024-05-02 00:00:00', 0.1, 7, '李\"四\"', "
                              "'两行' || char(10) || '文本', 'y'), (null, -3.25, null, '王五', "
                              "'  前后空格 ', 'z')"))
                    .ok;
            if (!made)
                qFatal("cannot make the sample table: %s", qPrintable(t.db.lastError()));
            // The view is given a size before it is filled.
            view.resize(800, 400);
            view.fillGrid(t.db, QStringLiteral("select * from 样本"));
        }
        test::TempDatabase t;
        GridView view;
    };

    static void compareWithGrid(const GridView& view, const Rows& rows)
    {
        const GridModel* model = view.gridModel();
        QList<int> shown;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (!view.isColumnHidden(c))
                shown << c;
        }
        // One header row plus every model row, the totals row included.
        QCOMPARE(rows.size(), model->rowCount() + 1);
        QStringList header;
        for (int c : shown)
            header << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(rows.first(), header);
        for (int r = 0; r < model->rowCount(); ++r) {
            const QStringList& cells = rows.at(r + 1);
            for (int i = 0; i < shown.size(); ++i) {
                const int c = shown.at(i);
                const QString got = cells.value(i);
                const QString text = model->index(r, c).data().toString();
                const QString context =
                    QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(got);
                // Date cells in data rows are compared with the raw stored value, after a
                // date-only CSV cell is padded to midnight; the totals row is left to the other
                // branches.
                if (model->isDataRow(r) && model->kind(c) == ColumnKind::DateTime)
                    QVERIFY2(fullDateTime(got) == model->rawValue(r, c).toString(),
                             qPrintable(context));
                else if (!text.isEmpty() && (model->kind(c) == ColumnKind::Currency ||
                                             model->kind(c) == ColumnKind::Integer))
                    QVERIFY2(qAbs(got.toDouble() - QString(text).remove(',').toDouble()) < 1e-9,
                             qPrintable(context));
                else
                    QVERIFY2(got == text, qPrintable(context));
            }
        }
    }

private slots:
    void gridRoundTripsThroughBothFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("xlsx") << int(SheetFormat::Xlsx);
        QTest::newRow("csv") << int(SheetFormat::Csv);
    }
    void gridRoundTripsThroughBothFormats()
    {
        QFETCH(int, format);
        Grid g;
        QVERIFY(g.view.gridModel()->hasTotalsRow());
        // Hiding the column means the export and compareWithGrid must both leave it out.
        g.view.setColumnHidden(g.view.gridModel()->columnOf(QStringLiteral("隐藏")), true);
        const auto f = SheetFormat(format);
        const QString path = g.t.dir.filePath(QStringLiteral("样本.") + suffixOf(f));
        ItemViewSheetSource source(g.view);
        const SheetExportResult r = exportSheet(source, path, f);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The reported row count includes the totals row, as rowCount() does.
        QCOMPARE(r.rows, qint64(g.view.gridModel()->rowCount()));
        compareWithGrid(g.view, readBack(path, f));
    }

    void csvStartsWithTheByteOrderMark()
    {
        Grid g;
        const QString path = g.t.dir.filePath(QStringLiteral("样本.csv"));
        ItemViewSheetSource source(g.view);
        QVERIFY(exportSheet(source, path, SheetFormat::Csv).ok);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file starts with the UTF-8 byte order mark.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Numbers keep the grid's decimals; quotes are doubled inside quoted fields.
        QVERIFY(bytes.contains(",12.50,"));
        // The stored 李"四" is written inside quotes with each quote doubled.
        QVERIFY(bytes.contains(QStringLiteral("\"李\"\"四\"\"\"").toUtf8()));
    }

    void csvKeepsStoredNumbersAndDisarmsFormulas()
    {
        StoredValues v;
        const QString path = v.t.dir.filePath(QStringLiteral("价.csv"));
        QVERIFY(v.write(path, SheetFormat::Csv).ok);
        const Rows rows = readBack(path, SheetFormat::Csv);
        // One header row and five data rows.
        QCOMPARE(rows.size(), 6);
        // The money column shows two decimals; the integer-typed third column keeps the integer as
        // it is.
        QCOMPARE(rows.at(1), (QStringList{"普通", "2.00", "16063"}));
        // Text starting with =, +, - or @ gets a leading apostrophe in CSV, and a price with four
        // decimals keeps all four.
        QCOMPARE(rows.at(2), (QStringList{"'=HYPERLINK(\"http://x\")", "0.6043", "0.6043"}));
        QCOMPARE(rows.at(3), (QStringList{"'+86 139", "16063.33", "16063.33"}));
        // The third column isn't money, so 1.5 stays 1.5 while the 单价 column shows 1.50.
        QCOMPARE(rows.at(4), (QStringList{"'-减", "1.50", "1.5"}));
        QCOMPARE(rows.at(5), (QStringList{"'@SUM(A1)", "3.00", "3"}));
    }

    void xlsxShowsEveryStoredDecimal()
    {
        StoredValues v;
        const QString path = v.t.dir.filePath(QStringLiteral("价.xlsx"));
        QVERIFY(v.write(path, SheetFormat::Xlsx).ok);
        const Rows rows = readBack(path, SheetFormat::Xlsx);
        // XLSX keeps the formula-like text as it is, with no apostrophe.
        QCOMPARE(rows.at(2), (QStringList{"=HYPERLINK(\"http://x\")", "0.6043", "0.6043"}));
        // A decimal value in the integer-typed column keeps its decimals.
        QCOMPARE(rows.at(3).at(2), QStringLiteral("16063.33"));
        // The display formats: money's two decimals, and four where a price has them.
        int error = 0;
        // The XLSX file is opened read-only with libzip to look at its styles part directly.
        zip_t* zip = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
        QVERIFY(zip);
        zip_file_t* styles = zip_fopen(zip, "xl/styles.xml", 0);
        QVERIFY(styles);
        QByteArray xml(1 << 16, '\0');
        // A 64 KiB buffer is trimmed to the bytes actually read, and to zero if zip_fread returns
        // a negative error.
        xml.truncate(qMax<zip_int64_t>(0, zip_fread(styles, xml.data(), zip_uint64_t(xml.size()))));
        zip_fclose(styles);
        // zip_discard closes the archive without writing any changes.
        zip_discard(zip);
        QVERIFY2(xml.contains("formatCode=\"0.0000\""), xml.constData());
        QVERIFY(xml.contains("formatCode=\"0.00\""));
    }

    void unwritablePathsAreTold_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "no-such/x.csv"
                                        << "文件夹不存在";
        // The path names an existing folder, not a file.
        QTest::newRow("a folder") << "folder"
                                  << "这是一个文件夹";
        // The parent is a regular file, and this is reported as a missing folder.
        QTest::newRow("under a file") << "plain.txt/x.csv"
                                      << "文件夹不存在";
    }
    void unwritablePathsAreTold()
    {
        QFETCH(QString, relative);
        QFETCH(QString, reason);
        Grid g;
        QVERIFY(QDir(g.t.dir.path()).mkdir(QStringLiteral("folder")));
        QFile plain(g.t.dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString path = g.t.dir.filePath(relative);
        ItemViewSheetSource source(g.view);
        const SheetExportResult r = exportSheet(source, path, SheetFormat::Csv);
        QVERIFY(!r.ok);
        // The message must start with the text saying the file can't be written, give the reason,
        // and end with the text saying the export failed.
        QVERIFY2(r.error.startsWith(QStringLiteral("无法写入文件")) && r.error.contains(reason) &&
                     r.error.endsWith(QStringLiteral("导出失败！")),
                 qPrintable(r.error));
    }

    void aFileSystemThatRefusesWritingIsTold()
    {
        Grid g;
        ItemViewSheetSource source(g.view);
        // /proc refuses new files, so the failure comes from the file system and not from a
        // missing folder.
        const SheetExportResult r =
            exportSheet(source, QStringLiteral("/proc/tessaly-export.xlsx"), SheetFormat::Xlsx);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.startsWith(QStringLiteral("无法写入文件")), qPrintable(r.error));
    }

    void cancelledExportLeavesTheEarlierFile()
    {
        test::TempDatabase t;
        QVERIFY(t.db.exec(QStringLiteral("create table 多 (编号 INTEGER, 名称 TEXT(20))")).ok);
        // A recursive query makes 5000 rows, enough for the progress callback to be called.
        QVERIFY(t.db.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 "
                                         "from n where i < 5000) insert into 多 select i, 'x' || "
                                         "i from n"))
                    .ok);
        GridView view;
        view.fillGrid(t.db, QStringLiteral("select * from 多"));
        for (const SheetFormat f : {SheetFormat::Csv, SheetFormat::Xlsx}) {
            const QString path = t.dir.filePath(QStringLiteral("多.") + suffixOf(f));
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
            earlier.close();
            ItemViewSheetSource source(view);
            qint64 told = 0;
            // The callback records the count it is given and returns false, which cancels the
            // export at the first report.
            const SheetExportResult r = exportSheet(source, path, f, [&told](qint64 rows) {
                told = rows;
                return false;
            });
            QVERIFY(r.cancelled);
            QVERIFY(!r.ok);
            // The first report comes after exactly kExportProgressEvery rows.
            QCOMPARE(told, kExportProgressEvery);
            QVERIFY(earlier.open(QIODevice::ReadOnly));
            // The earlier file keeps its content when the export is cancelled.
            QCOMPARE(earlier.readAll(), QByteArray("earlier"));
            earlier.close();
        }
        // No half-written file is left behind.
        QCOMPARE(
            QDir(t.dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden),
            QStringList());
    }

    void proposedNameIsTheCaptionAndTheDay()
    {
        // The proposed name is the caption, a space, the day in ISO form, and the format's suffix.
        QCOMPARE(
            proposedFileName(QStringLiteral("收支流水"), QDate(2026, 12, 13), SheetFormat::Xlsx),
            QStringLiteral("收支流水 2026-12-13.xlsx"));
        // Slashes and colons in the caption become underscores.
        QCOMPARE(proposedFileName(QStringLiteral("a/b:c"), QDate(2026, 1, 2), SheetFormat::Csv),
                 QStringLiteral("a_b_c 2026-01-02.csv"));
        // Suffixes are matched regardless of case, and an unknown suffix gives no format.
        QVERIFY(sheetFormatOf(QStringLiteral("x.XLSX")) == SheetFormat::Xlsx);
        QVERIFY(!sheetFormatOf(QStringLiteral("x.txt")));
    }
};

} // namespace

// GridView is a widget, so this test needs a full application object.
QTEST_MAIN(TestSheetExport)
#include "tst_sheetexport.moc"
