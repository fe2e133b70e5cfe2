#pragma once

#include "diary/diaryconditions.h"
#include "diary/diaryeditor.h"
#include "diary/diaryprint.h"
#include "shell/mainpage.h"

namespace tessaly {
struct AppContext;
class GridListView;
class MainWindow;
class PageMenu;
class UnsavedChanges;
} // namespace tessaly

namespace tessaly::diary {

// Page 4 "记事本": the diary list on the left (report or large icons), the
// entry being read or written on the right. Entries are added and edited in
// place; while that lasts the list and the main tool strip's queries are off.
class DiaryPage : public MainPage
{
    Q_OBJECT

public:
    DiaryPage(AppContext& context, MainWindow& window, DiaryPrintTarget print = &printDiaryEntry,
              QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("记事本"); }
    ToolStripCaptions toolStripCaptions() const override;
    DateControls dateControls() const override { return DateControls::Range; }
    QStringList dateFields() const override;
    QMenu* contextMenu() const override;
    QAbstractItemView* exportView() const override;
    bool search() override;
    bool dateQuery() override;
    // Today's entries.
    bool refresh() override;
    // The selected entry.
    bool print() override;
    bool saveDiary() override { return save(); }
    bool cancelDiary() override;

    // The commands of the diary tool bar and the pop-up menu.
    void startAdding();
    // Off with a message when no entry is selected.
    bool startEditing(QWidget* focus);
    // Saves the entry being written (once per change); always handled.
    bool save();
    void cancel();
    void deleteSelected();
    void chooseFont();
    void setIconView(bool icons);
    void insertDateStamp();

    // Lists the entries the condition finds; a typed one runs read-only.
    void showEntries(const Condition& where, bool typed = false);

    EditState state() const { return m_state; }
    ListMode listMode() const;
    GridListView* list() const { return m_list; }
    DiaryEditor* editor() const { return m_editor; }
    PageMenu* operations() const { return m_menu; }
    // The selected entry as it is printed; empty subject without a selection.
    PrintedEntry selectedForPrint() const;

private:
    void connectCommands();
    // True when the entry being written is stored.
    bool writeEntry();
    void fillList(const Condition& where, bool typed);
    void showRow(int row);
    void setState(EditState state);
    void fitColumns();
    int column(const QString& name) const;
    QString value(int row, const QString& name) const;
    qint64 idOf(int row) const;
    void selectRow(int row);

    AppContext& m_context;
    MainWindow& m_window;
    DiaryPrintTarget m_print;
    GridListView* m_list = nullptr;
    DiaryEditor* m_editor = nullptr;
    PageMenu* m_menu = nullptr;
    UnsavedChanges* m_unsaved = nullptr;
    EditState m_state = EditState::Browsing;
    int m_editRow = -1; // the placeholder while adding, the entry while editing
    Condition m_kept = Condition::none();
    bool m_keptTyped = false;
};

} // namespace tessaly::diary
