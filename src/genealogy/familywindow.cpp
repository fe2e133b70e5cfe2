/*
 * Modal family window with a household list and panel above and a member list below, run in entry,
 * browse or one of the event-registration modes. Adding and editing a household are temporary
 * modes entered from entry. The constructor builds every control once, and the start function for
 * the mode hides or relabels what that mode does not use. Selecting a household fills the member
 * list, with only its members in entry mode or its whole branch when browsing. m_mode is the
 * shared state that most handlers check first. Household edits are saved through UnsavedChanges,
 * which calls saveHousehold, and setHouseholdEditing locks the rest of the window while an edit is
 * open.
 */
#include "genealogy/familywindow.h"
#include "shell/readabletext.h"
#include "shell/saveshortcut.h"

#include "genealogy/eventwindow.h"
#include "genealogy/familycodes.h"
#include "genealogy/familyconditions.h"
#include "genealogy/householdpanel.h"
#include "genealogy/households.h"
#include "genealogy/memberform.h"
#include "genealogy/memberlists.h"
#include "genealogy/memberpanel.h"
#include "genealogy/members.h"
#include "genealogy/memberwindow.h"
#include "genealogy/orphanedgrowthwindow.h"
#include "genealogy/personfields.h"
#include "genealogy/personicons.h"
#include "genealogy/photofiles.h"
#include "genealogy/photoview.h"
#include "genealogy/photowindow.h"
#include "genealogy/picturedrop.h"
#include "genealogy/portraits.h"
#include "genealogy/queryhistory.h"
#include "genealogy/registration.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/frame/icons.h"
#include "shell/grid/gridexport.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridmodel.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/prompter.h"
#include "shell/unsavedchanges.h"
#include "store/database.h"
#include "store/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace tessaly::genealogy {

namespace {

QString windowTitleFor(FamilyWindowMode mode)
{
    // Registration modes take their caption from the event kind. Browse has its own caption, and
    // every other mode shows the entry caption.
    if (const auto kind = registrationKind(mode))
        return registrationWindowCaption(*kind);
    return mode == FamilyWindowMode::Browse ? QStringLiteral("家族信息浏览")
                                            : QStringLiteral("家庭成员输入");
}

QPushButton* button(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // The object name is the caption; for the filter button, whose caption starts empty, the
    // caller renames it afterwards.
    b->setObjectName(caption);
    // Enter in a field must not press 查询 or 退出.
    b->setAutoDefault(false);
    return b;
}

} // namespace

FamilyWindow::FamilyWindow(AppContext& context, FamilyWindowMode mode, QueryHistory& history,
                           QWidget* parent)
    : QDialog(parent), m_context(context), m_mode(mode), m_history(history),
      m_registration(registrationKind(mode))
{
    setObjectName(QStringLiteral("家庭窗口"));
    setModal(true);
    buildControls();
    // A household being added or edited must not be lost with the window.
    m_unsaved = new UnsavedChanges(m_panel, context.prompter, [this] { return saveHousehold(); });
    // Only the adding and editing modes count as editing for m_unsaved.
    m_unsaved->setEditingCheck([this] {
        return m_mode == FamilyWindowMode::AddingHousehold ||
               m_mode == FamilyWindowMode::EditingHousehold;
    });
    m_unsaved->setDescription([this] {
        return m_mode == FamilyWindowMode::AddingHousehold ? QStringLiteral("新增家庭")
                                                           : QStringLiteral("修改家庭");
    });
    m_unsaved->addSaveControl(m_save);
    setWindowTitle(windowTitleFor(mode));
    // The query box starts with the stored history but no current item, so it opens empty.
    // Registration mode later replaces these items with names.
    m_queryText->addItems(m_history.entries());
    m_queryText->setCurrentIndex(-1);
    if (m_registration)
        startRegistration(*m_registration);
    else if (mode == FamilyWindowMode::Browse)
        startBrowse();
    else
        startEntry();
    // Files dropped on the window go to takeDroppedFile, which decides where the picture belongs.
    auto* drop = new PictureDrop(this);
    connect(drop, &PictureDrop::fileDropped, this, &FamilyWindow::takeDroppedFile);
    resize(1000, 760);
}

