/*
 * Tests the importing readers: readCsv on in-memory bytes and readSheet on files, plus the helpers
 * serialDateText, isDateFormat, readBiffCells and isSheetFileName. Both readers report through a
 * pair of callbacks: first a row count, then each row with its number. The row callback's return
 * value decides whether reading goes on. Read gathers what the callbacks saw together with the
 * returned result, and each test compares that with expected rows, row numbers or error fragments.
 * xlsx workbooks are zipped into a temporary directory from sheet XML by the fixture helpers,
 * while the xls tests read files from the test data directory.
 */
#include "sheetfixtures.h"

#include "import/biffcells.h"
#include "import/csvreader.h"
#include "import/sheetreader.h"
#include "import/spreadsheetdates.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <unicode/ucnv.h>

using namespace tessaly::importing;
using namespace tessaly::test;

namespace {

// Everything one read produced: the reader's result, the announced row count, and each delivered
// row with its number at the same index.
struct Read
{
    SheetReadResult result;
    // Starts at -2 so a test can tell when the row-count callback was never called.
    qint64 usedRows = -2;
    QList<QStringList> rows;
    QList<qint64> numbers;
};

// The returned callbacks hold a reference to r, so r must outlive the read.
SheetCallbacks collecting(Read& r, qint64 stopAfter = -1)
{
    return {[&r](qint64 n) { r.usedRows = n; },
            [&r, stopAfter](qint64 number, const QStringList& cells) {
                // Rows must arrive with strictly rising numbers. A repeated or earlier number
                // aborts the whole test run.
                if (!r.numbers.isEmpty() && number <= r.numbers.last())
                    qFatal("rows out of order");
                r.rows << cells;
                r.numbers << number;
                // The row is kept before the stop decision. A negative stopAfter reads everything;
                // otherwise the row numbered stopAfter is the last one, e.g. stopAfter 2 keeps
                // rows 1 and 2 and then stops.
                return stopAfter < 0 || number < stopAfter;
            }};
}

// The returned path stays valid only as long as dir exists.
QString writeWorkbook(const QTemporaryDir& dir, const QByteArray& sheetData,
                      const QByteArray& sharedStrings = {})
{
    const QString path = dir.filePath("book.xlsx");
    if (!writeZip(path, workbookParts(sheetData, sharedStrings)))
        qFatal("workbook not written");
    return path;
}

// The bytes are wrapped in a read-only QBuffer so readCsv reads them as a device.
Read readBytes(const QByteArray& bytes, qint64 stopAfter = -1)
{
    Read r;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    r.result = readCsv(buffer, collecting(r, stopAfter));
    return r;
}

Read readFile(const QString& path)
{
    Read r;
    r.result = readSheet(path, collecting(r));
    return r;
}

// Encodes with ICU from UTF-16LE to GB18030. Each UTF-16 unit becomes at most four bytes, so
// size*4+4 bytes suffice, and the buffer is cut to the length ucnv_convert returns. GB18030 gives
// these common Chinese characters the same bytes as GBK, which is why the row using it is named
// gbk.
QByteArray gb18030(const QString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    QByteArray out(text.size() * 4 + 4, '\0');
    const int32_t n = ucnv_convert("GB18030", "UTF-16LE", out.data(), int32_t(out.size()),
                                   reinterpret_cast<const char*>(text.utf16()),
                                   int32_t(text.size() * 2), &status);
    out.truncate(n);
    return out;
}

// The quoted field holds a comma and a space, which must stay in one cell.
const QString kChinese =
    QStringLiteral("收入,2024-05-01,工资,\"张三, 李四\"\n支出,2024-05-02,餐饮,早餐\n");
const QList<QStringList> kChineseRows = {
    {"收入", "2024-05-01", "工资", "张三, 李四"},
    {"支出", "2024-05-02", "餐饮", "早餐"},
};

} // namespace

class ReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void csvEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("utf-8") << kChinese.toUtf8();
        // The UTF-8 byte order mark must be dropped, not read into the first cell.
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF") + kChinese.toUtf8();
        QTest::newRow("gbk") << gb18030(kChinese);
    }
    void csvEncodings()
    {
        QFETCH(QByteArray, bytes);
        const Read r = readBytes(bytes);
        QVERIFY(r.result.ok);
        // The trailing newline adds no third row.
        QCOMPARE(r.usedRows, 2);
        QCOMPARE(r.rows, kChineseRows);
    }

    void csvFields_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        // A doubled quote inside quotes is one quote, and a quoted CRLF stays in the field. The
        // empty fields of "d,," still count, giving three cells.
        QTest::newRow("quotes, separators and line breaks in quotes")
            << QByteArray("a,\"b \"\"x\"\", c\",\"line1\r\nline2\"\r\nd,,\n")
            << QList<QStringList>{{"a", "b \"x\", c", "line1\r\nline2"}, {"d", "", ""}};
        // The separator is chosen for the file: here semicolons, so the comma in b,1 is plain
        // text.
        QTest::newRow("semicolons") << QByteArray("a;b,1;c\nd;e;f")
                                    << QList<QStringList>{{"a", "b,1", "c"}, {"d", "e", "f"}};
        // A lone CR ends the row, and a tab inside quotes stays text.
        QTest::newRow("tabs") << QByteArray("a\tb c\t\"x\ty\"\r")
                              << QList<QStringList>{{"a", "b c", "x\ty"}};
        QTest::newRow("a quote inside a field is text")
            << QByteArray("5\"3,x\n") << QList<QStringList>{{"5\"3", "x"}};
        // An empty line still yields a row holding one empty cell.
        QTest::newRow("empty line in the middle")
            << QByteArray("a\n\nb\n") << QList<QStringList>{{"a"}, {""}, {"b"}};
    }
    void csvFields()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        const Read r = readBytes(bytes);
        QVERIFY(r.result.ok);
        QCOMPARE(r.rows, rows);
        QCOMPARE(r.usedRows, rows.size());
    }

    void csvRefusedBeforeAnyRow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("lone quote")
            << QByteArray("a,b\nc,\"d\ne,f\n") << QStringLiteral("第2行的引号");
        QTest::newRow("binary junk")
            << QByteArray("PK\x01\x02\0\0\xff\xfe,\n", 11) << QStringLiteral("不是文本");
    }
    void csvRefusedBeforeAnyRow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const Read r = readBytes(bytes);
        QVERIFY(!r.result.ok);
        QVERIFY2(r.result.error.contains(error), qPrintable(r.result.error));
        // A refused file hands on no row, not even the good line before the lone quote.
        QVERIFY(r.rows.isEmpty());
    }

    // The encoding is decided on the whole file: one damaged byte does not make
    // a UTF-8 file GBK, and GBK text after the first megabyte is still GBK.
    void csvEncodingOfTheWholeFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        const QByteArray utf8 = kChinese.toUtf8();
        QTest::newRow("utf-8 with one damaged byte")
            << utf8 + "收入,2024-05-03,现\xE9金\n" + utf8
            << (kChineseRows + QList<QStringList>{{"收入", "2024-05-03", "现\uFFFD金"}} +
                kChineseRows);
        // 300 × 1024 copies of the four bytes "a,b\n" make 1,228,800 bytes, past the first
        // 1,048,576, so the GBK text starts beyond the first megabyte.
        const QByteArray padding = QByteArray("a,b\n").repeated(300 * 1024);
        QList<QStringList> gbkRows;
        for (int i = 0; i < 300 * 1024; ++i)
            gbkRows << QStringList{"a", "b"};
        QTest::newRow("gbk after the first megabyte")
            << padding + gb18030(kChinese) << gbkRows + kChineseRows;
    }
    void csvEncodingOfTheWholeFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        const Read r = readBytes(bytes);
        QVERIFY(r.result.ok);
        // Sizes are compared first, so a length mismatch in the 300k-row case is reported before
        // the long list comparison.
        QCOMPARE(r.rows.size(), rows.size());
        QCOMPARE(r.rows, rows);
    }

    // Rows the sheet leaves out are not visited; a row beyond the format's last
    // row refuses the file; cells and parts beyond the format's sizes too.
    void xlsxLimits_data()
    {
        QTest::addColumn<QByteArray>("sheetData");
        QTest::addColumn<QByteArray>("sharedStrings");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QList<qint64>>("numbers");
        const QByteArray a = "<c t=\"inlineStr\"><is><t>x</t></is></c>";
        // 1048576 is the last row an xlsx sheet may have, so that row is still delivered.
        QTest::newRow("last row of the format")
            << "<row r=\"1\">" + a + "</row><row r=\"1048576\">" + a + "</row>" << QByteArray()
            << QString() << QList<qint64>{1, 1048576};
        // A row number this far past the last row refuses the file.
        QTest::newRow("row beyond it")
            << "<row r=\"1\">" + a + "</row><row r=\"4611686018427387904\">" + a + "</row>"
            << QByteArray() << "最大行数" << QList<qint64>{1};
        // Rows 2 and 3 hold no text (row 3 only a styled empty cell), so only row 5 is handed on.
        QTest::newRow("empty rows are skipped")
            << "<row r=\"2\"/><row r=\"3\"><c r=\"A3\" s=\"1\"/></row><row r=\"5\">" + a + "</row>"
            << QByteArray() << QString() << QList<qint64>{5};
        // One character more than the 32767 a cell may hold.
        const QByteArray longText(32768, 'x');
        QTest::newRow("inline text too long")
            << "<row r=\"1\"><c t=\"inlineStr\"><is><t>" + longText + "</t></is></c></row>"
            << QByteArray() << "32767" << QList<qint64>{};
        QTest::newRow("shared string too long")
            << QByteArray("<row r=\"1\"><c t=\"s\"><v>0</v></c></row>")
            << "<si><t>" + longText + "</t></si>"
            << "32767" << QList<qint64>{};
        // Each "<si><t>x</t></si>" is 17 bytes. 4,194,304 of them unpack to 71,303,168 bytes while
        // compressing small, and the reader refuses them by their unpacked size.
        QTest::newRow("shared strings that unpack without measure")
            << QByteArray("<row r=\"1\"><c t=\"s\"><v>0</v></c></row>")
            << QByteArray("<si><t>x</t></si>").repeated(4 * 1024 * 1024) << "解压后"
            << QList<qint64>{};
    }
    void xlsxLimits()
    {
        QFETCH(QByteArray, sheetData);
        QFETCH(QByteArray, sharedStrings);
        QFETCH(QString, error);
        QFETCH(QList<qint64>, numbers);
        QTemporaryDir dir;
        const Read r = readFile(writeWorkbook(dir, sheetData, sharedStrings));
        // An empty expected error means the read must succeed. contains() with an empty fragment
        // always holds, so the next check only matters on failure.
        QCOMPARE(r.result.ok, error.isEmpty());
        QVERIFY2(r.result.error.contains(error), qPrintable(r.result.error));
        if (r.result.ok)
            QCOMPARE(r.numbers, numbers);
    }

    void xlsxEscapedCharacters()
    {
        QTemporaryDir dir;
        // _x000D_ and _x000A_ are escaped CR and LF. _x005F_ escapes the underscore, so the third
        // cell keeps the literal _x000D_. _xZZ_ is no hex escape and stays as written. In the
        // shared string the escaped CR and the real newline together give CRLF.
        const Read r = readFile(writeWorkbook(
            dir,
            "<row r=\"1\"><c t=\"s\"><v>0</v></c>"
            "<c t=\"inlineStr\"><is><t>a_x000D__x000A_b</t></is></c>"
            "<c t=\"str\"><v>_x005F_x000D_</v></c><c t=\"inlineStr\"><is><t>_xZZ_</t></is></c>"
            "</row>",
            "<si><t>第一行_x000D_\n第二行</t></si>"));
        QVERIFY2(r.result.ok, qPrintable(r.result.error));
        QCOMPARE(r.rows, (QList<QStringList>{{"第一行\r\n第二行", "a\r\nb", "_x000D_", "_xZZ_"}}));
    }

    void csvStopsAfterTheCurrentRow()
    {
        const Read r = readBytes("1\n2\n3\n4\n", 2);
        // Stopping at row 2 still delivers row 2. stopped reports the early end while ok stays
        // true.
        QVERIFY(r.result.ok && r.result.stopped);
        QCOMPARE(r.rows, (QList<QStringList>{{"1"}, {"2"}}));
    }

    void serialDates_data()
    {
        QTest::addColumn<double>("serial");
        QTest::addColumn<bool>("from1904");
        QTest::addColumn<QString>("text");
        QTest::newRow("1900: first day") << 1.0 << false << "1900-01-01 00:00:00";
        // The 1900 system counts a 29 February 1900 as serial 60, so serials 59 and 61 are the
        // real days on either side.
        QTest::newRow("1900: before the missing leap day")
            << 59.0 << false << "1900-02-28 00:00:00";
        QTest::newRow("1900: after it") << 61.0 << false << "1900-03-01 00:00:00";
        QTest::newRow("1900: date and time") << 45413.75 << false << "2024-05-01 18:00:00";
        // The 1904 system counts 1462 fewer days: 45413.75 − 1462 = 43951.75 gives the same
        // moment.
        QTest::newRow("1904: same day") << 43951.75 << true << "2024-05-01 18:00:00";
        // A serial under one day is shown as a time alone: 65 seconds give 00:01:05.
        QTest::newRow("a duration") << (65.0 / 86400) << false << "00:01:05";
        // 0.4 of a second past midnight rounds down to the whole second.
        QTest::newRow("rounded to the second")
            << 45413.0 + 0.4 / 86400 << false << "2024-05-01 00:00:00";
    }
    void serialDates()
    {
        QFETCH(double, serial);
        QFETCH(bool, from1904);
        QFETCH(QString, text);
        QCOMPARE(serialDateText(serial, from1904 ? DateSystem::From1904 : DateSystem::From1900),
                 text);
    }

    void dateFormats_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("date");
        // Id 14 is a built-in date format, so the empty code does not matter.
        QTest::newRow("built-in date") << 14 << "" << true;
        QTest::newRow("built-in number") << 2 << "0.00" << false;
        QTest::newRow("chinese date") << 164 << "yyyy\"年\"m\"月\"d\"日\"" << true;
        // Letters in quotes are literal text, so the y and d here do not make a date.
        QTest::newRow("letters in quotes only") << 165 << "0.00\"yd\"" << false;
        QTest::newRow("colour bracket") << 166 << "[Red]0.00" << false;
        // Elapsed hours in brackets still count as a date/time format, unlike the colour bracket
        // above.
        QTest::newRow("elapsed hours") << 167 << "[h]:mm:ss" << true;
    }
    void dateFormats()
    {
        QFETCH(int, id);
        QFETCH(QString, code);
        QFETCH(bool, date);
        QCOMPARE(isDateFormat(id, code), date);
    }

    void xlsxCells_data()
    {
        QTest::addColumn<bool>("date1904");
        QTest::addColumn<QString>("dateText");
        QTest::newRow("1900 system") << false << "2024-05-01 18:00:00";
        QTest::newRow("1904 system") << true << "2028-05-02 18:00:00";
    }
    void xlsxCells()
    {
        QFETCH(bool, date1904);
        QFETCH(QString, dateText);
        QTemporaryDir dir;
        const QString path = dir.filePath("book.xlsx");
        // The s attributes point at the fixture's number formats, and the last argument picks the
        // workbook's date system.
        QVERIFY(writeZip(
            path,
            workbookParts(
                "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c>"
                "<c r=\"C1\" t=\"inlineStr\"><is><r><t>富</t></r><r><t>文本</t></r></is></c></row>"
                "<row r=\"3\"><c r=\"A3\" s=\"1\"><v>45413.75</v></c>"
                "<c r=\"B3\" s=\"3\"><v>0.30000000000000004</v></c>"
                "<c r=\"C3\" t=\"b\"><v>1</v></c><c r=\"D3\" s=\"2\"><v>45413</v></c></row>",
                "<si><t>zero</t></si><si><t>甲</t><rPh><t>jia</t></rPh></si>", date1904)));
        const Read r = readFile(path);
        QVERIFY2(r.result.ok, qPrintable(r.result.error));
        // The count 4 comes from the fixture's dimension A1:D4, though only rows 1 and 3 exist.
        QCOMPARE(r.usedRows, 4);
        const QString day = date1904 ? "2028-05-02 00:00:00" : "2024-05-01 00:00:00";
        QCOMPARE(r.rows,
                 (QList<QStringList>{{"甲", "", "富文本"}, {dateText, "0.3", "TRUE", day}}));
        QCOMPARE(r.numbers, (QList<qint64>{1, 3}));
    }

    // A sheet without <dimension> still tells its row count before the rows:
    // the last row number, or the number of rows when they are not numbered.
    // Rows left out or without text are not handed on.
    void xlsxRowCountWithoutDimension_data()
    {
        QTest::addColumn<QByteArray>("sheetData");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("withText");
        QTest::newRow("numbered, with a gap")
            << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                          "<row r=\"5\" spans=\"1:1\"><c r=\"A5\"><v>5</v></c></row>")
            << qint64(5) << qint64(2);
        // Three unnumbered rows give a count of 3, but the last holds nothing and is not handed
        // on.
        QTest::newRow("not numbered")
            << QByteArray("<row><c><v>1</v></c></row><row>\n<c><v>2</v></c></row><row/>")
            << qint64(3) << qint64(2);
        // Many chunks of unpacked text: tags cut at every chunk boundary.
        QByteArray many;
        for (int i = 1; i <= 3000; ++i)
            many += "<row r=\"" + QByteArray::number(i) + "\"><c r=\"A" + QByteArray::number(i) +
                    "\" t=\"inlineStr\"><is><t>" + QByteArray(i % 97, 'x') + "</t></is></c></row>";
        // i % 97 is zero for 30 rows (97, 194, …, 2910). Their text is empty and they are not
        // handed on: 3000 − 30 = 2970.
        QTest::newRow("many chunks") << many << qint64(3000) << qint64(3000 - 3000 / 97);
    }
    void xlsxRowCountWithoutDimension()
    {
        QFETCH(QByteArray, sheetData);
        QFETCH(qint64, count);
        QFETCH(qint64, withText);
        QTemporaryDir dir;
        const QString path = dir.filePath("book.xlsx");
        auto parts = workbookParts(sheetData, "");
        // Removes the fixture's dimension element, so the count must come from the rows
        // themselves.
        parts.last().second.replace("<dimension ref=\"A1:D4\"/>", "");
        QVERIFY(!parts.last().second.contains("dimension"));
        QVERIFY(writeZip(path, parts));
        const Read r = readFile(path);
        QVERIFY2(r.result.ok, qPrintable(r.result.error));
        QCOMPARE(r.usedRows, count);
        QCOMPARE(r.rows.size(), withText);
    }

    void brokenFilesAreRefused_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("truncated zip") << "truncated";
        QTest::newRow("sheet missing") << "nosheet";
        QTest::newRow("malformed sheet xml") << "malformed";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("ole file that is no workbook") << "ole";
    }
    void brokenFilesAreRefused()
    {
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString path = dir.filePath("book.xlsx");
        // Each case damages the same valid workbook after it is written, so the refusal comes from
        // that damage alone.
        auto parts = workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", "");
        if (what == "nosheet")
            parts.removeLast();
        if (what == "malformed")
            parts.last().second = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></row>";
        QVERIFY(writeZip(path, parts));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (what == "truncated")
            file.resize(file.size() / 2);
        if (what == "empty")
            file.resize(0);
        if (what == "ole") {
            file.resize(0);
            // Replaces the zip with the start the row names an OLE file, plus 600 filler bytes.
            // The .xlsx name alone does not make it a workbook.
            file.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(600, 'x'));
        }
        file.close();
        const Read r = readFile(path);
        QVERIFY(!r.result.ok);
        // A refusal must always carry an error message.
        QVERIFY(!r.result.error.isEmpty());
    }

    void xlsCells()
    {
        const Read r = readFile(QStringLiteral(TESSALY_TEST_DATA "/import/calls.xls"));
        QVERIFY2(r.result.ok, qPrintable(r.result.error));
        QCOMPARE(r.usedRows, 4);
        // Four rows are announced while three are delivered.
        QCOMPARE(r.rows.size(), 3);
        QCOMPARE(r.rows.at(0).first(), "通话地");
        QCOMPARE(r.rows.at(1), (QStringList{"杭州", "被叫", "139****1203", "2024-11-01 08:31:15",
                                            "00:01:05", "", "0.78"}));
        QCOMPARE(r.numbers, (QList<qint64>{1, 2, 4})); // the empty third row is no record
        // The third delivered row is sheet row 4.
        QCOMPARE(r.rows.at(2), (QStringList{"12", "2.5", "", "2024-05-01 00:00:00"}));
    }

    // Numbers as the workbook stores them: a date whose format shows the day alone
    // keeps its time, formulas give their stored results.
    void xlsNumbersAsStored()
    {
        const Read r = readFile(QStringLiteral(TESSALY_TEST_DATA "/import/money.xls"));
        QVERIFY2(r.result.ok, qPrintable(r.result.error));
        QCOMPARE(r.rows.size(), 4);
        QCOMPARE(r.rows.at(1),
                 (QStringList{"支出", "2024-03-11 14:05:30", "餐饮", "30.5", "午饭"}));
        QCOMPARE(r.rows.at(2),
                 (QStringList{"收入", "2024-03-11 00:00:00", "工资", "8000", "公式备注"}));
        QCOMPARE(r.rows.at(3), (QStringList{"支出", "2024-03-11 18:00:00", "水果", "12.5", "7"}));
    }

    void damagedCompoundFilesGiveNoNumbers_data()
    {
        QTest::addColumn<int>("cut");
        QTest::newRow("header only") << 512;
        QTest::newRow("without the directory") << 1024;
        QTest::newRow("stream cut short") << 4000;
    }
    void damagedCompoundFilesGiveNoNumbers()
    {
        QFETCH(int, cut);
        QFile file(QStringLiteral(TESSALY_TEST_DATA "/import/money.xls"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        // The whole file must read, so the failures below come from the cut and the changed bytes
        // alone.
        QVERIFY(readBiffCells(whole));
        QVERIFY(!readBiffCells(whole.left(cut)));
        // A chain that loops back on itself ends the reading.
        QByteArray looping = whole;
        // Sets the four bytes at offset 520 to 2, 0, 0, 0.
        looping[512 + 4 * 2] = 2;
        looping[512 + 4 * 2 + 1] = looping[512 + 4 * 2 + 2] = looping[512 + 4 * 2 + 3] = 0;
        QVERIFY(!readBiffCells(looping));
    }

    void droppedFileNames()
    {
        // Extensions match regardless of case, and a full path with a Chinese file name is
        // accepted.
        QVERIFY(isSheetFileName("DATA.CSV"));
        QVERIFY(isSheetFileName("/tmp/账单.XLS"));
        QVERIFY(isSheetFileName("book.xlsx"));
        QVERIFY(!isSheetFileName("notes.txt"));
    }
};

QTEST_GUILESS_MAIN(ReaderTest)
#include "tst_readers.moc"
