// What the integrity check at every open costs on a large file: the demo family
// at scale 100 (1,000,000 ledger rows, about 490 MB), page cache warm.
// TESSALY_BENCH_SCALE=N makes a smaller file for a quick look.
#include "demo/demodata.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasecheck.h"
#include "store/databasefile.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

struct DemoFile
{
    // The fixed clock gives the demo data the same moment on every run. The file lives in dir and
    // is removed along with it when the process ends.
    DemoFile() : clock(QDateTime(QDate(2026, 12, 13), QTime(10, 0)))
    {
        path = dir.filePath(QStringLiteral("demo.QXdata"));
        // db is local to the constructor, so no connection stays open afterwards; each benchmark
        // opens the file itself.
        Database db(clock);
        DemoOptions options;
        // Scale is 100 unless TESSALY_BENCH_SCALE is set; a value that is not a number reads as 0.
        options.scale = qEnvironmentVariableIsSet("TESSALY_BENCH_SCALE")
                            ? qEnvironmentVariableIntValue("TESSALY_BENCH_SCALE")
                            : 100;
        DemoSummary summary;
        QString error;
        if (!openDatabaseFile(db, path, MissingFile::Create).ok() ||
            !generateDemoData(db, options, summary, error))
            qFatal("cannot make the demo file: %s", qPrintable(error));
        rows = summary.ledgerRows;
    }

    QTemporaryDir dir;
    FixedClock clock;
    QString path;
    qint64 rows = 0;
};

DemoFile& demoFile()
{
    // Built on first use, which happens before any timed loop.
    static DemoFile file;
    return file;
}

void describe(benchmark::State& state)
{
    state.counters["ledger_rows"] = double(demoFile().rows);
    state.counters["file_MB"] = double(QFileInfo(demoFile().path).size()) / 1e6;
}

void BM_OpenForWriting(benchmark::State& state)
{
    DemoFile& file = demoFile();
    // Each iteration opens a new Database and then drops it, so both open and close are timed.
    // Refuse fails on a missing file instead of creating one.
    for (auto _ : state) {
        Database db(file.clock);
        if (!openDatabaseFile(db, file.path, MissingFile::Refuse).ok())
            state.SkipWithError("open failed");
    }
    describe(state);
}

void BM_OpenReadOnly(benchmark::State& state)
{
    DemoFile& file = demoFile();
    for (auto _ : state) {
        Database db(file.clock);
        if (!openDatabaseFileReadOnly(db, file.path).ok())
            state.SkipWithError("open failed");
    }
    describe(state);
}

void BM_Check(benchmark::State& state, databasecheck::Depth depth)
{
    DemoFile& file = demoFile();
    Database db(file.clock);
    // The file is opened once, so only checkIntegrity is timed.
    if (!openDatabaseFileReadOnly(db, file.path).ok())
        state.SkipWithError("open failed");
    for (auto _ : state) {
        if (!databasecheck::checkIntegrity(db, depth).intact)
            state.SkipWithError("not intact");
    }
    describe(state);
}

} // namespace

// Real time is reported, so time spent waiting outside the CPU counts too. MinTime is given in
// seconds.
BENCHMARK(BM_OpenForWriting)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(BM_OpenReadOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK_CAPTURE(BM_Check, quick, databasecheck::Depth::Quick)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5);
BENCHMARK_CAPTURE(BM_Check, full, databasecheck::Depth::Full)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(5);

BENCHMARK_MAIN();
