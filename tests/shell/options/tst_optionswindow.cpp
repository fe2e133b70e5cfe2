/*
 * Drives the options window through the test fixture's context. Each case seeds the fixture
 * database and builds an OptionsWindow. It queues the fixture prompter's answers, fires toolbar
 * actions found by object name, and then checks prompt texts, list contents, stored rows, settings
 * and DataChanges signals. The answers are queued before the action fires because the prompts they
 * answer are raised while trigger() runs. Each case builds its own AppFixture, so no database or
 * session state carries from one case to the next.
 */
#include "appfixture.h"
#include "widgetdriver.h"

#include "shell/options/categorypage.h"
#include "shell/options/generalpage.h"
#include "shell/options/lookupnames.h"
#include "shell/options/namelistpage.h"
#include "shell/options/optionswindow.h"
#include "shell/startup/startup.h"
#include "store/dbsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tessaly;
using Answer = Prompter::Answer;

namespace {

// QVERIFY returns only from this void helper, so a failed insert marks the test failed while the
// calling case keeps running.
void addGeneration(Database& db, const QString& name)
{
    QVERIFY(lookupnames::add(db, LookupKind::GenerationName, name));
}

// Inserts an expense row with a fixed amount of 10; category and subcategory may be empty, as the
// item-rename case passes them.
void addLedgerRow(Database& db, const QString& item, const QString& category,
                  const QString& subcategory)
{
    QVERIFY(db.insertRow(QStringLiteral("财务_明细"),
                         {QStringLiteral("交易类型"), QStringLiteral("项目"),
                          QStringLiteral("类别"), QStringLiteral("子类别"), QStringLiteral("金额")},
                         {QStringLiteral("支出"), item, category, subcategory, 10}));
}

// Collects the texts in display order, so comparisons against these lists also check the order.
QStringList listTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QAction* action(QObject* parent, const char* name)
{
    return test::child<QAction>(parent, QString::fromUtf8(name));
}

} // namespace

class TestOptionsWindow : public QObject
{
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at test locations, so nothing is written into the user's
    // real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void opensWithItsSixPages();
    void addingAskesUntilTheNameFits();
    void twentyGenerationsStopAddingWithoutAsking();
    void closingWithoutGenerationsIsRefused();
    void renamingAnItemFollowsIntoTheLedger();
    void renamingAGenerationReloadsTheSession();
    void deletingSelectsTheNextEntry();
    void rebuildFromTheLedgerTwice();
    void generalPageSavesTheDefaultsAndSettings();
    void aPhotoFolderThatCannotBeWrittenIsRefused();
    void firstPageIsWrittenWhenChosen();
    void pickerHandsBackTheChosenSubcategory();
    void categoryCommandsGoThroughTheCategoryEditor();
    void startUpOkOpensTheGenerationPage();
};

void TestOptionsWindow::opensWithItsSixPages()
{
    test::AppFixture f;
    OptionsWindow w(f.context);
    QCOMPARE(w.windowTitle(), QStringLiteral("《Tessaly系统》V2.38选项设置"));
    QStringList captions;
    for (int i = 0; i < w.pages()->count(); ++i)
        captions << w.pages()->tabText(i);
    QCOMPARE(captions, (QStringList{"辈份", "项目", "商家", "成员", "记账类别", "通用设置"}));
    // One action object serves as delete on the list pages and as save on the general page, so the
    // same pointer is checked before and after the page switch.
    QAction* removeOrSave = action(&w, "按钮_删除");
    QCOMPARE(removeOrSave->text(), QStringLiteral("删除"));
    w.showPage(OptionsWindow::General);
    QCOMPARE(removeOrSave->text(), QStringLiteral("保存"));
    QVERIFY(!action(&w, "按钮_新增")->isEnabled());
    QVERIFY(!action(&w, "按钮_修改")->isEnabled());
    // The category tree has both roots, expanded.
    QTreeWidget* tree = w.categoryPage()->tree();
    QCOMPARE(tree->topLevelItemCount(), 2);
    // Root 1 is the expense root; the other cases reach expense categories through topLevelItem(1)
    // too.
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("支出"));
    // The pop-up menu of a ledger list rebuilds; the generation list's does not.
    QVERIFY(w.namePage(OptionsWindow::Items)->findChild<QAction*>(QStringLiteral("导入项目")));
    QVERIFY(
        !w.namePage(OptionsWindow::Generations)->findChild<QAction*>(QStringLiteral("导入辈份")));
    QVERIFY(
        w.namePage(OptionsWindow::Generations)->findChild<QAction*>(QStringLiteral("新增辈份")));
}

