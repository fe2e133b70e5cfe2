/*
 * Shows one lookup kind as a QListWidget and runs its add, rename, delete and rebuild through
 * prompter dialogs, writing through lookupnames. Each item holds the name as its text and a rank
 * under Qt::UserRole: the stored rank when added, the 1-based position after reload. Every
 * successful write ends in afterChange, which refreshes session.generationNames from the database
 * on the generation page and then emits changed. Renames also emit signals on m_context.changes
 * that carry the old and the new name.
 */
#include "shell/options/namelistpage.h"

#include "store/textwidth.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/options/lookupnames.h"
#include "shell/prompter.h"

#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

namespace tessaly {

namespace {

using lookupnames::NameProblem;

QListWidgetItem* newItem(const QString& name, int rank)
{
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, rank);
    return item;
}

} // namespace

NameListPage::NameListPage(AppContext& context, LookupKind kind, const QString& caption,
                           QWidget* parent)
    : OptionsPage(context, caption, parent), m_kind(kind)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("列表_") + caption);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(m_list);
    // The generation page gets no 导入 entry, since generation names have no ledger column to
    // rebuild from.
    QMenu* menu = popupMenu(kind != LookupKind::GenerationName);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_list->mapToGlobal(at)); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // editEntry works on the current item, so the double-clicked one is made current first.
        m_list->setCurrentItem(item);
        editEntry();
    });
    reload();
}

void NameListPage::reload()
{
    m_list->clear();
    const QStringList names = lookupnames::names(m_context.db, m_kind);
    for (int i = 0; i < names.size(); ++i)
        m_list->addItem(newItem(names.at(i), i + 1));
    // The session copy of the generation names is kept equal to what the list shows.
    if (m_kind == LookupKind::GenerationName)
        m_context.session.generationNames = names;
}

bool NameListPage::atGenerationLimit()
{
    // Only the generation page has a cap, and the count comes from the database, not from the
    // widget.
    if (m_kind != LookupKind::GenerationName ||
        lookupnames::count(m_context.db, m_kind) < lookupnames::kMaxGenerationNames)
        return false;
    m_context.prompter.warning(
        QStringLiteral("辈份太多了"),
        QStringLiteral("系统目前只支持20辈人的信息资料输入。目前系统已经有20辈人的辈份信息了。"));
    return true;
}

bool NameListPage::problemShown(const QString& name, bool renaming)
{
    QString text;
    // Returns false when the name is fine; otherwise it shows one message and returns true, so
    // callers loop and ask again.
    switch (lookupnames::checkName(m_context.db, m_kind, name)) {
    case NameProblem::None:
        return false;
    case NameProblem::Empty:
        text = caption() + QStringLiteral("名称不能为空。");
        break;
    case NameProblem::TooLong:
        text = QStringLiteral("您输入的") + caption() + QStringLiteral("名称太长了，只能输入") +
               QString::number(textwidth::lookupNameLimit(m_kind)) + QStringLiteral("个汉字。");
        break;
    case NameProblem::Exists:
        text = renaming ? QStringLiteral("您输入的") + caption() + QStringLiteral("【") + name +
                              QStringLiteral("】已经存在，请重新输入。")
                        : QStringLiteral("您输入的") + caption() + QStringLiteral("【") + name +
                              QStringLiteral("】系统已经存在，请重新编辑。");
        break;
    }
    m_context.prompter.information(defaultCaption(), text);
    return true;
}

QString NameListPage::askNewName()
{
    const QString label =
        QStringLiteral("请输入") + caption() + QStringLiteral("名称，最多可以输入") +
        QString::number(textwidth::lookupNameLimit(m_kind)) + QStringLiteral("个汉字。");
    for (;;) {
        const std::optional<QString> typed =
            m_context.prompter.textInput(QStringLiteral("新增"), label);
        if (!typed)
            return {};
        // Input is trimmed before the check, so " A " is stored as "A". An emptied box is reported
        // as Empty and asked again, so an empty result means only that the user cancelled.
        const QString name = typed->trimmed();
        if (!problemShown(name, false))
            return name;
    }
}

