/*
 * Implements the shared edit and delete commands over a RecordList. rowChosen gates both commands
 * on a current data row. keyedRecordList derives the row test and the removal from one key column.
 * connectRecordCommands binds both commands to a page's menu and its grid's double click. Delete
 * keeps a fixed order: chosen row, key present, confirmation, the page's removal, and only then
 * the grid row.
 */
#include "shell/frame/recordcommands.h"

#include "shell/frame/pagemenu.h"
#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"
#include "shell/prompter.h"

namespace tessaly {

namespace {

// A null grid counts as no row chosen. The hint names the command and the page caption, so 删除
// gives 请选择要删除的【caption】记录。
bool rowChosen(Prompter& prompter, const RecordList& list, const QString& command)
{
    if (list.grid && list.grid->currentDataRow() >= 0)
        return true;
    prompter.information(defaultCaption(), QStringLiteral("请选择要") + command +
                                               QStringLiteral("的【") + list.caption +
                                               QStringLiteral("】记录。"));
    return false;
}

} // namespace

RecordList keyedRecordList(const QString& caption, GridView* grid, int keyColumn,
                           std::function<void()> edit, std::function<bool(qint64 key)> removeKey)
{
    RecordList list;
    list.caption = caption;
    list.grid = grid;
    list.edit = std::move(edit);
    // The key is read from the model's raw value, not from the displayed text.
    list.namesRecord = [grid, keyColumn](int row) {
        return !grid->gridModel()->rawValue(row, keyColumn).toString().isEmpty();
    };
    // removeKey is moved into the closure. A key cell that does not convert reaches it as 0,
    // because QVariant::toLongLong returns 0 on failure.
    list.remove = [grid, keyColumn, removeKey = std::move(removeKey)](int row) {
        return removeKey(grid->gridModel()->rawValue(row, keyColumn).toLongLong());
    };
    return list;
}

bool editRecord(Prompter& prompter, const RecordList& list)
{
    if (!rowChosen(prompter, list, QStringLiteral("修改")))
        return false;
    list.edit();
    return true;
}

bool deleteRecord(Prompter& prompter, const RecordList& list)
{
    if (!rowChosen(prompter, list, QStringLiteral("删除")))
        return false;
    const int row = list.grid->currentDataRow();
    if (!list.namesRecord(row))
        return false;
    // The question counts from one, so data row 0 is asked about as 第1项.
    if (!prompter.confirm(
            defaultCaption(),
            QStringLiteral("您确定要删除第%1项记录吗？删除后无法恢复。").arg(row + 1)))
        return false;
    if (!list.remove(row))
        return false;
    // The grid row is dropped only after the page reports the record gone, so a failed removal
    // leaves the list as it was.
    list.grid->gridModel()->removeDataRow(row);
    return true;
}

void connectRecordCommands(PageMenu& menu, Prompter& prompter, const RecordList& list)
{
    // The list is copied into each handler, but the prompter is held by reference and must outlive
    // the menu and the grid.
    menu.setHandler(QStringLiteral("修改记录"), [&prompter, list] { editRecord(prompter, list); });
    menu.setHandler(QStringLiteral("删除记录"),
                    [&prompter, list] { deleteRecord(prompter, list); });
    QObject::connect(list.grid, &QAbstractItemView::doubleClicked, &menu,
                     [&prompter, list] { editRecord(prompter, list); });
}

} // namespace tessaly
