/*
 * Drives ImportWindow through the AppFixture. Its prompter answers dialogs from answers queued
 * before the action that shows them and records every prompt. Each test reads a file by a button,
 * readFile, a drop or readWithMapping. It then checks the grid model's rows and colours, the
 * window title, the list of refused rows and the change signals sent after saves. Dialogs with
 * their own event loop, such as the column mapping dialog, are handled from a zero-delay timer
 * that fires inside that loop.
 */
#include "appfixture.h"

#include "import/columnmappingdialog.h"
#include "import/importgridmodel.h"
#include "import/importwindow.h"
#include "import/templates.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace tessaly;
using namespace tessaly::importing;
using namespace tessaly::test;

namespace {

// Writes the calls template into the directory and returns its path; a failed write aborts the
// run.
QString callTemplate(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("calls.xlsx");
    QString error;
    if (!writeTemplate(ImportTemplate::Calls, path, error))
        qFatal("template not written");
    return path;
}

QList<RowColour> colours(const ImportGridModel& m)
{
    QList<RowColour> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.rowAt(r).colour;
    return out;
}

// Sends a drag-enter to the grid's viewport, then a drop only if the window accepted the enter, as
// a user's drag would. Returns whether the enter was accepted.
bool dropFile(ImportWindow& w, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.grid()->viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.grid()->viewport(), &drop);
    return true;
}

} // namespace

class ImportWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void readSaveAndSaveAgain()
    {
        AppFixture app;
        ImportWindow w(app.context, ImportKind::Calls);
        // The template has no serial column, so the box is cleared before reading.
        w.serialBox()->setChecked(false);
        // The queued path answers the open-file prompt that the button shows.
        app.prompter.answerText(callTemplate(app.data.dir));
        QTest::mouseClick(w.findChild<QPushButton*>("按钮_随手记"), Qt::LeftButton);
        // Eleven rows: the template's header and its ten calls.
        QCOMPARE(w.model()->rowCount(), 11);
        QCOMPARE(w.saveButton()->text(), "保存数据库");
        QVERIFY(w.hasUnsavedRows());

        QSignalSpy refreshed(&app.changes, &DataChanges::callsChanged);
        app.prompter.answer(Prompter::Answer::Ok);
        // save asks first, answered Ok by the queue, then saves and sends callsChanged once.
        w.save();
        QCOMPARE(refreshed.count(), 1);
        // The template's header row is known as such: grey, neither saved nor a failure.
        QVERIFY(app.prompter.shown()
                    .at(app.prompter.shown().size() - 2)
                    .text.contains(QStringLiteral("列表中的10笔数据")));
        QVERIFY(w.model()->rowAt(0).header);
        QCOMPARE(w.model()->rowAt(0).colour, RowColour::Grey);
        QCOMPARE(w.model()->titleAt(0), QStringLiteral("表头"));
        QVERIFY(app.prompter.texts().last().contains("失败:0 笔"));
        QVERIFY(app.prompter.texts().last().contains("成功:10 笔"));
        QVERIFY(!w.hasUnsavedRows());

        app.prompter.answer(Prompter::Answer::Ok);
        w.save();
        // The second save finds every call stored already. All ten turn Purple, and the title
        // counts them as repeats.
        QCOMPARE(colours(*w.model()).count(RowColour::Purple), 10);
        QVERIFY(app.prompter.texts().last().contains("重复:10 笔"));
        QCOMPARE(w.windowTitle(), "导入完成.....成功:0→失败:0→重复:10");
    }

    // Each button names the file it takes; the template is offered beside them.
    void buttonsNameTheirFilesAndOfferTheTemplate_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("super");
        QTest::addColumn<QString>("saved");
        QTest::newRow("calls") << int(ImportKind::Calls) << "选择通话记录Excel（按模板）" << false
                               << "通话记录Excel模板";
        QTest::newRow("finance") << int(ImportKind::Finance) << "模板或安卓【随手记】文件导入"
                                 << true << "财务记录Excel模板";
        QTest::newRow("investments")
            << int(ImportKind::Investments) << "选择投资记录Excel（按模板）" << false
            << "投资记录Excel模板";
    }

    void buttonsNameTheirFilesAndOfferTheTemplate()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(bool, super);
        QFETCH(QString, saved);
        AppFixture app;
        ImportWindow w(app.context, ImportKind(kind));
        w.show();
        QCOMPARE(w.findChild<QPushButton*>("按钮_随手记")->text(), file);
        // Only the finance window shows the second import button.
        QCOMPARE(w.findChild<QPushButton*>("按钮_超级理财")->isVisible(), super);
        if (super)
            QCOMPARE(w.findChild<QPushButton*>("按钮_超级理财")->text(),
                     QStringLiteral("安卓【超级理财】文件导入"));
        QPushButton* download = w.findChild<QPushButton*>("按钮_模板下载");
        QVERIFY(download && download->isVisible());
        // Cancel is queued so the save dialog opened by the download button returns at once; its
        // kind and caption are still recorded.
        app.prompter.answerCancel();
        download->click();
        QCOMPARE(app.prompter.last().kind, QStringLiteral("save"));
        QVERIFY2(app.prompter.last().caption.contains(saved),
                 qPrintable(app.prompter.last().caption));
    }

    void stopAfterTheCurrentRowKeepsTheRowsRead()
    {
        AppFixture app;
        QTemporaryDir dir;
        QByteArray text;
        for (int i = 0; i < 2000; ++i)
            text += "收入,2024-05-01,工资,,,现金,人民币,1\n";
        const QString path = dir.filePath("many.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
        f.close();
        ImportWindow w(app.context, ImportKind::Finance);
        // The first batch hands over the window's events: the button is pressed then.
        QTimer::singleShot(0, &w, [&w] { QTest::keyClick(&w, Qt::Key_Escape); });
        w.readFile(path);
        QVERIFY(w.model()->rowCount() > 0);
        QVERIFY(w.model()->rowCount() < 2000);
        QCOMPARE(w.saveButton()->text(), "保存数据库");
    }

    void unreadableFileLeavesTheGridEmptyWithAWarning()
    {
        AppFixture app;
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.xlsx");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The bytes begin like a zip archive but are none, so the read fails before any row.
        f.write("PK\x03\x04 not really a zip");
        f.close();
        ImportWindow w(app.context, ImportKind::Finance);
        w.readFile(path);
        QCOMPARE(w.model()->rowCount(), 0);
        QCOMPARE(app.prompter.shown().last().caption, "温馨提示");
        QVERIFY(app.prompter.texts().last().contains("无法读取"));
    }

    void dropsTakeSheetFilesOnly()
    {
        AppFixture app;
        QTemporaryDir dir;
        const QString csv = dir.filePath("DATA.CSV");
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("收入,2024-05-01,工资,,,现金,人民币,1\n");
        f.close();
        ImportWindow w(app.context, ImportKind::Finance);
        // A .txt file is refused at drag-enter, while DATA.CSV is taken despite its upper-case
        // extension.
        QVERIFY(!dropFile(w, dir.filePath("notes.txt")));
        QVERIFY(dropFile(w, csv));
        QCOMPARE(w.model()->rowCount(), 1);
        QCOMPARE(w.model()->rowAt(0).colour, RowColour::Blue);
    }

    void closingWithUnsavedRowsAsks()
    {
        AppFixture app;
        ImportWindow w(app.context, ImportKind::Calls);
        w.readFile(callTemplate(app.data.dir));
        // Cancel at the unsaved-rows prompt keeps the window open; Ok then lets it close.
        app.prompter.answer(Prompter::Answer::Cancel);
        QVERIFY(!w.close());
        QCOMPARE(app.prompter.shown().last().caption, "未保存数据");
        app.prompter.answer(Prompter::Answer::Ok);
        QVERIFY(w.close());
    }

    // A bill through the standard button: found by its header; the rows that are
    // neither income nor expense, then the duplicates of a second save, are listed.
    void billRowsNotSavedAreListed()
    {
        AppFixture app;
        ImportWindow w(app.context, ImportKind::Finance);
        const QString bill = QStringLiteral(TESSALY_TEST_DATA "/import/alipay.csv");
        // The bill is recognised from its header and named in the title. Four rows fit, and two
        // other lines go to the refused list with their file line and reason.
        w.readFile(bill);
        QCOMPARE(w.windowTitle(), "导入完成.....（支付宝账单）");
        QCOMPARE(w.model()->rowCount(), 4);
        QTreeWidget* refused = w.refusedList();
        QVERIFY(!refused->isHidden());
        QCOMPARE(refused->topLevelItemCount(), 2);
        QCOMPARE(refused->topLevelItem(0)->text(0), "19");
        QCOMPARE(refused->topLevelItem(0)->text(2), "不计收支");
        QCOMPARE(refused->topLevelItem(1)->text(2), "交易关闭");

        w.saveRows();
        QVERIFY(app.prompter.texts().last().contains("成功:4 笔"));
        // Reading and saving the same bill again turns all four rows Purple. It adds them after
        // the first two entries of the refused list as repeats.
        w.readFile(bill);
        w.saveRows();
        QCOMPARE(colours(*w.model()).count(RowColour::Purple), 4);
        QCOMPARE(refused->topLevelItemCount(), 6);
        QCOMPARE(refused->topLevelItem(2)->text(1), "重复");

        const QString report = app.data.dir.filePath("未导入.csv");
        app.prompter.answerText(report);
        // The report lists the refused entries as CSV lines with file name, line and reason. Lines
        // end in CRLF, seven in all for the six entries listed.
        w.saveReport();
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains("alipay.csv,16,重复,"), qPrintable(text));
        QCOMPARE(text.count("\r\n"), 7);
    }

    void aFileWithoutOneFittingRowSavesNothing()
    {
        AppFixture app;
        const QString path = app.data.dir.filePath("family.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // No line has a date or amount in the finance places. All five lines are shown, but the
        // save refuses the whole file with an error, lists each line with a reason about the date
        // and stores nothing.
        f.write("0 HEAD\n1 SOUR Tessaly\n0 @I1@ INDI\n1 NAME 张 /大/\n0 TRLR\n");
        f.close();
        ImportWindow w(app.context, ImportKind::Finance);
        w.readFile(path);
        QCOMPARE(w.model()->rowCount(), 5);
        w.saveRows();
        QCOMPARE(app.prompter.shown().last().icon, Prompter::Icon::Error);
        QVERIFY(app.prompter.texts().last().contains("没有一行符合财务记录的格式"));
        QCOMPARE(w.refusedList()->topLevelItemCount(), 5);
        QVERIFY(w.refusedList()->topLevelItem(0)->text(2).contains("日期"));
        QCOMPARE(
            app.db().query(QStringLiteral("select count(*) from 财务_明细")).value(0, 0).toInt(),
            0);
    }

    // A bank's CSV: the dialog guesses the columns from the header, the preview
    // gives each row's verdict, the mapping is saved and offered the next time.
    void columnMappingReadsAndIsOfferedAgain()
    {
        AppFixture app;
        const QString path = app.data.dir.filePath("statement.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("招商银行交易明细\n账号: 6225****7890\n"
                "交易日期,收入金额,支出金额,余额,交易类型,对方户名,摘要\n"
                "05/03/2024,,\"1,234.50\",8765.50,消费,京东,电脑配件\n"
                "10/03/2024,\"8,000.00\",,16765.50,代发工资,公司,工资\n"
                "11/03/2024,,abc,,消费,,坏行\n");
        f.close();
        ImportWindow w(app.context, ImportKind::Finance);
        QString offered = "none";
        QStringList verdicts;
        QTimer::singleShot(0, &w, [&] {
            auto* dialog = qobject_cast<ColumnMappingDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            offered = dialog->offeredMapping();
            QCOMPARE(dialog->headerRowBox()->value(), 3);
            QCOMPARE(dialog->fieldBox(2)->currentText(), "支出金额");
            dialog->dateOrderBox()->setCurrentIndex(
                dialog->dateOrderBox()->findData(int(DateOrder::DayFirst)));
            dialog->accountEdit()->setText("招商银行");
            dialog->nameEdit()->setText("招行流水");
            for (int r = 2; r < dialog->preview()->rowCount(); ++r)
                verdicts << dialog->preview()->item(r, 1)->text();
            QTest::mouseClick(dialog->findChild<QPushButton*>("按钮_读入"), Qt::LeftButton);
        });
        w.readWithMapping(path);
        QCOMPARE(offered, QString());
        QCOMPARE(verdicts, (QStringList{"可以导入", "可以导入", "金额“abc”不是数字"}));
        QCOMPARE(w.model()->rowCount(), 3);
        QCOMPARE(w.model()->rowAt(0).cells.mid(0, 2), (QStringList{"支出", "2024-03-05 00:00:00"}));
        w.saveRows();
        QVERIFY(app.prompter.texts().last().contains("成功:2 笔"));
        QCOMPARE(w.refusedList()->topLevelItem(0)->text(0), "6");

        // On the second read the dialog offers the mapping saved under the name typed before.
        QTimer::singleShot(0, &w, [&] {
            auto* dialog = qobject_cast<ColumnMappingDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            offered = dialog->offeredMapping();
            dialog->reject();
        });
        w.readWithMapping(path);
        QCOMPARE(offered, "招行流水");
    }

    void adoptedAccountsAreAnnounced()
    {
        AppFixture app;
        QTemporaryDir dir;
        const QString path = dir.filePath("money.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("收入,2024-05-01,工资,,,新卡,人民币,100\n");
        f.close();
        ImportWindow w(app.context, ImportKind::Finance);
        w.readFile(path);
        QSignalSpy accounts(&app.changes, &DataChanges::accountsChanged);
        // Two answers are queued in the order asked: confirm the save, then adopt the new account
        // 新卡.
        app.prompter.answer(Prompter::Answer::Ok); // save the rows
        app.prompter.answer(Prompter::Answer::Ok); // adopt 新卡
        w.save();
        const QStringList texts = app.prompter.texts();
        qsizetype asked = -1;
        // Finds the last prompt that asks about 新卡. The prompt after it must confirm the account's
        // import, and accountsChanged is sent once.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (texts.at(i).startsWith("系统检测到") && texts.at(i).contains("新卡"))
                asked = i;
        }
        QVERIFY2(asked > 0, qPrintable(texts.join('|')));
        QCOMPARE(texts.at(asked + 1), "账户已经成功导入，请到账户管理查看。");
        QVERIFY(texts.last().startsWith("数据导入数据库操作完成"));
        QCOMPARE(accounts.count(), 1);
    }

    void investmentWindowPrefillsMissingDays()
    {
        AppFixture app;
        QVERIFY(app.db().insertRow("财务_账户", {"账户", "类型"}, {"货币基金", "投资"}));
        const QDate today = fixedNow().date();
        QVERIFY(app.db().insertRow("财务_投资", {"账户", "日期", "金额"},
                                   {"货币基金", today.addDays(-4).toString("yyyy-MM-dd"), 1}));
        // An account of type 投资 whose last record is four days old gets one row for each of the
        // three days between, newest first. The rows are filled on opening and coloured Blue, and
        // they do not count as unsaved.
        ImportWindow w(app.context, ImportKind::Investments);
        QCOMPARE(w.model()->rowCount(), 3);
        QCOMPARE(w.model()->rowAt(0).cells.mid(0, 2),
                 (QStringList{"货币基金", today.addDays(-1).toString("yyyy-MM-dd")}));
        QCOMPARE(w.model()->rowAt(0).colour, RowColour::Blue);
        QVERIFY(!w.hasUnsavedRows());
    }
};

QTEST_MAIN(ImportWindowTest)
#include "tst_importwindow.moc"
