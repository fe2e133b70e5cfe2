/*
 * Checks that the category button of an expense entry window fills its category boxes from the
 * picker. Two 餐饮 subcategories are seeded into 辈份表, and nested whenModal handlers act inside each
 * modal window. The outer handler arms the picker handler, then clicks the category button. The
 * picker handler records the title, selects the first child of the first top-level item and list
 * row 1, and confirms. The outer handler then reads the two combo boxes before the expense entry
 * call returns.
 */
#include "appfixture.h"
#include "widgetdriver.h"

#include "finance/financewindows.h"
#include "finance/ledgerwindow.h"
#include "shell/options/categorypage.h"
#include "shell/options/optionswindow.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace tessaly;

class TestLedgerPicker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void categoryButtonPicksIntoTheEntryWindow();
};

void TestLedgerPicker::categoryButtonPicksIntoTheEntryWindow()
{
    test::AppFixture f;
    for (const char* sub : {"早餐", "午餐"})
        QVERIFY(f.db().insertRow(QStringLiteral("辈份表"),
                                 {QStringLiteral("功能"), QStringLiteral("辈份"),
                                  QStringLiteral("子类别"), QStringLiteral("收支")},
                                 {4, QStringLiteral("餐饮"), QString::fromUtf8(sub), 1}));
    QString pickerTitle;
    QString category;
    QString subcategory;
    // The picker's handler must be registered before the button is clicked, because the click
    // blocks while the picker runs modally.
    test::whenModal<finance::LedgerWindow>([&](finance::LedgerWindow* ledger) {
        test::whenModal<OptionsWindow>([&](OptionsWindow* picker) {
            pickerTitle = picker->windowTitle();
            QTreeWidget* tree = picker->categoryPage()->tree();
            tree->setCurrentItem(tree->topLevelItem(0)->child(0));
            picker->categoryPage()->subcategoryList()->setCurrentRow(1);
            test::child<QPushButton>(picker, QStringLiteral("按钮_确定选择"))->click();
        });
        test::child<QToolButton>(ledger, QStringLiteral("按钮_记账类别"))->click();
        category = test::child<QComboBox>(ledger, QStringLiteral("编辑框_类别"))->currentText();
        subcategory =
            test::child<QComboBox>(ledger, QStringLiteral("编辑框_子类别"))->currentText();
    });
    finance::openLedgerEntry(f.context, finance::EntryMode::Expense, nullptr, nullptr);
    QCOMPARE(pickerTitle, QStringLiteral("请选择支出类别"));
    QCOMPARE(category, QStringLiteral("餐饮"));
    QCOMPARE(subcategory, QStringLiteral("早餐"));
}

QTEST_MAIN(TestLedgerPicker)
#include "tst_ledgerpicker.moc"
