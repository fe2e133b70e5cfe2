/*
 * A widget for editing a diary entry: a state label, a toolbar, and the date, time, subject,
 * category and content fields. setState switches between browsing, adding and editing. It enables
 * the matching toolbar actions and makes the boxes read-only while browsing. entry() reads the
 * fields into an Entry, and showEntry and clear write them back. eventFilter watches the date
 * label and the content box. It emits dateLabelClicked on a click and restores the chosen font
 * after style or palette changes. While browsing, it reports a key that changes text and swallows
 * it unless a slot has left browsing by then.
 */
#include "diary/diaryeditor.h"

#include "shell/columnwidthlimit.h"
#include "shell/frame/icons.h"
#include "shell/grid/gridlistmodel.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/saveshortcut.h"
#include "store/clock.h"
#include "store/tables.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessaly::diary {

namespace {

namespace columns = table::diary;

// Items show "00", "01" and so on with n+1 as data. Callers here use currentIndex, which equals
// the shown number.
QComboBox* numberBox(const char* name, int count, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    for (int n = 0; n < count; ++n)
        box->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), n + 1);
    return box;
}

// Browsing breaks out to the shared return at the end.
QString stateText(EditState state)
{
    switch (state) {
    case EditState::Adding:
        return QStringLiteral("新增");
    case EditState::Editing:
        return QStringLiteral("修改");
    case EditState::Browsing:
        break;
    }
    return QStringLiteral("浏览");
}

// A key that changes the text, or text from the input method.
bool changesText(QEvent* event)
{
    // Only committed input-method text counts; a composition still being typed changes nothing
    // yet.
    if (event->type() == QEvent::InputMethod)
        return !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty();
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Checked before the modifier test, because the usual paste and cut shortcuts carry Ctrl.
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))
        return true;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Arrow and other navigation keys have no printable text, so they pass through even while
    // browsing.
    return key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
           key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
           (!key->text().isEmpty() && key->text().at(0).isPrint());
}

} // namespace

// buildToolBar must run before setState, because setState finds the actions by object name and
// calls them through the pointer it gets back.
DiaryEditor::DiaryEditor(const Clock& clock, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("标签8"));
    buildToolBar();
    auto* top = new QHBoxLayout;
    top->addWidget(m_state);
    top->addWidget(m_toolBar, 1);
    layout->addLayout(top);
    layout->addWidget(buildFields(clock), 1);
    setState(EditState::Browsing);
}

void DiaryEditor::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("工具条_日记"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    // The object name 按钮_日记 plus caption is how tool() finds each action, so captions must stay
    // unique and match the names used in setState.
    const struct
    {
        const char* caption;
        const char* glyph;
        bool separatorBefore;
    } tools[] = {{"新增", "write", true},   {"修改", "diary", false}, {"保存", "save", false},
                 {"取消", "cancel", false}, {"删除", "exit", true},   {"字体", "palette", true},
                 {"刷新", "refresh", true}, {"打印", "print", false}};
    for (const auto& t : tools) {
        if (t.separatorBefore)
            m_toolBar->addSeparator();
        QAction* action =
            m_toolBar->addAction(icons::tile(QString::fromUtf8(t.glyph), icons::toolStripColour()),
                                 QString::fromUtf8(t.caption));
        action->setObjectName(QStringLiteral("按钮_日记") + QString::fromUtf8(t.caption));
    }
    // Runs after the loop, because it needs the 保存 action to exist.
    addSaveShortcut(this, tool(QStringLiteral("保存")));
}