void NameListPage::addEntry()
{
    // The limit is checked before every name, so that a run of additions stops at 20 too.
    while (!atGenerationLimit()) {
        const QString name = askNewName();
        if (name.isEmpty())
            return;
        const std::optional<int> rank = lookupnames::add(m_context.db, m_kind, name);
        if (!rank) {
            m_context.prompter.error(defaultCaption(), QStringLiteral("新增") + caption() +
                                                           QStringLiteral("名称【") + name +
                                                           QStringLiteral("】失败。"));
            return;
        }
        // The item gets the rank that add stored, not its position in the widget.
        QListWidgetItem* item = newItem(name, *rank);
        m_list->addItem(item);
        m_list->setCurrentItem(item);
        afterChange();
        // Each success asks whether to go on; declining here, or cancelling the next name, ends
        // the run.
        const bool more = m_context.prompter.confirm(
            defaultCaption(), QStringLiteral("新增") + caption() + QStringLiteral("名称【") + name +
                                  QStringLiteral("】操作成功。\r\n") +
                                  m_context.session.separatorLine +
                                  QStringLiteral("\r\n请问是否继续？"));
        if (!more)
            return;
    }
}

QString NameListPage::askRename(const QString& old)
{
    for (;;) {
        const std::optional<QString> typed = m_context.prompter.textInput(
            defaultCaption(),
            QStringLiteral("请输入") + caption() + QStringLiteral("【") + old +
                QStringLiteral("】修改为..."),
            old);
        if (!typed)
            return {};
        const QString name = typed->trimmed();
        // An emptied box asks again without a message, unlike askNewName.
        if (name.isEmpty())
            continue;
        // The unchanged name is no rename.
        if (name == old)
            return {};
        if (!problemShown(name, true))
            return name;
    }
}

void NameListPage::editEntry()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return askToSelect(QStringLiteral("修改"));
    const QString old = item->text();
    for (;;) {
        // An empty result means cancelled or unchanged; both end the edit without writing.
        const QString name = askRename(old);
        if (name.isEmpty())
            return;
        // A failed rename leaves everything as it was and asks again.
        if (!lookupnames::rename(m_context.db, m_kind, old, name))
            continue;
        // Only the item text changes; the list is not reloaded, so the row keeps its place.
        item->setText(name);
        afterChange();
        // Generation renames go out as generationRenamed and membersChanged. Ledger kinds pass
        // their 财务_明细 column with ledgerWordRenamed, then send ledgerChanged.
        if (m_kind == LookupKind::GenerationName) {
            emit m_context.changes.generationRenamed(old, name);
            emit m_context.changes.membersChanged();
        } else {
            emit m_context.changes.ledgerWordRenamed(lookupnames::ledgerColumn(m_kind), old, name);
            emit m_context.changes.ledgerChanged();
        }
        return;
    }
}

void NameListPage::removeEntry()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return askToSelect(QStringLiteral("删除"));
    const QString name = item->text();
    if (!confirmRemoval(name))
        return;
    const bool removed = lookupnames::remove(m_context.db, m_kind, name);
    reportRemoval(name, removed);
    if (!removed)
        return;
    // The row is read before takeItem removes it, and the selection then moves to the same index
    // or to the new last row: removing index 4 of 5 items leaves 4 and selects index 3.
    const int row = m_list->row(item);
    delete m_list->takeItem(row);
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    afterChange();
}

void NameListPage::rebuild()
{
    // The list is reloaded and changed is emitted whether or not the rebuild succeeded.
    if (!lookupnames::rebuildFromLedger(m_context.db, m_kind))
        m_context.prompter.error(defaultCaption(),
                                 QStringLiteral("导入") + caption() + QStringLiteral("失败！"));
    reload();
    emit changed();
}

void NameListPage::afterChange()
{
    if (m_kind == LookupKind::GenerationName)
        m_context.session.generationNames = lookupnames::names(m_context.db, m_kind);
    emit changed();
}

} // namespace tessaly
