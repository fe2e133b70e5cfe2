#include "app/pages/placeholders.h"

#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"
#include "shell/frame/placeholderpage.h"
#include "shell/pageorder.h"

namespace tessaly::placeholders {

namespace {

QStringList fields(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* name : names)
        out << QString::fromUtf8(name);
    return out;
}

PrintTitle titled(const char* title, int size)
{
    return {QString::fromUtf8(title), size};
}

} // namespace

PlaceholderPage* home(MainWindow& window)
{
    ToolStripCaptions captions;
    captions.search = QStringLiteral("写日记");
    captions.home = QStringLiteral("返回");
    captions.print = QStringLiteral("人员登记");
    captions.saveDiary = QStringLiteral("导入理财数据");
    captions.cancelDiary = QStringLiteral("导入通话记录");
    captions.diaryButtonsVisible = true;
    auto* page = new PlaceholderPage({.caption = QStringLiteral("首页"),
                                      .captions = captions,
                                      .searchEnabled = false,
                                      .printSaysNotYet = true});
    // "写日记" opens the diary.
    page->setSearch([&window] { window.setCurrentPage(int(Page::Diary)); });
    return page;
}

PlaceholderPage* calls()
{
    auto* page =
        new PlaceholderPage({.caption = QStringLiteral("通话明细"),
                             .captions = ToolStripCaptions::withRefresh(QStringLiteral("修改")),
                             .dateControls = DateControls::Range,
                             .dateFields = fields({"通话时间", "记录日期", "修改日期", "导入日期"}),
                             .printTitle = titled("通话明细清单", 22)});
    page->setContextMenu(pagemenus::recordOperations(page, pagemenus::RecordList::Calls));
    return page;
}

PlaceholderPage* callStatistics()
{
    auto* page =
        new PlaceholderPage({.caption = QStringLiteral("通话统计"),
                             .captions = ToolStripCaptions::withRefresh(QStringLiteral("返回")),
                             .printTitle = titled("通话统计分析", 22)});
    page->setContextMenu(pagemenus::treeOperations(page, pagemenus::TreeKind::CallStatistics));
    return page;
}

PlaceholderPage* contacts()
{
    auto* page =
        new PlaceholderPage({.caption = QStringLiteral("通讯录"),
                             .captions = ToolStripCaptions::withRefresh(QStringLiteral("修改")),
                             .dateControls = DateControls::Range,
                             .dateFields = fields({"记录日期", "修改日期", "导入日期"}),
                             .printTitle = titled("通记录录清单", 22)});
    page->setContextMenu(pagemenus::recordOperations(page, pagemenus::RecordList::Contacts));
    page->setQueryLabelMenu(pagemenus::financeQuery(page, pagemenus::QueryFields::Contacts));
    return page;
}

} // namespace tessaly::placeholders
