// Times the first display of every tab page and of the windows that open with
// a query, on an existing family file: one line each. Usage:
//   bench_pages --db FILE [--user NAME --password TEXT]
// The file is opened as the program opens it (a copy is advisable: logging in
// marks the user online).
#include "app/pages/pagesetup.h"
#include "finance/accountpage.h"
#include "finance/financestatistics.h"
#include "scriptedprompter.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/mainpage.h"
#include "shell/startup/generationnames.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasecheck.h"
#include "store/databasefile.h"
#include "store/settingsstore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPixmap>
#include <QStandardPaths>

#include <cstdio>
#include <fstream>
#include <string>

using namespace tessaly;

namespace {

// Resident memory now and at its peak, in MB.
std::pair<long, long> memoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    long rss = 0, peak = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            rss = std::stol(line.substr(6)) / 1024;
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::stol(line.substr(6)) / 1024;
    }
    return {rss, peak};
}

void report(const QString& what, const QElapsedTimer& timer)
{
    const auto [rss, peak] = memoryMb();
    std::printf("%-28s %8.1f ms   rss %4ld MB  peak %4ld MB\n", what.toUtf8().constData(),
                double(timer.nsecsElapsed()) / 1e6, rss, peak);
    std::fflush(stdout);
}

// Shows a widget and paints it once, as the screen would.
void display(QWidget& widget)
{
    widget.show();
    QApplication::processEvents();
    widget.grab();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCommandLineParser parser;
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("family file"),
                                      QStringLiteral("FILE"));
    const QCommandLineOption cacheOption(QStringLiteral("cache-kib"),
                                         QStringLiteral("page cache size to try"),
                                         QStringLiteral("KIB"));
    const QCommandLineOption mmapOption(QStringLiteral("mmap-mib"),
                                        QStringLiteral("memory-mapped size to try"),
                                        QStringLiteral("MIB"));
    parser.addOptions({dbOption, cacheOption, mmapOption});
    parser.process(app);
    if (!parser.isSet(dbOption))
        qFatal("usage: bench_pages --db FILE");

    SystemClock clock;
    Database db(clock);
    SettingsStore settings;
    test::ScriptedPrompter prompter;
    AppSession session;
    DataChanges changes;
    AppContext context{db, settings, prompter, clock, session, changes};

    QElapsedTimer timer;
    timer.start();
    // As the program opens it: the page check comes later, behind the window.
    const DatabaseFileResult opened =
        openDatabaseFile(db, parser.value(dbOption), MissingFile::Refuse, PageCheck::Deferred);
    if (!opened.ok())
        qFatal("%s", qPrintable(opened.message));
    report(QStringLiteral("open (until the login window)"), timer);
    if (parser.isSet(cacheOption))
        db.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(parser.value(cacheOption).toInt()));
    if (parser.isSet(mmapOption))
        db.query(QStringLiteral("PRAGMA mmap_size=%1")
                     .arg(qint64(parser.value(mmapOption).toInt()) * 1024 * 1024));
    session.userName = QStringLiteral("系统管理员");
    session.permission = QStringLiteral("系统管理员");
    session.generationNames = loadGenerationNames(db);

    timer.restart();
    MainWindow window(context);
    installPages(context, window);
    window.resize(1280, 800);
    display(window);
    report(QStringLiteral("main window"), timer);

    // The statistics page's grouped queries alone: cold, as the page meets them
    // on a fresh start, and again after the pages (warm, as the page ran).
    const auto bareStatistics = [&db, &clock, &timer](const char* what) {
        timer.restart();
        db.query(finance::groupedStatement(QStringLiteral("年份"), Condition::all()));
        db.query(finance::yearMonthStatement(
            finance::currentYearCondition(Condition::all(), clock.today().year())));
        report(QString::fromUtf8(what), timer);
    };
    bareStatistics("bare statistics queries, cold");

    QElapsedTimer all;
    all.start();
    for (int i = 0; i < window.pageCount(); ++i) {
        timer.restart();
        window.setCurrentPage(i);
        QApplication::processEvents();
        window.grab();
        report(QStringLiteral("page %1 %2").arg(i).arg(window.page(i)->caption()), timer);
    }
    report(QStringLiteral("all pages"), all);
    bareStatistics("bare statistics queries, warm");

    // The first opening recomputes the balances when a file says they are stale.
    for (const auto& [view, name] :
         {std::pair{finance::AccountView::Management, "account management window"},
          std::pair{finance::AccountView::Management, "account management window again"},
          std::pair{finance::AccountView::DetailQuery, "account detail window"}}) {
        timer.restart();
        finance::AccountPage accounts(context, view);
        display(accounts);
        report(QString::fromUtf8(name), timer);
    }
    {
        timer.restart();
        databasecheck::checkIntegrity(db, databasecheck::Depth::Quick);
        report(QStringLiteral("page check (background)"), timer);
    }
    return 0;
}