void TestOptionsWindow::addingAskesUntilTheNameFits()
{
    test::AppFixture f;
    addGeneration(f.db(), QStringLiteral("元"));
    OptionsWindow w(f.context);
    // Queued in order: six characters (one over the limit of five), blanks, a duplicate, a valid
    // name followed by Ok to keep adding, and another valid name followed by Cancel to stop; each
    // rejected name prompts for input again.
    f.prompter.answerText(QStringLiteral("承先启后人才"));
    f.prompter.answerText(QStringLiteral("  "));
    f.prompter.answerText(QStringLiteral("元"));
    f.prompter.answerText(QStringLiteral("承先启后人"));
    f.prompter.answer(Answer::Ok);
    f.prompter.answerText(QStringLiteral("O'Neil"));
    f.prompter.answer(Answer::Cancel);
    action(&w, "按钮_新增")->trigger();
    // The expected texts interleave the input prompt with the rejection or success message that
    // followed each answer.
    QCOMPARE(f.prompter.texts(),
             (QStringList{"请输入辈份名称，最多可以输入5个汉字。",
                          "您输入的辈份名称太长了，只能输入5个汉字。",
                          "请输入辈份名称，最多可以输入5个汉字。", "辈份名称不能为空。",
                          "请输入辈份名称，最多可以输入5个汉字。",
                          "您输入的辈份【元】系统已经存在，请重新编辑。",
                          "请输入辈份名称，最多可以输入5个汉字。",
                          "新增辈份名称【承先启后人】操作成功。\r\n" + f.session.separatorLine +
                              "\r\n请问是否继续？",
                          "请输入辈份名称，最多可以输入5个汉字。",
                          "新增辈份名称【O'Neil】操作成功。\r\n" + f.session.separatorLine +
                              "\r\n请问是否继续？"}));
    // The names come back in the order they were added, and the session list matches the database.
    QCOMPARE(lookupnames::names(f.db(), LookupKind::GenerationName),
             (QStringList{"元", "承先启后人", "O'Neil"}));
    QCOMPARE(f.session.generationNames, (QStringList{"元", "承先启后人", "O'Neil"}));
    QListWidget* list = w.namePage(OptionsWindow::Generations)->list();
    QCOMPARE(list->currentItem()->text(), QStringLiteral("O'Neil"));
    // The new entry becomes current, and its user-role value of 3 matches its place as the third
    // name.
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toInt(), 3);
}

void TestOptionsWindow::twentyGenerationsStopAddingWithoutAsking()
{
    test::AppFixture f;
    // Nineteen names leave room for exactly one more before the limit of twenty.
    for (int n = 1; n <= 19; ++n)
        addGeneration(f.db(), QStringLiteral("第%1辈").arg(n));
    OptionsWindow w(f.context);
    // The 20th goes in; the loop then stops at the limit instead of asking again.
    f.prompter.answerText(QStringLiteral("末"));
    f.prompter.answer(Answer::Ok);
    action(&w, "按钮_新增")->trigger();
    QCOMPARE(lookupnames::count(f.db(), LookupKind::GenerationName), 20);
    QCOMPARE(f.prompter.last().caption, QStringLiteral("辈份太多了"));
    QCOMPARE(f.prompter.last().icon, Prompter::Icon::Warning);
    // Clearing the record means the next comparison sees only what the second trigger showed.
    f.prompter.clear();
    action(&w, "按钮_新增")->trigger();
    QCOMPARE(f.prompter.texts(),
             QStringList{"系统目前只支持20辈人的信息资料输入。目前系统已经有20辈人的辈份信息了。"});
    QCOMPARE(f.prompter.unanswered(), 0);
}

