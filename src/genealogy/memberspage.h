#pragma once

#include "genealogy/memberlists.h"
#include "shell/grid/gridprinter.h"
#include "shell/mainpage.h"
#include "store/condition.h"

#include <functional>

namespace tessaly {
struct AppContext;
class GridView;
class MainWindow;
class PageMenu;
} // namespace tessaly

namespace tessaly::genealogy {

// Page 1 "人员查询": the person grid of the last query in the ticked order of
// "人员排序". A double click left of the age opens the person's growth
// records, from the age on the member window.
class MembersPage : public MainPage
{
    Q_OBJECT

public:
    // Model columns of the person grid (the row number is the header).
    static constexpr int kIdColumn = 0;
    static constexpr int kAgeColumn = 5;

    MembersPage(AppContext& context, MainWindow& window, GridPrintTarget print,
                QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("人员查询"); }
    ToolStripCaptions toolStripCaptions() const override;
    DateControls dateControls() const override { return DateControls::Range; }
    QStringList dateFields() const override;
    QMenu* contextMenu() const override;
    std::optional<PrintTitle> printTitle() const override;
    bool search() override;
    bool dateQuery() override;
    // The refresh button reads "相片": the growth records of the selected person.
    bool refresh() override;
    bool print() override;
    void activated() override;

    GridView* grid() const { return m_grid; }
    PageMenu* sortMenu() const { return m_menu; }
    const Condition& keptCondition() const { return m_kept; }
    QString order() const { return memberSortOrder(m_sort); }
    // The 记录顺序 of the selected data row, or 0.
    qint64 currentPersonId() const;

    // Fills the grid; a condition that matches nobody is remembered as "1=1".
    void fill(const Condition& condition, bool typed = false);
    void sortBy(MemberSort sort);
    // The remembered condition again, in the ticked order.
    void refill();
    // Moves the selection by one data row; false at either end.
    bool moveSelection(int step);
    bool canMove(int step) const;
    // Selects the row of this member, when the grid lists it.
    void selectPerson(qint64 id);

    // Set by the windows that come later: growth records, photos.
    void setGrowthOpener(std::function<void()> open) { m_openGrowth = std::move(open); }
    void setPhotoOpener(std::function<void()> open);
    // "05.查询通话记录": the calls of the selected person, by name.
    void setCallsOpener(std::function<void(const QString& name)> open);

private:
    void onDoubleClicked(const QModelIndex& index);
    void editMember(int row);

    AppContext& m_context;
    MainWindow& m_window;
    GridPrintTarget m_print;
    GridView* m_grid = nullptr;
    PageMenu* m_menu = nullptr;
    Condition m_kept = Condition::all();
    bool m_keptTyped = false;
    MemberSort m_sort = MemberSort::SameRoot;
    std::function<void()> m_openGrowth;
};

} // namespace tessaly::genealogy