// Creates the controls of every mode. The order matters: m_panel must exist before the constructor
// hands it to UnsavedChanges, and the action lists filled here are read later by the start
// functions.
void FamilyWindow::buildControls()
{
    m_menuBar = new QMenuBar(this);
    m_householdMenu = m_menuBar->addMenu(QStringLiteral("&A.家庭信息操作"));
    m_householdMenu->setObjectName(QStringLiteral("菜单_家庭"));
    m_memberMenu = m_menuBar->addMenu(QStringLiteral("&B.家庭成员操作"));
    m_memberMenu->setObjectName(QStringLiteral("菜单_成员"));

    m_queryBox = new QGroupBox(this);
    m_householdQuery = new QRadioButton(QStringLiteral("家庭信息查询"), m_queryBox);
    m_householdQuery->setObjectName(QStringLiteral("家庭信息查询"));
    m_memberQuery = new QRadioButton(QStringLiteral("家庭成员查询"), m_queryBox);
    m_memberQuery->setObjectName(QStringLiteral("家庭成员查询"));
    m_onlyOpen = new QCheckBox(m_queryBox);
    m_onlyOpen->setObjectName(QStringLiteral("只显示"));
    // Shown only in registration mode, where it carries the check caption of the event kind.
    m_onlyOpen->hide();
    m_queryText = new QComboBox(m_queryBox);
    m_queryText->setObjectName(QStringLiteral("查询框"));
    m_queryText->setEditable(true);
    m_queryText->setMinimumWidth(200);
    m_queryButton = button(QStringLiteral("查询"), m_queryBox);
    m_filterButton = button(QString(), m_queryBox);
    m_filterButton->setObjectName(QStringLiteral("筛选"));
    m_filterButton->hide();
    m_exitButton = button(QStringLiteral("退出"), m_queryBox);
    auto* queryRow = new QHBoxLayout(m_queryBox);
    queryRow->addWidget(m_householdQuery);
    queryRow->addWidget(m_memberQuery);
    queryRow->addWidget(m_onlyOpen);
    queryRow->addWidget(new QLabel(QStringLiteral("查询"), m_queryBox));
    queryRow->addWidget(m_queryText, 1);
    queryRow->addWidget(m_queryButton);
    queryRow->addWidget(m_filterButton);
    queryRow->addWidget(m_exitButton);

    m_householdBar = new QToolBar(this);
    m_householdBar->setObjectName(QStringLiteral("工具条_基本"));
    m_householdBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildHouseholdActions();

    m_householdGroup = new QGroupBox(QStringLiteral("家庭信息"), this);
    m_householdGroup->setObjectName(QStringLiteral("家庭信息"));
    m_households = new GridListView(m_householdGroup);
    m_households->setObjectName(QStringLiteral("列表框_家庭"));
    m_panel = new HouseholdPanel(m_context, m_householdGroup);
    auto* householdRow = new QHBoxLayout(m_householdGroup);
    householdRow->addWidget(m_households, 3);
    householdRow->addWidget(m_panel, 2);

    m_memberGroup = new QGroupBox(QStringLiteral("家庭成员"), this);
    m_memberGroup->setObjectName(QStringLiteral("家庭成员"));
    m_members = new GridListView(m_memberGroup);
    m_members->setObjectName(QStringLiteral("列表框_家成员"));
    // The user's stored setting decides the starting view; 1 means icons.
    m_members->setIconMode(
        m_context.settings.read(uservalues::memberIcons, m_context.session.userName) == 1);
    m_lunarBirthday = new QLabel(m_memberGroup);
    m_lunarBirthday->setObjectName(QStringLiteral("农历生日"));
    setReadableTextColour(m_lunarBirthday, QColor(0, 0, 255));
    m_browsePicture = new QLabel(m_memberGroup);
    m_browsePicture->setObjectName(QStringLiteral("浏览相片"));
    m_browsePicture->setFixedSize(120, 150);
    // The event filter turns a click on this picture into a PhotoView of the current member.
    m_browsePicture->installEventFilter(this);
    m_browsePhone = new QLabel(m_memberGroup);
    m_browsePhone->setObjectName(QStringLiteral("浏览手机"));
    m_browseBirthday = new QLabel(m_memberGroup);
    m_browseBirthday->setObjectName(QStringLiteral("浏览生日"));
    for (QLabel* label : {m_browsePhone, m_browseBirthday})
        label->setFont(QFont(QStringLiteral("Arial")));
    auto* browseColumn = new QVBoxLayout;
    browseColumn->addWidget(m_browsePicture);
    browseColumn->addWidget(m_browsePhone);
    browseColumn->addWidget(m_browseBirthday);
    browseColumn->addStretch();
    auto* memberRow = new QHBoxLayout;
    memberRow->addWidget(m_members, 1);
    memberRow->addLayout(browseColumn);
    auto* memberColumn = new QVBoxLayout(m_memberGroup);
    memberColumn->addLayout(memberRow, 1);
    memberColumn->addWidget(m_lunarBirthday);
    // The browse-only picture, phone and birthday start hidden; startBrowse shows them.
    for (QWidget* w : {static_cast<QWidget*>(m_browsePicture), static_cast<QWidget*>(m_browsePhone),
                       static_cast<QWidget*>(m_browseBirthday)})
        w->hide();

    m_memberBar = new QToolBar(this);
    m_memberBar->setObjectName(QStringLiteral("工具条_成员"));
    m_memberBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildMemberActions();

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("状态栏"));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_householdBar);
    layout->addWidget(m_queryBox);
    layout->addWidget(m_householdGroup, 2);
    layout->addWidget(m_memberGroup, 3);
    layout->addWidget(m_memberBar);
    layout->addWidget(m_status);

    // Right-click opens the side's window menu.
    const auto menuOn = [this](QAbstractItemView* view, QMenu* menu) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [view, menu](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
    };
    // Each list has a report view and an icon view, and both get the menu because either may be
    // the one shown.
    menuOn(m_households->reportView(), m_householdMenu);
    menuOn(m_households->iconView(), m_householdMenu);
    menuOn(m_members->reportView(), m_memberMenu);
    menuOn(m_members->iconView(), m_memberMenu);
    addExportItems(m_memberMenu, m_context, m_members->reportView(), QStringLiteral("家庭成员"));
    // Row changes drive onHouseholdSelected. fillHouseholds blocks signals while refilling, so
    // callers select a row afterwards themselves.
    connect(m_households, &GridListView::currentRowChanged, this,
            &FamilyWindow::onHouseholdSelected);
    connect(m_members, &GridListView::currentRowChanged, this, &FamilyWindow::onMemberSelected);
    connect(m_members, &GridListView::rowActivated, this, &FamilyWindow::onMemberActivated);
    connect(m_panel, &HouseholdPanel::pictureClicked, this, &FamilyWindow::chooseHouseholdPhoto);
    connect(m_queryButton, &QPushButton::clicked, this, &FamilyWindow::runQuery);
    connect(m_queryText, &QComboBox::textActivated, this, &FamilyWindow::runQuery);
    connect(m_filterButton, &QPushButton::clicked, this, &FamilyWindow::showRegistered);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
}

