#pragma once

#include <QString>

#include <functional>

namespace tessaly {

class GridView;
class PageMenu;
class Prompter;

// What a list page's rows are to the shared edit and delete commands: the
// finance flow, the calls, the investments and the address book each bring
// their own; the steps in between are the same for all of them.
struct RecordList
{
    // The page's caption in "请选择要修改的【…】记录。".
    QString caption;
    GridView* grid = nullptr;
    // Opens the page's window in edit mode on the grid's current row.
    std::function<void()> edit;
    // Whether a data row names a record (its key cell is not empty); a row
    // that does not ends a delete silently.
    std::function<bool(int row)> namesRecord;
    // Deletes the record of the row and tells its own failure (or success).
    // True when the record is gone: the row then leaves the grid.
    std::function<bool(int row)> remove;
};

// A list whose rows are named by the key in one column: `removeKey` deletes the
// record of a key and tells its own failure.
RecordList keyedRecordList(const QString& caption, GridView* grid, int keyColumn,
                           std::function<void()> edit, std::function<bool(qint64 key)> removeKey);

// 修改: without a current row the user is asked to choose one.
bool editRecord(Prompter& prompter, const RecordList& list);
// 删除: the current row's key, the question "您确定要删除第N项记录吗？删除后无法
// 恢复。", the page's removal, the row out of the grid.
bool deleteRecord(Prompter& prompter, const RecordList& list);

// The page's "收支通话操作" items 修改记录 and 删除记录 and a double click on
// its grid run the commands above.
void connectRecordCommands(PageMenu& menu, Prompter& prompter, const RecordList& list);

} // namespace tessaly
