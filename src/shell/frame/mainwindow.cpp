/*
 * Builds and runs the main window: the menu bar, the side bar, the tool strip, the page tabs, the
 * status panes and the tray icon. Menu, side bar and command-button clicks all reach run with a
 * CommandItem. A handler registered through setCommandHandler wins over the built-in actions.
 * Pages join through addPage, and each tab change goes through applyPage, which relabels the tool
 * strip and refreshes the status panes for the page now shown. The session's previousPage is
 * written on each tab change and read by every back action. Minimising hides the window to the
 * tray when one exists.
 */
#include "shell/frame/mainwindow.h"
#include "shell/readabletext.h"

#include "shell/options/skinwindow.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/frame/icons.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"
#include "shell/frame/sidebar.h"
#include "shell/frame/statusprogress.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridexport.h"
#include "shell/lunar/lunarcalendarwindow.h"
#include "shell/mainpage.h"
#include "shell/options/skinwindow.h"
#include "shell/prompter.h"
#include "shell/tools/aboutwindow.h"
#include "shell/tools/externalcalculator.h"
#include "shell/tools/helpwindow.h"
#include "shell/unsavedchanges.h"
#include "shell/users/loginwindow.h"
#include "shell/users/passwordchange.h"
#include "shell/users/relogin.h"
#include "shell/users/useraccountwindow.h"
#include "shell/waitcursor.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/settingsstore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Fixed width in pixels. The side bar never stretches with the window.
constexpr int kSideBarWidth = 140;
constexpr int kGap = 3;
// The status bar gets panes numbered 1 to 15, found by number through statusPane.
constexpr int kPaneCount = 15;
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 420;

} // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(icons::appIcon());
    resize(980, 653);
    move(50, 50);
    // A minimum of its own keeps the window at the size the user gave it: the
    // layout would otherwise widen it whenever a page asks for more room.
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // The query-condition menu must exist before connectToolStrip and the toggled connection below
    // both use it.
    m_queryCondition = pagemenus::queryCondition(this);
    // The build steps run in this order: the menus before buildTray, because the tray reuses the
    // system menu, and the status bar before the greeting text is set in pane 1.
    buildMenus();
    buildCentre();
    buildStatusBar();
    buildTray();
    connectToolStrip();
    m_sideBar->setIconStyle(
        context.settings.read(uservalues::sideBarIconStyle, context.session.userName));
    m_panes.at(0)->setText(loginGreeting(context.session.userName));
    loadSearchHistory();
    const QDate today = context.clock.today();
    // The tool strip's date range starts on the first day of the current month and ends today. On
    // the 17th, for example, it covers the 1st through the 17th.
    m_toolStrip->fromDate()->setDate(QDate(today.year(), today.month(), 1));
    m_toolStrip->toDate()->setDate(today);
    // The query label tells the mode: red while conditions are typed by hand.
    m_queryCondition->setHandler(QStringLiteral("手动输入查询条件"), [] {});
    connect(m_queryCondition->item(QStringLiteral("手动输入查询条件")), &QAction::toggled, this,
            [this](bool manual) {
                setReadableTextColour(m_toolStrip->queryLabel(),
                                      manual ? QColor(255, 0, 0) : QColor(0, 0, 255));
            });
}

MainWindow::~MainWindow()
{
    // Hiding the tray icon here keeps it from lingering in the system tray after the window is
    // gone.
    if (m_tray)
        m_tray->hide();
}

void MainWindow::buildMenus()
{
    const QList<CommandGroup>& menus = menuTable();
    for (int m = 0; m < menus.size(); ++m) {
        const CommandGroup& group = menus.at(m);
        QMenu* menu = menuBar()->addMenu(group.caption);
        menu->setObjectName(group.objectName);
        for (const CommandItem& item : group.items) {
            // The menu's position m picks the tint, so all items of one menu share a colour.
            QAction* action = menu->addAction(
                icons::tile(icons::glyphFor(item), icons::groupColour(m)), item.caption);
            action->setObjectName(item.objectName);
            action->setCheckable(item.checkable);
            // Actions are kept by object name. setMinimisedMenus, setSideBarHidden and run find
            // them this way.
            m_menuActions.insert(item.objectName, action);
            // The lambda copies the item, so run receives the table's page number and object name
            // even after the loop ends.
            connect(action, &QAction::triggered, this, [this, item] { run(item); });
            if (item.separatorAfter) {
                QAction* separator = menu->addSeparator();
                // The separator is stored under the item's name plus "_分隔" so that
                // setMinimisedMenus can hide it together with its item.
                m_menuActions.insert(item.objectName + QStringLiteral("_分隔"), separator);
            }
        }
    }
    // Only a stored value of exactly 1 checks the item; any other value leaves it unchecked.
    m_menuActions.value(QStringLiteral("系统双开"))
        ->setChecked(m_context.settings.read(appvalues::allowSecondInstance) == 1);
    // The window starts shown, so the "show window" item and its separator are hidden at first.
    setMinimisedMenus(false);
}

