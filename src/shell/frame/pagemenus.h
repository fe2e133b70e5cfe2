#pragma once

class QWidget;

namespace tessaly {

class PageMenu;

// The pop-up menus that several pages share in their layout. Each page builds
// its own copy and says what its items do.
namespace pagemenus {

// "收支查询": the search fields of the finance pages, or of the address book.
enum class QueryFields { Finance, Contacts };
PageMenu* financeQuery(QWidget* parent, QueryFields fields);

// "收支通话操作": edit, delete and the list toggles of a record list.
enum class RecordList { Finance, Calls, Investments, Contacts };
PageMenu* recordOperations(QWidget* parent, RecordList list);

PageMenu* diaryOperations(QWidget* parent); // 日记操作

// "树操作": expanding a tree, or the details of the call statistics.
enum class TreeKind { Tree, CallStatistics };
PageMenu* treeOperations(QWidget* parent, TreeKind kind);

PageMenu* memberSorting(QWidget* parent); // 人员排序

// "投资商业": the two exclusive books ("投资收益" ticked) and the details.
PageMenu* investmentBooks(QWidget* parent);

// "查询条件": the main window's manual query mode.
PageMenu* queryCondition(QWidget* parent);

} // namespace pagemenus
} // namespace tessaly
