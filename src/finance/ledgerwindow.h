#pragma once

#include "finance/ledgertypes.h"
#include "store/tables.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace tessaly {

struct AppContext;
class GridView;
class LunarDateBox;
class UnsavedChanges;

namespace finance {

struct SavedEntry;

// The ledger entry window: a new income, expense or transfer, or the edit of the
// flow list's current entry. It stays open after each save.
class LedgerWindow : public QDialog
{
    Q_OBJECT

public:
    // Where the account window's selected account goes: button 7 makes it the
    // paying account, button 9 the receiving one.
    enum class AccountSide { Paying, Receiving };

    explicit LedgerWindow(AppContext& context, QWidget* parent = nullptr);

    // The flow list that saves update in place and edits navigate; may be null.
    void setFlowGrid(GridView* flow) { m_flow = flow; }
    // The small button beside the account opens the account window.
    void setAccountWindowOpener(std::function<void()> open) { m_openAccounts = std::move(open); }
    // The small button beside the subcategory opens the category page for a mode.
    void setCategoryPageOpener(std::function<void(EntryMode)> open)
    {
        m_openCategories = std::move(open);
    }

    void startNew(EntryMode mode);
    // Loads the flow list's current row; false when it names no entry.
    bool startEdit();
    void startTransferFrom(const QString& account, AccountSide side);

    // True when the entry is saved.
    bool save();
    void showPrevious();
    void showNext();
    void addListEntry(LookupKind kind);
    void offerInvestmentIncome();
    // After the account window changed the accounts: reload, keep the texts.
    void reloadAccounts();
    // After the category window: the categories of the mode again, the texts
    // kept; a renamed pair that the window shows takes the new names.
    void reloadCategories();
    // A category picked in the options window: the category and its subcategory.
    void chooseCategory(const QString& category, const QString& subcategory);
    void followRenamedCategory(const QString& oldCategory, const QString& oldSubcategory,
                               const QString& category, const QString& subcategory);

    EntryForm form() const;
    EntryMode mode() const { return m_mode; }
    bool isEditing() const { return m_editing.has_value(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    QComboBox* addCombo(const QString& name, bool editable);
    QToolButton* smallButton(const QString& name, const QString& tip);
    void firstSetUp();
    void setUpNew();
    void applyModeLayout(EntryMode mode);
    void applyDefaults();
    void applyForm(const EntryForm& form);
    bool loadRow(int row);
    void modeButton(EntryMode mode);
    void categoryChosen(const QString& category);
    void colourAmount();
    void updateInvestmentCursor();
    void updateFlow(const EntryForm& form, const SavedEntry& saved);
    void setTimeNow();

    AppContext& m_context;
    GridView* m_flow = nullptr;
    std::function<void()> m_openAccounts;
    std::function<void(EntryMode)> m_openCategories;
    EntryMode m_mode = EntryMode::Income;
    QString m_storedType;
    std::optional<EntryKey> m_editing;
    bool m_setUpDone = false;
    bool m_investment = false;

    UnsavedChanges* m_unsaved = nullptr;
    QComboBox* m_item = nullptr;
    QComboBox* m_merchant = nullptr;
    QComboBox* m_member = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_subcategory = nullptr;
    QComboBox* m_account = nullptr;
    QComboBox* m_hour = nullptr;
    QComboBox* m_minute = nullptr;
    QComboBox* m_second = nullptr;
    LunarDateBox* m_date = nullptr;
    QLineEdit* m_amount = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_categoryLabel = nullptr;
    QLabel* m_accountLabel = nullptr;
    QLabel* m_amountLabel = nullptr;
    QLabel* m_modeLabel = nullptr;
    QToolButton* m_subcategoryButton = nullptr;
    QToolButton* m_accountButton = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_transfer = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace finance
} // namespace tessaly