QWidget* DiaryEditor::buildFields(const Clock& clock)
{
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto label = [fields](const char* text) {
        return new QLabel(QString::fromUtf8(text), fields);
    };

    m_dateLabel = label("日期");
    m_dateLabel->setObjectName(QStringLiteral("标签_日期"));
    m_dateLabel->setCursor(Qt::PointingHandCursor);
    m_dateLabel->setToolTip(QStringLiteral("把日期和农历写进内容"));
    // Clicks on the label reach eventFilter through this filter.
    m_dateLabel->installEventFilter(this);
    m_date = new LunarDateBox(clock, fields);
    m_date->setObjectName(QStringLiteral("农历日期框1"));
    m_hour = numberBox("编辑框_时", 24, fields);
    m_minute = numberBox("编辑框_分", 60, fields);
    auto* time = new QHBoxLayout;
    time->addWidget(m_hour);
    time->addWidget(label("时"));
    time->addWidget(m_minute);
    time->addWidget(label("分"));
    time->addStretch(1);

    m_subject = new QLineEdit(fields);
    m_subject->setObjectName(QStringLiteral("编辑框_主题"));
    limitToColumn(m_subject, columns::name, columns::subject);
    m_category = new QComboBox(fields);
    m_category->setObjectName(QStringLiteral("编辑框_日记类别"));
    m_category->setEditable(true);
    // Text typed into the category box is not added to its list.
    m_category->setInsertPolicy(QComboBox::NoInsert);
    m_category->addItems(diaryCategories());
    limitToColumn(m_category->lineEdit(), columns::name, columns::category);
    m_content = new QPlainTextEdit(fields);
    m_content->setObjectName(QStringLiteral("编辑框_内容"));
    m_content->installEventFilter(this);

    grid->addWidget(m_dateLabel, 0, 0);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(label("时间"), 0, 2);
    grid->addLayout(time, 0, 3);
    grid->addWidget(label("主题"), 1, 0);
    grid->addWidget(m_subject, 1, 1);
    grid->addWidget(label("分类"), 1, 2);
    grid->addWidget(m_category, 1, 3);
    grid->addWidget(m_content, 2, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    return fields;
}

QAction* DiaryEditor::tool(const QString& caption) const
{
    return m_toolBar->findChild<QAction*>(QStringLiteral("按钮_日记") + caption);
}

Entry DiaryEditor::entry() const
{
    // The combo indices are the hour and minute; seconds are always 0.
    const QTime time(m_hour->currentIndex(), m_minute->currentIndex());
    return {QDateTime(m_date->date(), time), m_subject->text(), m_category->currentText(),
            m_content->toPlainText()};
}

void DiaryEditor::showEntry(const Entry& entry)
{
    m_subject->setText(entry.subject);
    // An invalid moment leaves the date box as it was, while showTime resets the time to 00:00.
    if (entry.when.isValid())
        m_date->setDate(entry.when.date());
    showTime(entry.when.isValid() ? entry.when.time() : QTime());
    m_category->setCurrentText(entry.category);
    m_content->setPlainText(entry.content);
}

void DiaryEditor::clear(const QDateTime& now)
{
    // Clears the text fields, keeps the date, and sets the time boxes to now's hour and minute.
    showEntry({QDateTime(), {}, {}, {}});
    showTime(now.time());
}

void DiaryEditor::showTime(const QTime& time)
{
    m_hour->setCurrentIndex(time.isValid() ? time.hour() : 0);
    m_minute->setCurrentIndex(time.isValid() ? time.minute() : 0);
}

void DiaryEditor::setState(EditState state)
{
    m_editState = state;
    m_state->setText(stateText(state));
    const bool editing = state != EditState::Browsing;
    // tool() is used without a null check, so each caption here must be one from the toolbar
    // table.
    for (const char* name : {"新增", "修改", "删除", "刷新"})
        tool(QString::fromUtf8(name))->setEnabled(!editing);
    for (const char* name : {"保存", "取消"})
        tool(QString::fromUtf8(name))->setEnabled(editing);
    // Only an edit changes the boxes, so nothing typed is ever silently dropped.
    m_subject->setReadOnly(!editing);
    m_category->lineEdit()->setReadOnly(!editing);
    m_content->setReadOnly(!editing);
}

void DiaryEditor::applyFont(const DiaryFont& font)
{
    m_font = font;
    showFont();
}

// Also after a skin (a style sheet and palette for the whole program) was
// applied, which would otherwise take the box's own font and colour away.
void DiaryEditor::showFont()
{
    // Before any font is applied, the box keeps its own font.
    if (!m_font)
        return;
    QFont face(m_font->face);
    face.setPointSize(m_font->pointSize);
    face.setBold(m_font->bold);
    // Each set is done only on a real difference. Setting a palette sends a PaletteChange, which
    // the filter answers with showFont again, and the comparison ends that round.
    if (m_content->font() != face)
        m_content->setFont(face);
    const QColor colour(m_font->red, m_font->green, m_font->blue);
    if (m_content->palette().color(QPalette::Text) != colour) {
        QPalette palette = m_content->palette();
        palette.setColor(QPalette::Text, colour);
        m_content->setPalette(palette);
    }
}

bool DiaryEditor::eventFilter(QObject* watched, QEvent* event)
{
    // A skin change can reset the content box's font and colour, so they are applied again.
    if (watched == m_content &&
        (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange))
        showFont();
    if (watched == m_dateLabel && event->type() == QEvent::MouseButtonRelease)
        emit dateLabelClicked();
    else if (watched == m_content && m_editState == EditState::Browsing && changesText(event)) {
        // A slot may switch to adding or editing right away; the state is read again so that the
        // key then goes through to the box, which is now editable.
        emit typingWhileBrowsing();
        // Still browsing: the page refused, and the key changes nothing.
        if (m_editState == EditState::Browsing)
            return true;
    }
    // Every other event takes the base class's handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly::diary
