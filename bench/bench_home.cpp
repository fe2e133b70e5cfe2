// The home page refresh on a family file (normally `tessaly-cli demo --scale
// 100`: a million ledger rows, 200,000 calls): the whole refresh of the page
// next to its bare queries, each query alone, and the clock's tick. Usage:
//   bench_home --db COPY_OF_FILE [benchmark options]
// The refresh writes the setting 成家农历提醒 when the file lacks it, so give
// it a copy.
#include "home/clocktext.h"
#include "home/homepage.h"
#include "home/reminders.h"
#include "home/summary.h"
#include "home/watchedaccounts.h"
#include "scriptedprompter.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/settingsstore.h"

#include <QApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using namespace tessaly;
using namespace tessaly::home;

namespace {

// The day after the file's last ledger row, as when the demo was made.
QDateTime dayAfterTheLedger(Database& db)
{
    const QString last =
        db.query(QStringLiteral("select max(日期) from 财务_明细")).value(0, 0).toString();
    // Takes the latest 日期 in 财务_明细 and reads its first ten characters as an ISO date. For
    // "2025-06-30 18:00:00" the clock ends up at 2025-07-01 10:00.
    const QDate day = QDate::fromString(last.left(10), Qt::ISODate);
    // An empty ledger makes max() return null, so the date is invalid and the fixed day 2026-12-13
    // is used instead.
    return QDateTime(day.isValid() ? day.addDays(1) : QDate(2026, 12, 13), QTime(10, 0));
}

struct HomeBench
{
    // clock is declared before db, so it exists when db takes it. It starts with a null time and
    // is set only after the open, because the day is read from the file itself.
    explicit HomeBench(const QString& path) : clock(QDateTime()), db(clock)
    {
        // MissingFile::Refuse makes a wrong path fatal here instead of creating a new empty file.
        if (!openDatabaseFile(db, path, MissingFile::Refuse).ok())
            qFatal("cannot open %s", qPrintable(path));
        clock.set(dayAfterTheLedger(db));
        session.userName = QStringLiteral("系统管理员");
        window = std::make_unique<MainWindow>(context);
        // The page is handed to the window but kept as a raw pointer, so the benchmarks can call
        // refreshSummary on it directly.
        page = new HomePage(context, *window);
        window->addPage(page);
    }

    FixedClock clock;
    Database db;
    SettingsStore settings;
    test::ScriptedPrompter prompter;
    AppSession session;
    DataChanges changes;
    // context refers to the members declared above it, which are constructed first because of
    // their declaration order.
    AppContext context{db, settings, prompter, clock, session, changes};
    std::unique_ptr<MainWindow> window;
    HomePage* page = nullptr;
};

std::unique_ptr<HomeBench> g_home;

// Runs the queries behind the home page's figures with no widget work. Comparing this with
// BM_HomeRefresh shows what the page itself adds.
void bareQueries(HomeBench& h)
{
    const QDate today = h.clock.today();
    benchmark::DoNotOptimize(countReminders(h.db, reminderDay(h.db, today)));
    benchmark::DoNotOptimize(monthFigures(h.db, today, 0));
    benchmark::DoNotOptimize(callSpan(h.db));
    benchmark::DoNotOptimize(ledgerSpan(h.db));
    benchmark::DoNotOptimize(watchedAccounts(h.db, today));
}

void BM_HomeRefresh(benchmark::State& state)
{
    for (auto _ : state)
        g_home->page->refreshSummary(0);
}
BENCHMARK(BM_HomeRefresh)->Unit(benchmark::kMillisecond);

void BM_HomeBareQueries(benchmark::State& state)
{
    for (auto _ : state)
        bareQueries(*g_home);
}
BENCHMARK(BM_HomeBareQueries)->Unit(benchmark::kMillisecond);

void BM_Reminders(benchmark::State& state)
{
    HomeBench& h = *g_home;
    for (auto _ : state)
        benchmark::DoNotOptimize(countReminders(h.db, reminderDay(h.db, h.clock.today())));
}
BENCHMARK(BM_Reminders)->Unit(benchmark::kMillisecond);

void BM_MonthFigures(benchmark::State& state)
{
    HomeBench& h = *g_home;
    for (auto _ : state)
        benchmark::DoNotOptimize(monthFigures(h.db, h.clock.today(), int(state.range(0))));
}
// Runs monthFigures with its last argument set to 0, then to 1.
BENCHMARK(BM_MonthFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CallSpan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(callSpan(g_home->db));
}
BENCHMARK(BM_CallSpan)->Unit(benchmark::kMillisecond);

void BM_LedgerSpan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ledgerSpan(g_home->db));
}
BENCHMARK(BM_LedgerSpan)->Unit(benchmark::kMillisecond);

void BM_WatchedAccounts(benchmark::State& state)
{
    HomeBench& h = *g_home;
    for (auto _ : state)
        benchmark::DoNotOptimize(watchedAccounts(h.db, h.clock.today()));
}
BENCHMARK(BM_WatchedAccounts)->Unit(benchmark::kMillisecond);

void BM_ClockTick(benchmark::State& state)
{
    // The time is read once, so only clockText's formatting is timed.
    const QDateTime now = g_home->clock.now();
    for (auto _ : state)
        benchmark::DoNotOptimize(clockText(now));
}
BENCHMARK(BM_ClockTick);

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless a non-empty platform is already set, so the benchmark
    // runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Standard locations resolve to test directories rather than the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QString path;
    int kept = 1;
    // Takes --db and its value out of argv and moves every other argument down, so
    // benchmark::Initialize sees only its own options. For example, bench_home --db f
    // --benchmark_filter=Clock leaves argc at 2. A --db with no value after it is passed on
    // unchanged.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc)
            path = QString::fromLocal8Bit(argv[++i]);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (path.isEmpty())
        qFatal("usage: bench_home --db FILE [benchmark options]");
    // The file is opened and the page built before Initialize, so none of that work is timed.
    g_home = std::make_unique<HomeBench>(path);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The window and database are destroyed before app, since widgets must not outlive the
    // QApplication.
    g_home.reset();
    return 0;
}
