/*
 * Saves the diary page's pictures. It returns true without taking any picture when there is no
 * diary page, or when its list has no data rows. Otherwise it brings the page forward and pictures
 * both list views with the first row current, then the edit state, then the print preview. Each
 * picture goes through saveWidgetPicture, and the results are combined with AND.
 */
#include "app/desktop/diaryscreenshots.h"

#include "app/desktop/screenshots.h"

#include "diary/diarypage.h"
#include "shell/frame/mainwindow.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridmodel.h"

#include <QPlainTextEdit>
#include <QPrintPreviewDialog>

#include <memory>

namespace tessaly {

bool saveDiaryScreenshots(MainWindow& window, const QString& folder)
{
    auto* page = window.findChild<diary::DiaryPage*>();
    if (!page)
        return true;
    window.showPage(page);
    if (page->list()->gridModel()->dataRowCount() == 0)
        return true;
    bool ok = true;
    // Both views, each with the first entry open; the user's own view stays.
    const bool icons = page->listMode() == diary::ListMode::Icons;
    // For the icon view, {!icons, icons} is {false, true}: the report view is pictured first and
    // the icon view last. The page is therefore left in the view it started in.
    for (bool view : {!icons, icons}) {
        page->setIconView(view);
        page->list()->setCurrentRow(0);
        ok &= saveWidgetPicture(window, folder,
                                view ? QStringLiteral("main-04-记事本-图标")
                                     : QStringLiteral("main-04-记事本-报表"));
    }
    // startEditing may refuse, and then no edit picture is taken. cancel ends the edit without
    // keeping it.
    if (page->startEditing(page->editor()->contentBox())) {
        ok &= saveWidgetPicture(window, folder, QStringLiteral("main-04-记事本-修改"));
        page->cancel();
    }
    const std::unique_ptr<QPrintPreviewDialog> preview(
        diary::createDiaryPrintPreview(page->selectedForPrint(), &window));
    preview->resize(900, 700);
    ok &= saveWidgetPicture(*preview, folder, QStringLiteral("diary-print-preview"));
    return ok;
}

} // namespace tessaly