void TestOptionsWindow::closingWithoutGenerationsIsRefused()
{
    test::AppFixture f;
    OptionsWindow w(f.context);
    // The window must be shown for isVisible to tell whether exit or close was refused.
    w.show();
    action(&w, "按钮_退出")->trigger();
    QVERIFY(w.isVisible());
    QCOMPARE(f.prompter.last().text,
             QStringLiteral("系统检测到您还没有设置辈份，请只少设置一个。"));
    QCOMPARE(f.prompter.last().icon, Prompter::Icon::Warning);
    // A plain close() is refused in the same way as the exit action while no generation exists.
    w.close();
    QVERIFY(w.isVisible());
    // One generation is added and the continue question is cancelled; after that, exit is allowed
    // to close the window.
    f.prompter.answerText(QStringLiteral("元"));
    f.prompter.answer(Answer::Cancel);
    action(&w, "按钮_新增")->trigger();
    action(&w, "按钮_退出")->trigger();
    QVERIFY(!w.isVisible());
}

void TestOptionsWindow::renamingAnItemFollowsIntoTheLedger()
{
    test::AppFixture f;
    addGeneration(f.db(), QStringLiteral("元"));
    QVERIFY(lookupnames::add(f.db(), LookupKind::Item, QStringLiteral("餐费")));
    QVERIFY(lookupnames::add(f.db(), LookupKind::Item, QStringLiteral("房租")));
    // Two ledger rows share the old item, so the count of 2 below proves that every matching row
    // was renamed.
    addLedgerRow(f.db(), QStringLiteral("餐费"), {}, {});
    addLedgerRow(f.db(), QStringLiteral("餐费"), {}, {});
    addLedgerRow(f.db(), QStringLiteral("房租"), {}, {});
    OptionsWindow w(f.context);
    w.showPage(OptionsWindow::Items);
    QSignalSpy renamed(&f.changes, &DataChanges::ledgerWordRenamed);
    // Without a selection: the warning; then the rename, with a clash first.
    action(&w, "按钮_修改")->trigger();
    QCOMPARE(f.prompter.last().text, QStringLiteral("请选择要修改的【项目】名称。"));
    QListWidget* list = w.namePage(OptionsWindow::Items)->list();
    list->setCurrentRow(0);
    // The first answer clashes with an existing item and is refused; the second is accepted.
    f.prompter.answerText(QStringLiteral("房租"));
    f.prompter.answerText(QStringLiteral("饭钱"));
    action(&w, "按钮_修改")->trigger();
    QVERIFY(
        f.prompter.texts().contains(QStringLiteral("您输入的项目【房租】已经存在，请重新输入。")));
    // The renamed entry stays at row 0 rather than moving.
    QCOMPARE(listTexts(list), (QStringList{"饭钱", "房租"}));
    const QueryResult r =
        f.db().query(QStringLiteral("select count(*) from 财务_明细 where 项目='饭钱'"));
    QCOMPARE(r.value(0, 0).toInt(), 2);
    QCOMPARE(renamed.size(), 1);
    // The signal carries the list kind, the old word and the new word.
    QCOMPARE(renamed.first(), (QVariantList{"项目", "餐费", "饭钱"}));
}

