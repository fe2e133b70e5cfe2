/*
 * Checks the bundled manual against the running program. The manual's HTML is read from the
 * resources on each call, and regex captures pull out its picture sources and its data-window
 * marks. The program's views come from a real run: the CLI first writes demo data, then the
 * desktop saves one PNG per view plus a tab-separated list of widget texts into a temporary
 * folder. That run is held in a function-local static, so the two tests that need it share a
 * single, slow pair of processes. The three tests check that the help window can show each
 * picture, that the manual and the program name the same views, and that no window shows Latin
 * words outside an allowed list.
 */
#include "shell/tools/helpwindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

using namespace tessaly;

namespace {

QString manualText()
{
    // A missing resource stops the whole test program through qFatal rather than failing a single
    // test.
    QFile file(QStringLiteral(":/manual/manual.html"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the manual is not in the resources");
    return QString::fromUtf8(file.readAll());
}

// Returns capture group 1 of each non-overlapping match, in document order, with duplicates kept;
// the pattern must have at least one group.
QStringList captures(const QString& text, const QString& pattern)
{
    QStringList found;
    for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(text))
        found << m.captured(1);
    return found;
}

QStringList pictureSources()
{
    // Only double-quoted src values inside img tags are found, wherever src sits among the tag's
    // attributes.
    return captures(manualText(), QStringLiteral(R"re(<img\b[^>]*\bsrc="([^"]*)")re"));
}

// What the manual says it documents: the sections' data-window marks and the
// pictures, which carry the names of the screenshots they were made from.
QSet<QString> documentedViews()
{
    QSet<QString> views;
    // One mark may name several views separated by spaces: data-window="main login" adds both
    // "main" and "login".
    for (const QString& marks :
         captures(manualText(), QStringLiteral(R"re(data-window="([^"]*)")re")))
        for (const QString& name : marks.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            views.insert(name);
    for (const QString& source : pictureSources())
        views.insert(QFileInfo(source).completeBaseName());
    return views;
}

bool run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    // Waits up to 120000 ms. A timeout, a crash or a nonzero exit code all count as failure, and
    // the program's stderr is logged.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << program << p.readAllStandardError();
        return false;
    }
    return true;
}

// Every window and page the program shows, as the names of the pictures its
// --screenshots run saves from demo data. The run is made under LANG=C: the
// program is Chinese whatever the system's language.
QSet<QString> programViews(const QTemporaryDir& scratch)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the desktop run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // LANGUAGE is removed because, when set, it takes precedence over LANG for message
    // translations.
    env.remove(QStringLiteral("LANGUAGE"));
    // The config and data homes point into the scratch folder, so the run neither reads nor
    // changes the user's real settings.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.filePath(QStringLiteral("data")));
    const QString db = scratch.filePath(QStringLiteral("demo.QXdata"));
    const QString shots = scratch.filePath(QStringLiteral("shots"));
    // The demo data must exist before the desktop opens it. If either step fails the result is
    // empty, which the caller reports as "saved no screenshots".
    if (!run(QStringLiteral(TESSALY_CLI), {QStringLiteral("demo"), QStringLiteral("--db"), db},
             env) ||
        !run(QStringLiteral(TESSALY_DESKTOP),
             {QStringLiteral("--db"), db, QStringLiteral("--screenshots"), shots,
              QStringLiteral("--user"), QStringLiteral("系统管理员"), QStringLiteral("--password"),
              QStringLiteral("1")},
             env))
        return {};
    QSet<QString> views;
    for (const QFileInfo& picture :
         QDir(shots).entryInfoList({QStringLiteral("*.png")}, QDir::Files))
        views.insert(picture.completeBaseName());
    return views;
}

// The one --screenshots run of this test program: its views and the texts on them.
struct ProgramRun
{
    // Must be declared before views, because views' initializer runs programViews on this folder
    // and members are built in declaration order.
    QTemporaryDir scratch;
    QSet<QString> views = programViews(scratch);

    // "picture<TAB>text" lines of every window.
    QStringList widgetTexts() const
    {
        // The desktop's --screenshots run writes this file next to the pictures. If it is missing
        // the list is empty, and noWindowSpeaksEnglish's size check catches that.
        QFile file(scratch.filePath(QStringLiteral("shots/widget-texts.tsv")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

const ProgramRun& programRun()
{
    // Built on the first call and shared by both tests; the scratch folder stays alive until the
    // program exits.
    static const ProgramRun run;
    return run;
}

// Latin words a Chinese window may show: names (of skins, programs, formats and
// columns), codes (V2.38, L-001, the 06.Q Q column), units and file extensions.
bool allowedLatinWord(const QString& word)
{
    // A single letter followed only by digits: "V2" from "V2.38", "L" from "L-001", or "Q".
    static const QRegularExpression code(QStringLiteral("^[A-Za-z][0-9]*$"));
    if (code.match(word).hasMatch())
        return true;
    // Built once. Entries and candidates are both lowercased, so "Excel" and "EXCEL" both pass.
    static const QSet<QString> allowed = [] {
        QSet<QString> words;
        for (const char* w :
             {// names
              "Tessaly", "Excel", "EXCEL", "EXCEL2003", "EXCEL2007", "QQ", "E-mail", "Email", "MSN",
              "QQ2008", "QQ2010", "QQ2009", "Adamant", "Aero", "Asus", "Compact", "Darkroyale",
              "Elegance", "Enjoy", "Insomnia", "Office2007", "Pixos", "Royale", "Storm", "Vista",
              "Xenes", "Xmp", "Homestead", "Arial", "SQL", "IP", "ID", "CSV", "PDF", "GEDCOM", "UTF",
              "vCard", "iCalendar", "Windows", "Linux", "Qt", "SQLite", "Y", "N", "A", "B", "C",
              "D", "E", "F", "G", "H", "S", "Ctrl", "Shift", "Alt",
              // units
              "kg", "g", "cm", "m", "mm", "km", "KB", "MB", "GB", "px", "pt", "x",
              // file extensions
              "xls", "xlsx", "csv", "txt", "png", "jpg", "jpeg", "bmp", "gif", "QXdata", "pdf",
              "ged", "vcf", "ics", "qif", "ofx", "html", "htm", "zip"})
            words.insert(QString::fromLatin1(w).toLower());
        return words;
    }();
    return allowed.contains(word.toLower());
}

QString listed(QSet<QString> names)
{
    // QSet has no order; sorting keeps the failure message the same from run to run.
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted.join(QStringLiteral(", "));
}

} // namespace

class TestManual : public QObject
{
    Q_OBJECT

private slots:
    void helpWindowShowsEveryPicture();
    void manualCoversExactlyTheProgramsViews();
    void noWindowSpeaksEnglish();
};

void TestManual::helpWindowShowsEveryPicture()
{
    const QStringList sources = pictureSources();
    // Without this check, an empty list would let the loop pass with nothing checked.
    QVERIFY2(!sources.isEmpty(), "the manual has no pictures");
    HelpWindow help;
    auto* browser = help.findChild<QTextBrowser*>(QStringLiteral("说明书"));
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("操作说明书")));
    for (const QString& source : sources) {
        // The picture is resolved the way the browser itself would resolve it, so a pass means the
        // help window can really display it.
        const QVariant data = browser->loadResource(QTextDocument::ImageResource, QUrl(source));
        const QImage picture = QImage::fromData(data.toByteArray());
        QVERIFY2(!picture.isNull(),
                 qPrintable(source + QStringLiteral(" is not in the resources")));
        QVERIFY2(picture.width() <= 640, qPrintable(source + QStringLiteral(" is too wide")));
    }
}

void TestManual::manualCoversExactlyTheProgramsViews()
{
    const QSet<QString>& program = programRun().views;
    QVERIFY2(!program.isEmpty(), "the program saved no screenshots");
    const QSet<QString> manual = documentedViews();
    // Checked in both directions: views the program lacks, and views the manual leaves out.
    const QSet<QString> unknown = manual - program;
    const QSet<QString> missing = program - manual;
    QVERIFY2(unknown.isEmpty() && missing.isEmpty(),
             qPrintable(QStringLiteral("the manual names views the program does not have: [") +
                        listed(unknown) + QStringLiteral("]; it leaves out: [") + listed(missing) +
                        QStringLiteral("]")));
}

// Every text on every window the program shows, with the system language
// English: no Latin word but names, units and file extensions.
void TestManual::noWindowSpeaksEnglish()
{
    const QStringList lines = programRun().widgetTexts();
    // More than 100 lines are required, so a missing or truncated texts file cannot pass.
    QVERIFY2(lines.size() > 100, "the program listed no window texts");
    // A letter followed by letters or digits, with an optional hyphen and letters: "E-mail" is one
    // word, while "L-001" yields only "L".
    const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]*(?:-[A-Za-z]+)?"));
    QStringList english;
    for (const QString& line : lines) {
        // Everything after the first tab is the text; further tabs stay part of it.
        const QString text = line.section(QLatin1Char('\t'), 1);
        for (const QRegularExpressionMatch& m : word.globalMatch(text))
            if (!allowedLatinWord(m.captured())) {
                english << line;
                // One unallowed word is enough, and the whole line, with its picture name, is
                // reported.
                break;
            }
    }
    english.removeDuplicates();
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
