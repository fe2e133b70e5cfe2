/*
 * Declares the users page, a RecordPage that shows user rows in a grid with a search bar above and
 * an editor group box, plus a menu. A three-state Mode records whether the page is browsing,
 * adding or editing, and isEditing is read from it. Rows are read back by index through rowValue,
 * rowId and rowName, while readEditor gathers the editor's fields into a userstore::UserEdit for
 * insertUser or updateUser. Printing goes through a replaceable Printer held by value.
 */
#pragma once

#include "shell/grid/gridprinter.h"
#include "shell/users/recordpage.h"
#include "store/condition.h"

#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;

namespace tessaly {

struct AppContext;
class GridView;

namespace userstore {
// Only declared here: readEditor returns it by value and insertUser and updateUser take it by
// reference, so the full type is needed only where they are defined.
struct UserEdit;
} // namespace userstore

// The users of the system: grid, search, editor and the "用户功能" menu.
class UserPage : public RecordPage
{
    Q_OBJECT
public:
    // Prints the user list; printGrid unless replaced (tests must not open the
    // modal preview).
    using Printer = GridPrintTarget;

    explicit UserPage(AppContext& context, QWidget* parent = nullptr);

    QString pageCaption() const override;
    GridView* recordGrid() const override { return m_grid; }
    // True in both Adding and Editing, so a page that is adding a new user counts as editing too.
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

    // The printer is moved in, so the caller's copy is left moved-from.
    void setPrinter(Printer printer) { m_printer = std::move(printer); }

private:
    // Browsing is the only mode in which isEditing returns false.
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
    QVariant rowValue(int row, const QString& caption) const;
    qint64 rowId(int row) const;
    QString rowName(int row) const;
    bool insertUser(const userstore::UserEdit& user);
    bool updateUser(const userstore::UserEdit& user);
    void choosePermission();

    AppContext& m_context;
    Mode m_mode = Mode::Browsing;
    Condition m_condition;
    Printer m_printer;
    GridView* m_grid = nullptr;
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

} // namespace tessaly