void TestOptionsWindow::renamingAGenerationReloadsTheSession()
{
    test::AppFixture f;
    addGeneration(f.db(), QStringLiteral("第01辈"));
    addGeneration(f.db(), QStringLiteral("第02辈"));
    // A member row refers to the second generation, so the rename must follow into the member
    // table.
    QVERIFY(f.db().insertRow(QStringLiteral("家庭成员"),
                             {QStringLiteral("姓名"), QStringLiteral("辈份")},
                             {QStringLiteral("张三"), QStringLiteral("第02辈")}));
    OptionsWindow w(f.context);
    QSignalSpy renamed(&f.changes, &DataChanges::generationRenamed);
    QListWidget* list = w.namePage(OptionsWindow::Generations)->list();
    // A double click edits.
    f.prompter.answerText(QStringLiteral("承"));
    // Emitting the signal directly stands in for a user's double click, which opens the edit
    // prompt.
    emit list->itemDoubleClicked(list->item(1));
    QCOMPARE(f.session.generationNames, (QStringList{"第01辈", "承"}));
    QCOMPARE(f.db()
                 .firstValue(QStringLiteral("辈份"), QStringLiteral("家庭成员"), Condition::all())
                 .text(),
             QStringLiteral("承"));
    QCOMPARE(renamed.size(), 1);
}

void TestOptionsWindow::deletingSelectsTheNextEntry()
{
    test::AppFixture f;
    for (const char* name : {"甲", "乙", "丙"})
        addGeneration(f.db(), QString::fromUtf8(name));
    OptionsWindow w(f.context);
    QListWidget* list = w.namePage(OptionsWindow::Generations)->list();
    list->setCurrentRow(1);
    // Cancel leaves the list untouched; the count of 3 checks this.
    f.prompter.answer(Answer::Cancel);
    action(&w, "按钮_删除")->trigger();
    QCOMPARE(f.prompter.last().text, QStringLiteral("您确定要删除辈份名称【乙】吗？"));
    QCOMPARE(list->count(), 3);
    f.prompter.answer(Answer::Ok);
    action(&w, "按钮_删除")->trigger();
    QCOMPARE(f.prompter.last().text, QStringLiteral("删除【乙】操作成功！"));
    QCOMPARE(listTexts(list), (QStringList{"甲", "丙"}));
    // After the middle entry goes, the selection moves to the entry that took its row.
    QCOMPARE(list->currentItem()->text(), QStringLiteral("丙"));
    f.prompter.answer(Answer::Ok);
    // Deleting the last row leaves the selection on the one before it, so 甲 becomes current and
    // stays in the session.
    action(&w, "按钮_删除")->trigger();
    QCOMPARE(list->currentItem()->text(), QStringLiteral("甲"));
    QCOMPARE(f.session.generationNames, QStringList{"甲"});
}

void TestOptionsWindow::rebuildFromTheLedgerTwice()
{
    test::AppFixture f;
    addGeneration(f.db(), QStringLiteral("元"));
    addLedgerRow(f.db(), QStringLiteral("水电"), QStringLiteral("居家"), QStringLiteral("水费"));
    addLedgerRow(f.db(), QStringLiteral("房租"), QStringLiteral("居家"), QStringLiteral("房租"));
    OptionsWindow w(f.context);
    NameListPage* items = w.namePage(OptionsWindow::Items);
    for (int run = 0; run < 2; ++run)
        items->findChild<QAction*>(QStringLiteral("导入项目"))->trigger();
    // The order differs from the ledger's insertion order (水电, then 房租).
    QCOMPARE(listTexts(items->list()), (QStringList{"房租", "水电"}));
    CategoryPage* categories = w.categoryPage();
    for (int run = 0; run < 2; ++run)
        categories->findChild<QAction*>(QStringLiteral("导入记账类别"))->trigger();
    QTreeWidgetItem* expense = categories->tree()->topLevelItem(1);
    // Both ledger rows share the category 居家, so the expense root gets one child holding both
    // subcategories.
    QCOMPARE(expense->childCount(), 1);
    categories->tree()->setCurrentItem(expense->child(0));
    QCOMPARE(categories->frame()->title(), QStringLiteral("居家"));
    QCOMPARE(listTexts(categories->subcategoryList()), (QStringList{"房租", "水费"}));
    // The general page offers what the lists now hold.
    QCOMPARE(w.generalPage()->defaultBox(201)->count(), 2);
    // Neither import raised any prompt.
    QVERIFY(f.prompter.shown().isEmpty());
}

