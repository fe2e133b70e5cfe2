#include "appfixture.h"

#include "import/importgridmodel.h"
#include "import/importwindow.h"
#include "import/templates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

using namespace tessaly;
using namespace tessaly::importing;
using namespace tessaly::test;

namespace {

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
        w.serialBox()->setChecked(false);
        app.prompter.answerText(callTemplate(app.data.dir));
        QTest::mouseClick(w.findChild<QPushButton*>("按钮_随手记"), Qt::LeftButton);
        QCOMPARE(w.model()->rowCount(), 11);
        QCOMPARE(w.saveButton()->text(), "保存数据库");
        QVERIFY(w.hasUnsavedRows());

        QSignalSpy refreshed(&app.changes, &DataChanges::callsChanged);
        app.prompter.answer(Prompter::Answer::Ok);
        w.save();
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(w.model()->rowAt(0).colour, RowColour::Red);
        QVERIFY(app.prompter.texts().last().contains("成功:10 笔"));
        QVERIFY(!w.hasUnsavedRows());

        app.prompter.answer(Prompter::Answer::Ok);
        w.save();
        QCOMPARE(colours(*w.model()).count(RowColour::Purple), 10);
        QVERIFY(app.prompter.texts().last().contains("重复:10 笔"));
        QCOMPARE(w.windowTitle(), "导入完成.....成功:0→失败:1→重复:10");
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
        app.prompter.answer(Prompter::Answer::Cancel);
        QVERIFY(!w.close());
        QCOMPARE(app.prompter.shown().last().caption, "未保存数据");
        app.prompter.answer(Prompter::Answer::Ok);
        QVERIFY(w.close());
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
        app.prompter.answer(Prompter::Answer::Ok); // save the rows
        app.prompter.answer(Prompter::Answer::Ok); // adopt 新卡
        w.save();
        const QStringList texts = app.prompter.texts();
        qsizetype asked = -1;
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
