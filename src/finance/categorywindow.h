#pragma once

#include "finance/financecategories.h"
#include "finance/investmentyield.h"

#include <QDate>
#include <QDialog>
#include <QList>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tessaly {

struct AppContext;
class GridView;

namespace finance {

class LedgerWindow;

// The shown rows of a finance list whose 类别 and 子类别 read the old pair take the new one.
void renameCategoryCells(GridView& grid, const FinanceCategory& old,
                         const FinanceCategory& renamed);

// "财务收支分类": adds or edits a finance category, or computes what a principal
// earned in an investment account. Only the page of its mode is shown; the
// category modes stay open after each save.
class CategoryWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CategoryWindow(AppContext& context, QWidget* parent = nullptr);

    // An open ledger entry window fixes the direction, follows renames and
    // reloads its categories when this window closes; may be null.
    void setLedgerWindow(LedgerWindow* ledger) { m_ledger = ledger; }
    // The flow list whose rows follow a rename; may be null.
    void setFlowGrid(GridView* grid) { m_flow = grid; }

    // A new category of the direction; `category` preset moves the focus on.
    void startAdd(bool expense, bool lockDirection, const QString& category = {});
    // The category rows that 上项/下项 walk, and the one to edit first.
    bool startEdit(const QList<qint64>& ids, int current);
    // The yield page; without an account the start date is yesterday and the
    // principal 10000.
    void startYield(const std::optional<YieldStart>& start = std::nullopt);

    void save();
    void showPrevious();
    void showNext();
    void computeYield();

    // Something was saved since the window opened.
    bool savedSomething() const { return m_saved; }
    QLabel* yieldLabel() const { return m_result; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildCategoryPage();
    void buildYieldPage();
    void showOnly(QWidget* page, const QString& caption);
    bool loadCategoryAt(int index);
    FinanceCategory typedCategory() const;

    AppContext& m_context;
    LedgerWindow* m_ledger = nullptr;
    GridView* m_flow = nullptr;
    bool m_saved = false;
    bool m_quiet = false;
    std::optional<qint64> m_editing;
    FinanceCategory m_old;
    QList<qint64> m_ids;
    int m_index = -1;

    QTabWidget* m_tabs = nullptr;
    QWidget* m_categoryPage = nullptr;
    QWidget* m_yieldPage = nullptr;
    QRadioButton* m_income = nullptr;
    QRadioButton* m_expense = nullptr;
    QLineEdit* m_category = nullptr;
    QLineEdit* m_subcategory = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_save = nullptr;
    QDateEdit* m_start = nullptr;
    QLineEdit* m_principal = nullptr;
    QComboBox* m_project = nullptr;
    QLabel* m_result = nullptr;
};

} // namespace finance
} // namespace tessaly