void TestOptionsWindow::generalPageSavesTheDefaultsAndSettings()
{
    test::AppFixture f;
    addGeneration(f.db(), QStringLiteral("元"));
    QVERIFY(lookupnames::add(f.db(), LookupKind::Item, QStringLiteral("餐费")));
    QVERIFY(f.db().insertRow(QStringLiteral("辈份表"),
                             {QStringLiteral("功能"), QStringLiteral("辈份"),
                              QStringLiteral("子类别"), QStringLiteral("收支")},
                             {4, QStringLiteral("餐饮"), QStringLiteral("早餐"), 1}));
    OptionsWindow w(f.context);
    w.showPage(OptionsWindow::General);
    GeneralPage* page = w.generalPage();
    // Box 201 lists the item added above.
    QCOMPARE(page->defaultBox(201)->itemText(0), QStringLiteral("餐费"));
    page->defaultBox(204)->setEditText(QStringLiteral("餐饮"));
    // Box 205 offers the seeded subcategory once box 204 holds its category.
    QCOMPARE(page->defaultBox(205)->itemText(0), QStringLiteral("早餐"));
    page->defaultBox(205)->setEditText(QStringLiteral("早餐"));
    page->defaultBox(201)->setEditText(QStringLiteral("餐费"));
    const QString folder = f.data.dir.filePath(QStringLiteral("相片/新"));
    page->photoFolder()->setText(folder);
    page->solarView()->setChecked(true);
    page->lunarAnniversaries()->setChecked(true);
    QSignalSpy saved(&f.changes, &DataChanges::settingsChanged);
    // On the general page this action saves instead of deleting.
    action(&w, "按钮_删除")->trigger();
    QCOMPARE(f.prompter.last().text, QStringLiteral("保存系统设置操作成功！"));
    QCOMPARE(saved.size(), 1);
    // The stored defaults are read back ordered by 收支, which gives the three rows a fixed order
    // for the checks below.
    const QueryResult r =
        f.db().query(QStringLiteral("select 收支, 辈份 from 辈份表 where 功能=9999 and 排名=2 and "
                                    "辈份<>'' order by 收支"));
    QCOMPARE(r.rowCount(), 3);
    QCOMPARE(r.value(0, 1).toString(), QStringLiteral("餐费"));
    QCOMPARE(r.value(1, 1).toString(), QStringLiteral("餐饮"));
    QCOMPARE(r.value(2, 1).toString(), QStringLiteral("早餐"));
    QCOMPARE(textSetting(f.db(), settingkeys::photoFolder, SettingAccess::Read, {}), folder);
    // Saving also created the photo folder, which did not exist before.
    QVERIFY(QDir(folder).exists());
    QCOMPARE(intSetting(f.db(), settingkeys::lunarBoxView, SettingAccess::Read, 0), 1);
    QCOMPARE(intSetting(f.db(), settingkeys::lunarAnniversaries, SettingAccess::Read, 0), 1);
    // A second window shows what was stored.
    OptionsWindow again(f.context);
    QCOMPARE(again.generalPage()->defaultBox(204)->currentText(), QStringLiteral("餐饮"));
    QVERIFY(again.generalPage()->solarView()->isChecked());
}

