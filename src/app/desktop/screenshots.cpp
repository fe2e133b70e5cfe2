/*
 * Drives the whole screenshot run. saveScreenshots creates the folder and shows the windows one
 * after another: login, user accounts, about, calculator, help, lunar controls, further windows, a
 * ledger print preview, each main-window tab, then the diary, import and options pictures.
 * saveWidgetPicture saves each one as a PNG and appends its texts to widget-texts.tsv. Nearly
 * every result is combined with AND into the return value.
 */
#include "app/desktop/screenshots.h"

#include "app/desktop/diaryscreenshots.h"
#include "app/desktop/importscreenshots.h"
#include "app/desktop/optionsscreenshots.h"
#include "app/desktop/widgettexts.h"
#include "app/desktop/windowscreenshots.h"

#include "finance/financegridstyle.h"
#include "finance/financewindows.h"
#include "shell/appcontext.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridprinter.h"
#include "shell/grid/gridview.h"
#include "shell/lunar/lunarcalendarwindow.h"
#include "shell/pageorder.h"
#include "shell/tools/aboutwindow.h"
#include "shell/tools/calculatorwindow.h"
#include "shell/tools/helpwindow.h"
#include "shell/users/loginwindow.h"
#include "shell/users/useraccountwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QTextStream>

#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace tessaly {

// Next to the pictures, what each one says in words: one line per text,
// "picture<TAB>text", so that a test can read every window's wording.
bool appendWidgetTexts(const QWidget& widget, const QString& folder, const QString& name)
{
    // Opened for appending, so the texts of every picture collect in one file, together with any
    // lines already in it from an earlier run into the same folder.
    QFile file(QDir(folder).filePath(QStringLiteral("widget-texts.tsv")));
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString& text : widgetTexts(widget))
        out << name << '\t' << text << '\n';
    // Checks the stream status after all lines are written; any write error makes the result
    // false.
    return out.status() == QTextStream::Ok;
}

bool saveWidgetPicture(QWidget& widget, const QString& folder, const QString& name)
{
    // show followed by processEvents lets layout and painting finish before grab takes the
    // picture.
    widget.show();
    QApplication::processEvents();
    // Because of the short-circuit, texts are appended only when the PNG was saved.
    return widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))) &&
           appendWidgetTexts(widget, folder, name);
}

bool saveScreenshots(AppContext& context, MainWindow& window, const QString& folder)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    bool ok = true;
    {
        // Each window lives in its own block and is destroyed right after its picture, so it does
        // not appear in later ones.
        LoginWindow login(context);
        ok &= saveWidgetPicture(login, folder, QStringLiteral("login"));
    }
    {
        // "05.用户管理": the user page beside the account management page.
        UserAccountWindow users(context, &window);
        finance::addAccountPage(context, finance::AccountView::Management, users);
        users.resize(900, 640);
        ok &= saveWidgetPicture(users, folder, QStringLiteral("users"));
    }
    {
        AboutWindow about(context.session, &window);
        ok &= saveWidgetPicture(about, folder, QStringLiteral("about"));
    }
    {
        QLineEdit amount;
        // The calculator is given a throwaway line edit that lives only as long as it does.
        CalculatorWindow calculator(&amount, &window);
        ok &= saveWidgetPicture(calculator, folder, QStringLiteral("calculator"));
    }
    {
        HelpWindow help(&window);
        ok &= saveWidgetPicture(help, folder, QStringLiteral("help"));
    }
    saveLunarControlScreenshots(folder, context.clock);
    ok &= saveWindowScreenshots(context, window, folder);
    {
        // A ledger list as the flow page prints it.
        GridView grid;
        grid.resize(900, 500);
        GridOptions ledger;
        ledger.style = finance::financeGridStyle();
        // Shows the 120 newest ledger rows by date, in the finance grid style.
        grid.fillGrid(
            context.db,
            QStringLiteral("select 记录顺序, 交易类型, 日期, 类别, 子类别, 账户, 金额, 项目, "
                           "商家, 成员, 备注 from 财务_明细 order by 日期 desc limit 120"),
            {}, ledger);
        std::unique_ptr<QPrintPreviewDialog> preview(
            createPrintPreview(grid, QStringLiteral("财务收支流水清单"), 30, &window));
        preview->resize(900, 700);
        ok &= saveWidgetPicture(*preview, folder, QStringLiteral("print-preview"));
    }
    // The tabs are found by object name. When they are not found, the tab loop and the final
    // statistics picture are skipped.
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("高级选择夹1"));
    // Tab index i is compared with Page values, so tab order must follow the Page enum.
    for (int i = 0; pages && i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        // The finance pages show what their first query finds (the last 31 days
        // of the flow, the statistics of the latest year); the person grid everybody.
        if (i == int(Page::FinanceFlow) || i == int(Page::FinanceStatistics) ||
            i == int(Page::Members) || i == int(Page::Calls) || i == int(Page::CallStatistics) ||
            i == int(Page::InvestmentFlow) || i == int(Page::InvestmentStatistics))
            window.toolStrip()->searchButton()->click();
        // Few contacts are recorded in any one month: the address book shows all.
        if (i == int(Page::Contacts)) {
            // The search text is cleared after the click, so later pages do not search with it.
            window.toolStrip()->searchBox()->setText(QStringLiteral("0"));
            window.toolStrip()->searchButton()->click();
            window.toolStrip()->searchBox()->clear();
        }
        // For example, i = 3 gives "main-03-" followed by that tab's text, zero-padded to two
        // digits.
        ok &= saveWidgetPicture(
            window, folder,
            QStringLiteral("main-%1-%2").arg(i, 2, 10, QLatin1Char('0')).arg(pages->tabText(i)));
    }
    // These run after the tab loop. The options step leaves the finance flow page current and
    // reapplies the stored skin.
    ok &= saveDiaryScreenshots(window, folder);
    ok &= saveImportScreenshots(context, window, folder);
    ok &= saveOptionsScreenshots(context, window, folder);
    if (pages) {
        // The statistics by category, with the curve chart of the first category.
        pages->setCurrentIndex(int(Page::FinanceStatistics));
        // The category picture is taken only when the grouping box exists. selectRow gets index 1,
        // the second row, and only when that grid is found.
        if (auto* grouping = window.findChild<QComboBox*>(QStringLiteral("组合框202"))) {
            grouping->setCurrentText(QStringLiteral("类别"));
            if (auto* grouped = window.findChild<GridView*>(QStringLiteral("高级表格_501")))
                grouped->selectRow(1);
            ok &= saveWidgetPicture(window, folder, QStringLiteral("main-06-收支统计-类别"));
        }
    }
    return ok;
}

} // namespace tessaly
