/*
 * Drives the main window to check the export actions. Pages marks the login as succeeded, installs
 * the pages with an empty callback, generates demo data and shows the window. Each test then opens
 * a page, triggers an export action, scripts the prompter's answer and checks the written file.
 * The prompter records every dialog and message it shows, so a test reads the save dialog at
 * size()-2 and the result message last. changes() reads total_changes() before and after an export
 * to show that exporting writes nothing to the database.
 */
#include "appfixture.h"
#include "sheetreadback.h"

#include "app/pages/pagesetup.h"
#include "demo/demodata.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridview.h"
#include "shell/mainpage.h"
#include "shell/pageorder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

using namespace tessaly;

namespace {

struct Pages
{
    // fixture is declared before window, so it is built first and its context exists when the
    // window is constructed.
    Pages() : window(fixture.context)
    {
        fixture.session.loginState = loginstate::succeeded;
        installPages(fixture.context, window,
                     [](const GridView&, const QString&, int, QWidget*) {});
        DemoSummary summary;
        QString error;
        if (!generateDemoData(fixture.db(), {}, summary, error))
            qFatal("demo data: %s", qPrintable(error));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    void show(Page page)
    {
        // After switching pages, clearing the search box and clicking search loads the page's rows
        // with no filter.
        window.setCurrentPage(int(page));
        window.toolStrip()->searchBox()->setText(QString());
        window.toolStrip()->searchButton()->click();
    }
    qint64 changes()
    {
        // total_changes() counts the rows changed on this connection since it was opened.
        return fixture.db()
            .query(QStringLiteral("select total_changes()"))
            .value(0, 0)
            .toLongLong();
    }
    QString out(const QString& name) { return fixture.data.dir.filePath(name); }

    test::AppFixture fixture;
    MainWindow window;
};

class TestExportMenus : public QObject
{
    Q_OBJECT

private slots:
    void everyListPageOffersBothExports()
    {
        Pages p;
        // The nine list pages, each of which must have an export view and both page actions.
        for (const Page page : {Page::Members, Page::Diary, Page::FinanceFlow,
                                Page::FinanceStatistics, Page::Calls, Page::CallStatistics,
                                Page::InvestmentFlow, Page::InvestmentStatistics, Page::Contacts}) {
            QVERIFY2(p.window.page(int(page))->exportView(),
                     qPrintable(QString::number(int(page))));
            QVERIFY(p.window.pageAction(int(page), QStringLiteral("导出Excel")));
            QVERIFY(p.window.pageAction(int(page), QStringLiteral("导出CSV")));
        }
        // The family tree page has no export view.
        QVERIFY(!p.window.page(int(Page::FamilyTree))->exportView());
    }

    void systemMenuWritesTheCurrentPageAsCsv()
    {
        Pages p;
        p.show(Page::FinanceFlow);
        const auto* view = qobject_cast<const GridView*>(p.window.currentMainPage()->exportView());
        QVERIFY(view && view->gridModel()->dataRowCount() > 0);
        const qint64 before = p.changes();
        const QString path = p.out(QStringLiteral("flow.csv"));
        p.fixture.prompter.answerText(path);
        p.window.menuAction(QStringLiteral("导出CSV"))->trigger();

        const auto& shown = p.fixture.prompter.shown();
        // The second-to-last prompt is the save dialog, whose suggested name ends with the page
        // title, a date and ".csv"; the last prompt is the result message.
        QCOMPARE(shown.at(shown.size() - 2).kind, QStringLiteral("save"));
        QVERIFY2(
            shown.at(shown.size() - 2).text.endsWith(QStringLiteral("收支流水 2026-12-13.csv")),
            qPrintable(shown.at(shown.size() - 2).text));
        QVERIFY2(p.fixture.prompter.last().text.startsWith(QStringLiteral("导出成功！")),
                 qPrintable(p.fixture.prompter.last().text));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The CSV file starts with the UTF-8 byte order mark.
        QVERIFY(file.read(3) == "\xEF\xBB\xBF");
        const QList<QStringList> rows = test::readBack(path);
        // One header row plus one row for each model row.
        QCOMPARE(rows.size(), view->gridModel()->rowCount() + 1);
        QStringList captions;
        // The header must list only the captions of visible columns, in model order.
        for (int c = 0; c < view->gridModel()->columnCount(); ++c) {
            if (!view->isColumnHidden(c))
                captions << view->gridModel()->headerData(c, Qt::Horizontal).toString();
        }
        QCOMPARE(rows.first(), captions);
        QCOMPARE(p.changes(), before);
    }

    void pagePopupWritesXlsx()
    {
        Pages p;
        p.show(Page::Contacts);
        const QAbstractItemView* view = p.window.currentMainPage()->exportView();
        const QString path = p.out(QStringLiteral("contacts.xlsx"));
        p.fixture.prompter.answerText(path);
        p.window.pageAction(int(Page::Contacts), QStringLiteral("导出Excel"))->trigger();
        QVERIFY2(p.fixture.prompter.last().text.startsWith(QStringLiteral("导出成功！")),
                 qPrintable(p.fixture.prompter.last().text));
        // The XLSX holds a header plus one row for each row of the page's model.
        QCOMPARE(test::readBack(path).size(), view->model()->rowCount() + 1);
    }

    void cancelledDialogWritesNothing()
    {
        Pages p;
        p.show(Page::Calls);
        p.fixture.prompter.clear();
        p.fixture.prompter.answerCancel();
        p.window.menuAction(QStringLiteral("导出Excel"))->trigger();
        // After a cancel the prompter shows only the dialog, so nothing was written and no message
        // followed.
        QCOMPARE(p.fixture.prompter.shown().size(), 1); // the dialog, and no message after it
    }

    void unwritablePathIsAnError()
    {
        Pages p;
        p.show(Page::Calls);
        p.fixture.prompter.answerText(p.out(QStringLiteral("no-such-folder/calls.csv")));
        p.window.pageAction(int(Page::Calls), QStringLiteral("导出CSV"))->trigger();
        // A path inside a missing folder ends with an error-icon message that mentions 无法写入文件.
        QCOMPARE(p.fixture.prompter.last().icon, Prompter::Icon::Error);
        QVERIFY2(p.fixture.prompter.last().text.contains(QStringLiteral("无法写入文件")),
                 qPrintable(p.fixture.prompter.last().text));
    }

    void genealogyMenuWritesGedcom()
    {
        Pages p;
        const qint64 before = p.changes();
        const QString path = p.out(QStringLiteral("family.ged"));
        p.fixture.prompter.answerText(path);
        p.window.menuAction(QStringLiteral("导出GEDCOM"))->trigger();
        const auto& shown = p.fixture.prompter.shown();
        QVERIFY(shown.at(shown.size() - 2).text.endsWith(QStringLiteral("家族 2026-12-13.ged")));
        QVERIFY2(p.fixture.prompter.last().text.startsWith(QStringLiteral("导出成功！")),
                 qPrintable(p.fixture.prompter.last().text));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The GEDCOM file starts with its HEAD line and uses CRLF line ends.
        QVERIFY(file.readAll().startsWith("0 HEAD\r\n"));
        QCOMPARE(p.changes(), before);
    }
};

} // namespace

// QTEST_MAIN is used here because the window needs a full QApplication.
QTEST_MAIN(TestExportMenus)
#include "tst_exportmenus.moc"
