/*
 * Drives the diary page as a user would, inside a real `MainWindow` built on a test `AppFixture`.
 * The `Diary` helper seeds the database, creates the page with a print callback that records into
 * `printed`, shows the window, and then gives short access to the editor, the list model and the
 * main tool strip. Tests move the page between the 浏览, 新增 and 修改 states through its tools, menu
 * items, strip buttons, keys and mouse. They check the state label, the strip's enabled state,
 * what the fake prompter showed, and what reached the 记事本 table. The fixture's prompter answers
 * are set before each action that asks a question, and the date "today" is 2026-12-13.
 */
#include "appfixture.h"
#include "widgetdriver.h"

#include "diary/datestamp.h"
#include "diary/diarypage.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/placeholderpage.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridlistmodel.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridmodel.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/options/appearance.h"
#include "shell/options/skinsettings.h"
#include "store/dbsettings.h"
#include "store/settingsstore.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

using namespace tessaly;
using namespace tessaly::diary;

namespace {

// The first seeded entry's date, reused later to predict the date stamp the label click appends.
const QDateTime kRun = QDateTime(QDate(2026, 12, 10), QTime(7, 0));

// Seeds three entries on 12-10, 12-11 and 12-13, each in a different category, so ordering, date
// ranges, icons and "today" can be told apart.
void addThree(Database& db)
{
    addEntry(db,
             {kRun, QStringLiteral("早上跑步"), QStringLiteral("工作"), QStringLiteral("五公里")});
    addEntry(db, {QDateTime(QDate(2026, 12, 11), QTime(21, 0)), QStringLiteral("读书"),
                  QStringLiteral("随笔"), QStringLiteral("读了 Qt 的书")});
    addEntry(db, {QDateTime(QDate(2026, 12, 13), QTime(18, 0)), QStringLiteral("家庭聚会"),
                  QStringLiteral("情感类"), QStringLiteral("一家人吃饭")});
}

// Fixture for one test. `fixture` is declared before `window`, so it is built first; `window`'s
// initialiser reads `fixture.context` and depends on that order.
struct Diary
{
    // The default seed adds the three entries. Tests pass their own seed to start from an empty
    // table or to preset settings before the page reads them.
    explicit Diary(const std::function<void(test::AppFixture&)>& seed =
                       [](test::AppFixture& f) { addThree(f.db()); })
        : window(fixture.context)
    {
        // The login state is set before seeding and before the page is built.
        fixture.session.loginState = loginstate::succeeded;
        seed(fixture);
        // The print callback only collects entries, so printing can be checked without a printer.
        page = new DiaryPage(fixture.context, window,
                             [this](const PrintedEntry& entry, QWidget*) { printed << entry; });
        window.addPage(page);
        window.show();
        // Waits for the window to be exposed before any test clicks on it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    DiaryEditor* editor() { return page->editor(); }
    GridModel* model() { return page->list()->gridModel(); }
    ToolStrip* strip() { return window.toolStrip(); }
    void tool(const char* caption) { editor()->tool(QString::fromUtf8(caption))->trigger(); }
    // Menu items are looked up by their text on the page's operations menu.
    void menu(const char* item) { page->operations()->item(QString::fromUtf8(item))->trigger(); }
    QString state() { return editor()->stateLabel()->text(); }
    // Walks only data rows; in 新增 state that includes the placeholder row.
    QStringList subjects()
    {
        QStringList out;
        for (int r = 0; r < model()->dataRowCount(); ++r)
            out << model()->rawValue(r, QStringLiteral("主题")).toString();
        return out;
    }
    // Fails the test if no row has this subject, and otherwise makes it current, which loads it
    // into the editor.
    void select(const QString& subject)
    {
        const int row = model()->findRow(QStringLiteral("主题"), subject);
        QVERIFY(row >= 0);
        page->list()->setCurrentRow(row);
    }
    // Reads a column by subject. An absent row reads as empty text, which the delete and exit
    // tests rely on.
    QString stored(const QString& subject, const char* column = "内容")
    {
        return fixture.db()
            .firstValue(QString::fromUtf8(column), QStringLiteral("记事本"),
                        Condition::equals(QStringLiteral("主题"), subject))
            .text();
    }
    qint64 count()
    {
        return fixture.db().countRows(QStringLiteral("*"), QStringLiteral("记事本"), {});
    }
    // Clears each box before typing, so the text replaces whatever the selected entry showed.
    void write(const QString& subject, const QString& content)
    {
        editor()->subjectBox()->clear();
        test::typeInto(editor()->subjectBox(), subject);
        editor()->contentBox()->clear();
        test::typeInto(editor()->contentBox(), content);
    }
    // The main tool strip is there for browsing only, its diary buttons for editing.
    void checkStrip(bool editing)
    {
        QCOMPARE(strip()->saveDiaryButton()->isVisible(), editing);
        QCOMPARE(strip()->cancelDiaryButton()->isVisible(), editing);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 strip()->searchButton(), strip()->printButton(), strip()->homeButton(),
                 strip()->refreshButton(), strip()->searchBox(), strip()->dateQueryButton(),
                 strip()->fromDate(), strip()->dateFieldBox()})
            QCOMPARE(w->isEnabled(), !editing);
        QCOMPARE(page->list()->isEnabled(), !editing);
        QCOMPARE(editor()->tool(QStringLiteral("保存"))->isEnabled(), editing);
        QCOMPARE(editor()->tool(QStringLiteral("新增"))->isEnabled(), !editing);
    }

