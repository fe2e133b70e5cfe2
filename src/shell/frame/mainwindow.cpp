#include "shell/frame/mainwindow.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/frame/icons.h"
#include "shell/frame/pagerules.h"
#include "shell/frame/popupmenus.h"
#include "shell/frame/sidebar.h"
#include "shell/frame/statusprogress.h"
#include "shell/frame/toolstrip.h"
#include "shell/lunar/lunarcalendarwindow.h"
#include "shell/prompter.h"
#include "shell/tools/aboutwindow.h"
#include "shell/tools/externalcalculator.h"
#include "shell/tools/helpwindow.h"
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
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int kSideBarWidth = 140;
constexpr int kGap = 3;
constexpr int kPaneCount = 15;

} // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(icons::appIcon());
    resize(980, 653);
    move(50, 50);
    m_popups = new PopupMenus(this);
    buildMenus();
    buildCentre();
    buildStatusBar();
    buildTray();
    connectToolStrip();
    connectPopups();
    m_sideBar->setIconStyle(
        context.settings.read(uservalues::sideBarIconStyle, context.session.userName));
    m_panes.at(0)->setText(loginGreeting(context.session.userName));
    const QDate today = context.clock.today();
    m_toolStrip->fromDate()->setDate(QDate(today.year(), today.month(), 1));
    m_toolStrip->toDate()->setDate(today);
    applyPage(0);
    // The home page summary follows every change of members and ledger rows.
    connect(&context.changes, &DataChanges::membersChanged, this, &MainWindow::refreshHome);
    connect(&context.changes, &DataChanges::ledgerChanged, this, &MainWindow::refreshHome);
    connect(&context.changes, &DataChanges::accountsChanged, this, &MainWindow::refreshHome);
}

void MainWindow::addPopupHandler(const QString& item, std::function<bool()> handler)
{
    m_popupHandlers[item].append(std::move(handler));
}

void MainWindow::refreshHome()
{
    if (auto refresh = m_refreshers.value(int(Page::Home)))
        refresh();
}

MainWindow::~MainWindow()
{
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
            QAction* action = menu->addAction(
                icons::tile(icons::glyphFor(item), icons::groupColour(m)), item.caption);
            action->setObjectName(item.objectName);
            action->setCheckable(item.checkable);
            m_menuActions.insert(item.objectName, action);
            connect(action, &QAction::triggered, this, [this, item] { run(item); });
            if (item.separatorAfter) {
                QAction* separator = menu->addSeparator();
                m_menuActions.insert(item.objectName + QStringLiteral("_分隔"), separator);
            }
        }
    }
    m_menuActions.value(QStringLiteral("系统双开"))
        ->setChecked(m_context.settings.read(appvalues::allowSecondInstance) == 1);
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
    for (int page = 0; page < kPageCount; ++page) {
        auto* container = new QWidget(m_pages);
        container->setObjectName(QStringLiteral("页面%1").arg(page));
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        container->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(container, &QWidget::customContextMenuRequested, this,
                [this, page] { showPopup(m_popups->menuForPage(page)); });
        m_pages->addTab(container, pagerules::caption(page));
    }
    column->addWidget(m_pages, 1);
    row->addLayout(column, 1);
    setCentralWidget(centre);

    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        const int previous = m_page;
        m_context.session.previousPage = previous;
        m_page = page;
        applyPage(page);
        emit pageChanged(page, previous);
    });
    connect(m_sideBar, &SideBar::commandRequested, this, &MainWindow::run);
    connect(m_sideBar, &SideBar::iconStyleChosen, this, [this](int style) {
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
    m_panes.at(0)->installEventFilter(this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("项目16"));
    m_progress->setMaximumWidth(160);
    m_progress->hide();
    statusBar()->addPermanentWidget(m_progress);
    m_elapsed = new QLabel(this);
    m_elapsed->setObjectName(QStringLiteral("项目16_时间"));
    statusBar()->addPermanentWidget(m_elapsed);
    m_statusProgress = std::make_unique<StatusProgress>(statusPane(15), m_progress, m_elapsed);
}

void MainWindow::buildTray()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(icons::appIcon(), this);
    m_tray->setToolTip(m_context.session.title);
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
    connect(strip->searchButton(), &QPushButton::clicked, this, &MainWindow::onSearchButton);
    connect(strip->searchBox(), &QLineEdit::returnPressed, this, &MainWindow::onSearchButton);
    connect(strip->homeButton(), &QPushButton::clicked, this, &MainWindow::onHomeButton);
    connect(strip->refreshButton(), &QPushButton::clicked, this, &MainWindow::onRefreshButton);
    connect(strip->printButton(), &QPushButton::clicked, this, &MainWindow::onPrintButton);
    connect(strip->saveDiaryButton(), &QPushButton::clicked, this, &MainWindow::notYetAvailable);
    connect(strip->cancelDiaryButton(), &QPushButton::clicked, this, &MainWindow::notYetAvailable);
    connect(strip->dateQueryButton(), &QPushButton::clicked, this, &MainWindow::onDateQueryButton);
    connect(strip, &ToolStrip::sideBarToggleClicked, this,
            [this] { setSideBarHidden(!m_sideBarHidden); });
    connect(strip, &ToolStrip::queryLabelClicked, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            showPopup(m_popups->queryCondition());
        else if (button == Qt::LeftButton)
            showPopup(m_popups->queryLabelMenu(m_page));
    });
}

