#pragma once

#include "calls/callcharges.h"
#include "calls/callrecords.h"
#include "shell/grid/gridrecordsteps.h"
#include "shell/timeboxes.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tessaly {
class UnsavedChanges;

struct AppContext;
class GridView;
class LunarDateBox;

namespace calls {

// The call window: a new call, or the calls page's current call. It stays open
// after each save; saves show in the calls list in place.
class CallWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CallWindow(AppContext& context, QWidget* parent = nullptr);

    // The calls list that saves update and 上条/下条 walk; may be null.
    void setCallsGrid(GridView* grid);

    // A new call; with a member key (household code and member number) the
    // member's name and phone are filled in.
    void startNew(const QString& memberKey = {});
    // Loads the calls list's current call; false when there is none.
    bool startEdit();
    bool isEditing() const { return m_editing.has_value(); }

    // True when the call is saved.
    bool save();
    // What leaving a box does.
    void durationLeft();
    void numberLeft();
    void minutesOrPriceLeft();
    void amountLeft();

    CallForm form() const;

protected:
    // Enter moves to the next box, and presses 保存 while it has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void fillPlaces();
    void applyForm(const CallForm& form);
    bool loadRow(int row);
    void resetForNext();
    Charges charges() const;
    void showCharges(const Charges& charges);
    bool checkBeforeSave();
    void showSaved(qint64 id);
    void showCarriedName(const QString& number, const QString& name);

    AppContext& m_context;
    UnsavedChanges* m_unsaved = nullptr;
    GridView* m_grid = nullptr;
    std::optional<qint64> m_editing;
    // The number of the loaded call: accepted unchanged on save.
    QString m_loadedNumber;

    LunarDateBox* m_date = nullptr;
    TimeBoxes m_time;
    QLineEdit* m_startText = nullptr;
    QRadioButton* m_outgoing = nullptr;
    QRadioButton* m_incoming = nullptr;
    QComboBox* m_place = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_duration = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_minutes = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_amount = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    RecordWindowButtons m_buttons;
};

} // namespace calls
} // namespace tessaly
