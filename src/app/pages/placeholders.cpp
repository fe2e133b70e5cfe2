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

PlaceholderPage* members()
{
    auto* page =
        new PlaceholderPage({.caption = QStringLiteral("人员查询"),
                             .captions = ToolStripCaptions::withRefresh(QStringLiteral("相片")),
                             .dateControls = DateControls::Range,
                             .dateFields = fields({"生日", "成家日期", "去世日期", "录入日期"}),
                             .printTitle = titled("人员信息表", 50)});
    page->setContextMenu(pagemenus::memberSorting(page));
    return page;
}

PlaceholderPage* generationTree()
{
    // The trees search by name only, never by a typed condition.
    auto* page =
        new PlaceholderPage({.caption = QStringLiteral("辈份结构"),
                             .captions = ToolStripCaptions::withRefresh(QStringLiteral("全展开")),
                             .searchTakesTypedCondition = false,
                             .printTitle = titled("【】成长心路历程", 20)});
    page->setContextMenu(pagemenus::treeOperations(page, pagemenus::TreeKind::Tree));
    return page;
}

PlaceholderPage* familyTree()
{
    auto* page =
        new PlaceholderPage({.caption = QStringLiteral("家庭结构"),
                             .captions = ToolStripCaptions::withRefresh(QStringLiteral("全展开")),
                             .searchTakesTypedCondition = false});
    page->setContextMenu(pagemenus::treeOperations(page, pagemenus::TreeKind::Tree));
    return page;
}

PlaceholderPage* diary()
{
    auto* page = new PlaceholderPage({.caption = QStringLiteral("记事本"),
                                      .dateControls = DateControls::Range,
                                      .dateFields = fields({"日期", "记录日期", "修改日期"}),
                                      .printSaysNotYet = true});
    page->setContextMenu(pagemenus::diaryOperations(page));
    return page;
}

} // namespace tessaly::placeholders