void MainWindow::buildCentre()
{
    auto* centre = new QWidget(this);
    auto* row = new QHBoxLayout(centre);
    row->setContentsMargins(kGap, kGap, kGap, kGap);
    row->setSpacing(kGap);
    m_sideBar = new SideBar(centre);
    m_sideBar->setFixedWidth(kSideBarWidth);
    row->addWidget(m_sideBar);

    auto* column = new QVBoxLayout;
    column->setSpacing(kGap);
    m_toolStrip = new ToolStrip(centre);
    column->addWidget(m_toolStrip);
    m_pages = new QTabWidget(centre);
    m_pages->setObjectName(QStringLiteral("高级选择夹1"));
    m_pages->setDocumentMode(false);
    // Stretch 1 gives the tabs all the height the tool strip leaves free.
    column->addWidget(m_pages, 1);
    row->addLayout(column, 1);
    setCentralWidget(centre);

    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        // An index of -1 means no tab is current. A repeat of the current index would otherwise
        // record the page as its own predecessor.
        if (index < 0 || index == m_page)
            return;
        const int previous = m_page;
        // The page being left is written before applyPage, so goBack and the back buttons return
        // to it.
        m_context.session.previousPage = previous;
        m_page = index;
        applyPage(index);
        emit pageChanged(index, previous);
    });
    connect(m_sideBar, &SideBar::commandRequested, this, &MainWindow::run);
    connect(m_sideBar, &SideBar::iconStyleChosen, this, [this](int style) {
        // The icon style is saved per user, and the constructor reads it back for the same user
        // name.
        m_context.settings.write(uservalues::sideBarIconStyle, style, m_context.session.userName);
    });
}

void MainWindow::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("状态条1"));
    for (int n = 1; n <= kPaneCount; ++n) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("项目%1").arg(n));
        m_panes << pane;
        // Panes without text take no room.
        statusBar()->addWidget(pane, n == 1 ? 1 : 0);
    }
    m_panes.at(0)->setCursor(Qt::PointingHandCursor);
    // The window filters pane 1's events so that a click on the greeting can go back (see
    // eventFilter).
    m_panes.at(0)->installEventFilter(this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("项目16"));
    m_progress->setMaximumWidth(160);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    m_elapsed = new QLabel(this);
    m_elapsed->setObjectName(QStringLiteral("项目16_时间"));
    statusBar()->addPermanentWidget(m_elapsed);
    // The lambda asks for the current page every time, so progress is always shown from whichever
    // page is current. It returns null when the current tab is not a MainPage.
    m_statusProgress = std::make_unique<StatusProgress>(
        [this]() -> PageStatus* {
            const MainPage* page = currentMainPage();
            return page ? &page->status() : nullptr;
        },
        m_progress);
}

void MainWindow::buildTray()
{
    // Without a system tray m_tray stays null. Minimising then leaves the window minimised instead
    // of hiding it.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(icons::appIcon(), this);
    m_tray->setToolTip(m_context.session.title);
    // The tray shares the menu bar's system menu object rather than a copy.
    m_tray->setContextMenu(menuBar()->findChild<QMenu*>(QStringLiteral("菜单_系统")));
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick)
                    comeForward();
            });
}

