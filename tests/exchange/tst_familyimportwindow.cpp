/*
 * Drives FamilyImportWindow through AppFixture, whose prompter supplies the file dialog's answer
 * and records every message. Choosing a file previews the GEDCOM in two trees, one for households
 * and one for the report, without writing anything. The import button is enabled only after a
 * preview that has something to import. Importing writes the members, emits membersChanged once,
 * shows a success message and disables the button. A second preview of the same file marks
 * everyone as already present, and a non-GEDCOM file gives an error message with nothing to
 * import.
 */
#include "appfixture.h"
#include "familyfixture.h"

#include "exchange/familyimportwindow.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace tessaly;
using namespace tessaly::exchange;

namespace {

// Matches the button text exactly and returns null when no button matches.
QPushButton* button(QWidget& window, const QString& text)
{
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

int memberCount(Database& db)
{
    return db.query(QStringLiteral("select count(*) from 家庭成员")).value(0, 0).toInt();
}

class TestFamilyImportWindow : public QObject
{
    Q_OBJECT

private slots:
    void previewThenImport()
    {
        test::AppFixture f;
        const QString path =
            writeFile(f.data.dir.filePath(QStringLiteral("家谱.ged")), test::chineseFamilyGedcom());
        FamilyImportWindow window(f.context);
        QPushButton* import = button(window, QStringLiteral("导入"));
        QVERIFY(import && !import->isEnabled());

        // The answer is queued before the click so the file dialog opened by 选择文件… returns this
        // path.
        f.prompter.answerText(path);
        button(window, QStringLiteral("选择文件…"))->click();
        // The households tree is taken to be the first tree found and the report tree the second.
        const QList<QTreeWidget*> trees = window.findChildren<QTreeWidget*>();
        QCOMPARE(trees.size(), 2);
        QTreeWidget* households = trees.at(0);
        QTreeWidget* report = trees.at(1);
        // Four households and the people in none.
        QCOMPARE(households->topLevelItemCount(), 5);
        QCOMPARE(households->topLevelItem(1)->text(0), QStringLiteral("L-001.04"));
        QCOMPARE(households->topLevelItem(1)->child(2)->text(1), QStringLiteral("王三"));
        // Column 3 gives the relation to the head of the household; 王三 is the third child under
        // L-001.04.
        QCOMPARE(households->topLevelItem(1)->child(2)->text(3), QStringLiteral("儿子"));
        QStringList reported;
        for (int i = 0; i < report->topLevelItemCount(); ++i)
            reported << report->topLevelItem(i)->text(0);
        QVERIFY(reported.contains(QStringLiteral("孤零")));
        QVERIFY(import->isEnabled());
        // A preview writes nothing to the database.
        QCOMPARE(memberCount(f.db()), 0); // a preview writes nothing

        QSignalSpy changed(&f.changes, &DataChanges::membersChanged);
        import->click();
        QCOMPARE(memberCount(f.db()), 12);
        QCOMPARE(changed.count(), 1);
        QVERIFY2(f.prompter.last().text.contains(QStringLiteral("导入成功")),
                 qPrintable(f.prompter.last().text));
        // The wait cursor is gone once the import has finished.
        QVERIFY(!f.prompter.last().waitCursor);
        // The button is disabled after a successful import, so a second click cannot import the
        // same people twice.
        QVERIFY(!import->isEnabled());

        // The same file again: everyone is there already, nothing to import.
        window.preview(path);
        QVERIFY(!import->isEnabled());
        // Column 6 marks members already in the database, and with nothing new the button stays
        // disabled.
        QVERIFY(households->topLevelItem(0)->child(0)->text(6).contains(QStringLiteral("已在")));
    }

    void wrongFileIsToldAndNothingCanBeImported()
    {
        test::AppFixture f;
        const QString path =
            writeFile(f.data.dir.filePath(QStringLiteral("账单.ged")), QByteArray("PK\x03\x04"));
        FamilyImportWindow window(f.context);
        window.preview(path);
        // Bytes that are not GEDCOM text give an error naming the format, clear the wait cursor
        // and leave the import button disabled.
        QCOMPARE(f.prompter.last().icon, Prompter::Icon::Error);
        QVERIFY(f.prompter.last().text.contains(QStringLiteral("GEDCOM")));
        QVERIFY(!f.prompter.last().waitCursor);
        QVERIFY(!button(window, QStringLiteral("导入"))->isEnabled());
        QCOMPARE(memberCount(f.db()), 0);
    }
};

} // namespace

QTEST_MAIN(TestFamilyImportWindow)
#include "tst_familyimportwindow.moc"
