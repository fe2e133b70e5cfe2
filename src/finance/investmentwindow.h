#pragma once

#include "finance/investmentrecords.h"
#include "shell/grid/gridrecordsteps.h"
#include "shell/timeboxes.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {
class UnsavedChanges;

struct AppContext;
class GridView;
class LunarDateBox;

namespace finance {

// The investment entry window: a new record of either book, the quick entry
// of the day's income account by account, or the investment flow list's
// current record. It stays open after each save; saves show in the list in place.
class InvestmentWindow : public QDialog
{
    Q_OBJECT

public:
    explicit InvestmentWindow(AppContext& context, QWidget* parent = nullptr);

    // The investment flow list that saves update and 上单/下单 walk, and the book
    // it shows (a new record of the other book stays out of it); may be null.
    void setFlowGrid(GridView* grid, std::optional<InvestmentBook> shownBook = std::nullopt);

    void startNew(InvestmentBook book);
    // Book 0 only, compact: account, amount and unit price; the next account
    // is chosen after each save.
    void startQuickEntry();
    // Loads the flow list's current record; false when there is none.
    bool startEdit();
    bool isEditing() const { return m_editing.has_value(); }
    bool isQuickEntry() const { return m_quick; }

    // True when the record is saved.
    bool save();
    // Asks for a listed row and loads it, keeping the date and time.
    void copyListedRow();
    // Leaving the quantity or unit-price box.
    void quantityOrPriceLeft();

    InvestmentBook book() const;

protected:
    // Enter moves to the next box (not in quick entry), and presses 保存 while it
    // has the focus; Ctrl+Enter in the unit-price box saves.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void layOutFull();
    void layOutQuick();
    QGridLayout* newFieldGrid();
    QLabel* fieldLabel(const char* text);
    void fillLists();
    void loadAccounts(InvestmentBook book);
    bool loadRow(int row, bool keepDate = false);
    void applyForm(const InvestmentForm& form, bool keepDate);
    std::optional<InvestmentForm> checkedForm();
    bool confirmSameDay(const InvestmentForm& form);
    void showSaved(qint64 id);
    void resetForNext();
    void setCaption();
    QString accountText() const;

    AppContext& m_context;
    UnsavedChanges* m_unsaved = nullptr;
    GridView* m_grid = nullptr;
    std::optional<InvestmentBook> m_shownBook;
    std::optional<qint64> m_editing;
    bool m_quick = false;

    LunarDateBox* m_date = nullptr;
    TimeBoxes m_time;
    QComboBox* m_account = nullptr;
    QComboBox* m_bookBox = nullptr;
    QPushButton* m_copy = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_price = nullptr;
    QComboBox* m_unit = nullptr;
    QLineEdit* m_amount = nullptr;
    QComboBox* m_handler = nullptr;
    QLineEdit* m_summary = nullptr;
    QWidget* m_fields = nullptr;
    QList<QLabel*> m_fullOnlyLabels;
    RecordWindowButtons m_buttons;
};

} // namespace finance
} // namespace tessaly
