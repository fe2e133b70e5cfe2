// The diary page over 10,000 entries: every entry listed in either view, the
// switch between the views, and scrolling each view page by page, as the page
// does it (query, list model, layout, painting).
#include "diary/diaryconditions.h"
#include "diary/diarypage.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridmodel.h"
#include "shell/prompter.h"
#include "store/settingsstore.h"
#include "store/transaction.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTreeView>

#include "benchsupport.h"

#include "widgetbench.h"

#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

const int kEntries = bench::rowCount(10'000);

// Every prompt answered "cancel" without a window.
class SilentPrompter final : public Prompter
{
public:
    void message(Icon, const QString&, const QString&) override {}
    // Any question the page asks takes its cancel path, and no window opens.
    Answer question(Icon, const QString&, const QString&, Buttons) override
    {
        return Answer::Cancel;
    }
    // Text, number, file, folder and font prompts all return nothing, as if the user had dismissed
    // them.
    std::optional<QString> textInput(const QString&, const QString&, const QString&, bool) override
    {
        return std::nullopt;
    }
    std::optional<double> numberInput(const QString&, const QString&, double, int) override
    {
        return std::nullopt;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<QFont> chooseFont(const QString&, const QFont&) override { return std::nullopt; }
};

// The base class is built first, so db, dir and clock exist before context is built. context is
// declared last, so every member it is given is already built when it is constructed.
struct DiaryFile : bench::BenchDatabase
{
    DiaryFile()
        : settings(dir.filePath(QStringLiteral("settings.ini"))), context{db,    settings, prompter,
                                                                          clock, session,  changes}
    {
        // The user name is set before fill, so it is in place before any row is written.
        session.userName = QStringLiteral("系统管理员");
        if (!fill())
            qFatal("cannot fill the benchmark database");
    }

    // All rows are written inside one transaction. The first insert that fails returns false
    // before commit is reached, and the constructor then stops the run.
    bool fill()
    {
        Transaction tx(db);
        const QStringList columns = {"日期", "类别", "主题", "内容", "记录日期"};
        const QString body = QStringLiteral("今天天气晴朗，带孩子去公园放风筝，"
                                            "晚上一家人坐在一起聊天。平平淡淡才是真。");
        const QStringList categories = {"一般记事", "重要记事", "工作", "心情类",
                                        "情感类",   "娱乐类",   "随笔", "旅行"};
        for (int i = 0; i < kEntries; ++i) {
            const QString date = bench::spreadDateTime(i, kEntries);
            // The category cycles through 8 names, and the body is repeated 1 to 4 times. For
            // example, i = 6 gives the category at index 6 and three copies of the body. The same
            // date goes into both date columns.
            if (!db.insertRow("记事本", columns,
                              {date, categories.at(i % categories.size()),
                               QStringLiteral("日记%1").arg(i), body.repeated(1 + i % 4), date}))
                return false;
        }
        return tx.commit();
    }

    SettingsStore settings;
    SilentPrompter prompter;
    AppSession session;
    DataChanges changes;
    AppContext context;
};

DiaryFile& file()
{
    static DiaryFile instance;
    return instance;
}

// Each benchmark builds its own window and page. processEvents runs after show so that pending
// show and layout events are handled before any timing starts.
struct Page
{
    Page() : window(file().context)
    {
        page = new diary::DiaryPage(file().context, window, [](const auto&, QWidget*) {});
        window.addPage(page);
        window.resize(980, 653);
        window.show();
        QApplication::processEvents();
    }
    MainWindow window;
    diary::DiaryPage* page = nullptr;
};

// repaint paints at once rather than scheduling the paint the way update does, so the painting
// falls inside the timed part.
void paint(QWidget* viewport)
{
    viewport->repaint();
}

// Every entry listed in report view (argument 0) or as icons (1), painted.
void BM_DiaryListAll(benchmark::State& state)
{
    Page p;
    const bool icons = state.range(0) == 1;
    state.SetLabel(icons ? "icons" : "report");
    p.page->setIconView(icons);
    for (auto _ : state) {
        p.page->showEntries(Condition::all());
        paint(icons ? p.page->list()->iconView()->viewport()
                    : p.page->list()->reportView()->viewport());
        // A list shorter than kEntries marks the run as an error instead of timing a partial fill.
        if (p.page->list()->gridModel()->dataRowCount() < kEntries)
            state.SkipWithError("list not filled");
    }
    p.page->setIconView(false);
}

// Into the icon view (argument 1) or back into the report view (0), painted.
void BM_DiarySwitchView(benchmark::State& state)
{
    Page p;
    p.page->showEntries(Condition::all());
    const bool icons = state.range(0) == 1;
    state.SetLabel(icons ? "to icons" : "to report");
    for (auto _ : state) {
        // The move to the other view and its pending events are left out of the timing. With
        // argument 1, each iteration goes to the report view untimed and then to the icon view
        // timed.
        state.PauseTiming();
        p.page->setIconView(!icons);
        QApplication::processEvents();
        state.ResumeTiming();
        p.page->setIconView(icons);
        paint(icons ? p.page->list()->iconView()->viewport()
                    : p.page->list()->reportView()->viewport());
    }
    p.page->setIconView(false);
}

// One page down the report list, painted.
void BM_DiaryScrollReport(benchmark::State& state)
{
    Page p;
    p.page->setIconView(false);
    p.page->showEntries(Condition::all());
    QScrollBar* bar = p.page->list()->reportView()->verticalScrollBar();
    for (auto _ : state) {
        // The view moves one page step further on each iteration. At the bottom it jumps back to
        // the top, so any number of iterations keeps scrolling.
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        paint(p.page->list()->reportView()->viewport());
    }
}

// This is the same page-by-page scroll as the report list, but on the icon view.
void BM_DiaryScrollIcons(benchmark::State& state)
{
    Page p;
    p.page->setIconView(true);
    p.page->showEntries(Condition::all());
    QScrollBar* bar = p.page->list()->iconView()->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        paint(p.page->list()->iconView()->viewport());
    }
    p.page->setIconView(false);
}

BENCHMARK(BM_DiaryListAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Argument 1 is registered first, so the switch into the icon view is measured before the switch
// back.
BENCHMARK(BM_DiarySwitchView)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiaryScrollReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiaryScrollIcons)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The data is built before any timing.
    return bench::runWidgetBenchmarks(argc, argv, [] {
        // Test mode points standard locations at Qt's test directories before the data is built.
        QStandardPaths::setTestModeEnabled(true);
        file();
    });
}
