/*
 * Builds the placeholder home page, with its own tool-strip captions, diary buttons shown, search
 * disabled and printing reporting that it is not ready yet, and binds its search action to
 * switching the main window to the diary page.
 */
#include "app/pages/placeholders.h"

#include "shell/frame/mainwindow.h"
#include "shell/frame/placeholderpage.h"
#include "shell/pageorder.h"

namespace tessaly::placeholders {

PlaceholderPage* home(MainWindow& window)
{
    ToolStripCaptions captions;
    captions.search = QStringLiteral("写日记");
    captions.home = QStringLiteral("返回");
    captions.print = QStringLiteral("人员登记");
    captions.saveDiary = QStringLiteral("导入理财数据");
    captions.cancelDiary = QStringLiteral("导入通话记录");
    captions.diaryButtonsVisible = true;
    // The page's search lambda holds window by reference, so the window must outlive the page.
    auto* page = new PlaceholderPage({.caption = QStringLiteral("首页"),
                                      .captions = captions,
                                      .searchEnabled = false,
                                      .printSaysNotYet = true});
    // "写日记" opens the diary.
    page->setSearch([&window] { window.setCurrentPage(int(Page::Diary)); });
    return page;
}

} // namespace tessaly::placeholders