QAction* FamilyWindow::householdAction(const QString& caption, const QString& name)
{
    QAction* action = m_householdBar->addAction(caption);
    action->setObjectName(name);
    return action;
}

void FamilyWindow::buildHouseholdActions()
{
    m_add = householdAction(QStringLiteral("新增"), QStringLiteral("家庭新增"));
    m_edit = householdAction(QStringLiteral("修改"), QStringLiteral("家庭修改"));
    m_save = householdAction(QStringLiteral("保存"), QStringLiteral("家庭保存"));
    // The save shortcut triggers the same m_save action.
    addSaveShortcut(this, m_save);
    m_cancel = householdAction(QStringLiteral("取消"), QStringLiteral("家庭取消"));
    m_delete = householdAction(QStringLiteral("删除"), QStringLiteral("家庭删除"));
    m_print = householdAction(QStringLiteral("打印"), QStringLiteral("家庭打印"));
    m_up = householdAction(QStringLiteral("上位"), QStringLiteral("上位"));
    m_down = householdAction(QStringLiteral("下位"), QStringLiteral("下位"));
    m_quit = householdAction(QStringLiteral("退出"), QStringLiteral("家庭退出"));
    connect(m_add, &QAction::triggered, this, &FamilyWindow::beginHousehold);
    connect(m_edit, &QAction::triggered, this, [this] { beginEditHousehold(m_edit->text()); });
    // Saving goes through m_unsaved, so it follows the same path as the save offered when unsaved
    // changes are found.
    connect(m_save, &QAction::triggered, this, [this] { m_unsaved->save(); });
    connect(m_cancel, &QAction::triggered, this, &FamilyWindow::cancelHousehold);
    connect(m_delete, &QAction::triggered, this, [this] { deleteHousehold(m_delete->text()); });
    // 上位 and 下位 only move the selection by one row; no stored order is changed.
    connect(m_up, &QAction::triggered, this, [this] { moveHousehold(-1); });
    connect(m_down, &QAction::triggered, this, [this] { moveHousehold(1); });
    connect(m_quit, &QAction::triggered, this, &QWidget::close);

    // Menu items 01–03: in browse mode startBrowse relabels them as sort orders and they call
    // sortHouseholds; otherwise each calls the action for its index.
    const QString captions[3] = {QStringLiteral("01.新增"), QStringLiteral("02.修改"),
                                 QStringLiteral("03.删除")};
    for (int i = 0; i < 3; ++i) {
        QAction* item = m_householdMenu->addAction(captions[i]);
        item->setObjectName(QStringLiteral("家庭菜单%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, i] {
            if (m_mode == FamilyWindowMode::Browse)
                return sortHouseholds(i);
            // mid(3) strips the numbering, so "02.修改" is passed on as "修改" for messages.
            const QString caption = m_householdMenuItems.at(i)->text().mid(3);
            if (i == 0)
                beginHousehold();
            else if (i == 1)
                beginEditHousehold(caption);
            else
                deleteHousehold(caption);
        });
        m_householdMenuItems << item;
    }
    m_householdMenuSeparator = m_householdMenu->addSeparator();
    // Growth records outlive deleted members and households; here they get a new owner.
    m_orphansItem = m_householdMenu->addAction(QStringLiteral("04.无主成长记录…"));
    m_orphansItem->setObjectName(QStringLiteral("家庭菜单_无主成长记录"));
    connect(m_orphansItem, &QAction::triggered, this, [this] {
        // Runs modally; the family window waits until it closes.
        OrphanedGrowthWindow orphans(m_context, this);
        orphans.exec();
    });
}