void MainWindow::connectToolStrip()
{
    ToolStrip* strip = m_toolStrip;
    connect(strip->searchButton(), &QToolButton::clicked, this, &MainWindow::onSearchButton);
    // Pressing Enter in the search box searches just like the button.
    connect(strip->searchBox(), &QLineEdit::returnPressed, this, &MainWindow::onSearchButton);
    connect(strip->homeButton(), &QToolButton::clicked, this, &MainWindow::onHomeButton);
    connect(strip->refreshButton(), &QToolButton::clicked, this, &MainWindow::onRefreshButton);
    connect(strip->printButton(), &QToolButton::clicked, this, &MainWindow::onPrintButton);
    connect(strip->saveDiaryButton(), &QToolButton::clicked, this, [this] {
        if (MainPage* page = currentMainPage(); page && !page->saveDiary())
            notYetAvailable();
    });
    connect(strip->cancelDiaryButton(), &QToolButton::clicked, this, [this] {
        if (MainPage* page = currentMainPage(); page && !page->cancelDiary())
            notYetAvailable();
    });
    connect(strip->dateQueryButton(), &QPushButton::clicked, this, &MainWindow::onDateQueryButton);
    connect(strip, &ToolStrip::sideBarToggleClicked, this,
            [this] { setSideBarHidden(!m_sideBarHidden); });
    // The right button always opens the query-condition menu. The left button opens the current
    // page's own menu, and nothing happens when that menu is null.
    connect(strip, &ToolStrip::queryLabelClicked, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            showPopup(m_queryCondition);
        else if (button == Qt::LeftButton && currentMainPage())
            showPopup(currentMainPage()->queryLabelMenu());
    });
}

bool MainWindow::manualQueryMode() const
{
    return m_queryCondition->item(QStringLiteral("手动输入查询条件"))->isChecked();
}

void MainWindow::showPopup(QMenu* menu)
{
    if (menu)
        menu->popup(QCursor::pos());
}

int MainWindow::addPage(MainPage* page)
{
    // The index is taken before appending. m_pageList and the tab widget are appended together, so
    // a list index and a tab index name the same page.
    const int index = m_pageList.size();
    m_pageList << page;
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page, &QWidget::customContextMenuRequested, this,
            [this, page] { showPopup(page->contextMenu()); });
    connect(page, &MainPage::backRequested, this, &MainWindow::goBack);
    // A page's status change redraws a pane only while that page is shown; applyPage redraws all
    // panes when it becomes current.
    connect(&page->status(), &PageStatus::changed, this, [this, page](int pane) {
        if (page == currentMainPage())
            showStatusPane(pane);
    });
    connect(page, &MainPage::appearanceChanged, this, [this, page] {
        if (page == currentMainPage())
            applyPage(m_page);
    });
    connectPageMenu(page->contextMenu());
    connectPageMenu(page->queryLabelMenu());
    // Every list page offers its list for export in one place: here.
    if (page->exportView())
        addExportItems(
            page->contextMenu(), m_context, [page] { return page->exportView(); },
            [page] { return page->caption(); });
    m_pages->addTab(page, page->caption());
    // The first page added becomes current at once and is applied.
    if (index == 0) {
        m_page = 0;
        applyPage(0);
    }
    return index;
}

void MainWindow::connectPageMenu(QMenu* menu)
{
    auto* pageMenu = qobject_cast<PageMenu*>(menu);
    if (!pageMenu)
        return;
    // UniqueConnection keeps a menu passed twice, for example as both context menu and query label
    // menu, from being connected twice.
    connect(pageMenu, &PageMenu::backRequested, this, &MainWindow::goBack, Qt::UniqueConnection);
    connect(pageMenu, &PageMenu::unhandledItem, this, &MainWindow::notYetAvailable,
            Qt::UniqueConnection);
}

int MainWindow::pageCount() const
{
    return m_pageList.size();
}

MainPage* MainWindow::page(int index) const
{
    // value returns null for an index out of range.
    return m_pageList.value(index);
}

int MainWindow::currentPage() const
{
    return m_page;
}

void MainWindow::setCurrentPage(int index)
{
    // Out-of-range indices, including the -1 that indexOf returns for an unknown page, are
    // ignored.
    if (index >= 0 && index < pageCount())
        m_pages->setCurrentIndex(index);
}

void MainWindow::showPage(MainPage* page)
{
    setCurrentPage(m_pageList.indexOf(page));
}

void MainWindow::goBack()
{
    // With no previous page recorded, or one out of range, nothing happens.
    setCurrentPage(m_context.session.previousPage);
}

