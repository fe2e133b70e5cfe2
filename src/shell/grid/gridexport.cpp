/*
 * Exports the model shown by a view to a CSV or Excel file, and adds the menu items that start the
 * export. exportView proposes a path in the Documents folder, asks the user for one through the
 * prompter and makes sure the suffix matches the format. It then runs exporting::exportSheet over
 * an ItemViewSheetSource behind a progress dialog that can cancel, and reports a cancel, a failure
 * or the row count.
 */
#include "shell/grid/gridexport.h"

#include "shell/appcontext.h"
#include "shell/frame/pagemenu.h"
#include "shell/grid/gridprogress.h"
#include "shell/grid/itemviewsheetsource.h"
#include "shell/prompter.h"
#include "store/clock.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

namespace tessaly {

namespace {

using exporting::SheetFormat;

// The dialog shows only when an export takes longer than this.
constexpr int kProgressDelayMs = 500;

QString filterOf(SheetFormat format)
{
    return format == SheetFormat::Csv ? QStringLiteral("CSV 文件 (*.csv)")
                                      : QStringLiteral("Excel 工作簿 (*.xlsx)");
}

QString withSuffix(const QString& path, SheetFormat format)
{
    // A path that sheetFormatOf already reads as this format is kept; otherwise a dot and
    // suffixOf(format) are appended.
    if (exporting::sheetFormatOf(path) == format)
        return path;
    return path + QLatin1Char('.') + exporting::suffixOf(format);
}

QString proposedPath(AppContext& context, const QString& caption, SheetFormat format)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(
        exporting::proposedFileName(caption, context.clock.today(), format));
}

} // namespace

void exportView(AppContext& context, const QAbstractItemView* view, const QString& caption,
                SheetFormat format, QWidget* parent)
{
    if (!view || !view->model()) {
        context.prompter.information(defaultCaption(),
                                     QStringLiteral("当前页面没有可以导出的列表。"));
        return;
    }
    const QString title =
        format == SheetFormat::Csv ? QStringLiteral("导出CSV") : QStringLiteral("导出Excel");
    const QString chosen =
        context.prompter.saveFile(title, proposedPath(context, caption, format), filterOf(format));
    // An empty answer is taken as no choice, so nothing is exported or reported.
    if (chosen.isEmpty())
        return;
    const QString path = withSuffix(chosen, format);

    ItemViewSheetSource source(*view);
    // The maximum is at least 1, because a QProgressDialog whose minimum and maximum are both 0
    // shows a busy indicator instead of a bar.
    QProgressDialog progress(QStringLiteral("正在导出…"), QStringLiteral("取消"), 0,
                             int(qMax<qint64>(source.rowCount(), 1)), parent);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    // Without these two settings, reaching the maximum would hide or reset the dialog before
    // exportSheet returns; the dialog is closed explicitly below.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    ProgressPacer pacer;
    const auto result =
        exporting::exportSheet(source, path, format, [&progress, &pacer](qint64 rows) {
            // Between due updates the callback just lets the export continue. On an update it
            // moves the bar, lets events run so a Cancel click is seen, and returns false to stop
            // once the dialog was cancelled.
            if (!pacer.due())
                return true;
            progress.setValue(int(qMin<qint64>(rows, progress.maximum())));
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.close();
    // Cancellation is tested before ok, so a stopped export shows the cancel message rather than
    // result.error.
    if (result.cancelled) {
        context.prompter.information(defaultCaption(),
                                     QStringLiteral("导出已取消，没有写入文件。"));
    } else if (!result.ok) {
        context.prompter.error(defaultCaption(), result.error);
    } else {
        context.prompter.information(defaultCaption(),
                                     QStringLiteral("导出成功！共 %1 行，已写入“%2”。")
                                         .arg(result.rows)
                                         .arg(QDir::toNativeSeparators(path)));
    }
}

void addExportItems(QWidget* menu, AppContext& context,
                    std::function<const QAbstractItemView*()> view,
                    std::function<QString()> caption)
{
    if (!menu)
        return;
    const struct
    {
        QString caption;
        QString name;
        SheetFormat format;
    } items[] = {{QStringLiteral("导出Excel…"), QStringLiteral("导出Excel"), SheetFormat::Xlsx},
                 {QStringLiteral("导出CSV…"), QStringLiteral("导出CSV"), SheetFormat::Csv}};
    auto* pageMenu = qobject_cast<PageMenu*>(menu);
    // A PageMenu gets a named separator and named items with handlers; any other widget gets a
    // separator action and actions carrying the object names.
    if (pageMenu) {
        pageMenu->addSeparatorItem(QStringLiteral("导出分隔"));
    } else {
        auto* separator = new QAction(menu);
        separator->setSeparator(true);
        menu->addAction(separator);
    }
    for (const auto& item : items) {
        // The context is captured by reference, so it must outlive the menu. view and caption are
        // called only when the item runs, and the menu's window becomes the parent of the dialogs.
        auto run = [&context, view, caption, format = item.format, menu] {
            exportView(context, view(), caption(), format, menu->window());
        };
        if (pageMenu) {
            pageMenu->addItem(item.caption, item.name);
            pageMenu->setHandler(item.name, run);
            continue;
        }
        auto* action = new QAction(item.caption, menu);
        action->setObjectName(item.name);
        // With menu as the context object, the connection ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, menu, run);
        menu->addAction(action);
    }
}

void addExportItems(QWidget* menu, AppContext& context, const QAbstractItemView* view,
                    const QString& caption)
{
    addExportItems(
        menu, context, [view] { return view; }, [caption] { return caption; });
}

} // namespace tessaly