void FamilyWindow::buildMemberActions()
{
    m_memberAdd = m_memberBar->addAction(QStringLiteral("新增"));
    m_memberAdd->setObjectName(QStringLiteral("成员新增"));
    // Add, edit, delete and their separators are collected so registration mode can hide them
    // together.
    m_memberEditSlots << m_memberAdd << m_memberBar->addSeparator();
    m_memberEdit = m_memberBar->addAction(QStringLiteral("修改"));
    m_memberEdit->setObjectName(QStringLiteral("成员修改"));
    m_memberEditSlots << m_memberEdit << m_memberBar->addSeparator();
    m_memberDelete = m_memberBar->addAction(QStringLiteral("删除"));
    m_memberDelete->setObjectName(QStringLiteral("成员删除"));
    m_memberEditSlots << m_memberDelete << m_memberBar->addSeparator();
    connect(m_memberAdd, &QAction::triggered, this, &FamilyWindow::addMember);
    connect(m_memberEdit, &QAction::triggered, this, [this] { editMember(m_memberEdit->text()); });
    connect(m_memberDelete, &QAction::triggered, this,
            [this] { deleteMember(m_memberDelete->text()); });
    const EventKind kinds[3] = {EventKind::Marriage, EventKind::MarryingOut, EventKind::Death};
    for (const EventKind kind : kinds) {
        // Each event button passes its kind and its own caption to startEvent.
        const QString caption = eventTexts(kind).buttonCaption;
        QAction* action = m_memberBar->addAction(caption);
        action->setObjectName(caption);
        connect(action, &QAction::triggered, this,
                [this, kind, caption] { startEvent(kind, caption); });
    }
    // 照相 and 通话 come with the photo and call windows.
    for (const QString& caption : {QStringLiteral("照相"), QStringLiteral("通话")}) {
        QAction* action = m_memberBar->addAction(caption);
        action->setObjectName(caption);
        // Disabled and listed in m_unbuiltActions, so setMemberSideEnabled leaves it alone.
        action->setEnabled(false);
        m_unbuiltActions << action;
        // Does nothing until setCallOpener supplies m_openCall. The member is passed as household
        // code and number joined without a separator.
        if (caption == u"通话") {
            m_call = action;
            connect(action, &QAction::triggered, this, [this] {
                const GridModel& list = *m_members->gridModel();
                const int row = m_members->currentRow();
                if (m_openCall && list.isDataRow(row))
                    m_openCall(list.rawValue(row, MemberCode).toString() +
                                   list.rawValue(row, MemberNumber).toString(),
                               this);
            });
        }
    }
    // 照相 leaves m_unbuiltActions at once and is wired to openPhotos. From then on
    // setMemberSideEnabled enables or disables it like the other member buttons, while 通话 stays
    // excluded until setCallOpener.
    for (QAction* action : std::as_const(m_unbuiltActions)) {
        if (action->objectName() != QStringLiteral("照相"))
            continue;
        m_unbuiltActions.removeOne(action);
        connect(action, &QAction::triggered, this, &FamilyWindow::openPhotos);
        break;
    }

    // The caption names the view that clicking switches to: in icon mode it reads 列表查看.
    m_viewSwitch = m_memberMenu->addAction(QStringLiteral("01.图标查看"));
    m_viewSwitch->setObjectName(QStringLiteral("图标查看"));
    m_viewSwitch->setCheckable(true);
    m_viewSwitch->setChecked(m_members->isIconMode());
    if (m_viewSwitch->isChecked())
        m_viewSwitch->setText(QStringLiteral("01.列表查看"));
    connect(m_viewSwitch, &QAction::triggered, this, &FamilyWindow::toggleMemberView);
    m_memberMenuSeparator = m_memberMenu->addSeparator();
    const QString captions[3] = {QStringLiteral("03.新增"), QStringLiteral("04.修改"),
                                 QStringLiteral("05.删除")};
    for (int i = 0; i < 3; ++i) {
        QAction* item = m_memberMenu->addAction(captions[i]);
        item->setObjectName(QStringLiteral("成员菜单%1").arg(i + 3));
        connect(item, &QAction::triggered, this, [this, i] {
            if (m_mode == FamilyWindowMode::Browse)
                return sortMembers(i);
            const QString caption = m_memberMenuItems.at(i)->text().mid(3);
            if (i == 0)
                addMember();
            else if (i == 1)
                editMember(caption);
            else
                deleteMember(caption);
        });
        m_memberMenuItems << item;
    }
    // Each event item gets its own separator, kept in m_eventSeparators so browse mode can hide
    // both.
    const QString eventCaptions[3] = {QStringLiteral("06.成家"), QStringLiteral("07.外嫁"),
                                      QStringLiteral("08.辞世")};
    for (int i = 0; i < 3; ++i) {
        m_eventSeparators << m_memberMenu->addSeparator();
        QAction* item = m_memberMenu->addAction(eventCaptions[i]);
        item->setObjectName(QStringLiteral("成员菜单%1").arg(i + 6));
        // The index is cast straight to EventKind, so these captions must stay in the same order
        // as the kinds array above: marriage, marrying out, death.
        const auto kind = EventKind(i);
        connect(item, &QAction::triggered, this,
                [this, kind, item] { startEvent(kind, item->text().mid(3)); });
        m_eventItems << item;
    }
}

void FamilyWindow::startEntry()
{
    m_householdQuery->setChecked(true);
    m_lunarBirthday->show();
    m_householdBar->show();
    setHouseholdEditing(false);
    fillHouseholds(Condition::all());
    // Opens on the first household, as the entry mode does, not on an empty form.
    if (m_households->currentRow() < 0 && m_households->gridModel()->dataRowCount() > 0)
        m_households->setCurrentRow(0);
    // With no households, no row change will fire, so the empty selection is handled directly to
    // clear the panel and disable the member side.
    if (m_households->currentRow() < 0)
        onHouseholdSelected(-1);
}

// Keeps only the member side: the household widgets, the status bar, and member add, edit and
// delete are hidden, and the event items are renumbered 03–05.
void FamilyWindow::startRegistration(EventKind kind)
{
    m_householdBar->hide();
    m_householdGroup->hide();
    m_householdMenu->menuAction()->setVisible(false);
    m_householdQuery->hide();
    m_memberQuery->hide();
    // The household search is disabled and the member search checked, so runQuery always searches
    // members here.
    m_householdQuery->setEnabled(false);
    m_memberQuery->setChecked(true);
    m_status->hide();
    m_lunarBirthday->hide();
    m_memberMenuSeparator->setVisible(false);
    for (QAction* item : m_memberMenuItems)
        item->setVisible(false);
    for (QAction* slot : m_memberEditSlots)
        slot->setVisible(false);
    m_memberMenu->setTitle(QStringLiteral("&A.家庭成员操作"));
    const QString captions[3] = {QStringLiteral("03.成家"), QStringLiteral("04.外嫁"),
                                 QStringLiteral("05.辞世")};
    for (int i = 0; i < 3; ++i)
        m_eventItems.at(i)->setText(captions[i]);
    m_onlyOpen->setText(registrationCheckCaption(kind));
    m_onlyOpen->setChecked(true);
    m_onlyOpen->show();
    m_filterButton->setText(registrationFilterCaption(kind));
    m_filterButton->show();
    setMemberSideEnabled(true);
    m_memberMenu->setEnabled(true);
    m_queryText->clear();
    // The query box offers names from registrationNames instead of the history.
    m_queryText->addItems(registrationNames(m_context.db, kind));
    m_queryText->setCurrentIndex(-1);
    fillMembers(registrationBaseCondition(kind));
    refreshRegistration();
}

