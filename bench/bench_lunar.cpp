/*
 * Times the lunar calendar's conversions and formatting over every day from
 * lunar::firstSupportedDay() to lunar::lastSupportedDay(): solar to lunar, lunar back to solar, a
 * formatted pattern, and the stored month-day text. One shared day list feeds all four benchmarks;
 * each iteration walks the whole list and counts one item per day.
 */
#include "store/lunarcalendar.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace tessaly;

namespace {

// Every day the table covers, 1900-01-31 … 2101-01-28 (73,412 days).
const std::vector<QDate>& allDays()
{
    // Built once, on the first call and outside any timed loop; every later benchmark reuses the
    // same list.
    static const std::vector<QDate> days = [] {
        std::vector<QDate> out;
        for (QDate d = lunar::firstSupportedDay(); d <= lunar::lastSupportedDay(); d = d.addDays(1))
            out.push_back(d);
        return out;
    }();
    return days;
}

void BM_FromSolar(benchmark::State& state)
{
    const auto& days = allDays();
    for (auto _ : state) {
        for (const QDate& d : days)
            benchmark::DoNotOptimize(lunar::fromSolar(d));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(days.size()));
}
BENCHMARK(BM_FromSolar);

void BM_ToSolar(benchmark::State& state)
{
    // The lunar dates are computed before the timed loop, so only toSolar is timed; the
    // dereference relies on fromSolar giving a value for each day in the supported range.
    std::vector<LunarDate> lunarDays;
    for (const QDate& d : allDays())
        lunarDays.push_back(*lunar::fromSolar(d));
    for (auto _ : state) {
        for (const LunarDate& d : lunarDays)
            benchmark::DoNotOptimize(lunar::toSolar(d));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(lunarDays.size()));
}
BENCHMARK(BM_ToSolar);

void BM_FormatFull(benchmark::State& state)
{
    const auto& days = allDays();
    const QString pattern = QStringLiteral("%Y年%M%D");
    for (auto _ : state) {
        for (const QDate& d : days)
            benchmark::DoNotOptimize(lunar::format(d, pattern));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(days.size()));
}
BENCHMARK(BM_FormatFull);

void BM_StoredMonthDayText(benchmark::State& state)
{
    const auto& days = allDays();
    for (auto _ : state) {
        for (const QDate& d : days)
            benchmark::DoNotOptimize(lunar::storedMonthDayText(d));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(days.size()));
}
BENCHMARK(BM_StoredMonthDayText);

} // namespace

BENCHMARK_MAIN();
