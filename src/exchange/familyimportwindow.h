#pragma once

#include "exchange/familyplan.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tessaly {
struct AppContext;
class MainWindow;
} // namespace tessaly

namespace tessaly::exchange {

// "导入GEDCOM家谱": choose a file, see the households and members it will give
// and what cannot map, then import it in one step.
class FamilyImportWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FamilyImportWindow(AppContext& context, QWidget* parent = nullptr);

    // Reads and plans a file (also what the "选择文件…" button does once chosen).
    void preview(const QString& path);

private:
    void chooseFile();
    void importPlan();
    void showPlan();

    AppContext& m_context;
    QLineEdit* m_file;
    QLabel* m_summary;
    QTreeWidget* m_households;
    QTreeWidget* m_report;
    QPushButton* m_import;
    std::optional<FamilyImportPlan> m_plan;
};

// Puts the window under its command.
void installExchangeWindows(AppContext& context, MainWindow& window);

} // namespace tessaly::exchange