QAction* MainWindow::pageAction(int index, const QString& name) const
{
    if (const MainPage* p = page(index)) {
        // The context menu is searched before the query label menu, then the query-condition menu.
        // Null is returned when none of them has the item.
        for (QMenu* menu : {p->contextMenu(), p->queryLabelMenu()}) {
            if (auto* pageMenu = qobject_cast<PageMenu*>(menu); pageMenu && pageMenu->item(name))
                return pageMenu->item(name);
        }
    }
    return m_queryCondition->item(name);
}

ProgressSink* MainWindow::progressSink() const
{
    return m_statusProgress.get();
}

QLabel* MainWindow::statusPane(int number) const
{
    // kElapsedPane maps to the elapsed-time label, and other numbers are 1-based into m_panes. A
    // number outside both gives null.
    return number == PageStatus::kElapsedPane ? m_elapsed : m_panes.value(number - 1);
}

void MainWindow::showStatusPane(int number)
{
    const MainPage* page = currentMainPage();
    // Pane 1 is excluded because it holds the greeting, which the window owns and no page may
    // overwrite.
    if (QLabel* pane = statusPane(number); pane && page && number > 1)
        pane->setText(page->status().text(number));
}

void MainWindow::applyPage(int index)
{
    MainPage* page = this->page(index);
    if (!page)
        return;
    WaitCursor wait;
    // Pane 11 is set in the page's status first, so the refresh loop below shows it along with the
    // others.
    page->status().setText(11, page->balancePaneCaption());
    for (int pane = 2; pane <= PageStatus::kElapsedPane; ++pane)
        showStatusPane(pane);
    setWindowTitle(m_context.session.title + QStringLiteral(" →【") + page->caption() +
                   QStringLiteral("】"));

    ToolStrip* strip = m_toolStrip;
    const ToolStripCaptions captions = page->toolStripCaptions();
    // The history box needs both the page's search support and enabled query controls; the other
    // query controls need only the latter.
    strip->searchHistoryBox()->setEnabled(page->searchEnabled() && captions.queryControlsEnabled);
    for (QWidget* control : std::initializer_list<QWidget*>{
             strip->searchButton(), strip->homeButton(), strip->refreshButton(),
             strip->printButton(), strip->dateFieldBox(), strip->fromDate(), strip->toDate(),
             strip->dateQueryButton()})
        control->setEnabled(captions.queryControlsEnabled);
    ToolStrip::setCaption(strip->searchButton(), captions.search);
    // The search box's own hint; a page that searches one field puts its own
    // when it is activated.
    QLineEdit* box = strip->searchBox();
    // On the first call the box's own hint is saved as a dynamic property; later calls restore it,
    // so one page's hint does not carry over to the next. This must happen before page->activated,
    // which may set a new hint.
    if (const QVariant hint = box->property("defaultPlaceholder"); hint.isValid())
        box->setPlaceholderText(hint.toString());
    else
        box->setProperty("defaultPlaceholder", box->placeholderText());
    ToolStrip::setCaption(strip->homeButton(), captions.home);
    ToolStrip::setCaption(strip->refreshButton(), captions.refresh);
    ToolStrip::setCaption(strip->printButton(), captions.print);
    ToolStrip::setCaption(strip->saveDiaryButton(), captions.saveDiary);
    ToolStrip::setCaption(strip->cancelDiaryButton(), captions.cancelDiary);
    strip->saveDiaryButton()->setVisible(captions.diaryButtonsVisible);
    strip->cancelDiaryButton()->setVisible(captions.diaryButtonsVisible);

    // The diary buttons take the date range's room: the strip keeps its width.
    const DateControls controls =
        captions.diaryButtonsVisible ? DateControls::Hidden : page->dateControls();
    strip->setDateRangeVisible(controls == DateControls::Range,
                               controls == DateControls::FieldBoxOnly);
    strip->setQueryLabelMenu(page->queryLabelMenu() != nullptr);
    QComboBox* fields = strip->dateFieldBox();
    // The date field list is rebuilt for every page, and the first field is selected.
    fields->clear();
    fields->addItems(page->dateFields());
    fields->setCurrentIndex(0);
    if (strip->searchBox()->isEnabled())
        strip->searchBox()->setFocus();
    // activated runs last, after the strip is set up, so whatever the page changes in it is kept.
    page->activated();
}

