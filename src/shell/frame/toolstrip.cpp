/*
 * Builds the strip above the pages, laid out left to right. It holds a side-bar toggle label, six
 * command buttons, a stretch, the date-range controls, and an editable search history with its
 * query label. The event filter turns mouse releases on the two labels into sideBarToggleClicked
 * and queryLabelClicked. Pages rename command buttons through setCaption, which also picks the
 * icon from the new caption, and show or hide the date controls through setDateRangeVisible.
 */
#include "shell/frame/toolstrip.h"

#include "shell/frame/icons.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace tessaly {

namespace {

// The tool buttons change their commands with the page; the icon names the command.
QString glyphForCaption(const QString& caption)
{
    // The table is built on first call. 修改 and 写日记 share a glyph, as do 全展开 and 全收缩.
    static const QHash<QString, QString> glyphs = {
        {QStringLiteral("查询"), QStringLiteral("search")},
        {QStringLiteral("写日记"), QStringLiteral("write")},
        {QStringLiteral("首页"), QStringLiteral("home")},
        {QStringLiteral("返回"), QStringLiteral("back")},
        {QStringLiteral("刷新"), QStringLiteral("refresh")},
        {QStringLiteral("修改"), QStringLiteral("write")},
        {QStringLiteral("相片"), QStringLiteral("camera")},
        {QStringLiteral("全展开"), QStringLiteral("tree")},
        {QStringLiteral("全收缩"), QStringLiteral("tree")},
        {QStringLiteral("打印"), QStringLiteral("print")},
        {QStringLiteral("人员登记"), QStringLiteral("person")},
        {QStringLiteral("保存日记"), QStringLiteral("save")},
        {QStringLiteral("取消保存"), QStringLiteral("cancel")},
        {QStringLiteral("导入理财数据"), QStringLiteral("import")},
        {QStringLiteral("导入通话记录"), QStringLiteral("phone")},
    };
    // Only an exact caption matches; any other caption gets the generic app glyph.
    return glyphs.value(caption, QStringLiteral("app"));
}

} // namespace

ToolStrip::ToolStrip(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("外形框1"));
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(2);

    m_sideBarToggle = new QLabel(QStringLiteral("←"), this);
    m_sideBarToggle->setObjectName(QStringLiteral("标签2"));
    m_sideBarToggle->setCursor(Qt::PointingHandCursor);
    // A label is not a button, so its clicks arrive only through this filter.
    m_sideBarToggle->installEventFilter(this);
    row->addWidget(m_sideBarToggle);

    m_search = button("按钮_查询", "查询");
    m_home = button("按钮_首页", "首页");
    m_refresh = button("按钮_刷新", "刷新");
    m_print = button("按钮_打印", "打印");
    m_saveDiary = button("按钮_保存日记", "保存日记");
    m_cancelDiary = button("按钮_取消保存", "取消保存");
    for (QToolButton* b : {m_search, m_home, m_refresh, m_print, m_saveDiary, m_cancelDiary})
        row->addWidget(b);
    row->addStretch(1);

    m_dateField = new QComboBox(this);
    m_dateField->setObjectName(QStringLiteral("组合框1"));
    // Keeps the field box at least six characters wide whatever its entries.
    m_dateField->setMinimumContentsLength(6);
    m_from = new QDateEdit(this);
    m_from->setObjectName(QStringLiteral("日期框1"));
    m_until = new QLabel(QStringLiteral("至"), this);
    m_to = new QDateEdit(this);
    m_to->setObjectName(QStringLiteral("日期框2"));
    for (QDateEdit* box : {m_from, m_to}) {
        box->setCalendarPopup(true);
        box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    m_dateQuery = new QPushButton(QStringLiteral("查询"), this);
    m_dateQuery->setObjectName(QStringLiteral("按钮_日期查询"));
    m_dateQuery->setMaximumWidth(56);
    m_dateQuery->setToolTip(QStringLiteral("按所选日期字段查询两个日期之间的记录"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_dateField, m_from, m_until, m_to, m_dateQuery})
        row->addWidget(w);

    // A drop-down with typing: the list offers the texts searched before.
    m_searchHistory = new QComboBox(this);
    m_searchHistory->setObjectName(QStringLiteral("编辑框1"));
    m_searchHistory->setEditable(true);
    // NoInsert stops Enter from adding the typed text to the list, so entries come only from
    // setSearchHistory.
    m_searchHistory->setInsertPolicy(QComboBox::NoInsert);
    m_searchHistory->setMinimumWidth(160);
    m_searchHistory->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The search box is the combo's own line edit, so searchBox and searchHistoryBox reach the
    // same text.
    m_searchBox = m_searchHistory->lineEdit();
    m_searchBox->setClearButtonEnabled(true);
    m_searchBox->setPlaceholderText(QStringLiteral("输入要查询的内容"));
    m_queryLabel = new QLabel(QStringLiteral("查询"), this);
    m_queryLabel->setObjectName(QStringLiteral("透明标签1"));
    // With no context menu, a right click still ends in a mouse release that the filter reports.
    m_queryLabel->setContextMenuPolicy(Qt::PreventContextMenu);
    m_queryLabel->installEventFilter(this);
    row->addWidget(m_searchHistory, 1);
    row->addWidget(m_queryLabel);
    // Each page shows what it uses; everything at once would be wider than the
    // window and widen it before the first page is applied.
    m_saveDiary->hide();
    m_cancelDiary->hide();
    // Passing false twice hides the field box as well as the range controls.
    setDateRangeVisible(false, false);
}

