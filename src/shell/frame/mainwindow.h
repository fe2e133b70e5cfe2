#pragma once

#include "shell/frame/commands.h"

#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QSystemTrayIcon;
class QTabWidget;

namespace tessaly {

struct AppContext;
class PopupMenus;
class ProgressSink;
class StatusProgress;
class SideBar;
class ToolStrip;

// The frame of the program: menus, side bar, tool strip, the twelve pages and
// the status bar. What each page shows belongs to its own subsystem; the pages
// plug in through pageContainer(), setPagePrinter() and setPageRefresher().
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    int currentPage() const;
    void setCurrentPage(int page);
    void goBack();
    // The widget a page's content is placed in (it has a QVBoxLayout).
    QWidget* pageContainer(int page) const;
    QLabel* statusPane(int number) const; // 1–15
    QProgressBar* progressBar() const { return m_progress; }
    // Where the pages' grids report their loading.
    ProgressSink* progressSink() const;
    ToolStrip* toolStrip() const { return m_toolStrip; }
    SideBar* sideBar() const { return m_sideBar; }
    PopupMenus* popupMenus() const { return m_popups; }

    // How a page prints its list: the title and size come from the page rules;
    // `alternative` is the second list of a page that asks which to print.
    struct PrintRequest
    {
        QString title;
        int titleSize = 0;
        bool alternative = false;
    };
    void setPagePrinter(int page, std::function<void(const PrintRequest&)> printer);
    void printCurrentPage();
    // What the search button (and Enter in the search box) and the date-range
    // query do on a page; a page without one shows "功能尚未完成".
    void setPageSearch(int page, std::function<void()> search);
    void setPageDateQuery(int page, std::function<void()> query);
    // Called when the home page should be refreshed (after saves elsewhere).
    void setPageRefresher(int page, std::function<void()> refresh);
    // What a pop-up menu item (by object name) does. Handlers of one item are
    // asked in turn until one takes it (returns true); an item nobody takes
    // shows "功能尚未完成".
    void addPopupHandler(const QString& item, std::function<bool()> handler);
    // Runs the home page refresh, wherever the window stands.
    void refreshHome();

    void run(const CommandItem& item);
    // "01.手动输入查询条件" is ticked: the search box holds a condition.
    bool manualQueryMode() const;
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
    void connectPopups();
    void applyPage(int page);
    QStringList yearsOfPage(int page) const;
    void showPopup(QMenu* menu);
    void setMinimisedMenus(bool minimised);
    bool confirmExit();
    void exitProgram();
    void changePassword();
    void logInAgain();
    void openUserManagement();
    void toggleSecondInstance(bool allowed);
    void onSearchButton();
    void onHomeButton();
    void onRefreshButton();
    void onPrintButton();
    void onDateQueryButton();
    void notYetAvailable();

    AppContext& m_context;
    SideBar* m_sideBar = nullptr;
    ToolStrip* m_toolStrip = nullptr;
    QTabWidget* m_pages = nullptr;
    PopupMenus* m_popups = nullptr;
    QList<QLabel*> m_panes;
    QProgressBar* m_progress = nullptr;
    QLabel* m_elapsed = nullptr;
    std::unique_ptr<StatusProgress> m_statusProgress;
    QSystemTrayIcon* m_tray = nullptr;
    QHash<QString, QAction*> m_menuActions;
    QHash<int, std::function<void(const PrintRequest&)>> m_printers;
    QHash<int, std::function<void()>> m_refreshers;
    QHash<QString, QList<std::function<bool()>>> m_popupHandlers;
    QHash<int, std::function<void()>> m_commandHandlers;
    QHash<int, std::function<void()>> m_searches;
    QHash<int, std::function<void()>> m_dateQueries;
    int m_page = 0;
    bool m_sideBarHidden = false;
    bool m_exitConfirmed = false;
};

} // namespace tessaly