void FamilyWindow::startBrowse()
{
    m_householdBar->hide();
    m_memberBar->hide();
    m_status->hide();
    m_lunarBirthday->hide();
    for (QAction* item : m_eventItems)
        item->setVisible(false);
    for (QAction* separator : m_eventSeparators)
        separator->setVisible(false);
    m_householdMenuSeparator->setVisible(false);
    m_orphansItem->setVisible(false);
    m_householdQuery->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(m_browsePicture), static_cast<QWidget*>(m_browsePhone),
                       static_cast<QWidget*>(m_browseBirthday)})
        w->show();
    const QString orderNames[3] = {QStringLiteral("按同辈排序"), QStringLiteral("按同根排序"),
                                   QStringLiteral("按输入排序")};
    for (int i = 0; i < 3; ++i) {
        // Both menus become checkable sort choices, household 01–03 and member 03–05. In this mode
        // their handlers call sortHouseholds and sortMembers.
        m_householdMenuItems.at(i)->setText(QStringLiteral("0%1.").arg(i + 1) + orderNames[i]);
        m_householdMenuItems.at(i)->setCheckable(true);
        m_memberMenuItems.at(i)->setText(QStringLiteral("0%1.").arg(i + 3) + orderNames[i]);
        m_memberMenuItems.at(i)->setCheckable(true);
    }
    m_memberMenuItems.at(1)->setChecked(true);
    m_memberMenu->setEnabled(true);
    // The household panel is read-only while browsing.
    m_panel->setEnabled(false);
    fillHouseholds(Condition::all());
    // Opens on the first household, as the entry mode does, not on an empty form.
    if (m_households->currentRow() < 0 && m_households->gridModel()->dataRowCount() > 0)
        m_households->setCurrentRow(0);
    if (m_households->currentRow() < 0)
        onHouseholdSelected(-1);
}

QString FamilyWindow::householdOrder() const
{
    // Sort choices apply only in browse mode; every other mode uses the fixed orders.
    return m_mode == FamilyWindowMode::Browse ? householdSortOrder(MemberSort(m_householdSort))
                                              : kHouseholdOrder;
}

QString FamilyWindow::memberOrder() const
{
    return m_mode == FamilyWindowMode::Browse ? memberSortOrder(MemberSort(m_memberSort))
                                              : kMemberOrder;
}

void FamilyWindow::fillHouseholds(const Condition& condition)
{
    // The condition is remembered so that a re-sort refills the same search.
    m_householdCondition = condition;
    const Condition query = householdListQuery(condition, householdOrder());
    ListOptions options;
    options.icons = personIcon;
    // Blocking the view keeps the refill from firing onHouseholdSelected with a half-built list.
    const QSignalBlocker block(m_households);
    m_households->fillListView(m_context.db, query.sql(), query.values(), options);
    m_householdGroup->setTitle(householdListCaption(m_households->gridModel()->dataRowCount()));
}

void FamilyWindow::fillMembers(const Condition& condition)
{
    m_memberCondition = condition;
    const Condition query = memberListQuery(condition, memberOrder());
    ListOptions options;
    options.icons = personIcon;
    {
        const QSignalBlocker block(m_members);
        m_members->fillListView(m_context.db, query.sql(), query.values(), options);
        // Phone numbers and addresses show whole.
        m_members->fitTitledColumns();
    }
    const int rows = m_members->gridModel()->dataRowCount();
    // Registration mode writes its own caption. Otherwise the title counts the members of the
    // named household, or falls back to the plain caption when the panel has no name.
    if (m_registration)
        refreshRegistration();
    else if (!m_panel->name().isEmpty())
        m_memberGroup->setTitle(memberGroupCaption(m_context.db, m_panel->name(), condition, rows));
    else
        m_memberGroup->setTitle(QStringLiteral("家庭成员"));
    // Member selection signals were blocked during the fill, so the lunar label from the old list
    // is cleared here.
    m_lunarBirthday->clear();
}

int FamilyWindow::selectedHouseholdRow() const
{
    const int row = m_households->currentRow();
    // -1 stands for no selection whenever the current row is not a data row.
    return m_households->gridModel()->isDataRow(row) ? row : -1;
}

void FamilyWindow::selectHousehold(int row)
{
    const int rows = m_households->gridModel()->dataRowCount();
    if (rows == 0)
        return onHouseholdSelected(-1);
    // Clamped into the list. Example: with 5 rows, 7 becomes 4 and -1 becomes 0.
    row = qBound(0, row, rows - 1);
    // Setting the row that is already current would emit no change, so the handler is called
    // directly.
    if (m_households->currentRow() == row)
        onHouseholdSelected(row);
    else
        m_households->setCurrentRow(row);
}