void TestOptionsWindow::aPhotoFolderThatCannotBeWrittenIsRefused()
{
    test::AppFixture f;
    addGeneration(f.db(), QStringLiteral("元"));
    // A regular file stands where a folder is needed, so no folder can be created below it.
    QFile file(f.data.dir.filePath(QStringLiteral("a-file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    OptionsWindow w(f.context);
    w.showPage(OptionsWindow::General);
    w.generalPage()->photoFolder()->setText(file.fileName() + QStringLiteral("/相片"));
    w.generalPage()->solarView()->setChecked(true);
    QSignalSpy saved(&f.changes, &DataChanges::settingsChanged);
    action(&w, "按钮_删除")->trigger();
    QVERIFY(f.prompter.last().text.contains(QStringLiteral("不存在或者不能写入")));
    // The refused save emits no signal and stores neither setting, not even the checkbox set
    // before saving.
    QCOMPARE(saved.size(), 0);
    QCOMPARE(intSetting(f.db(), settingkeys::lunarBoxView, SettingAccess::Read, 0), 0);
    QCOMPARE(textSetting(f.db(), settingkeys::photoFolder, SettingAccess::Read, {}), QString());
}

void TestOptionsWindow::firstPageIsWrittenWhenChosen()
{
    test::AppFixture f;
    OptionsWindow w(f.context);
    QComboBox* first = w.generalPage()->firstPage();
    QCOMPARE(first->count(), 12);
    QCOMPARE(first->itemText(0), QStringLiteral("01.首页"));
    QCOMPARE(first->itemText(11), QStringLiteral("12.通讯录"));
    // setCurrentIndex does not emit activated, which Qt raises only for user choices, so the
    // signal is emitted by hand.
    first->setCurrentIndex(5);
    emit first->activated(5);
    QCOMPARE(f.settings.read(uservalues::firstPage, f.session.userName), 5);
    // The choice is stored per user; another user's value stays at 0.
    QCOMPARE(f.settings.read(uservalues::firstPage, QStringLiteral("别人")), 0);
}

void TestOptionsWindow::pickerHandsBackTheChosenSubcategory()
{
    test::AppFixture f;
    for (const char* sub : {"早餐", "午餐"})
        QVERIFY(f.db().insertRow(QStringLiteral("辈份表"),
                                 {QStringLiteral("功能"), QStringLiteral("辈份"),
                                  QStringLiteral("子类别"), QStringLiteral("收支")},
                                 {4, QStringLiteral("餐饮"), QString::fromUtf8(sub), 1}));
    // An income row (收支 0) is added so that the picker can be seen to show only the expense side.
    QVERIFY(f.db().insertRow(QStringLiteral("辈份表"),
                             {QStringLiteral("功能"), QStringLiteral("辈份"),
                              QStringLiteral("子类别"), QStringLiteral("收支")},
                             {4, QStringLiteral("工资"), QStringLiteral("月薪"), 0}));
    // No generation names: the picker still closes.
    OptionsWindow w(f.context, true, nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("请选择支出类别"));
    QCOMPARE(w.pages()->tabText(OptionsWindow::Categories), QStringLiteral("支出类别"));
    for (int i = 0; i < w.pages()->count(); ++i)
        QCOMPARE(w.pages()->isTabVisible(i), i == OptionsWindow::Categories);
    QTreeWidget* tree = w.categoryPage()->tree();
    QCOMPARE(tree->topLevelItemCount(), 1);
    w.show();
    auto* choose = test::child<QPushButton>(&w, QStringLiteral("按钮_确定选择"));
    // Choosing with nothing selected is refused, and the window stays open.
    choose->click();
    QCOMPARE(f.prompter.last().text, QStringLiteral("请选择支出名称。"));
    QVERIFY(w.isVisible());
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QListWidget* subs = w.categoryPage()->subcategoryList();
    // The subcategories are not listed in the order they were inserted (早餐, then 午餐).
    QCOMPARE(listTexts(subs), (QStringList{"午餐", "早餐"}));
    // Double-clicking row 1 (早餐) accepts the dialog and records the category and subcategory pair.
    emit subs->itemDoubleClicked(subs->item(1));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(w.chosen()->category, QStringLiteral("餐饮"));
    QCOMPARE(w.chosen()->subcategory, QStringLiteral("早餐"));
}

void TestOptionsWindow::categoryCommandsGoThroughTheCategoryEditor()
{
    test::AppFixture f;
    addGeneration(f.db(), QStringLiteral("元"));
    for (const char* sub : {"早餐", "午餐"})
        QVERIFY(f.db().insertRow(QStringLiteral("辈份表"),
                                 {QStringLiteral("功能"), QStringLiteral("辈份"),
                                  QStringLiteral("子类别"), QStringLiteral("收支")},
                                 {4, QStringLiteral("餐饮"), QString::fromUtf8(sub), 1}));
    OptionsWindow w(f.context);
    QList<CategoryEditRequest> requests;
    // The stub records each request; it reports success only for adds, after inserting 晚餐 under
    // the requested category.
    w.setCategoryEditor([&](const CategoryEditRequest& request) {
        requests << request;
        return request.adding &&
               f.db().insertRow(QStringLiteral("辈份表"),
                                {QStringLiteral("功能"), QStringLiteral("辈份"),
                                 QStringLiteral("子类别"), QStringLiteral("收支")},
                                {4, request.category, QStringLiteral("晚餐"), 1});
    });
    w.showPage(OptionsWindow::Categories);
    QTreeWidget* tree = w.categoryPage()->tree();
    // Selects 餐饮 under the expense root, so the add request carries that category.
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    action(&w, "按钮_新增")->trigger();
    QCOMPARE(requests.size(), 1);
    QVERIFY(requests.first().expense);
    QCOMPARE(requests.first().category, QStringLiteral("餐饮"));
    // The tree keeps its selection and shows the new row.
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("餐饮"));
    QListWidget* subs = w.categoryPage()->subcategoryList();
    // After the editor reports success the list reloads, and the new row appears after the
    // existing ones.
    QCOMPARE(listTexts(subs), (QStringList{"午餐", "早餐", "晚餐"}));
    action(&w, "按钮_修改")->trigger();
    QCOMPARE(f.prompter.last().text, QStringLiteral("请选择要修改的【记账类别】名称。"));
    subs->setCurrentRow(1);
    action(&w, "按钮_修改")->trigger();
    QCOMPARE(requests.size(), 2);
    QVERIFY(!requests.last().adding);
    // An edit request carries the ids of all three listed rows, plus the index of the selected one
    // (row 1, 早餐).
    QCOMPARE(requests.last().ids.size(), 3);
    QCOMPARE(requests.last().current, 1);
    // Ok confirms the delete question.
    f.prompter.answer(Answer::Ok);
    action(&w, "按钮_删除")->trigger();
    QCOMPARE(f.prompter.last().text, QStringLiteral("删除【早餐】操作成功！"));
    QCOMPARE(listTexts(subs), (QStringList{"午餐", "晚餐"}));
}

void TestOptionsWindow::startUpOkOpensTheGenerationPage()
{
    test::AppFixture f;
    Startup startup(f.context);
    // Clearing the session's names leaves startup with no generations.
    f.session.generationNames.clear();
    int page = -1;
    // The callback runs once an OptionsWindow goes modal: it records the open page, adds one
    // generation, cancels the continue question and exits.
    test::whenModal<OptionsWindow>([&](OptionsWindow* w) {
        page = w->pages()->currentIndex();
        f.prompter.answerText(QStringLiteral("承"));
        f.prompter.answer(Answer::Cancel);
        action(w, "按钮_新增")->trigger();
        action(w, "按钮_退出")->trigger();
    });
    // This Ok is queued before afterLogin runs, ahead of the answers queued inside the modal
    // callback.
    f.prompter.answer(Answer::Ok);
    startup.afterLogin([&f] {
        OptionsWindow options(f.context);
        options.showPage(OptionsWindow::Generations);
        options.exec();
    });
    QCOMPARE(page, int(OptionsWindow::Generations));
    QCOMPARE(f.session.generationNames, QStringList{"承"});
    QCOMPARE(lookupnames::count(f.db(), LookupKind::GenerationName), 1);
}

QTEST_MAIN(TestOptionsWindow)
#include "tst_optionswindow.moc"
