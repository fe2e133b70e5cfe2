#pragma once

#include "shell/frame/recordcommands.h"
#include "shell/grid/gridprinter.h"
#include "shell/mainpage.h"
#include "store/condition.h"

namespace tessaly {
struct AppContext;
class GridView;
class MainWindow;
class PageMenu;
} // namespace tessaly

namespace tessaly::calls {

// Page 7 "通话明细": the calls of the last query, newest first, with a 合计 row.
class CallsPage : public MainPage
{
    Q_OBJECT

public:
    CallsPage(AppContext& context, MainWindow& window, GridPrintTarget print,
              QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("通话明细"); }
    ToolStripCaptions toolStripCaptions() const override;
    DateControls dateControls() const override { return DateControls::Range; }
    QStringList dateFields() const override;
    QMenu* contextMenu() const override;
    std::optional<PrintTitle> printTitle() const override;
    bool search() override;
    bool dateQuery() override;
    // The refresh button reads "修改" here.
    bool refresh() override;
    bool print() override;
    // Shown for the first time: the calls an empty search lists.
    void activated() override;

    GridView* grid() const { return m_grid; }
    // The rows to the shared edit and delete commands; `edit` opens the call window.
    RecordList records(std::function<void()> edit) const;
    void setRecords(const RecordList& records);

    // Lists the calls of the condition, newest first. A typed condition runs
    // read-only.
    void runCallQuery(const Condition& condition, bool typed = false);
    // The calls whose name contains `name`: shown with the name in the search
    // box, or the user is told there are none and the search box is cleared.
    void showCallsOf(const QString& name);

private:
    AppContext& m_context;
    MainWindow& m_window;
    GridPrintTarget m_print;
    PageMenu* m_records = nullptr;
    GridView* m_grid = nullptr;
    RecordList m_recordList;
    Condition m_kept = Condition::none();
    bool m_keptTyped = false;
};

} // namespace tessaly::calls
