#pragma once

#include "genealogy/familywindowmode.h"
#include "store/condition.h"

#include <QDialog>

#include <functional>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolBar;

namespace tessaly {
struct AppContext;
class GridListView;
class UnsavedChanges;
namespace genealogy {

class HouseholdPanel;
class MemberWindow;
class QueryHistory;

// Households and their members: entry, the three registrations and browsing.
class FamilyWindow : public QDialog
{
    Q_OBJECT

public:
    FamilyWindow(AppContext& context, FamilyWindowMode mode, QueryHistory& history,
                 QWidget* parent = nullptr);

    FamilyWindowMode mode() const { return m_mode; }
    GridListView* householdList() const { return m_households; }
    GridListView* memberList() const { return m_members; }
    HouseholdPanel* householdPanel() const { return m_panel; }
    // The member window while one is open.
    MemberWindow* openMemberWindow() const { return m_memberWindow; }

    // The 通话 button opens a new call of the selected member (household code
    // and member number joined) over this window; without an opener it stays
    // disabled.
    using CallOpener = std::function<void(const QString& memberKey, QWidget* parent)>;
    void setCallOpener(CallOpener open);

    void fillHouseholds(const Condition& condition);
    void fillMembers(const Condition& condition);
    void takeDroppedFile(const QString& path, const QPoint& globalPos);

protected:
    // While a household is entered, Enter moves to the next field.
    void keyPressEvent(QKeyEvent* event) override;
    // The browse picture opens the member's photo.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildHouseholdActions();
    void buildMemberActions();
    QAction* householdAction(const QString& caption, const QString& name);
    void startEntry();
    void startRegistration(EventKind kind);
    void startBrowse();

    void setHouseholdEditing(bool editing);
    void setMemberSideEnabled(bool enabled);
    void onHouseholdSelected(int row);
    void onMemberSelected(int row);
    void selectHousehold(int row);
    void beginHousehold();
    void beginEditHousehold(const QString& caption);
    // True when the household is saved.
    bool saveHousehold();
    void cancelHousehold();
    void deleteHousehold(const QString& caption);
    void moveHousehold(int step);
    void updateMoveButtons();
    void chooseHouseholdPhoto();

    void addMember();
    void editMember(const QString& caption);
    void deleteMember(const QString& caption);
    void openMemberWindow(bool adding);
    void memberSaved(const QString& code, const QString& number);
    // The "-1" row that stands for the member being added.
    void appendMemberPlaceholder();
    void dropMemberPlaceholder();
    void startEvent(EventKind kind, const QString& caption);
    void afterEvent(EventKind kind, const QString& name, const QString& foundedCode);
    void refreshRegistration();
    void onMemberActivated(int row);
    void toggleMemberView();
    void openPhotos();
    void sortHouseholds(int order);
    void sortMembers(int order);

    void runQuery();
    void showRegistered();
    void addToHistory(const QString& text);
    QString householdOrder() const;
    QString memberOrder() const;
    int selectedHouseholdRow() const;

    AppContext& m_context;
    FamilyWindowMode m_mode;
    QueryHistory& m_history;
    std::optional<EventKind> m_registration;
    Condition m_householdCondition = Condition::all();
    Condition m_memberCondition = Condition::none();
    int m_householdSort = 1;
    int m_memberSort = 1;
    int m_lastMemberRow = -1;

    QMenuBar* m_menuBar = nullptr;
    QMenu* m_householdMenu = nullptr;
    QMenu* m_memberMenu = nullptr;
    QToolBar* m_householdBar = nullptr;
    QToolBar* m_memberBar = nullptr;
    QGroupBox* m_queryBox = nullptr;
    QRadioButton* m_householdQuery = nullptr;
    QRadioButton* m_memberQuery = nullptr;
    QCheckBox* m_onlyOpen = nullptr;
    QComboBox* m_queryText = nullptr;
    QPushButton* m_queryButton = nullptr;
    QPushButton* m_filterButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QGroupBox* m_householdGroup = nullptr;
    GridListView* m_households = nullptr;
    HouseholdPanel* m_panel = nullptr;
    UnsavedChanges* m_unsaved = nullptr;
    QGroupBox* m_memberGroup = nullptr;
    GridListView* m_members = nullptr;
    QLabel* m_lunarBirthday = nullptr;
    QLabel* m_browsePicture = nullptr;
    QLabel* m_browsePhone = nullptr;
    QLabel* m_browseBirthday = nullptr;
    QStatusBar* m_status = nullptr;
    MemberWindow* m_memberWindow = nullptr; // set while one is open

    // Household side: 新增 修改 保存 取消 删除 打印 上位 下位 退出.
    QAction* m_add = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_save = nullptr;
    QAction* m_cancel = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_print = nullptr;
    QAction* m_up = nullptr;
    QAction* m_down = nullptr;
    QAction* m_quit = nullptr;
    QAction* m_orphansItem = nullptr;
    QList<QAction*> m_householdMenuItems; // 01 02 03, sort orders when browsing
    QAction* m_householdMenuSeparator = nullptr;

    // Member side.
    QAction* m_memberAdd = nullptr;
    QAction* m_memberEdit = nullptr;
    QAction* m_memberDelete = nullptr;
    QList<QAction*> m_memberEditSlots; // toolbar: 新增 | 修改 | 删除 |
    QAction* m_viewSwitch = nullptr;
    QList<QAction*> m_memberMenuItems; // 03 04 05 (sort orders when browsing)
    QAction* m_memberMenuSeparator = nullptr;
    QList<QAction*> m_eventItems; // 06 07 08
    QList<QAction*> m_eventSeparators;
    QList<QAction*> m_unbuiltActions; // 照相, and 通话 without an opener
    QAction* m_call = nullptr;
    CallOpener m_openCall;
};

} // namespace genealogy
} // namespace tessaly
