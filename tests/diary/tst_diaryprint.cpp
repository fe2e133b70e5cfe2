/*
 * Tests diary printing in two ways: whole entries are painted into temporary PDF files and their
 * text is read back page by page, and contentLines is checked on its own for wrapping. The Pdf
 * helper owns a temporary directory and builds the output path inside it. Its constructor sends
 * the entry through diaryprint::paintEntry and keeps the returned page count. The tests then
 * compare the extracted text against the heading, the content and the page break, and check that
 * every wrapped line fits kContentWidth without losing or duplicating characters.
 */
#include "support/pdftext.h"

#include "diary/diaryprint.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace tessaly;
using namespace tessaly::diary;

namespace {

// Long enough for two pages: numbered lines, each far wider than the frame.
QString longContent(int lines)
{
    // Each line is a marker such as "第001段", then 60 copies of 记, then an end marker such as
    // "末001". Zero padding keeps the end markers distinct as substrings: "末1" would also be found
    // inside "末10", but "末001" is not found inside "末010". This lets the page-break test count
    // each marker exactly once.
    QStringList out;
    for (int i = 1; i <= lines; ++i)
        out << QStringLiteral("第%1段").arg(i, 3, 10, QLatin1Char('0')) + QString(60, u'记') +
                   QStringLiteral("末%1").arg(i, 3, 10, QLatin1Char('0'));
    // Lines are joined with CRLF, so contentLines and paintEntry must treat "\r\n" as a single
    // line end rather than leave a stray CR in the text.
    return out.join(QStringLiteral("\r\n"));
}

// Members are initialized in declaration order, so dir must stay declared before path; path is
// built from dir before the constructor body hands it to the printer.
struct Pdf
{
    explicit Pdf(const PrintedEntry& entry)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        pages = diaryprint::paintEntry(printer, entry);
    }
    QString text(int page = 0) const { return test::pdfText(path, page); }

    // The directory and the PDF inside it are removed when the Pdf object is destroyed.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("entry.pdf"));
    int pages = 0;
};

} // namespace

class TestDiaryPrint : public QObject
{
    Q_OBJECT

private slots:
    // The content mixes CRLF, ASCII quotes, a full-width comma, full-width digits and a full-width
    // exclamation mark. Short content like this must fit on one page under the "日期:" and "类别:"
    // heading labels.
    void printsTitleDateCategoryAndContent()
    {
        const PrintedEntry entry{QStringLiteral("孩子开学"), QStringLiteral("2026-09-01 07:30:00"),
                                 QStringLiteral("重要记事"),
                                 QStringLiteral("今天送孩子上学。\r\nIt's \"new\"，１２３！"), 12};
        const Pdf pdf(entry);
        QCOMPARE(pdf.pages, 1);
        const QString text = pdf.text();
        for (const QString& part :
             {QStringLiteral("孩子开学"), QStringLiteral("日期:2026-09-01 07:30:00"),
              QStringLiteral("类别:重要记事"), QStringLiteral("今天送孩子上学。")})
            QVERIFY2(text.contains(part), qPrintable(part + u'\n' + text));
        // Printed as stored; the text extraction folds full-width forms.
        QVERIFY2(text.contains(QStringLiteral("It's \"new\"")), qPrintable(text));
        // The print job title wraps the subject as "打印日记(subject)".
        QCOMPARE(diaryprint::jobTitle(entry.subject), QStringLiteral("打印日记(孩子开学)"));
    }

    // The input is three over-wide lines, then an empty line produced by the doubled CRLF, then
    // 200 A, a ZWJ family emoji and 200 B with no break point between them.
    void longLinesWrapInsideTheFrame()
    {
        const QFont font = diaryprint::pageFont(12);
        const QFontMetricsF metrics(font);
        const QString content = longContent(3) + QStringLiteral("\r\n\r\n") + QString(200, u'A') +
                                QStringLiteral("👨‍👩‍👧") + QString(200, u'B');
        const QStringList lines = diaryprint::contentLines(content, font);
        QVERIFY(lines.size() > 8);
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line) <= diaryprint::kContentWidth,
                     qPrintable(line));
        // Nothing is lost or added except the line ends, and no emoji is cut.
        QString joined = content;
        joined.remove(QStringLiteral("\r\n"));
        // Joining the wrapped lines with no separator must give back the content minus its CRLFs,
        // so wrapping neither drops nor inserts characters.
        QCOMPARE(lines.join(QString()), joined);
        QVERIFY(lines.contains(QString()));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
            return l.contains(QStringLiteral("👨‍👩‍👧"));
        }));
        // Within one line of the text, a break comes only where the next character
        // would not fit.
        const QStringList wrapped = diaryprint::contentLines(QString(300, u'记'), font);
        QVERIFY(wrapped.size() > 1);
        // Wrapping is greedy: every line except the last would overflow kContentWidth if one more
        // 记 were added.
        for (int i = 0; i + 1 < wrapped.size(); ++i)
            QVERIFY(metrics.horizontalAdvance(wrapped.at(i) + u'记') > diaryprint::kContentWidth);
    }

    // Forty numbered long lines at the same size as the one-page test must spill onto exactly one
    // more page.
    void aLongEntryContinuesOnTheNextPage()
    {
        const PrintedEntry entry{QStringLiteral("冬夜日记"), QStringLiteral("2026-12-01 21:00:00"),
                                 QStringLiteral("随笔"), longContent(40), 12};
        const Pdf pdf(entry);
        QCOMPARE(pdf.pages, 2);
        const QString first = pdf.text(1);
        const QString second = pdf.text(2);
        QVERIFY2(first.contains(QStringLiteral("第001段")), qPrintable(first));
        QVERIFY2(second.contains(QStringLiteral("末040")), qPrintable(second));
        // The frame's heading repeats; every line is printed exactly once.
        QVERIFY2(second.contains(QStringLiteral("冬夜日记")), qPrintable(second));
        QVERIFY(second.contains(QStringLiteral("日期:2026-12-01 21:00:00")));
        // Every end marker must appear exactly once across the two pages, so no line is lost or
        // repeated at the page break.
        for (int i = 1; i <= 40; ++i) {
            const QString mark = QStringLiteral("末%1").arg(i, 3, 10, QLatin1Char('0'));
            QCOMPARE(int(first.count(mark) + second.count(mark)), 1);
        }
    }
};

QTEST_MAIN(TestDiaryPrint)
#include "tst_diaryprint.moc"
