/*
 * Builds a QToolBox with one QListWidget page per command group from sideBarTable. Each item is
 * tiled with its command's glyph in the group's colour. Items store their row in kItemRole, which
 * maps a click back to the CommandItem emitted by commandRequested. They store their caption in
 * kCaptionRole, which lets setIconStyle blank and restore the text. A right click on any list
 * opens the style menu, whose choice is applied to every list and reported through
 * iconStyleChosen.
 */
#include "shell/frame/sidebar.h"

#include "shell/frame/icons.h"

#include <QListWidget>
#include <QMenu>

namespace tessaly {

namespace {
// Both roles sit above Qt::UserRole, so they do not clash with Qt's own item data.
constexpr int kItemRole = Qt::UserRole + 1;
constexpr int kCaptionRole = Qt::UserRole + 2;
} // namespace

SideBar::SideBar(QWidget* parent) : QToolBox(parent)
{
    setObjectName(QStringLiteral("卷帘式菜单1"));
    const QList<CommandGroup>& groups = sideBarTable();
    for (int i = 0; i < groups.size(); ++i) {
        QListWidget* list = buildGroup(groups.at(i), i);
        // Each group needs at least one item, because its first command's glyph becomes the page
        // icon.
        addItem(list,
                icons::tile(icons::glyphFor(groups.at(i).items.first()), icons::groupColour(i)),
                groups.at(i).caption);
        m_lists << list;
    }
    setIconStyle(m_style);
}

QListWidget* SideBar::buildGroup(const CommandGroup& group, int index)
{
    auto* list = new QListWidget(this);
    list->setObjectName(group.objectName);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int row = 0; row < group.items.size(); ++row) {
        const CommandItem& command = group.items.at(row);
        auto* item =
            new QListWidgetItem(icons::tile(icons::glyphFor(command), icons::groupColour(index)),
                                command.caption, list);
        item->setData(kItemRole, row);
        item->setData(kCaptionRole, command.caption);
        item->setToolTip(command.tip.isEmpty() ? command.caption : command.tip);
    }
    connect(list, &QListWidget::itemClicked, this, [this, group](QListWidgetItem* item) {
        emit commandRequested(group.items.at(item->data(kItemRole).toInt()));
    });
    connect(list, &QListWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { showStyleMenu(at, list); });
    return list;
}

void SideBar::setIconStyle(int style)
{
    // Out-of-range styles are clamped, so 5 becomes 2 and -1 becomes 0.
    m_style = qBound(int(SmallIcons), style, int(LargeIconsWithText));
    for (QListWidget* list : m_lists) {
        const bool large = m_style != SmallIcons;
        list->setViewMode(large ? QListView::IconMode : QListView::ListMode);
        list->setIconSize(large ? QSize(32, 32) : QSize(20, 20));
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(false);
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        // Only the large styles use a fixed cell: 56 pixels tall with captions and 40 without. An
        // empty size lets small-icon rows size themselves.
        list->setGridSize(m_style == LargeIconsWithText ? QSize(120, 56)
                          : large                       ? QSize(120, 40)
                                                        : QSize());
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            // The caption survives in kCaptionRole, so leaving LargeIcons restores the text.
            item->setText(m_style == LargeIcons ? QString() : item->data(kCaptionRole).toString());
        }
    }
}

void SideBar::setInvestmentBookCaption(const QString& caption)
{
    // The book item is the fourth item of the first group. If either the group or the item is
    // missing, nothing changes.
    if (QListWidget* finance = m_lists.value(0)) {
        if (QListWidgetItem* item = finance->item(3)) {
            item->setData(kCaptionRole, caption);
            item->setToolTip(caption);
            // The caption is stored even while hidden, so a later style change shows the new one.
            if (m_style != LargeIcons)
                item->setText(caption);
        }
    }
}

void SideBar::showStyleMenu(const QPoint& at, QWidget* source)
{
    QMenu menu(this);
    // The array is indexed by style value, so the names must stay in the enum's order.
    const char* const names[] = {"小图标", "大图标", "大图标和文字"};
    for (int style = SmallIcons; style <= LargeIconsWithText; ++style) {
        QAction* action = menu.addAction(QString::fromUtf8(names[style]));
        action->setCheckable(true);
        action->setChecked(style == m_style);
        connect(action, &QAction::triggered, this, [this, style] {
            setIconStyle(style);
            emit iconStyleChosen(style);
        });
    }
    menu.exec(source->mapToGlobal(at));
}

} // namespace tessaly