void MainWindow::setCommandHandler(Command command, std::function<void()> handler)
{
    // A second handler for the same command replaces the first.
    m_commandHandlers.insert(int(command), std::move(handler));
}

void MainWindow::run(const CommandItem& item)
{
    using C = Command;
    // A registered handler takes precedence over the built-in behaviour below.
    if (const auto handler = m_commandHandlers.value(int(item.command))) {
        handler();
        return;
    }
    switch (item.command) {
    case C::GoToPage:
    case C::GenerationStructure:
    case C::FamilyStructure:
        setCurrentPage(item.page);
        return;
    case C::ChangePassword:
        changePassword();
        return;
    case C::LogInAgain:
        logInAgain();
        return;
    case C::ToggleSecondInstance:
        // Qt toggles a checkable action before emitting triggered, so the checked state read here
        // is already the new choice.
        toggleSecondInstance(m_menuActions.value(item.objectName)->isChecked());
        return;
    case C::UserManagement:
        openUserManagement();
        return;
    case C::ShowWindow:
        comeForward();
        return;
    case C::PreviousPage:
        goBack();
        return;
    case C::Exit:
        exitProgram();
        return;
    case C::ToggleSideBar:
        setSideBarHidden(!m_sideBarHidden);
        return;
    case C::Calculator:
        startExternalCalculator(m_context.prompter);
        return;
    case C::About: {
        AboutWindow about(m_context.session, this);
        about.exec();
        return;
    }
    case C::HelpManual:
        openHelp(this, QStringLiteral("start"));
        return;
    case C::Website:
        openHelp(this, QStringLiteral("website"));
        return;
    case C::Support:
        openHelp(this, QStringLiteral("support"));
        return;
    case C::LunarCalendar:
        openLunarCalendarWindow(m_context.db, m_context.clock, this);
        return;
    case C::Skins: {
        SkinWindow skins(m_context, this);
        skins.exec();
        return;
    }
    case C::ExportExcel:
    case C::ExportCsv:
        if (MainPage* page = currentMainPage())
            exportView(m_context, page->exportView(), page->caption(),
                       item.command == C::ExportCsv ? exporting::SheetFormat::Csv
                                                    : exporting::SheetFormat::Xlsx,
                       this);
        return;
    default:
        // Commands without a handler or a case here show the not-yet-available notice.
        notYetAvailable();
        return;
    }
}

void MainWindow::setSideBarHidden(bool hidden)
{
    m_sideBarHidden = hidden;
    m_sideBar->setVisible(!hidden);
    m_toolStrip->setSideBarShown(!hidden);
    // Checking the menu item keeps it in step when the side bar is toggled from the tool strip.
    if (QAction* toggle = m_menuActions.value(QStringLiteral("隐藏侧边栏")))
        toggle->setChecked(hidden);
}

void MainWindow::onSearchButton()
{
    MainPage* page = currentMainPage();
    if (!page)
        return;
    // In manual mode a page that takes typed conditions refuses an empty box: the user is
    // prompted, focus returns to the box, and no search runs.
    if (page->searchTakesTypedCondition() && manualQueryMode() &&
        m_toolStrip->searchBox()->text().isEmpty()) {
        m_context.prompter.information(defaultCaption(),
                                       QStringLiteral("您选择了手动输入查询条件，请输入【") +
                                           page->caption() + QStringLiteral("】查询条件。"));
        m_toolStrip->searchBox()->setFocus();
        return;
    }
    if (!page->search()) {
        notYetAvailable();
        return;
    }
    // Only a search the page accepted is added to the history.
    recordSearch();
}

search::SearchInput MainWindow::searchInput() const
{
    search::SearchInput input;
    input.text = m_toolStrip->searchBox()->text();
    input.manual = manualQueryMode();
    input.dateEntry = m_toolStrip->dateFieldBox()->currentText();
    input.first = m_toolStrip->fromDate()->date();
    input.last = m_toolStrip->toDate()->date();
    return input;
}

void MainWindow::loadSearchHistory()
{
    // Another user's texts leave the list at a new login.
    m_searchHistory = search::SearchHistory::load(m_context.settings, m_context.session.userName);
    m_toolStrip->setSearchHistory(m_searchHistory.entries());
}

