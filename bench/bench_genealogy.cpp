// The structure trees on a large family: 2,000 households over 8 generations
// with 10,000 members. Each tree's build (data and tree control) against the
// bare queries it runs, and the person grid of page 1 with a portrait on every
// row while it scrolls.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_genealogy
#include "genealogy/membergridstyle.h"
#include "genealogy/memberlists.h"
#include "genealogy/structuretree.h"
#include "genealogy/structuretrees.h"
#include "shell/grid/gridview.h"
#include "store/statement.h"
#include "store/transaction.h"

#include "benchsupport.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QScrollBar>

#include "widgetbench.h"

#include <benchmark/benchmark.h>

using namespace tessaly;
using namespace tessaly::genealogy;

namespace {

// 250 roots times 8 generations gives 2,000 households, and 5 members each gives 10,000 people.
constexpr int kRoots = 250;       // first-generation households
constexpr int kGenerations = 8;   // each root with a line of 7 son households
constexpr int kHouseholdSize = 5; // head, wife, three children
const QStringList kNames = {"德", "才", "兼", "备", "忠", "孝", "传", "家"};

struct FamilyFile : bench::BenchDatabase
{
    FamilyFile()
    {
        if (!fill())
            qFatal("cannot fill the benchmark family");
    }

    bool fill()
    {
        Transaction tx(db);
        // One PNG is encoded once, and the same bytes go into every member's portrait column.
        QImage face(120, 150, QImage::Format_RGB32);
        face.fill(Qt::darkCyan);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "PNG");
        const QStringList heads = {"编号", "姓名", "性别", "生日", "辈份", "辈份排名"};
        const QStringList people = {"父编号", "编号",     "姓名", "性别", "生日",
                                    "辈份",   "辈份排名", "关系", "称呼", "头像"};
        for (int root = 1; root <= kRoots; ++root) {
            // The code grows by .03 for each generation, so root 1's third household is
            // L-001.03.03.
            QString code = QStringLiteral("L-%1").arg(root, 3, 10, QLatin1Char('0'));
            for (int g = 1; g <= kGenerations; ++g) {
                const QString name = QStringLiteral("户%1代%2").arg(root).arg(g);
                // Births are 25 years apart per generation, so generation 8 is born in 2000.
                const QString birth = QStringLiteral("%1-03-01 00:00:00").arg(1800 + 25 * g);
                if (!db.insertRow(QStringLiteral("家庭主人"), heads,
                                  {code, name, "男", birth, kNames[g - 1], g}))
                    return false;
                for (int m = 1; m <= kHouseholdSize; ++m) {
                    const bool head = m == 1;
                    // The head and the wife carry the household's generation, and the children
                    // carry the next one. For generation 8 the children's ordinal is 9, and
                    // kNames.value then returns an empty string instead of reading past the list.
                    const int ordinal = head || m == 2 ? g : g + 1;
                    if (!db.insertRow(QStringLiteral("家庭成员"), people,
                                      {code, QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')),
                                       head ? name : QStringLiteral("员%1").arg(m),
                                       m == 2 ? "女" : "男", birth, kNames.value(ordinal - 1),
                                       ordinal,
                                       head     ? "户主"
                                       : m == 2 ? "妻子"
                                                : "儿子",
                                       "亲人", png}))
                        return false;
                }
                code += QStringLiteral(".03"); // the first son founds the next household
            }
        }
        return tx.commit();
    }
};

FamilyFile& family()
{
    static FamilyFile file;
    return file;
}

// Every row is stepped and its column count added up, so the bare query costs its full read while
// building no tree.
void stepAll(Database& db, const QString& sql, const QVariantList& values = {})
{
    Statement rows = db.prepare(sql, values);
    qint64 n = 0;
    while (rows.next())
        n += rows.columnCount();
    benchmark::DoNotOptimize(n);
}

void BM_GenerationTreeData(benchmark::State& state)
{
    Database& db = family().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(buildGenerationTree(db, kNames));
}
BENCHMARK(BM_GenerationTreeData)->Unit(benchmark::kMillisecond);

