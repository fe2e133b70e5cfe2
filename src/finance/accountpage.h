#pragma once

#include "finance/accountquery.h"
#include "shell/grid/gridprinter.h"
#include "shell/users/recordpage.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tessaly {

struct AppContext;
class GridView;

namespace finance {

// The account pages of the user and account window: account management, and the
// detail query with the ledger rows of the selected account.
class AccountPage : public RecordPage
{
    Q_OBJECT

public:
    using Printer = GridPrintTarget;
    // Opens the entry window for a transfer; pays: the account is the paying one.
    using TransferOpener = std::function<void(const QString& account, bool pays)>;

    AccountPage(AppContext& context, AccountView view, QWidget* parent = nullptr);

    QString pageCaption() const override;
    bool isEditing() const override { return m_mode != Mode::Browsing; }
    void addRecord() override;
    void editRecord() override;
    void saveRecord() override;
    void cancelEdit() override;
    void deleteRecord() override;
    void printRecords() override;
    GridView* recordGrid() const override { return m_grid; }
    bool editsRecords() const override { return m_view == AccountView::Management; }

    void search();
    void recalcAll();
    void toggleHidden();
    void setPrinter(Printer printer) { m_printer = std::move(printer); }
    void setTransferOpener(TransferOpener open) { m_openTransfer = std::move(open); }
    // "03.计算收益" opens the yield calculator for the selected account.
    void setYieldOpener(std::function<void(const QString& account)> open)
    {
        m_openYield = std::move(open);
    }

private:
    enum class Mode { Browsing, Adding, Editing };

    void build();
    void adoptAndRecalc();
    void fillFilters();
    void showTotals();
    void reload(const Condition& condition);
    void setMode(Mode mode);
    void rowSelected();
    void reloadDetail();
    void fillDetail(const Condition& statement, const QString& caption);
    void applyListWidths();
    void clearEditor();
    void startEdit(Mode mode, int row);
    // The grid row of the open add or edit, -1 when it is gone.
    int editedRow() const;
    QVariant cell(int row, const QString& caption) const;
    int currentRow() const;

    AppContext& m_context;
    AccountView m_view;
    Mode m_mode = Mode::Browsing;
    Condition m_condition;
    double m_balanceBefore = 0;
    // Taken when the add or edit starts, so that a save never writes another row.
    int m_editRow = -1;
    std::optional<qint64> m_editId;
    Printer m_printer;
    TransferOpener m_openTransfer;
    std::function<void(const QString& account)> m_openYield;

    GridView* m_grid = nullptr;
    GridView* m_detail = nullptr;
    QLabel* m_detailCaption = nullptr;
    QComboBox* m_query = nullptr;
    QPushButton* m_queryButton = nullptr;
    QComboBox* m_types = nullptr;
    QComboBox* m_hidden = nullptr;
    QComboBox* m_queryKind = nullptr;
    QComboBox* m_years = nullptr;
    QGroupBox* m_editor = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_card = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_currency = nullptr;
    QLineEdit* m_balance = nullptr;
    QDateEdit* m_opened = nullptr;
    QCheckBox* m_hiddenBox = nullptr;
    QLineEdit* m_remark = nullptr;
    QPushButton* m_pays = nullptr;
    QPushButton* m_receives = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_hideAction = nullptr;
    QList<QLabel*> m_panes;
};

} // namespace finance
} // namespace tessaly
