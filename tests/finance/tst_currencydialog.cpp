/*
 * Drives the currency dialog through its widgets, which are found by object name. AppFixture's
 * prompter stands in for message boxes: answers are queued with answer() and shown prompts are
 * read back with shown() and last(). The tests follow the add, save, edit, delete and cancel paths
 * and check the list widget, the button states and the 币种 table together.
 */
#include "appfixture.h"
#include "financefixture.h"
#include "widgetdriver.h"

#include "finance/currencydialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;
using Answer = Prompter::Answer;

namespace {

// Clicks the named push button with the left mouse button.
void click(QWidget& w, const QString& name)
{
    QTest::mouseClick(child<QPushButton>(&w, name), Qt::LeftButton);
}

// Fills the name, symbol and rate boxes in that order, clearing each first so text from the
// current row does not remain.
void fill(QWidget& w, const QString& name, const QString& symbol, const QString& rate)
{
    for (const auto& [box, text] :
         {std::pair{QStringLiteral("编辑框1"), name}, std::pair{QStringLiteral("编辑框2"), symbol},
          std::pair{QStringLiteral("编辑框3"), rate}}) {
        QLineEdit* e = child<QLineEdit>(&w, box);
        e->clear();
        typeInto(e, text);
    }
}

} // namespace

class CurrencyDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void addThenEditThenDelete()
    {
        AppFixture app;
        CurrencyDialog w(app.context);
        auto* list = child<QTreeWidget>(&w, "超级列表框_币种");
        const int before = list->topLevelItemCount();
        // Adding disables 新增 and turns 删除 into 取消 until the new row is saved or dropped.
        click(w, "按钮_新增");
        QVERIFY(!child<QPushButton>(&w, "按钮_新增")->isEnabled());
        QCOMPARE(child<QPushButton>(&w, "按钮_删除")->text(), QStringLiteral("取消"));
        fill(w, "测试币", "T", "6.5");
        click(w, "按钮_保存");
        QCOMPARE(app.prompter.shown().size(), 0);
        QCOMPARE(list->topLevelItemCount(), before + 1);
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("测试币"));
        QCOMPARE(child<QPushButton>(&w, "按钮_删除")->text(), QStringLiteral("删除"));
        QVERIFY(child<QPushButton>(&w, "按钮_新增")->isEnabled());

        // After a save the saved row stays current, so this save renames it and the old name
        // leaves the table.
        fill(w, "测试币2", "T2", "7");
        click(w, "按钮_保存");
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("测试币2"));
        QCOMPARE(app.db().countRows("币种", "币种", Condition::equals("币种", "测试币2")), 1);
        QCOMPARE(app.db().countRows("币种", "币种", Condition::equals("币种", "测试币")), 0);

        // A Cancel answer to the delete question keeps the row; Ok deletes it and confirms with
        // 删除成功！.
        app.prompter.answer(Answer::Cancel);
        click(w, "按钮_删除");
        QCOMPARE(list->topLevelItemCount(), before + 1);
        app.prompter.answer(Answer::Ok);
        click(w, "按钮_删除");
        QCOMPARE(app.prompter.last().text, QStringLiteral("删除成功！"));
        QCOMPARE(list->topLevelItemCount(), before);
        QCOMPARE(app.db().countRows("币种", "币种", Condition::equals("币种", "测试币2")), 0);
    }

    void rateKeepsItsDigitsWhenSavedAgain()
    {
        AppFixture app;
        CurrencyDialog w(app.context);
        click(w, "按钮_新增");
        fill(w, "港币", "HK$", "0.918765");
        click(w, "按钮_保存");
        auto* list = child<QTreeWidget>(&w, "超级列表框_币种");
        QCOMPARE(list->currentItem()->text(2), QStringLiteral("0.918765"));
        // Saving again reads the rate back from the shown text, so all six decimals must survive
        // both the display and the second write.
        click(w, "按钮_保存"); // the row saved again as shown
        QCOMPARE(app.db()
                     .query(QStringLiteral("select 对换人民币率 from 币种 where 币种='港币'"))
                     .value(0, 0)
                     .toDouble(),
                 0.918765);
    }

    void cancelAddAndRefusals()
    {
        AppFixture app;
        CurrencyDialog w(app.context);
        auto* list = child<QTreeWidget>(&w, "超级列表框_币种");
        const int before = list->topLevelItemCount();
        click(w, "按钮_新增");
        // Saving an empty name raises a warning. The steps after it save 甲币 once and then try to
        // add it a second time.
        click(w, "按钮_保存");
        QCOMPARE(app.prompter.last().text, QStringLiteral("请输入币种名称！"));
        QCOMPARE(app.prompter.last().icon, Prompter::Icon::Warning);
        fill(w, "甲币", "", "1");
        click(w, "按钮_保存");
        click(w, "按钮_新增");
        fill(w, "甲币", "", "1");
        click(w, "按钮_保存");
        QCOMPARE(app.prompter.last().text,
                 QStringLiteral("您输入的币种【甲币】系统已经存在！请重新输入"));
        click(w, "按钮_删除"); // 取消: drops the row being added
        // The unsaved duplicate row is gone, the first 甲币 stays, and the button reads 删除 again.
        QCOMPARE(list->topLevelItemCount(), before + 1);
        QCOMPARE(child<QPushButton>(&w, "按钮_删除")->text(), QStringLiteral("删除"));
        QCOMPARE(app.db().countRows("币种", "币种", Condition::equals("币种", "甲币")), 1);
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets need.
QTEST_MAIN(CurrencyDialogTest)
#include "tst_currencydialog.moc"
