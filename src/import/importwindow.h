#pragma once

#include "import/importkinds.h"
#include "import/importreport.h"
#include "import/sourcelayouts.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTreeWidget;

namespace tessaly {
struct AppContext;
}

namespace tessaly::importing {

class ImportGridModel;

// The import window of one kind (not modal): reads a file into the grid, where
// rows can be checked, edited and deleted, then saves them with a report of
// successes, failures and duplicates.
class ImportWindow : public QMainWindow
{
    Q_OBJECT

public:
    ImportWindow(AppContext& context, ImportKind kind, QWidget* parent = nullptr);

    // Reads the file into the grid: the standard layout of the kind and the
    // format box, or 超级理财's export.
    void readFile(const QString& path, bool superFinance = false);
    // Finance: reads any sheet through a column mapping the user sets (or a
    // saved one) in the mapping dialog; asks for the file when none is given.
    void readWithMapping(QString path = {});
    // Asks, then saves every row of the grid.
    void save();
    // Saves every row without asking; the report follows.
    void saveRows();
    void updateUnitPrices();
    void deleteCurrentRow(bool ask);

    ImportGridModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    QPushButton* saveButton() const { return m_save; }
    QComboBox* formatBox() const { return m_format; }
    QCheckBox* serialBox() const { return m_serial; }
    bool hasUnsavedRows() const { return m_unsaved; }
    // The rows of the last reading and saving that were not saved, with reasons.
    QTreeWidget* refusedList() const { return m_refused; }
    const ImportReport& report() const { return m_report; }
    // Asks for a file and writes the list of rows not saved into it.
    void saveReport();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Idle, Reading, StopRequested, Read };

    void buildControls();
    void buildMenus();
    void prefillMissingDays();
    void chooseAndRead(bool superFinance);
    void saveTemplate(bool unitPrices);
    void setLocked(bool locked);
    void setProgress(qint64 value, qint64 total);
    LayoutOptions currentLayout(bool superFinance) const;
    QString idleCaption() const;
    void showReport();
    bool acceptsFile(const QString& path) const;

    AppContext& m_context;
    ImportKind m_kind;
    ImportGridModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QTreeWidget* m_refused = nullptr;
    QAction* m_reportAction = nullptr;
    ImportReport m_report;
    QString m_fileName;
    QPushButton* m_fileButton = nullptr;
    QPushButton* m_superButton = nullptr;
    QPushButton* m_mappingButton = nullptr;
    // The layout of the next reading, when it is not the controls' own.
    std::optional<LayoutOptions> m_nextLayout;
    QPushButton* m_templateButton = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_unitPrice = nullptr;
    QComboBox* m_format = nullptr;
    QCheckBox* m_serial = nullptr;
    QCheckBox* m_scroll = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_counter = nullptr;
    QList<QLabel*> m_panes;
    QAction* m_chooseAction = nullptr;
    QAction* m_deleteAction = nullptr;
    State m_state = State::Idle;
    bool m_unsaved = false;
    QString m_lastRecordTime;
    QElapsedTimer m_started;
};

} // namespace tessaly::importing
