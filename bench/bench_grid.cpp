// The grid over a large ledger: query, model fill and first paint of the finance
// flow list, scrolling through it, and the memory the rows take.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_grid
#include "finance/financegridstyle.h"
#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/transaction.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QScrollBar>

#include "benchsupport.h"

#include "widgetbench.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

using namespace tessaly;

namespace {

const int kRows = bench::rowCount(100'000);
const QSize kWindow(980, 600);

// The finance flow page's columns.
const QString kFlowSql = QStringLiteral(
    "select 记录顺序, 关联ID, 日期, 交易类型, 类别, 子类别, 账户, 金额, 项目, 商家, 成员, 备注 "
    "from 财务_明细 order by 日期 desc");

const std::array<const char*, 5> kTypes = {"收入", "支出", "支出", "转出", "转入"};
const std::array<const char*, 8> kAccounts = {"现金",     "工商银行卡", "招商银行卡", "支付宝",
                                              "微信钱包", "信用卡",     "股票账户",   "公积金"};
const std::array<const char*, 6> kCategories = {"餐饮", "交通", "居家", "工资", "医疗", "教育"};
const std::array<const char*, 4> kSubcategories = {"早餐", "午餐", "公交", "房租"};
const std::array<const char*, 3> kMembers = {"爸爸", "妈妈", "小明"};

struct LedgerFile : bench::BenchDatabase
{
    LedgerFile()
    {
        if (!fill())
            qFatal("cannot fill the benchmark database");
    }

    bool fill()
    {
        namespace ledger = table::ledger;
        const QStringList columns = {ledger::type,        ledger::date,    ledger::category,
                                     ledger::subcategory, ledger::account, ledger::amount,
                                     ledger::member,      ledger::remark};
        Transaction tx(db);
        for (int i = 0; i < kRows; ++i) {
            // Five years of a family's entries.
            const QString date = bench::spreadDateTime(i, kRows);
            // One entry in ten carries a remark of its own.
            const QString remark = i % 10 == 0 ? QStringLiteral("备注第%1笔").arg(i) : QString();
            if (!db.insertRow(ledger::name, columns,
                              {QString::fromUtf8(kTypes[i % kTypes.size()]), date,
                               QString::fromUtf8(kCategories[i % kCategories.size()]),
                               QString::fromUtf8(kSubcategories[i % kSubcategories.size()]),
                               QString::fromUtf8(kAccounts[(i / 5) % kAccounts.size()]),
                               double((i * 7919) % 100000) / 100.0,
                               QString::fromUtf8(kMembers[i % kMembers.size()]), remark}))
                return false;
        }
        return tx.commit();
    }
};

LedgerFile& ledger()
{
    static LedgerFile file;
    return file;
}

// Kilobytes of a /proc/self/status line (VmRSS, VmHWM).
qint64 statusKb(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak: VmHWM falls back to the current resident size.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The flow list colours its rows as the flow page does.
GridOptions flowOptions()
{
    GridOptions options;
    options.style = finance::financeGridStyle();
    return options;
}

void paint(GridView& view, QImage& image)
{
    view.render(&image);
}

// Resident memory the grid holds for the rows, and the peak while filling.
// First, so that no earlier benchmark has left freed memory to reuse.
void BM_Memory(benchmark::State& state)
{
    LedgerFile& file = ledger();
    for (auto _ : state) {
        const qint64 before = statusKb("VmRSS");
        resetPeak();
        auto view = std::make_unique<GridView>();
        view->resize(kWindow);
        if (!view->fillGrid(file.db, kFlowSql, {}, flowOptions()))
            state.SkipWithError("query failed");
        QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
        paint(*view, image);
        const qint64 held = statusKb("VmRSS") - before;
        const qint64 peak = statusKb("VmHWM") - before;
        state.counters["held_MB"] = double(held) / 1024.0;
        state.counters["peak_MB"] = double(peak) / 1024.0;
        state.counters["rows"] = view->gridModel()->dataRowCount();
    }
}
BENCHMARK(BM_Memory)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a page switch costs: the query, the model fill and the first paint.
void BM_FillAndFirstPaint(benchmark::State& state)
{
    LedgerFile& file = ledger();
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        GridView view;
        view.resize(kWindow);
        if (!view.fillGrid(file.db, kFlowSql, {}, flowOptions()))
            state.SkipWithError("query failed");
        paint(view, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FillAndFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The query and the model alone, without widgets.
void BM_ModelFill(benchmark::State& state)
{
    LedgerFile& file = ledger();
    for (auto _ : state) {
        GridModel model;
        if (!model.fill(file.db, kFlowSql, {}, flowOptions()))
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ModelFill)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One paint of the window after a jump to another part of the list: only the
// visible rows are formatted, whatever their position.
void BM_ScrollAndPaint(benchmark::State& state)
{
    LedgerFile& file = ledger();
    GridView view;
    view.resize(kWindow);
    if (!view.fillGrid(file.db, kFlowSql, {}, flowOptions()))
        state.SkipWithError("query failed");
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    QScrollBar* bar = view.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // Ten positions over the whole list, then a page at a time near the end.
        const int position =
            step < 10 ? bar->maximum() * step / 9 : bar->maximum() - (step - 10) * bar->pageStep();
        bar->setValue(qMax(0, position));
        paint(view, image);
        benchmark::DoNotOptimize(image.constBits());
        step = (step + 1) % 30;
    }
}
BENCHMARK(BM_ScrollAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The data is built before any timing.
    return bench::runWidgetBenchmarks(argc, argv, [] { ledger(); });
}