bool MainWindow::manualQueryMode() const
{
    const QAction* manual = m_popups->action(QStringLiteral("手动输入查询条件"));
    return manual && manual->isChecked();
}

void MainWindow::connectPopups()
{
    // The query label tells the mode: red while conditions are typed by hand.
    addPopupHandler(QStringLiteral("手动输入查询条件"), [] { return true; });
    connect(m_popups->action(QStringLiteral("手动输入查询条件")), &QAction::toggled, this,
            [this](bool manual) {
                m_toolStrip->queryLabel()->setStyleSheet(manual ? QStringLiteral("color: red")
                                                                : QStringLiteral("color: blue"));
            });
    connect(m_popups, &PopupMenus::backRequested, this, &MainWindow::goBack);
    connect(m_popups, &PopupMenus::itemTriggered, this, [this](const QString& item) {
        for (const auto& handler : m_popupHandlers.value(item)) {
            if (handler())
                return;
        }
        notYetAvailable();
    });
    connect(m_popups, &PopupMenus::investmentBookChanged, this, [this] { applyPage(m_page); });
}

void MainWindow::showPopup(QMenu* menu)
{
    if (menu)
        menu->popup(QCursor::pos());
}

int MainWindow::currentPage() const
{
    return m_page;
}

void MainWindow::setCurrentPage(int page)
{
    if (page >= 0 && page < kPageCount)
        m_pages->setCurrentIndex(page);
}

void MainWindow::goBack()
{
    setCurrentPage(m_context.session.previousPage);
}

QWidget* MainWindow::pageContainer(int page) const
{
    return m_pages->widget(page);
}

ProgressSink* MainWindow::progressSink() const
{
    return m_statusProgress.get();
}

QLabel* MainWindow::statusPane(int number) const
{
    return m_panes.value(number - 1);
}

void MainWindow::setPagePrinter(int page, std::function<void(const PrintRequest&)> printer)
{
    m_printers.insert(page, std::move(printer));
}

void MainWindow::setPageRefresher(int page, std::function<void()> refresh)
{
    m_refreshers.insert(page, std::move(refresh));
}

QStringList MainWindow::yearsOfPage(int page) const
{
    // The statistics pages offer the years that hold data, newest first.
    QueryResult r;
    if (page == int(Page::FinanceStatistics))
        r = m_context.db.query(QStringLiteral(
            "select distinct Year(日期) from 财务_明细 where 日期 is not null order by 1 desc"));
    else if (page == int(Page::InvestmentStatistics))
        r = m_context.db.query(
            QStringLiteral("select distinct Year(日期) from 财务_投资 where 功能=? "
                           "and 日期 is not null order by 1 desc"),
            {m_popups->investmentBookChosen() ? 0 : 1});
    QStringList years;
    for (const QVariantList& row : r.rows)
        years << row.at(0).toString();
    return years;
}

void MainWindow::applyPage(int page)
{
    WaitCursor wait;
    const bool investmentBook = m_popups->investmentBookChosen();
    const QString book = investmentBook ? QStringLiteral("投资收益") : QStringLiteral("商业记账");
    statusPane(11)->setText(pagerules::balancePaneCaption(page));
    m_sideBar->setInvestmentBookCaption(book);
    m_menuActions.value(QStringLiteral("商业投资"))->setText(QStringLiteral("04.") + book);
    setWindowTitle(pagerules::windowTitle(m_context.session.title, page));

    ToolStrip* strip = m_toolStrip;
    strip->searchBox()->setEnabled(pagerules::searchEnabled(page));
    const pagerules::ToolStripCaptions captions = pagerules::toolStrip(page);
    strip->searchButton()->setText(captions.search);
    strip->homeButton()->setText(captions.home);
    strip->refreshButton()->setText(captions.refresh);
    strip->printButton()->setText(captions.print);
    strip->saveDiaryButton()->setText(captions.saveDiary);
    strip->cancelDiaryButton()->setText(captions.cancelDiary);
    strip->saveDiaryButton()->setVisible(captions.diaryButtonsVisible);
    strip->cancelDiaryButton()->setVisible(captions.diaryButtonsVisible);

    m_popups->applyPage(page);
    strip->setDateRangeVisible(pagerules::dateRangeVisible(page),
                               pagerules::dateFieldBoxOnly(page));
    strip->queryLabel()->setCursor(pagerules::queryLabelClickable(page) ? Qt::PointingHandCursor
                                                                        : Qt::ArrowCursor);
    QComboBox* fields = strip->dateFieldBox();
    fields->clear();
    fields->addItems(pagerules::dateFields(page, yearsOfPage(page)));
    fields->setCurrentIndex(0);
    if (strip->searchBox()->isEnabled())
        strip->searchBox()->setFocus();
}

