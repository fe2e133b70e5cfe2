/*
 * Holds what every option page shares: the AppContext, the caption, the prompter messages worded
 * with that caption, and the pop-up menu whose actions call the page's virtual add, edit, delete
 * and rebuild.
 */
#include "shell/options/optionspage.h"

#include "shell/appcontext.h"
#include "shell/prompter.h"

#include <QMenu>

namespace tessaly {

OptionsPage::OptionsPage(AppContext& context, const QString& caption, QWidget* parent)
    : QWidget(parent), m_context(context), m_caption(caption)
{
    setObjectName(caption);
}

void OptionsPage::askToSelect(const QString& action)
{
    m_context.prompter.warning(defaultCaption(), QStringLiteral("请选择要") + action +
                                                     QStringLiteral("的【") + m_caption +
                                                     QStringLiteral("】名称。"));
}

bool OptionsPage::confirmRemoval(const QString& name)
{
    // Returns the user's answer; nothing is deleted here.
    return m_context.prompter.confirm(defaultCaption(), QStringLiteral("您确定要删除") + m_caption +
                                                            QStringLiteral("名称【") + name +
                                                            QStringLiteral("】吗？"));
}

void OptionsPage::reportRemoval(const QString& name, bool removed)
{
    // Success and failure are shown at different prompter levels, information and error.
    if (removed)
        m_context.prompter.information(defaultCaption(), QStringLiteral("删除【") + name +
                                                             QStringLiteral("】操作成功！"));
    else
        m_context.prompter.error(defaultCaption(),
                                 QStringLiteral("删除【") + name + QStringLiteral("】操作失败！"));
}

QMenu* OptionsPage::popupMenu(bool withRebuild)
{
    auto* menu = new QMenu(this);
    const auto add = [this, menu](const QString& verb, auto slot) {
        QAction* action = menu->addAction(verb + m_caption);
        action->setObjectName(verb + m_caption);
        // Connecting the base-class member pointers dispatches through the virtual functions, so
        // each action runs the subclass override.
        connect(action, &QAction::triggered, this, slot);
    };
    // When present, 导入 comes first, set off from the other three by a separator.
    if (withRebuild) {
        add(QStringLiteral("导入"), &OptionsPage::rebuild);
        menu->addSeparator();
    }
    add(QStringLiteral("新增"), &OptionsPage::addEntry);
    add(QStringLiteral("修改"), &OptionsPage::editEntry);
    add(QStringLiteral("删除"), &OptionsPage::removeEntry);
    return menu;
}

} // namespace tessaly
