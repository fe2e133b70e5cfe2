// Times what a person waits for on an existing family file, one line each: the
// main window, every tab page shown, then the page's search clicked with an
// empty box (the page's default list, filled and painted), the account windows.
// Each line gives wall and CPU time of the whole step and the CPU time of the
// statements the step ran, run again bare (stepped, nothing converted) right
// after it, with the goal 1.5 x statements + 50 ms. Usage:
//   bench_pages --db FILE [--cache-kib N] [--mmap-mib N] [--log]
// The file is opened as the program opens it (a copy is advisable: logging in
// marks the user online). --log prints every statement a step ran.
#include "app/pages/pagesetup.h"
#include "finance/accountpage.h"
#include "scriptedprompter.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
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
#include <QLineEdit>
#include <QPixmap>
#include <QStandardPaths>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include <sqlite3.h>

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

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall and CPU time since start().
struct Stopwatch
{
    QElapsedTimer wall;
    double cpuStart = 0;
    void start()
    {
        wall.start();
        cpuStart = cpuMs();
    }
    double wallMs() const { return double(wall.nsecsElapsed()) / 1e6; }
    double cpu() const { return cpuMs() - cpuStart; }
};

void report(const QString& what, const Stopwatch& watch)
{
    const auto [rss, peak] = memoryMb();
    std::printf("%-34s wall %8.1f ms  cpu %8.1f ms                                   rss %4ld "
                "MB  peak %4ld MB\n",
                what.toUtf8().constData(), watch.wallMs(), watch.cpu(), rss, peak);
    std::fflush(stdout);
}

// The rows a grid shows on a first screen, a few screens' worth.
constexpr int kFirstScreenRows = 200;

// The statements a step ran, run again bare: prepared and stepped to the end,
// or through their first `rowLimit` rows. Writes (and functions that count
// writes) are left out.
double replayCpuMs(Database& db, const QStringList& statements, int rowLimit, int& replayed)
{
    replayed = 0;
    const double start = cpuMs();
    for (const QString& sql : statements) {
        if (sql.contains(QStringLiteral("tessaly_")))
            continue;
        Statement st = db.prepareReadOnly(sql);
        if (!st.ok())
            continue;
        for (int rows = 0; (rowLimit < 0 || rows < rowLimit) && st.next(); ++rows) {
        }
        ++replayed;
    }
    return cpuMs() - start;
}

// The statements the program's connection starts, with their values in place.
// The connection is caught as the engine opens it (an automatic extension
// runs for every connection of the process).
sqlite3* g_connection = nullptr;
QStringList* g_log = nullptr;

int catchConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    g_connection = db; // the last one opened: the program's
    return SQLITE_OK;
}

int logStatement(unsigned, void*, void* stmt, void* text)
{
    // Triggers' statements come as comments; the statement that fired them is logged.
    if (!g_log || std::strncmp(static_cast<const char*>(text), "--", 2) == 0)
        return 0;
    if (char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt))) {
        *g_log << QString::fromUtf8(expanded);
        sqlite3_free(expanded);
    }
    return 0;
}

