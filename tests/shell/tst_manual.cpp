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
    QFile file(QStringLiteral(":/manual/manual.html"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the manual is not in the resources");
    return QString::fromUtf8(file.readAll());
}

QStringList captures(const QString& text, const QString& pattern)
{
    QStringList found;
    for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(text))
        found << m.captured(1);
    return found;
}

QStringList pictureSources()
{
    return captures(manualText(), QStringLiteral(R"re(<img\b[^>]*\bsrc="([^"]*)")re"));
}

// What the manual says it documents: the sections' data-window marks and the
// pictures, which carry the names of the screenshots they were made from.
QSet<QString> documentedViews()
{
    QSet<QString> views;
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
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning() << program << p.readAllStandardError();
        return false;
    }
    return true;
}

// Every window and page the program shows, as the names of the pictures its
// --screenshots run saves from demo data.
QSet<QString> programViews(const QTemporaryDir& scratch)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.filePath(QStringLiteral("data")));
    const QString db = scratch.filePath(QStringLiteral("demo.QXdata"));
    const QString shots = scratch.filePath(QStringLiteral("shots"));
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

QString listed(QSet<QString> names)
{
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
};

void TestManual::helpWindowShowsEveryPicture()
{
    const QStringList sources = pictureSources();
    QVERIFY2(!sources.isEmpty(), "the manual has no pictures");
    HelpWindow help;
    auto* browser = help.findChild<QTextBrowser*>(QStringLiteral("说明书"));
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("操作说明书")));
    for (const QString& source : sources) {
        const QVariant data = browser->loadResource(QTextDocument::ImageResource, QUrl(source));
        const QImage picture = QImage::fromData(data.toByteArray());
        QVERIFY2(!picture.isNull(),
                 qPrintable(source + QStringLiteral(" is not in the resources")));
        QVERIFY2(picture.width() <= 640, qPrintable(source + QStringLiteral(" is too wide")));
    }
}

void TestManual::manualCoversExactlyTheProgramsViews()
{
    QTemporaryDir scratch;
    const QSet<QString> program = programViews(scratch);
    QVERIFY2(!program.isEmpty(), "the program saved no screenshots");
    const QSet<QString> manual = documentedViews();
    const QSet<QString> unknown = manual - program;
    const QSet<QString> missing = program - manual;
    QVERIFY2(unknown.isEmpty() && missing.isEmpty(),
             qPrintable(QStringLiteral("the manual names views the program does not have: [") +
                        listed(unknown) + QStringLiteral("]; it leaves out: [") + listed(missing) +
                        QStringLiteral("]")));
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