void BM_GenerationTreeBareQuery(benchmark::State& state)
{
    Database& db = family().db;
    for (auto _ : state)
        stepAll(db, QStringLiteral("select 记录顺序,姓名,性别,称呼,DATEDIFF('yyyy',生日,Now()) "
                                   "as 年龄,辈份 from 家庭成员 order by 父编号,编号,记录顺序"));
}
BENCHMARK(BM_GenerationTreeBareQuery)->Unit(benchmark::kMillisecond);

void BM_FamilyTreeData(benchmark::State& state)
{
    Database& db = family().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(buildFamilyTree(db));
}
BENCHMARK(BM_FamilyTreeData)->Unit(benchmark::kMillisecond);

void BM_FamilyTreeBareQueries(benchmark::State& state)
{
    Database& db = family().db;
    for (auto _ : state) {
        stepAll(db,
                QStringLiteral("select 编号,姓名,辈份,辈份排名,性别 from 家庭主人 order by 编号"));
        stepAll(db, QStringLiteral("select 父编号,关系,姓名,辈份,辈份排名,性别,称呼 from 家庭成员 "
                                   "order by 父编号,记录顺序"));
    }
}
BENCHMARK(BM_FamilyTreeBareQueries)->Unit(benchmark::kMillisecond);

// The whole build as the page does it: data, items, icons, first item expanded.
void BM_TreeControl(benchmark::State& state)
{
    Database& db = family().db;
    // Arguments 0 and 1 are cast to StructureKind, and the same tree object is rebuilt on each
    // iteration.
    const auto kind = StructureKind(state.range(0));
    StructureTree tree(kind);
    tree.resize(500, 700);
    for (auto _ : state)
        tree.build(db, kNames, nullptr);
}
BENCHMARK(BM_TreeControl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExpandAll(benchmark::State& state)
{
    Database& db = family().db;
    StructureTree tree(StructureKind::Families);
    tree.resize(650, 700);
    tree.build(db, kNames, nullptr);
    bool expand = true;
    // Iterations alternate between expanding and collapsing, so the time is the average of the
    // two.
    for (auto _ : state) {
        tree.setAllExpanded(expand, nullptr);
        expand = !expand;
    }
}
BENCHMARK(BM_ExpandAll)->Unit(benchmark::kMillisecond);

// Page 1 with everybody: every row has a stored portrait (no photo file), so
// each picture cell decodes once and is then served from the grid's cache.
// Resident memory of the process in MB.
double residentMegabytes()
{
    // The second field of statm is the count of resident pages, taken here as 4,096 bytes each, so
    // 25,600 pages give 100 MB. The result is 0 when the file cannot be read or has too few
    // fields.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096 / (1024 * 1024) : 0;
}

void BM_PersonGridScroll(benchmark::State& state)
{
    Database& db = family().db;
    GridView grid;
    grid.resize(980, 600);
    // The grid is shown so its viewport really paints. The totals row is turned off.
    grid.show();
    GridOptions options;
    options.style = memberGridStyle();
    options.noTotals = true;
    grid.fillGrid(db, personGridQuery(Condition::all(), memberSortOrder(MemberSort::SameRoot)),
                  options);
    const double before = residentMegabytes();
    QScrollBar* bar = grid.verticalScrollBar();
    int page = 0;
    for (auto _ : state) {
        // One screen further, painted: the first visit decodes, later ones hit the cache.
        bar->setValue((page++ * bar->pageStep()) % qMax(1, bar->maximum()));
        // grab renders the viewport into a pixmap, which makes the picture cells paint.
        benchmark::DoNotOptimize(grid.viewport()->grab());
    }
    state.counters["rows"] = grid.gridModel()->dataRowCount();
    // The growth in resident memory across all 400 screens includes the decoded portraits kept by
    // the grid.
    state.counters["grown_MB"] = residentMegabytes() - before;
}
BENCHMARK(BM_PersonGridScroll)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace

int main(int argc, char** argv)
{
    // The setup does nothing here. The family is built on the first call to family(), which comes
    // before each benchmark's timing loop.
    return bench::runWidgetBenchmarks(argc, argv, [] {});
}
