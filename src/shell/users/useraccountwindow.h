#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;

namespace tessaly {

struct AppContext;
class RecordPage;
class UserPage;

// The user and account window. "05.用户管理" opens it with the user page; the
// account commands open it with their own page only.
class UserAccountWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Content { UserManagement, AccountPagesOnly };

    explicit UserAccountWindow(AppContext& context, QWidget* parent = nullptr,
                               Content content = Content::UserManagement);

    int addPage(RecordPage* page, const QString& tabTitle);
    void showPage(int index);
    RecordPage* currentPage() const;
    // Null when the window was built without the user page.
    UserPage* userPage() const { return m_userPage; }

    // Closing is refused while a page is adding or editing.
    void reject() override;

private:
    QWidget* buildToolbar();
    // Runs a command unless the current page has unsaved work.
    void runGuarded(void (RecordPage::*command)());
    bool warnUnsaved();
    void pageChanged();
    // Save and cancel only while the current page is adding or editing.
    void updateEditButtons();
    // Moves the current page's list by one data row (-1 or +1).
    void stepRecord(int step);

    AppContext& m_context;
    QTabWidget* m_pages = nullptr;
    UserPage* m_userPage = nullptr;
    // Hidden on a page that only queries.
    QList<QPushButton*> m_editButtons;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
};

void showUserManagement(AppContext& context, QWidget* parent = nullptr);

} // namespace tessaly