void FamilyWindow::onHouseholdSelected(int row)
{
    const bool browsing = m_mode == FamilyWindowMode::Browse;
    const GridModel& list = *m_households->gridModel();
    // With no data row: the panel is cleared, the member list is emptied and the member side is
    // disabled. The member menu stays enabled in browse mode so its sort items remain usable.
    if (!list.isDataRow(row)) {
        m_panel->clearSelection();
        fillMembers(Condition::none());
        setMemberSideEnabled(false);
        m_memberMenu->setEnabled(browsing);
        updateMoveButtons();
        return;
    }
    // Member buttons are enabled only in plain entry mode.
    setMemberSideEnabled(m_mode == FamilyWindowMode::Entry);
    m_memberMenu->setEnabled(m_mode == FamilyWindowMode::Entry || browsing);
    m_panel->showRow(list, row, browsing);
    m_memberAdd->setToolTip(QStringLiteral("【%1】家庭新增成员").arg(m_panel->name()));
    // A row whose name cell reads "-1" skips the refill. Otherwise m_lastMemberRow restores the
    // earlier member position when the new list is long enough.
    if (list.rawValue(row, HouseholdName).toString() != QStringLiteral("-1")) {
        const QString code = m_panel->code();
        fillMembers(browsing ? branchMembersOf(code) : membersOf(code));
        if (m_members->gridModel()->isDataRow(m_lastMemberRow))
            m_members->setCurrentRow(m_lastMemberRow);
    }
    updateMoveButtons();
}

void FamilyWindow::onMemberSelected(int row)
{
    const GridModel& list = *m_members->gridModel();
    if (!list.isDataRow(row))
        return;
    // m_lastMemberRow is kept so that switching households reselects the same position.
    m_lastMemberRow = row;
    const QDateTime birthday = storedDateTimeOf(list.rawValue(row, MemberBirthday));
    // An unreadable birthday gives empty lunar text, and the labels then show only their prefix.
    const QString lunar = birthday.isValid() ? lunarDateText(birthday.date()) : QString();
    if (m_mode == FamilyWindowMode::Entry)
        m_lunarBirthday->setText(QStringLiteral("农历生日:") + lunar);
    if (m_mode != FamilyWindowMode::Browse)
        return;
    m_browseBirthday->setText(QStringLiteral("生日:") + lunar);
    m_browsePhone->setText(QStringLiteral("手机:") + list.rawValue(row, MemberMobile).toString());
    showPhotoOrPortrait(m_browsePicture, list.rawValue(row, MemberPhoto).toString(),
                        storedPortrait(m_context.db, list.rawValue(row, MemberCode).toString(),
                                       list.rawValue(row, MemberNumber).toString()));
}