QToolButton* ToolStrip::button(const char* name, const char* caption)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(20, 20));
    // Goes through setCaption so the first icon comes from the same caption table.
    setCaption(b, QString::fromUtf8(caption));
    return b;
}

void ToolStrip::setCaption(QToolButton* button, const QString& caption)
{
    button->setText(caption);
    button->setIcon(icons::tile(glyphForCaption(caption), icons::toolStripColour()));
}

void ToolStrip::setQueryLabelMenu(bool hasMenu)
{
    m_queryLabel->setCursor(hasMenu ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QFont font = m_queryLabel->font();
    font.setUnderline(hasMenu);
    m_queryLabel->setFont(font);
    m_queryLabel->setToolTip(hasMenu ? QStringLiteral("单击选择查询字段，右击手动输入查询条件")
                                     : QStringLiteral("右击手动输入查询条件"));
}

void ToolStrip::setDateRangeVisible(bool visible, bool fieldBoxOnly)
{
    // fieldBoxOnly shows the field box without the dates or the query button; visible shows all
    // five controls.
    m_dateField->setVisible(visible || fieldBoxOnly);
    for (QWidget* w : std::initializer_list<QWidget*>{m_from, m_until, m_to, m_dateQuery})
        w->setVisible(visible);
}

void ToolStrip::setSideBarShown(bool shown)
{
    m_sideBarToggle->setText(shown ? QStringLiteral("←") : QStringLiteral("→"));
}

bool ToolStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on release, not press. The toggle reacts only to the left button, while the query label
    // passes on whichever button was released.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == m_sideBarToggle && mouse->button() == Qt::LeftButton)
            emit sideBarToggleClicked();
        else if (watched == m_queryLabel)
            emit queryLabelClicked(mouse->button());
    }
    // Returns the base result, so the labels still receive the event.
    return QFrame::eventFilter(watched, event);
}

void ToolStrip::setSearchHistory(const QStringList& entries)
{
    // Filling the list must not replace what is typed.
    const QString typed = m_searchBox->text();
    // Clearing and then adding to the empty list change the current entry, and with it the line
    // edit's text. That is why the typed text is saved first and put back after.
    m_searchHistory->clear();
    m_searchHistory->addItems(entries);
    m_searchBox->setText(typed);
}

} // namespace tessaly
