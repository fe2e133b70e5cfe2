#pragma once

#include "store/condition.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace tessaly {

struct AppContext;

namespace userstore {
struct UserEdit;
struct UserRow;
} // namespace userstore

// A page of the user and account window. The window's toolbar runs its commands
// on the current page; while the page is adding or editing, only save and cancel
// get through.
class RecordPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The window's caption while the page is browsing.
    virtual QString pageCaption() const = 0;
    virtual bool isEditing() const = 0;
    virtual void addRecord() = 0;
    virtual void editRecord() = 0;
    virtual void saveRecord() = 0;
    virtual void cancelEdit() = 0;
    virtual void deleteRecord() = 0;
    virtual void printRecords() = 0;

signals:
    // "新增" or "修改" while editing, pageCaption() otherwise.
    void captionChanged(const QString& caption);
    void editingChanged(bool editing);
};

// The users of the system: grid, search, editor and the "用户功能" menu.
class UserPage : public RecordPage
{
    Q_OBJECT
public:
    explicit UserPage(AppContext& context, QWidget* parent = nullptr);

    QString pageCaption() const override;
    bool isEditing() const override { return m_mode != Mode::Browsing; }
    void addRecord() override;
    void editRecord() override;
    void saveRecord() override;
    void cancelEdit() override;
    void deleteRecord() override;
    void printRecords() override;

    void search();
    void clearOnlineMarkers();
    void resetPassword();

private:
    enum class Mode { Browsing, Adding, Editing };

    QWidget* buildSearchBar();
    QGroupBox* buildGrid();
    QGroupBox* buildEditor();
    QMenu* buildMenu();

    void reload(const Condition& condition);
    void updateFrameCaption();
    void setMode(Mode mode);
    int currentRow() const;
    void selectRow(int row);
    void showRow(int row);
    void clearEditor();
    userstore::UserEdit readEditor() const;
    void writeRow(int row, const userstore::UserRow& user);
    qint64 rowId(int row) const;
    QString rowName(int row) const;
    bool insertUser(const userstore::UserEdit& user);
    bool updateUser(const userstore::UserEdit& user);
    void choosePermission();

    AppContext& m_context;
    Mode m_mode = Mode::Browsing;
    Condition m_condition;
    QStandardItemModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QGroupBox* m_frame = nullptr;
    QWidget* m_searchBar = nullptr;
    QLineEdit* m_search = nullptr;
    QMenu* m_menu = nullptr;
    QGroupBox* m_editor = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_password = nullptr;
    QComboBox* m_relation = nullptr;
    QLineEdit* m_permission = nullptr;
    QCheckBox* m_online = nullptr;
    QLineEdit* m_address = nullptr;
    QComboBox* m_generation = nullptr;
};

// "05.用户管理": the user and account window. The user page comes first; the
// account pages are added as further pages.
class UserAccountWindow : public QDialog
{
    Q_OBJECT
public:
    explicit UserAccountWindow(AppContext& context, QWidget* parent = nullptr);

    int addPage(RecordPage* page, const QString& tabTitle);
    void showPage(int index);
    RecordPage* currentPage() const;
    UserPage* userPage() const { return m_userPage; }

    // Closing is refused while a page is adding or editing.
    void reject() override;

private:
    QWidget* buildToolbar();
    // Runs a command unless the current page has unsaved work.
    void runGuarded(void (RecordPage::*command)());
    bool warnUnsaved();
    void pageChanged();

    AppContext& m_context;
    QTabWidget* m_pages = nullptr;
    UserPage* m_userPage = nullptr;
};

void showUserManagement(AppContext& context, QWidget* parent = nullptr);

} // namespace tessaly