    test::AppFixture fixture;
    MainWindow window;
    DiaryPage* page = nullptr;
    QList<PrintedEntry> printed;
};

} // namespace

class TestDiaryPage : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheMonthUpToTheLatestEntry()
    {
        Diary d;
        // The template's entry of 2014 is older than 31 days before the latest.
        QCOMPARE(d.subjects(), (QStringList{QStringLiteral("早上跑步"), QStringLiteral("读书"),
                                            QStringLiteral("家庭聚会")}));
        QCOMPARE(d.state(), QStringLiteral("浏览"));
        // In list mode 日期 is the first column.
        QCOMPARE(d.model()->caption(0), QStringLiteral("日期"));
        d.checkStrip(false);
    }

    void addingSavesTheEntryExactlyAsTyped()
    {
        Diary d;
        d.select(QStringLiteral("读书"));
        d.tool("新增");
        QCOMPARE(d.state(), QStringLiteral("新增"));
        // 新增 appends a placeholder row whose first column holds "-1", giving four rows.
        QCOMPARE(d.model()->dataRowCount(), 4);
        QCOMPARE(d.model()->rawValue(3, 0).toString(), QStringLiteral("-1"));
        d.checkStrip(true);
        // The subject mixes quotes, `%`, `_` and an emoji, to check they pass through the page
        // unaltered.
        const QString subject = QStringLiteral("It's \"快乐\" 50%_😀");
        const QString content = QStringLiteral("你好，世界！对吗？（是）：１２３ It's \"ok\"");
        d.write(subject, content);
        d.editor()->categoryBox()->setCurrentText(QStringLiteral("心情类"));
        d.strip()->saveDiaryButton()->click();

        QVERIFY(d.fixture.prompter.shown().isEmpty());
        QCOMPARE(d.state(), QStringLiteral("浏览"));
        d.checkStrip(false);
        QCOMPARE(d.stored(subject), content);
        QCOMPARE(d.stored(subject, "类别"), QStringLiteral("心情类"));
        // Written today at the clock's time, not on the day of the entry selected before.
        QCOMPARE(d.stored(subject, "日期"), QStringLiteral("2026-12-13 10:30:00"));
        QCOMPARE(d.model()->rawValue(3, QStringLiteral("主题")).toString(), subject);
        // After the save the placeholder becomes a real row with a positive 记录顺序.
        QVERIFY(d.model()->rawValue(3, QStringLiteral("记录顺序")).toLongLong() > 0);
        QVERIFY(d.editor()->subjectBox()->text().isEmpty());
        // Selected again, the editor shows what was stored.
        d.select(QStringLiteral("读书"));
        d.select(subject);
        QCOMPARE(d.editor()->contentBox()->toPlainText(), content);
        QCOMPARE(d.editor()->subjectBox()->text(), subject);
    }

    // An entry being written is named by the exit question, which offers to save it.
    void exitOffersToSaveTheEntryBeingWritten_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("stored");
        // Yes saves the content and closes. No closes without saving. Cancel keeps the window and
        // stays in 新增.
        QTest::newRow("save") << int(Prompter::Answer::Yes) << true << "带伞";
        QTest::newRow("discard") << int(Prompter::Answer::No) << true << "";
        QTest::newRow("keep writing") << int(Prompter::Answer::Cancel) << false << "";
    }
    void exitOffersToSaveTheEntryBeingWritten()
    {
        QFETCH(int, answer);
        QFETCH(bool, ends);
        QFETCH(QString, stored);
        Diary d;
        d.tool("新增");
        d.write(QStringLiteral("出门"), QStringLiteral("带伞"));
        d.fixture.prompter.answer(Prompter::Answer(answer));
        // Triggers the window's exit action by its object name.
        d.window.findChild<QAction*>(QStringLiteral("退出系统"))->trigger();
        QCOMPARE(d.fixture.prompter.shown().size(), 1);
        QCOMPARE(d.fixture.prompter.last().caption, QStringLiteral("退出程序"));
        // The question names the unsaved entry by its subject.
        QVERIFY(d.fixture.prompter.last().text.contains(QStringLiteral("【日记：出门】")));
        QCOMPARE(d.window.isVisible(), !ends);
        QCOMPARE(d.stored(QStringLiteral("出门")), stored);
        if (!ends)
            QCOMPARE(d.state(), QStringLiteral("新增"));
    }

    // Nothing typed, or an entry the store refuses: the usual question, or staying.
    void exitWithoutChangesAsksTheUsualQuestion()
    {
        Diary d;
        d.tool("新增");
        // Nothing was typed, so the usual exit confirmation is shown, and Ok closes the window.
        d.fixture.prompter.answer(Prompter::Answer::Ok);
        d.window.close();
        QCOMPARE(d.fixture.prompter.texts(),
                 QStringList{QStringLiteral("您确定退出《Tessaly系统》V2.38 吗？")});
        QVERIFY(!d.window.isVisible());
    }
    void exitStaysWhenTheEntryCannotBeSaved()
    {
        Diary d;
        d.tool("新增");
        // 读书 already exists, so saving on exit will be refused.
        d.write(QStringLiteral("读书"), QStringLiteral("重复"));
        d.fixture.prompter.answer(Prompter::Answer::Yes);
        d.window.close();
        // The refused save keeps the window open and the editor in 新增, with the duplicate-subject
        // message shown.
        QVERIFY(d.window.isVisible());
        QCOMPARE(d.fixture.prompter.last().text,
                 QStringLiteral("您输入的主题【读书】已经存在！请重新输入。"));
        QCOMPARE(d.state(), QStringLiteral("新增"));
    }

    // Two clicks on 保存 store one entry; the second finds nothing to save.
    void saveTwiceStoresOnce()
    {
        Diary d;
        const qint64 before = d.count();
        d.tool("新增");
        d.write(QStringLiteral("一次"), QStringLiteral("一条"));
        d.strip()->saveDiaryButton()->click();
        d.strip()->saveDiaryButton()->click();
        // Only one row is added, and no prompt appears for the second click.
        QCOMPARE(d.count(), before + 1);
        QVERIFY(d.fixture.prompter.shown().isEmpty());
    }

    void cancellingRemovesThePlaceholder()
    {
        Diary d;
        const qint64 before = d.count();
        // Enters 新增 from the menu rather than the tool.
        d.menu("新增日记");
        d.write(QStringLiteral("不要了"), QStringLiteral("x"));
        d.strip()->cancelDiaryButton()->click();
        QCOMPARE(d.subjects().size(), 3);
        // No row keeps the "-1" placeholder date after cancelling.
        QVERIFY(d.model()->findRow(QStringLiteral("日期"), QStringLiteral("-1")) < 0);
        QCOMPARE(d.count(), before);
        QCOMPARE(d.state(), QStringLiteral("浏览"));
        d.checkStrip(false);
    }

    void refusedSavesKeepEditing()
    {
        Diary d;
        const qint64 before = d.count();
        d.tool("新增");
        d.write(QStringLiteral("读书"), QStringLiteral("重复"));
        // A duplicate subject is refused with a 温馨提示 prompt, and the page stays in 新增.
        d.tool("保存");
        QCOMPARE(d.fixture.prompter.last().text,
                 QStringLiteral("您输入的主题【读书】已经存在！请重新输入。"));
        QCOMPARE(d.fixture.prompter.last().caption, QStringLiteral("温馨提示"));
        QCOMPARE(d.state(), QStringLiteral("新增"));
        d.editor()->subjectBox()->clear();
        d.tool("保存");
        // An empty subject is refused with its own prompt, still in 新增.
        QCOMPARE(d.fixture.prompter.last().text, QStringLiteral("输入日记主题！"));
        QCOMPARE(d.state(), QStringLiteral("新增"));
        QCOMPARE(d.count(), before);
        // The existing 读书 entry is untouched by the refused attempts.
        QCOMPARE(d.stored(QStringLiteral("读书")), QStringLiteral("读了 Qt 的书"));
    }

    void renamingOntoAnotherSubjectIsRefusedButItsOwnIsKept()
    {
        Diary d;
        d.select(QStringLiteral("读书"));
        d.tool("修改");
        QCOMPARE(d.state(), QStringLiteral("修改"));
        d.write(QStringLiteral("早上跑步"), QStringLiteral("改过"));
        d.tool("保存");
        QCOMPARE(d.fixture.prompter.last().text,
                 QStringLiteral("您输入的主题【早上跑步】已经存在！请重新输入。"));
        QCOMPARE(d.state(), QStringLiteral("修改"));
        d.write(QStringLiteral("读书"), QStringLiteral("改过"));
        d.tool("保存");
        // Only the first refusal was prompted, since saving under its own subject raises nothing.
        QCOMPARE(d.fixture.prompter.shown().size(), 1);
        QCOMPARE(d.state(), QStringLiteral("浏览"));
        QCOMPARE(d.stored(QStringLiteral("读书")), QStringLiteral("改过"));
        QCOMPARE(d.stored(QStringLiteral("读书"), "修改日期"),
                 QStringLiteral("2026-12-13 10:30:00"));
        // Row 1 is 读书 in date order, and the list shows the new content without a reload.
        QCOMPARE(d.model()->rawValue(1, QStringLiteral("内容")).toString(), QStringLiteral("改过"));
    }

    void anotherPageGetsTheToolStripBackWhileTheEditWaits()
    {
        Diary d;
        // A second page with range date controls gives the strip something to switch to.
        auto* other = new PlaceholderPage(
            {.caption = QStringLiteral("收支流水"), .dateControls = DateControls::Range});
        const int otherIndex = d.window.addPage(other);
        d.select(QStringLiteral("读书"));
        d.tool("修改");
        // On the other page the diary's save button is hidden and the browsing controls are
        // enabled again.
        d.window.setCurrentPage(otherIndex);
        QVERIFY(!d.strip()->saveDiaryButton()->isVisible());
        QVERIFY(d.strip()->searchButton()->isEnabled());
        QVERIFY(d.strip()->dateQueryButton()->isEnabled());
        QVERIFY(d.strip()->searchBox()->isEnabled());
        // The diary page was added first, so index 0 returns to it with the edit still pending.
        d.window.setCurrentPage(0);
        QCOMPARE(d.state(), QStringLiteral("修改"));
        d.checkStrip(true);
        d.strip()->cancelDiaryButton()->click();
        d.checkStrip(false);
    }

    void typingInTheContentStartsAnEdit()
    {
        Diary d;
        // Without a selected entry the key changes nothing.
        QTest::keyClicks(d.editor()->contentBox(), QStringLiteral("x"));
        // With no selected entry, a keystroke prompts and neither types nor changes state.
        QCOMPARE(d.fixture.prompter.last().text, QStringLiteral("请选择要修改的记录。"));
        QCOMPARE(d.state(), QStringLiteral("浏览"));
        QVERIFY(d.editor()->contentBox()->toPlainText().isEmpty());

        d.select(QStringLiteral("读书"));
        d.editor()->contentBox()->moveCursor(QTextCursor::End);
        // Typing into a selected entry's content switches to 修改, and the keys are kept.
        test::typeInto(d.editor()->contentBox(), QStringLiteral("！好"));
        QCOMPARE(d.state(), QStringLiteral("修改"));
        QCOMPARE(d.editor()->contentBox()->toPlainText(), QStringLiteral("读了 Qt 的书！好"));
        // Cancelling shows the stored entry again.
        d.tool("取消");
        QCOMPARE(d.editor()->contentBox()->toPlainText(), QStringLiteral("读了 Qt 的书"));
        QCOMPARE(d.stored(QStringLiteral("读书")), QStringLiteral("读了 Qt 的书"));
    }

    void theDateLabelAppendsTheLunarDate()
    {
        Diary d;
        d.select(QStringLiteral("早上跑步"));
        // Clicking the date label appends the entry's own date stamp, with its lunar part, to the
        // content and starts an edit.
        QTest::mouseClick(d.editor()->dateLabel(), Qt::LeftButton);
        QCOMPARE(d.state(), QStringLiteral("修改"));
        QCOMPARE(d.editor()->contentBox()->toPlainText(),
                 QStringLiteral("五公里") + dateStamp(kRun));
        QVERIFY(dateStamp(kRun).contains(QStringLiteral("(农历")));
    }

    void deletingTheLastSelectsTheNewLast()
    {
        Diary d;
        d.select(QStringLiteral("家庭聚会"));
        // The first delete is answered Cancel, so nothing is removed.
        d.fixture.prompter.answer(Prompter::Answer::Cancel);
        d.menu("删除日记");
        QCOMPARE(d.subjects().size(), 3);
        d.fixture.prompter.answer(Prompter::Answer::Ok);
        d.tool("删除");
        // Entry 0 is the cancelled confirmation and entry 1 is the second one. The last prompt
        // reports success.
        QCOMPARE(d.fixture.prompter.shown().at(1).text,
                 QStringLiteral("您要删除日记【家庭聚会】的记录吗？"));
        QCOMPARE(d.fixture.prompter.last().text,
                 QStringLiteral("删除日记【家庭聚会】的记录操作成功！"));
        QVERIFY(d.stored(QStringLiteral("家庭聚会"), "主题").isEmpty());
        QCOMPARE(d.subjects(), (QStringList{QStringLiteral("早上跑步"), QStringLiteral("读书")}));
        // After removing the last row, the new last row, 读书 at index 1, becomes current and is
        // shown in the editor.
        QCOMPARE(d.page->list()->currentRow(), 1);
        QCOMPARE(d.editor()->subjectBox()->text(), QStringLiteral("读书"));
    }

    void deletingWithoutASelectionWarns()
    {
        // The seed empties the table, so there is nothing to select.
        Diary d([](test::AppFixture& f) { f.db().exec(QStringLiteral("delete from 记事本")); });
        d.tool("删除");
        QCOMPARE(d.fixture.prompter.last().icon, Prompter::Icon::Warning);
        QCOMPARE(d.fixture.prompter.last().text, QStringLiteral("请选择要删除的记录。"));
        // Only the warning appears; no confirmation follows.
        QCOMPARE(d.fixture.prompter.shown().size(), 1);
    }

    void theViewToggleKeepsTheEntriesAndSwapsColumns()
    {
        Diary d;
        // The search keeps only 读书, and the view switch must keep that filtered list.
        d.strip()->searchBox()->setText(QStringLiteral("读"));
        d.strip()->searchButton()->click();
        QCOMPARE(d.subjects(), QStringList{QStringLiteral("读书")});
        d.select(QStringLiteral("读书"));
        d.menu("大图显示");
        QVERIFY(d.page->list()->isIconMode());
        // In icon mode 主题 and 日期 swap places as the first two columns.
        QCOMPARE(d.model()->caption(0), QStringLiteral("主题"));
        QCOMPARE(d.model()->caption(1), QStringLiteral("日期"));
        QCOMPARE(d.subjects(), QStringList{QStringLiteral("读书")});
        QCOMPARE(d.page->list()->currentRow(), 0);
        QCOMPARE(d.page->operations()->item(QStringLiteral("大图显示"))->text(),
                 QStringLiteral("01.列表查看"));
        // The choice is stored per user: 1 for icons, and 0 after switching back.
        QCOMPARE(d.fixture.settings.read(uservalues::diaryIcons, d.fixture.session.userName), 1);
        d.menu("大图显示");
        QVERIFY(!d.page->list()->isIconMode());
        QCOMPARE(d.model()->caption(0), QStringLiteral("日期"));
        QCOMPARE(d.page->operations()->item(QStringLiteral("大图显示"))->text(),
                 QStringLiteral("01.图标查看"));
        QCOMPARE(d.fixture.settings.read(uservalues::diaryIcons, d.fixture.session.userName), 0);
    }

    void theIconViewIsRememberedPerUser()
    {
        // The per-user icon setting is written before the page is built, so the page opens in icon
        // mode.
        Diary d([](test::AppFixture& f) {
            addThree(f.db());
            f.settings.write(uservalues::diaryIcons, 1, f.session.userName);
        });
        QVERIFY(d.page->list()->isIconMode());
        QVERIFY(d.page->operations()->item(QStringLiteral("大图显示"))->isChecked());
        QCOMPARE(d.model()->caption(0), QStringLiteral("主题"));
        // The icons follow the categories: 工作 is icon 2, 情感类 4.
        QCOMPARE(listIconIndex({QStringLiteral("类别")}, {QStringLiteral("情感类")}, true), 4);
        // The first icon cell has a decoration, so icons are drawn.
        QVERIFY(!d.page->list()->listModel()->index(0, 0).data(Qt::DecorationRole).isNull());
    }

    void printingPrintsTheSelectedEntry()
    {
        Diary d;
        // Without a selection the page prompts, and the callback receives nothing.
        d.strip()->printButton()->click();
        QCOMPARE(d.fixture.prompter.last().text, QStringLiteral("请选择要打印的日记。"));
        QVERIFY(d.printed.isEmpty());
        d.select(QStringLiteral("读书"));
        d.strip()->printButton()->click();
        QCOMPARE(d.printed.size(), 1);
        QCOMPARE(d.printed.at(0).subject, QStringLiteral("读书"));
        // The printed date is the entry's full stored date.
        QCOMPARE(d.printed.at(0).date, QStringLiteral("2026-12-11 21:00:00"));
        QCOMPARE(d.printed.at(0).category, QStringLiteral("随笔"));
        QCOMPARE(d.printed.at(0).content, QStringLiteral("读了 Qt 的书"));
    }

    void theDateRangeQueryTakesTheSearchText()
    {
        Diary d;
        // Index 2 of the date field box is 修改日期.
        QCOMPARE(d.strip()->dateFieldBox()->itemText(2), QStringLiteral("修改日期"));
        d.strip()->fromDate()->setDate(QDate(2026, 12, 10));
        d.strip()->toDate()->setDate(QDate(2026, 12, 11));
        d.strip()->dateQueryButton()->click();
        // Both 12-10 07:00 and 12-11 21:00 fall within 12-10 to 12-11, so the whole end day
        // counts.
        QCOMPARE(d.subjects(), (QStringList{QStringLiteral("早上跑步"), QStringLiteral("读书")}));
        // The search text further narrows the date query.
        d.strip()->searchBox()->setText(QStringLiteral("Qt"));
        d.strip()->dateQueryButton()->click();
        QCOMPARE(d.subjects(), QStringList{QStringLiteral("读书")});
    }

    void aDoubleClickEditsInTheContent()
    {
        Diary d;
        QTreeView* view = d.page->list()->reportView();
        const QPoint cell = view->visualRect(view->model()->index(1, 0)).center();
        // The single click selects row 1, 读书, before the double click edits it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(d.state(), QStringLiteral("修改"));
        QCOMPARE(d.editor()->subjectBox()->text(), QStringLiteral("读书"));
        // The double click puts focus in the content box.
        QVERIFY(d.editor()->contentBox()->hasFocus());
    }

    void refreshListsTodaysEntries()
    {
        Diary d;
        d.select(QStringLiteral("读书"));
        d.tool("刷新");
        // Only 家庭聚会 is dated 12-13, the day the test treats as today.
        QCOMPARE(d.subjects(), QStringList{QStringLiteral("家庭聚会")});
        QCOMPARE(d.page->list()->currentRow(), 0);
    }

    void aTypedConditionOnlyReads()
    {
        Diary d;
        const qint64 before = d.count();
        // Turns on manual conditions, so the search text is used as a condition over the columns.
        d.window.pageAction(0, QStringLiteral("手动输入查询条件"))->setChecked(true);
        d.strip()->searchBox()->setText(QStringLiteral("类别='工作'"));
        d.strip()->searchButton()->click();
        QCOMPARE(d.subjects(), QStringList{QStringLiteral("早上跑步")});
        // A condition that tries to close the filter and add a delete makes the list fail, and the
        // row count is unchanged.
        d.strip()->searchBox()->setText(QStringLiteral("1=1) or (1=1; delete from 记事本"));
        d.strip()->searchButton()->click();
        QVERIFY(d.model()->failed());
        QCOMPARE(d.count(), before);
        // Adding still works after a failed list.
        d.tool("新增");
        // After the failed list, 新增 still works and shows just the placeholder row.
        QCOMPARE(d.model()->dataRowCount(), 1);
        d.tool("取消");
    }

    void theFontComesFromTheSettingsAndTheDialog()
    {
        Diary d([](test::AppFixture& f) {
            // Colour 0x0000FF has red in its low byte, so the text shows as QColor(255, 0, 0).
            f.settings.write(appvalues::diaryFontColor, 0x0000FF);
            f.settings.write(appvalues::diaryFontSize, 16);
            f.settings.write(appvalues::diaryFontBold, 1);
        });
        QPlainTextEdit* content = d.editor()->contentBox();
        QCOMPARE(content->font().pointSize(), 16);
        QVERIFY(content->font().bold());
        QCOMPARE(content->palette().color(QPalette::Text), QColor(255, 0, 0));

        // Cancelling the font dialog leaves the stored face at its default, Arial.
        d.fixture.prompter.answerCancel();
        d.tool("字体");
        QCOMPARE(d.fixture.prompter.last().kind, QStringLiteral("font"));
        QCOMPARE(d.fixture.settings.read(appvalues::diaryFontName), QStringLiteral("Arial"));
        // The dialog's Ok stores the content box's current font. This QFont is not bold, so bold
        // becomes 0, and the colour is kept.
        content->setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 20));
        d.fixture.prompter.answer(Prompter::Answer::Ok);
        d.tool("字体");
        QCOMPARE(d.fixture.settings.read(appvalues::diaryFontSize), 20);
        QCOMPARE(d.fixture.settings.read(appvalues::diaryFontBold), 0);
        QCOMPARE(d.fixture.settings.read(appvalues::diaryFontName),
                 QStringLiteral("Noto Sans CJK SC"));
        QCOMPARE(d.fixture.settings.read(appvalues::diaryFontColor), 0x0000FF);
        QCOMPARE(content->font().pointSize(), 20);
    }

    // Skin 4 is active on a fresh computer: the font and colour of the settings
    // hold from the start and through changes of skin.
    void theFontAndColourSurviveSkins()
    {
        // Starts from the default skin, so the settings' font and colour must hold from the start.
        applyAppearance(SkinSettings{});
        Diary d([](test::AppFixture& f) {
            f.settings.write(appvalues::diaryFontColor, 0x0000FF);
            f.settings.write(appvalues::diaryFontSize, 18);
        });
        QPlainTextEdit* content = d.editor()->contentBox();
        const auto check = [content](const QColor& colour, int size) {
            QCOMPARE(content->palette().color(QPalette::Text), colour);
            QCOMPARE(content->font().pointSize(), size);
        };
        check(QColor(255, 0, 0), 18);
        SkinSettings red;
        red.skinId = 13;
        // Changing to skin 13 must not replace the text colour or size.
        applyAppearance(red);
        check(QColor(255, 0, 0), 18);

        // A font chosen under a skin holds through the next change of skin.
        d.editor()->contentBox()->setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 22));
        d.fixture.prompter.answer(Prompter::Answer::Ok);
        d.tool("字体");
        check(QColor(255, 0, 0), 22);
        applyAppearance(SkinSettings{});
        check(QColor(255, 0, 0), 22);
        SkinSettings plain;
        plain.skinId = 0;
        // `applyAppearance` takes no widget of this test, and the test ends with skin 0 applied.
        applyAppearance(plain);
    }

    // The entry being added reads as such; Ctrl+S saves it; the date box
    // takes the lunar view of the options.
    void keyboardAddAndLunarView()
    {
        Diary d([](test::AppFixture& f) {
            addThree(f.db());
            // The lunar view is written before the page is built, so the date box starts in view
            // 1.
            intSetting(f.db(), settingkeys::lunarBoxView, SettingAccess::Write, 1);
        });
        QCOMPARE(d.editor()->dateBox()->view(), 1);
        intSetting(d.fixture.db(), settingkeys::lunarBoxView, SettingAccess::Write, 0);
        // Writing the setting alone does not change the box; the view follows after
        // `settingsChanged` is emitted.
        emit d.fixture.changes.settingsChanged();
        QCOMPARE(d.editor()->dateBox()->view(), 0);

        // Activates the window, because Ctrl+S below is a key shortcut and needs an active window.
        QApplication::setActiveWindow(&d.window);
        QVERIFY(QTest::qWaitForWindowActive(&d.window));
        const qint64 before = d.count();
        d.tool("新增");
        const QModelIndex added =
            d.page->list()->listModel()->index(d.page->list()->currentRow(), 0);
        // The placeholder row reads （新增） in the list.
        QCOMPARE(added.data().toString(), QStringLiteral("（新增）"));
        d.write(QStringLiteral("键盘保存"), QStringLiteral("按下 Ctrl+S"));
        d.editor()->contentBox()->setFocus();
        // Ctrl+S from the content box saves, which adds one row and returns to 浏览.
        QTest::keyClick(d.editor()->contentBox(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(d.count(), before + 1);
        QCOMPARE(d.stored(QStringLiteral("键盘保存")), QStringLiteral("按下 Ctrl+S"));
        QCOMPARE(d.state(), QStringLiteral("浏览"));
    }
};

// The page builds widgets, so a full application is needed.
QTEST_MAIN(TestDiaryPage)
#include "tst_diarypage.moc"
