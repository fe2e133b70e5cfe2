#pragma once

#include "calls/contacts.h"
#include "shell/grid/gridrecordsteps.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tessaly {
class UnsavedChanges;

struct AppContext;
class GridView;

namespace calls {

// The address book window: a new contact, or the address book page's current
// one. It stays open after each save; saving names the calls of the contact's
// numbers.
class ContactWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ContactWindow(AppContext& context, QWidget* parent = nullptr);

    // The address book list that edits update and 上条/下条 walk; may be null.
    void setContactsGrid(GridView* grid);
    // The calls list whose rows show the renamed calls; may be null.
    void setCallsGrid(GridView* grid) { m_calls = grid; }

    void startNew();
    // Loads the list's current contact; false when there is none.
    bool startEdit();
    bool isEditing() const { return m_editing.has_value(); }

    // True when the contact is saved.
    bool save();
    ContactForm form() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    bool loadRow(int row);
    void applyForm(const ContactForm& form);
    bool write(const ContactForm& form);
    void showEdited();
    void showRenamedCalls(const ContactForm& form);
    void clearForNext();

    AppContext& m_context;
    UnsavedChanges* m_unsaved = nullptr;
    GridView* m_contacts = nullptr;
    GridView* m_calls = nullptr;
    std::optional<qint64> m_editing;

    QLineEdit* m_name = nullptr;
    QComboBox* m_occupation = nullptr;
    QComboBox* m_relation = nullptr;
    QComboBox* m_level = nullptr;
    QLineEdit* m_mobile = nullptr;
    QLineEdit* m_mobile1 = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_qq = nullptr;
    QLineEdit* m_weChat = nullptr;
    QLineEdit* m_email = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    RecordWindowButtons m_buttons;
};

} // namespace calls
} // namespace tessaly
