#pragma once

#include <QFrame>
#include <QStringList>
#include <QToolButton>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

// The strip above the pages: the command buttons, the date-range query and the
// search box.
class ToolStrip : public QFrame
{
    Q_OBJECT

public:
    explicit ToolStrip(QWidget* parent = nullptr);

    QToolButton* searchButton() const { return m_search; }
    QToolButton* homeButton() const { return m_home; }
    QToolButton* refreshButton() const { return m_refresh; }
    QToolButton* printButton() const { return m_print; }
    QToolButton* saveDiaryButton() const { return m_saveDiary; }
    QToolButton* cancelDiaryButton() const { return m_cancelDiary; }
    QComboBox* dateFieldBox() const { return m_dateField; }
    QDateEdit* fromDate() const { return m_from; }
    QDateEdit* toDate() const { return m_to; }
    QPushButton* dateQueryButton() const { return m_dateQuery; }
    // The search box's text; its drop-down holds the texts searched before.
    QLineEdit* searchBox() const { return m_searchBox; }
    QComboBox* searchHistoryBox() const { return m_searchHistory; }
    QLabel* queryLabel() const { return m_queryLabel; }
    QLabel* sideBarToggle() const { return m_sideBarToggle; }

    // A command button's caption, with the icon of the command it now runs.
    static void setCaption(QToolButton* button, const QString& caption);
    void setDateRangeVisible(bool visible, bool fieldBoxOnly);
    // The query label reads as a link where a click opens the page's field menu.
    void setQueryLabelMenu(bool hasMenu);
    void setSideBarShown(bool shown);
    // The drop-down's entries, oldest first; what is typed stays.
    void setSearchHistory(const QStringList& entries);

signals:
    void sideBarToggleClicked();
    void queryLabelClicked(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* button(const char* name, const char* caption);

    QToolButton* m_search = nullptr;
    QToolButton* m_home = nullptr;
    QToolButton* m_refresh = nullptr;
    QToolButton* m_print = nullptr;
    QToolButton* m_saveDiary = nullptr;
    QToolButton* m_cancelDiary = nullptr;
    QComboBox* m_dateField = nullptr;
    QDateEdit* m_from = nullptr;
    QLabel* m_until = nullptr;
    QDateEdit* m_to = nullptr;
    QPushButton* m_dateQuery = nullptr;
    QComboBox* m_searchHistory = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QLabel* m_queryLabel = nullptr;
    QLabel* m_sideBarToggle = nullptr;
};

} // namespace tessaly
