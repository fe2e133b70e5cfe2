#pragma once

#include "diary/diaryentries.h"
#include "diary/diaryfont.h"

#include <QWidget>

#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;

namespace tessaly {
class Clock;
class LunarDateBox;
} // namespace tessaly

namespace tessaly::diary {

enum class EditState { Browsing, Adding, Editing };

// The right side of the diary page: date and time, subject, category and
// content of one entry, the state label and the diary tool bar. It shows and
// reads an entry; what the commands do is the page's.
class DiaryEditor : public QWidget
{
    Q_OBJECT

public:
    // The clock must outlive the editor.
    DiaryEditor(const Clock& clock, QWidget* parent = nullptr);

    Entry entry() const;
    void showEntry(const Entry& entry);
    // Empty subject, category and content; the time boxes show `now`.
    void clear(const QDateTime& now);
    void showTime(const QTime& time);
    void setState(EditState state);
    void applyFont(const DiaryFont& font);

    // The diary tool bar's buttons by caption: 新增 修改 保存 取消 删除 字体 刷新 打印.
    QAction* tool(const QString& caption) const;
    QToolBar* toolBar() const { return m_toolBar; }
    LunarDateBox* dateBox() const { return m_date; }
    QComboBox* hourBox() const { return m_hour; }
    QComboBox* minuteBox() const { return m_minute; }
    QLineEdit* subjectBox() const { return m_subject; }
    QComboBox* categoryBox() const { return m_category; }
    QPlainTextEdit* contentBox() const { return m_content; }
    QLabel* stateLabel() const { return m_state; }
    QLabel* dateLabel() const { return m_dateLabel; }

signals:
    void dateLabelClicked();
    // Text typed into the content box while browsing: the page starts editing
    // before the key reaches the box.
    void typingWhileBrowsing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFont();
    void buildToolBar();
    QWidget* buildFields(const Clock& clock);

    EditState m_editState = EditState::Browsing;
    QToolBar* m_toolBar = nullptr;
    LunarDateBox* m_date = nullptr;
    QComboBox* m_hour = nullptr;
    QComboBox* m_minute = nullptr;
    QLineEdit* m_subject = nullptr;
    QComboBox* m_category = nullptr;
    QPlainTextEdit* m_content = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_dateLabel = nullptr;
    std::optional<DiaryFont> m_font;
};

} // namespace tessaly::diary