void MainWindow::recordSearch()
{
    // A page may have disabled the box while it searched (an edit in place).
    const QLineEdit* box = m_toolStrip->searchBox();
    // The history is saved and the list refreshed only when add reports a change, so an unchanged
    // history causes no write.
    if (!box->isEnabled() || !m_searchHistory.add(box->text()))
        return;
    m_searchHistory.save(m_context.settings, m_context.session.userName);
    m_toolStrip->setSearchHistory(m_searchHistory.entries());
}

void MainWindow::onDateQueryButton()
{
    if (MainPage* page = currentMainPage(); page && !page->dateQuery())
        notYetAvailable();
}

void MainWindow::onHomeButton()
{
    // The first tab is the home page; there the button goes back.
    if (m_page == 0)
        goBack();
    else
        setCurrentPage(0);
}

void MainWindow::onRefreshButton()
{
    // The page's caption decides the button's role: with the caption "返回" it goes back instead of
    // refreshing.
    if (m_toolStrip->refreshButton()->text() == QStringLiteral("返回")) {
        goBack();
        return;
    }
    if (MainPage* page = currentMainPage(); page && !page->refresh())
        notYetAvailable();
}

void MainWindow::onPrintButton()
{
    printCurrentPage();
}

void MainWindow::printCurrentPage()
{
    if (MainPage* page = currentMainPage(); page && !page->print())
        notYetAvailable();
}

bool MainWindow::comeForward()
{
    setMinimisedMenus(false);
    if (m_tray)
        m_tray->hide();
    showNormal();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
    return isVisible();
}

void MainWindow::setMinimisedMenus(bool minimised)
{
    // While minimised, "显示窗体" shows as item 06, so the two items after it are renumbered 07 and
    // 08. When shown again, both go back to 06 and 07.
    m_menuActions.value(QStringLiteral("显示窗体"))->setVisible(minimised);
    m_menuActions.value(QStringLiteral("显示窗体_分隔"))->setVisible(minimised);
    m_menuActions.value(QStringLiteral("返回上项"))
        ->setText(minimised ? QStringLiteral("07.返回上项") : QStringLiteral("06.返回上项"));
    m_menuActions.value(QStringLiteral("退出系统"))
        ->setText(minimised ? QStringLiteral("08.退出系统") : QStringLiteral("07.退出系统"));
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The base class runs first. Then minimising, when a tray exists, hides the window and shows
    // the tray icon instead.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_tray) {
        setMinimisedMenus(true);
        m_tray->show();
        hide();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the greeting returns to the previous page.
    if (watched == m_panes.value(0) && event->type() == QEvent::MouseButtonRelease)
        goBack();
    // The release still goes on to normal handling after goBack.
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::confirmExit()
{
    // Unsaved work gets its own question, which also ends the program.
    if (!UnsavedChanges::pendingChanges().isEmpty())
        return UnsavedChanges::mayExit(m_context.prompter, QStringLiteral("退出程序"));
    return m_context.prompter.confirm(QStringLiteral("退出程序"),
                                      QStringLiteral("您确定退出《Tessaly系统》V2.38 吗？"));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The question is skipped after exitProgram has already confirmed, and when no user is logged
    // in.
    if (!m_exitConfirmed && m_context.session.isLoggedIn() && !confirmExit()) {
        event->ignore();
        return;
    }
    if (m_tray)
        m_tray->hide();
    event->accept();
}

void MainWindow::exitProgram()
{
    if (!confirmExit())
        return;
    // The flag keeps closeEvent from asking a second time.
    m_exitConfirmed = true;
    close();
}

void MainWindow::toggleSecondInstance(bool allowed)
{
    m_context.settings.write(appvalues::allowSecondInstance, allowed ? 1 : 0);
}

void MainWindow::changePassword()
{
    passwordchange::changeOwnPassword(m_context);
}

void MainWindow::logInAgain()
{
    // When the new login ends the program, the greeting and the history are left unchanged.
    if (tessaly::logInAgain(m_context, this) == LoginOutcome::EndProgram) {
        emit endProgramRequested();
        return;
    }
    m_panes.at(0)->setText(loginGreeting(m_context.session.userName));
    // The greeting and the search history are reloaded for the user who has just logged in.
    loadSearchHistory();
}

void MainWindow::openUserManagement()
{
    showUserManagement(m_context, this);
}

void MainWindow::notYetAvailable()
{
    showNotYetAvailable(m_context.prompter);
}

} // namespace tessaly
