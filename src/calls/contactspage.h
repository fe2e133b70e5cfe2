#pragma once

#include "search/searchinput.h"

#include "calls/contacts.h"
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

// Page 11 "通讯录": the present contacts of the last query by relation, level
// (closest first) and name.
class ContactsPage : public MainPage
{
    Q_OBJECT

public:
    ContactsPage(AppContext& context, MainWindow& window, GridPrintTarget print,
                 QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("通讯录"); }
    ToolStripCaptions toolStripCaptions() const override;
    DateControls dateControls() const override { return DateControls::Range; }
    QStringList dateFields() const override;
    QMenu* contextMenu() const override;
    QMenu* queryLabelMenu() const override;
    std::optional<PrintTitle> printTitle() const override;
    bool search() override;
    bool dateQuery() override;
    // The refresh button reads "修改" here.
    bool refresh() override;
    bool print() override;

    GridView* grid() const { return m_grid; }
    PageMenu* recordMenu() const { return m_records; }
    PageMenu* queryMenu() const { return m_query; }
    ContactField tickedField() const;
    // The tool strip's input with the ticked field of the menu "收支查询".
    search::SearchInput searchInput() const;

    // The rows to the shared edit and delete commands; `edit` opens the window.
    RecordList records(std::function<void()> edit) const;
    void setRecords(const RecordList& records);

    void runContactQuery(const Condition& condition, bool typed = false);
    // The selected contact's name and its three numbers; empty without a row.
    struct Selected
    {
        QString name;
        QStringList numbers;
    };
    Selected selectedContact() const;

signals:
    // "查询通话记录" of either menu on a selected contact.
    void callsOfContactRequested();

private:
    void buildQueryMenu();

    AppContext& m_context;
    MainWindow& m_window;
    GridPrintTarget m_print;
    PageMenu* m_records = nullptr;
    PageMenu* m_query = nullptr;
    GridView* m_grid = nullptr;
    RecordList m_recordList;
};

} // namespace tessaly::calls