void MainWindow::setCommandHandler(Command command, std::function<void()> handler)
{
    m_commandHandlers.insert(int(command), std::move(handler));
}

void MainWindow::run(const CommandItem& item)
{
    using C = Command;
    if (const auto handler = m_commandHandlers.value(int(item.command))) {
        handler();
        return;
    }
    switch (item.command) {
    case C::GoToPage:
        setCurrentPage(item.page);
        return;
    case C::ChangePassword:
        changePassword();
        return;
    case C::LogInAgain:
        logInAgain();
        return;
    case C::ToggleSecondInstance:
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
    default:
        notYetAvailable();
        return;
    }
}

void MainWindow::setSideBarHidden(bool hidden)
{
    m_sideBarHidden = hidden;
    m_sideBar->setVisible(!hidden);
    m_toolStrip->setSideBarShown(!hidden);
    if (QAction* toggle = m_menuActions.value(QStringLiteral("隐藏侧边栏")))
        toggle->setChecked(hidden);
}

void MainWindow::onSearchButton()
{
    // A typed condition needs a text; the two tree pages search by name only.
    const bool treePage = m_page == int(Page::GenerationTree) || m_page == int(Page::FamilyTree);
    if (!treePage && manualQueryMode() && m_toolStrip->searchBox()->text().isEmpty()) {
        m_context.prompter.information(
            defaultCaption(), QStringLiteral("您选择了手动输入查询条件，请输入【") +
                                  pagerules::caption(m_page) + QStringLiteral("】查询条件。"));
        m_toolStrip->searchBox()->setFocus();
        return;
    }
    if (m_page == int(Page::Home))
        setCurrentPage(int(Page::Diary));
    else if (const auto search = m_searches.value(m_page))
        search();
    else
        notYetAvailable();
}

void MainWindow::onDateQueryButton()
{
    if (const auto query = m_dateQueries.value(m_page))
        query();
    else
        notYetAvailable();
}

void MainWindow::setPageSearch(int page, std::function<void()> search)
{
    m_searches.insert(page, std::move(search));
}

void MainWindow::setPageDateQuery(int page, std::function<void()> query)
{
    m_dateQueries.insert(page, std::move(query));
}

void MainWindow::onHomeButton()
{
    if (m_page == int(Page::Home))
        goBack();
    else
        setCurrentPage(int(Page::Home));
}

void MainWindow::onRefreshButton()
{
    const QString caption = m_toolStrip->refreshButton()->text();
    if (caption == QStringLiteral("返回")) {
        goBack();
        return;
    }
    if (auto refresh = m_refreshers.value(m_page)) {
        refresh();
        return;
    }
    notYetAvailable();
}

void MainWindow::onPrintButton()
{
    if (m_page == int(Page::Home) || m_page == int(Page::Diary)) {
        notYetAvailable();
        return;
    }
    printCurrentPage();
}

void MainWindow::printCurrentPage()
{
    const auto printer = m_printers.value(m_page);
    if (m_page == int(Page::FinanceStatistics)) {
        if (!printer)
            return;
        const bool yearMonth = m_context.prompter.confirm(
            defaultCaption(),
            pagerules::financeStatisticsPrintQuestion(m_context.session.separatorLine));
        const pagerules::PrintTitle t = pagerules::financeStatisticsTitle(yearMonth);
        printer({t.title, t.size, !yearMonth});
        return;
    }
    const auto title = pagerules::printTitle(m_page, m_popups->investmentBookChosen());
    if (title && printer)
        printer({title->title, title->size, false});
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
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::confirmExit()
{
    return m_context.prompter.confirm(QStringLiteral("退出程序"),
                                      QStringLiteral("您确定退出《Tessaly系统》V2.38 吗？"));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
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
    if (tessaly::logInAgain(m_context, this) == LoginOutcome::EndProgram) {
        emit endProgramRequested();
        return;
    }
    m_panes.at(0)->setText(loginGreeting(m_context.session.userName));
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
