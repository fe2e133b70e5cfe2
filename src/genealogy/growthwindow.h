#pragma once

#include "genealogy/growthrecords.h"

#include <QDialog>
#include <QPixmap>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace tessaly {
class UnsavedChanges;
struct AppContext;
class GridView;
class LunarDateBox;
} // namespace tessaly

namespace tessaly::genealogy {

class MembersPage;

// The growth records of the person selected in the person grid: a record grid
// (newest first), the fields of one record, and the person's picture. Modal;
// it shows ("明细") or edits ("新增", "修改") one record at a time.
class GrowthWindow : public QDialog
{
    Q_OBJECT

public:
    GrowthWindow(AppContext& context, MembersPage& people, QWidget* parent = nullptr);

    GridView* records() const { return m_records; }
    QLabel* picture() const { return m_picture; }
    QMenu* operations() const { return m_menu; }
    const GrowthPerson& person() const { return m_person; }
    bool isEditing() const { return m_state != State::Showing; }

    // Selects the record of this id and starts editing it ("修改").
    void editRecord(qint64 id);
    // Applies a row height as the "操作" menu does, raised to the minimum of 50.
    void applyRowHeight(int height);

signals:
    // A record of this person was added, changed or deleted.
    void recordsChanged(qint64 personId);

private:
    enum class State { Showing, Adding, Editing };

    void buildControls();
    void buildMenu();
    QAction* toolAction(const QString& caption, const QString& name);
    void loadPerson();
    void fillRecords(qint64 select = 0);
    void onRecordSelected();
    void showRecordPicture(const QString& path);
    void setState(State state);
    qint64 selectedRecordId() const;
    bool requireRecord(const QString& caption);

    void addRecord();
    void editSelected();
    void saveOrRefresh();
    void deleteOrCancel();
    // True when the record is saved.
    bool save();
    void cancel();
    void deleteSelected();
    void movePerson(int step);
    void choosePhoto();
    void toggleNotesLayout();
    void askRowHeight();
    void tickRowHeight(int height);
    void applyNotesLayout();
    GrowthFields readFields() const;

    AppContext& m_context;
    UnsavedChanges* m_unsaved = nullptr;
    MembersPage& m_people;
    qint64 m_personId = 0;
    GrowthPerson m_person;
    QPixmap m_personPicture;
    State m_state = State::Showing;
    int m_rowHeight = kMinGrowthRowHeight;
    int m_lastAskedHeight = kMinGrowthRowHeight;

    QLabel* m_picture = nullptr;
    QGroupBox* m_group = nullptr;
    LunarDateBox* m_date = nullptr;
    QComboBox* m_hour = nullptr;
    QComboBox* m_minute = nullptr;
    QLineEdit* m_height = nullptr;
    QLineEdit* m_weight = nullptr;
    QLineEdit* m_photo = nullptr;
    QToolButton* m_photoButton = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLabel* m_stateLabel = nullptr;
    GridView* m_records = nullptr;
    QMenu* m_menu = nullptr;
    QList<QAction*> m_heightItems; // 50, 70, 80, N
    QAction* m_notesLayout = nullptr;

    QAction* m_add = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_refresh = nullptr; // 保存 while editing
    QAction* m_delete = nullptr;  // 取消 while editing
    QAction* m_up = nullptr;
    QAction* m_down = nullptr;
    QAction* m_quit = nullptr;
};

} // namespace tessaly::genealogy
