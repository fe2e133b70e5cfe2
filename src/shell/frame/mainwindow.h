#pragma once

#include "search/searchhistory.h"
#include "search/searchinput.h"
#include "shell/frame/commands.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QSystemTrayIcon;
class QTabWidget;

namespace tessaly {

struct AppContext;
class MainPage;
class PageMenu;
class ProgressSink;
class StatusProgress;
class SideBar;
class ToolStrip;

// The frame of the program: menus, side bar, tool strip, the pages and the
// status bar. What each page shows and does belongs to its own subsystem: the
// pages implement MainPage and are added in tab order with addPage().
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Appends a page as the next tab; the window takes it over.
    int addPage(MainPage* page);
    int pageCount() const;
    MainPage* page(int index) const;
    int currentPage() const;
    MainPage* currentMainPage() const { return page(m_page); }
    void setCurrentPage(int index);
    void showPage(MainPage* page);
    void goBack();
    // An item of a page's pop-up menus, or of the query label's condition menu.
    QAction* pageAction(int index, const QString& name) const;
    // An item of the menu bar by object name.
    QAction* menuAction(const QString& name) const { return m_menuActions.value(name); }
    // The labels showing the current page's status texts (1–15, 16 the time).
    QLabel* statusPane(int number) const;
    QProgressBar* progressBar() const { return m_progress; }
    // Where the pages' grids report their loading.
    ProgressSink* progressSink() const;
    ToolStrip* toolStrip() const { return m_toolStrip; }
    SideBar* sideBar() const { return m_sideBar; }

    // The print button: the page prints, or says it cannot yet.
    void printCurrentPage();

    void run(const CommandItem& item);
    // "01.手动输入查询条件" is ticked: the search box holds a condition.
    bool manualQueryMode() const;
    // The search box, the manual mode and the date-range controls as they stand;
    // the page adds its ticked field or grouping.
    search::SearchInput searchInput() const;
    // Subsystems open their windows through handlers set by the program; a
    // command without a handler shows "功能尚未完成".
    void setCommandHandler(Command command, std::function<void()> handler);
    bool sideBarHidden() const { return m_sideBarHidden; }
    void setSideBarHidden(bool hidden);
    bool comeForward();

signals:
    // A failed re-login: the program must end now.
    void endProgramRequested();
    void pageChanged(int page, int previous);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildCentre();
    void buildStatusBar();
    void buildTray();
    void connectToolStrip();
    void connectPageMenu(QMenu* menu);
    void applyPage(int index);
    void showStatusPane(int number);
    void showPopup(QMenu* menu);
    void setMinimisedMenus(bool minimised);
    bool confirmExit();
    void exitProgram();
    void changePassword();
    void logInAgain();
    void openUserManagement();
    void toggleSecondInstance(bool allowed);
    void onSearchButton();
    // The texts the current user searched before, in the search box's drop-down.
    void loadSearchHistory();
    void recordSearch();
    void onHomeButton();
    void onRefreshButton();
    void onPrintButton();
    void onDateQueryButton();
    void notYetAvailable();

    AppContext& m_context;
    SideBar* m_sideBar = nullptr;
    ToolStrip* m_toolStrip = nullptr;
    QTabWidget* m_pages = nullptr;
    QList<QLabel*> m_panes;
    QProgressBar* m_progress = nullptr;
    QLabel* m_elapsed = nullptr;
    std::unique_ptr<StatusProgress> m_statusProgress;
    QSystemTrayIcon* m_tray = nullptr;
    QHash<QString, QAction*> m_menuActions;
    QList<MainPage*> m_pageList;
    PageMenu* m_queryCondition = nullptr;
    search::SearchHistory m_searchHistory;
    QHash<int, std::function<void()>> m_commandHandlers;
    int m_page = 0;
    bool m_sideBarHidden = false;
    bool m_exitConfirmed = false;
};

} // namespace tessaly