bool FamilyWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A release on the browse picture opens PhotoView with the pixmap already shown. true is
    // returned even without a member row, so the label gets no further handling.
    if (watched == m_browsePicture && event->type() == QEvent::MouseButtonRelease) {
        const GridModel& list = *m_members->gridModel();
        const int row = m_members->currentRow();
        if (list.isDataRow(row)) {
            PhotoView view(list.rawValue(row, MemberPhoto).toString(),
                           list.rawValue(row, MemberName).toString(), m_browsePicture->pixmap(),
                           this);
            view.exec();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FamilyWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While the household is being edited, Enter moves to the next field. At other times Enter is
    // swallowed, so QDialog's default-button handling never runs.
    if (enter && m_save->isEnabled())
        return void(focusNextChild());
    if (enter)
        return;
    QDialog::keyPressEvent(event);
}

// Needs m_call, which buildMemberActions creates. After this the call action is managed by
// setMemberSideEnabled.
void FamilyWindow::setCallOpener(CallOpener open)
{
    m_openCall = std::move(open);
    m_unbuiltActions.removeAll(m_call);
    // From now on it follows the other member buttons.
    m_call->setEnabled(m_memberAdd->isEnabled());
}

void FamilyWindow::setMemberSideEnabled(bool enabled)
{
    // Actions still in m_unbuiltActions keep their disabled state.
    for (QAction* action : m_memberBar->actions()) {
        if (!m_unbuiltActions.contains(action))
            action->setEnabled(enabled);
    }
}

// While editing, everything that could change the selected household or run another action is
// disabled, including the member side. Leaving editing recomputes 上位/下位 but does not re-enable the
// member side; onHouseholdSelected does that.
void FamilyWindow::setHouseholdEditing(bool editing)
{
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    for (QAction* action : {m_add, m_edit, m_delete, m_print})
        action->setEnabled(!editing);
    m_households->setEnabled(!editing);
    for (QAction* item : m_householdMenuItems)
        item->setEnabled(!editing);
    m_orphansItem->setEnabled(!editing);
    m_queryButton->setEnabled(!editing);
    m_queryText->setEnabled(!editing);
    if (editing) {
        m_up->setEnabled(false);
        m_down->setEnabled(false);
        setMemberSideEnabled(false);
        m_memberMenu->setEnabled(false);
    } else {
        updateMoveButtons();
    }
}

void FamilyWindow::updateMoveButtons()
{
    // An open edit keeps 上位/下位 disabled.
    if (m_save->isEnabled())
        return;
    const int rows = m_households->gridModel()->dataRowCount();
    const int row = selectedHouseholdRow();
    m_up->setEnabled(row > 0);
    // Example with 3 rows: at row 0 only 下位 is on, at row 2 only 上位, and with no selection
    // neither.
    m_down->setEnabled(row >= 0 && row < rows - 1);
}

void FamilyWindow::beginHousehold()
{
    if (m_mode != FamilyWindowMode::Entry)
        return;
    // The code is fetched before the mode changes; when no code is free, the window stays in entry
    // mode.
    const NextCode next = nextHouseholdCode(m_context.db);
    if (!next.outcome.ok)
        return showOutcome(m_context.prompter, next.outcome);
    m_mode = FamilyWindowMode::AddingHousehold;
    setHouseholdEditing(true);
    showBalloon(newHouseholdBalloon(), QCursor::pos(), QPoint(10, 50));
    // The placeholder is a copy of the panel's row, with the placeholder name and the new code.
    // saveHousehold later overwrites it in place, and cancelHousehold drops it by refilling.
    QVariantList placeholder = m_panel->rowValues();
    placeholder[HouseholdName] = kPlaceholderRow;
    placeholder[HouseholdCode] = next.code;
    GridModel* list = m_households->gridModel();
    const int row = list->appendDataRow(placeholder);
    {
        // Blocked so onHouseholdSelected does not refill the panel over the new code.
        const QSignalBlocker block(m_households);
        m_households->setCurrentRow(row);
    }
    fillMembers(Condition::none());
    m_panel->setCode(next.code);
    m_panel->focusName();
    // Marked clean so that only edits made from here on count as unsaved.
    m_unsaved->markClean();
}

// Editing keeps the current panel and selection and only switches the mode.
void FamilyWindow::beginEditHousehold(const QString& caption)
{
    if (m_mode != FamilyWindowMode::Entry)
        return;
    if (selectedHouseholdRow() < 0)
        return showOutcome(m_context.prompter, selectHouseholdFirst(caption));
    m_mode = FamilyWindowMode::EditingHousehold;
    setHouseholdEditing(true);
    m_unsaved->markClean();
}

bool FamilyWindow::saveHousehold()
{
    const bool adding = m_mode == FamilyWindowMode::AddingHousehold;
    // Outside adding or editing there is nothing to save, and false is returned.
    if (!adding && m_mode != FamilyWindowMode::EditingHousehold)
        return false;
    const HouseholdFields fields = m_panel->fields();
    const Outcome valid = validateHousehold(fields);
    if (!valid.ok) {
        showOutcome(m_context.prompter, valid);
        // Focus goes to the field the validation names.
        m_panel->focusField(valid.focus);
        return false;
    }
    m_panel->recomputeAge();
    const QString code = m_panel->code();
    const Outcome saved = adding ? addHousehold(m_context.db, code, fields)
                                 : updateHousehold(m_context.db, code, fields);
    showOutcome(m_context.prompter, saved);
    if (!saved.ok)
        return false;
    // Other windows are told that member data changed before this list is updated.
    emit m_context.changes.membersChanged();
    const int row = selectedHouseholdRow();
    // The list row is updated in place from the panel instead of refilled, so a placeholder row
    // becomes the saved household.
    m_households->gridModel()->updateDataRow(row, m_panel->rowValues());
    m_householdGroup->setTitle(householdListCaption(m_households->gridModel()->dataRowCount()));
    m_mode = FamilyWindowMode::Entry;
    setHouseholdEditing(false);
    // Reselecting the same row refreshes the member side for the saved household.
    onHouseholdSelected(row);
    return true;
}

void FamilyWindow::cancelHousehold()
{
    // The row is taken before any refill. Example: a placeholder at row 5 of 6 is gone after the
    // refill, and selectHousehold clamps 5 to 4.
    const int row = selectedHouseholdRow();
    if (m_mode == FamilyWindowMode::AddingHousehold) {
        // Clearing the code before the refill keeps the unsaved code off the panel.
        m_panel->setCode(QString());
        fillHouseholds(Condition::all());
    }
    m_mode = FamilyWindowMode::Entry;
    setHouseholdEditing(false);
    selectHousehold(row);
}

void FamilyWindow::deleteHousehold(const QString& caption)
{
    if (m_mode != FamilyWindowMode::Entry)
        return;
    const int row = selectedHouseholdRow();
    if (row < 0)
        return showOutcome(m_context.prompter, selectHouseholdFirst(caption));
    const QString name = m_panel->name();
    if (!m_context.prompter.confirm(deleteHouseholdQuestionCaption(),
                                    deleteHouseholdQuestion(name)))
        return;
    const Outcome deleted = genealogy::deleteHousehold(m_context.db, m_panel->code(), name);
    showOutcome(m_context.prompter, deleted);
    if (!deleted.ok)
        return;
    emit m_context.changes.membersChanged();
    fillMembers(Condition::none());
    fillHouseholds(Condition::all());
    // The same index is selected again, clamped, so the next household takes the deleted one's
    // place.
    selectHousehold(row);
}

void FamilyWindow::moveHousehold(int step)
{
    const int row = selectedHouseholdRow() + step;
    // A step past either end is ignored.
    if (!m_households->gridModel()->isDataRow(row))
        return;
    m_households->setCurrentRow(row);
    updateMoveButtons();
}

void FamilyWindow::chooseHouseholdPhoto()
{
    // In browse mode the photo is only viewed, never changed.
    if (m_mode == FamilyWindowMode::Browse) {
        PhotoView view(m_panel->photoPath(), m_panel->name(), loadPicture(m_panel->photoPath()),
                       this);
        view.exec();
        return;
    }
    const QString name = m_panel->name();
    if (name.isEmpty())
        return showOutcome(m_context.prompter, photoNeedsName());
    const QString path = m_context.prompter.openFile(photoDialogTitle(name), m_panel->photoPath(),
                                                     photoFileFilter());
    if (path.isEmpty())
        return;
    m_panel->setPhoto(path);
    const int row = selectedHouseholdRow();
    // Outside editing the photo is stored at once and the list cell follows. While editing, only
    // the panel changes, and the photo is saved with the household.
    if (!m_save->isEnabled() && row >= 0 && saveHouseholdPhoto(m_context.db, m_panel->code(), path))
        m_households->gridModel()->setRawValue(row, HouseholdPhoto, path);
}

void FamilyWindow::takeDroppedFile(const QString& path, const QPoint& globalPos)
{
    // Non-photo files are refused with a balloon at the drop point.
    if (!isPhotoFile(path))
        return showBalloon(photoTypeBalloon(), globalPos, QPoint(10, -10));
    // An open household edit takes the photo first; then an open member window; otherwise the drop
    // is refused.
    if (m_mode == FamilyWindowMode::AddingHousehold || m_mode == FamilyWindowMode::EditingHousehold)
        return m_panel->setPhoto(path);
    if (m_memberWindow)
        return m_memberWindow->takePhoto(path);
    showBalloon(photoOnlyWhileEditingBalloon(), globalPos, QPoint(10, -10));
}

void FamilyWindow::onMemberActivated(int row)
{
    if (!m_members->gridModel()->isDataRow(row))
        return;
    // In registration mode activating a member starts that mode's event.
    if (m_registration)
        return startEvent(*m_registration, eventTexts(*m_registration).buttonCaption);
    if (m_mode == FamilyWindowMode::Browse)
        return openMemberWindow(false);
    // In entry mode activation edits the member only while the edit button is enabled.
    if (m_mode == FamilyWindowMode::Entry && m_memberEdit->isEnabled())
        editMember(m_memberEdit->text());
}

void FamilyWindow::openPhotos()
{
    PhotoWindowRequest request;
    request.condition = m_memberCondition;
    request.order = memberOrder();
    // -1, meaning no selection, is clamped to 0, so the photo window starts at the first member.
    request.startRow = qMax(0, m_members->currentRow());
    // The member list follows the photo window.
    request.shown = [this](const PhotoMember& member) {
        // While a member window is open, the list selection is left alone.
        if (m_memberWindow)
            return;
        const GridModel& list = *m_members->gridModel();
        // A linear scan matches the member by household code and number.
        for (int row = 0; row < list.dataRowCount(); ++row) {
            if (list.rawValue(row, MemberCode).toString() == member.code &&
                list.rawValue(row, MemberNumber).toString() == member.number) {
                m_members->setCurrentRow(row);
                return;
            }
        }
    };
    PhotoWindow::open(m_context, std::move(request), this);
}

void FamilyWindow::toggleMemberView()
{
    const bool icons = m_viewSwitch->isChecked();
    m_viewSwitch->setText(icons ? QStringLiteral("01.列表查看") : QStringLiteral("01.图标查看"));
    // The choice is stored per user, so the next window opens in the same view.
    m_context.settings.write(uservalues::memberIcons, icons ? 1 : 0, m_context.session.userName);
    m_members->setIconMode(icons);
    // The list is refilled so the new view shows the same condition: the registration search, the
    // selected household or branch, or nothing.
    if (m_registration)
        return fillMembers(m_memberCondition);
    const QString code = selectedHouseholdRow() < 0 ? QString() : m_panel->code();
    if (code.isEmpty())
        return fillMembers(Condition::none());
    fillMembers(m_mode == FamilyWindowMode::Browse ? branchMembersOf(code) : membersOf(code));
}

void FamilyWindow::sortHouseholds(int order)
{
    m_householdSort = order;
    for (int i = 0; i < 3; ++i)
        m_householdMenuItems.at(i)->setChecked(i == order);
    fillHouseholds(m_householdCondition);
    // After a re-sort the first household is selected.
    selectHousehold(0);
}

void FamilyWindow::sortMembers(int order)
{
    m_memberSort = order;
    for (int i = 0; i < 3; ++i)
        m_memberMenuItems.at(i)->setChecked(i == order);
    fillMembers(m_memberCondition);
}

void FamilyWindow::runQuery()
{
    const QString text = m_queryText->currentText().trimmed();
    // Household search refills the household list. Registration mode searches with the only-open
    // check. Otherwise all members are searched.
    if (m_householdQuery->isChecked()) {
        fillHouseholds(householdSearchCondition(text));
        selectHousehold(0);
    } else if (m_registration) {
        fillMembers(registrationSearchCondition(*m_registration, text, m_onlyOpen->isChecked()));
    } else {
        fillMembers(memberSearchCondition(text));
    }
    addToHistory(text);
    // The browse picture and phone are cleared because the member selection is stale.
    m_browsePicture->clear();
    m_browsePhone->setText(QStringLiteral("手机:"));
}

void FamilyWindow::addToHistory(const QString& text)
{
    m_history.add(text);
    QStringList items;
    for (int i = 0; i < m_queryText->count(); ++i)
        items << m_queryText->itemText(i);
    const QString typed = m_queryText->currentText();
    // Only entries missing from the box are appended. The typed text is restored because adding
    // items can change the edit text.
    m_queryText->addItems(m_history.missingFrom(items));
    m_queryText->setEditText(typed);
}

void FamilyWindow::showRegistered()
{
    // Lists the members already registered for this mode's event.
    if (m_registration)
        fillMembers(registeredCondition(*m_registration));
}

} // namespace tessaly::genealogy