// Runs one step with the statement log on, then its statements bare.
void measure(Database& db, const QString& what, bool printLog, const std::function<void()>& step)
{
    QStringList statements;
    g_log = &statements;
    Stopwatch watch;
    watch.start();
    step();
    const double wall = watch.wallMs();
    const double cpu = watch.cpu();
    g_log = nullptr;
    // The whole statements are the goal's measure; their first rows say what
    // a first screen alone would cost.
    int replayed = 0;
    const double first = replayCpuMs(db, statements, kFirstScreenRows, replayed);
    const double whole = replayCpuMs(db, statements, -1, replayed);
    const double goal = 1.5 * whole + 50;
    const auto [rss, peak] = memoryMb();
    std::printf("%-34s wall %8.1f ms  cpu %8.1f ms  statements %3d: first rows cpu %7.1f ms, "
                "whole %7.1f ms  goal %7.1f %s  rss %4ld MB  peak %4ld MB\n",
                what.toUtf8().constData(), wall, cpu, replayed, first, whole, goal,
                cpu <= goal ? "met " : "OVER", rss, peak);
    if (printLog) {
        for (const QString& sql : std::as_const(statements))
            std::printf("    %s\n", sql.left(400).toUtf8().constData());
    }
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
    const QCommandLineOption logOption(QStringLiteral("log"),
                                       QStringLiteral("print the statements of each step"));
    parser.addOptions({dbOption, cacheOption, mmapOption, logOption});
    parser.process(app);
    if (!parser.isSet(dbOption))
        qFatal("usage: bench_pages --db FILE");

    sqlite3_auto_extension(reinterpret_cast<void (*)()>(catchConnection));
    SystemClock clock;
    Database db(clock);
    SettingsStore settings;
    test::ScriptedPrompter prompter;
    AppSession session;
    DataChanges changes;
    AppContext context{db, settings, prompter, clock, session, changes};

    const bool printLog = parser.isSet(logOption);
    Stopwatch timer;
    timer.start();
    // As the program opens it: the page check comes later, behind the window.
    const DatabaseFileResult opened =
        openDatabaseFile(db, parser.value(dbOption), MissingFile::Refuse, PageCheck::Deferred);
    if (!opened.ok())
        qFatal("%s", qPrintable(opened.message));
    report(QStringLiteral("open (until the login window)"), timer);
    sqlite3_reset_auto_extension();
    if (!g_connection)
        qFatal("the connection was not caught");
    sqlite3_trace_v2(g_connection, SQLITE_TRACE_STMT, logStatement, nullptr);
    if (parser.isSet(cacheOption))
        db.exec(QStringLiteral("PRAGMA cache_size=-%1").arg(parser.value(cacheOption).toInt()));
    if (parser.isSet(mmapOption))
        db.query(QStringLiteral("PRAGMA mmap_size=%1")
                     .arg(qint64(parser.value(mmapOption).toInt()) * 1024 * 1024));
    session.userName = QStringLiteral("系统管理员");
    session.permission = QStringLiteral("系统管理员");
    session.generationNames = loadGenerationNames(db);

    std::unique_ptr<MainWindow> shown;
    measure(db, QStringLiteral("main window"), printLog, [&] {
        shown = std::make_unique<MainWindow>(context);
        installPages(context, *shown);
        shown->resize(1280, 800);
        display(*shown);
    });
    MainWindow& window = *shown;

    Stopwatch all;
    all.start();
    for (int i = 0; i < window.pageCount(); ++i) {
        MainPage* page = window.page(i);
        measure(db, QStringLiteral("page %1 %2").arg(i).arg(page->caption()), printLog, [&] {
            window.setCurrentPage(i);
            QApplication::processEvents();
            window.grab();
        });
        if (!page->searchEnabled())
            continue;
        // The search clicked with an empty box (the page's default list), then
        // with "0" (every row): until the first screen is painted.
        QLineEdit* box = window.toolStrip()->searchBox();
        for (const QString& text : {QString(), QStringLiteral("0")}) {
            box->setText(text);
            measure(db,
                    text.isEmpty() ? QStringLiteral("  search, empty box")
                                   : QStringLiteral("  search \"0\""),
                    printLog, [&] {
                        window.toolStrip()->searchButton()->click();
                        QApplication::processEvents();
                        window.grab();
                    });
        }
        // Back to the default list.
        box->clear();
        window.toolStrip()->searchButton()->click();
        QApplication::processEvents();
    }
    report(QStringLiteral("all pages"), all);

    // The first opening recomputes the balances when a file says they are stale.
    for (const auto& [view, name] :
         {std::pair{finance::AccountView::Management, "account management window"},
          std::pair{finance::AccountView::Management, "account management window again"},
          std::pair{finance::AccountView::DetailQuery, "account detail window"}}) {
        measure(db, QString::fromUtf8(name), printLog, [&, view = view] {
            finance::AccountPage accounts(context, view);
            display(accounts);
        });
    }
    {
        timer.start();
        databasecheck::checkIntegrity(db, databasecheck::Depth::Quick);
        report(QStringLiteral("page check (background)"), timer);
    }
    return 0;
}
