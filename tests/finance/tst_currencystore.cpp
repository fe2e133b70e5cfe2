/*
 * Checks the currency store functions on a temporary database. saveCurrency takes the name, symbol
 * and rate plus the name being edited, empty for a new currency, and refuses blank and duplicate
 * names. deleteCurrency removes a currency by name and reports through a notice.
 */
#include "financefixture.h"

#include "finance/currencystore.h"

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;

class CurrencyStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void addEditDelete()
    {
        TempDatabase t;
        const int before = int(currencies(t.db).size());
        // New currencies are appended, so list.last() is the one just saved.
        QVERIFY(saveCurrency(t.db, {"测试币", "T", 6.5}, {}).ok);
        QList<Currency> list = currencies(t.db);
        QCOMPARE(list.size(), before + 1);
        QCOMPARE(list.last().name, QStringLiteral("测试币"));
        QCOMPARE(list.last().rate, 6.5);
        QVERIFY(currencyNames(t.db).contains("测试币"));

        // Editing under its own name is no duplicate.
        QVERIFY(saveCurrency(t.db, {"测试币2", "T2", 7}, "测试币").ok);
        list = currencies(t.db);
        QCOMPARE(list.last().name, QStringLiteral("测试币2"));
        QCOMPARE(list.last().symbol, QStringLiteral("T2"));
        QCOMPARE(list.size(), before + 1);

        QCOMPARE(deleteCurrencyQuestion("测试币2").text,
                 QStringLiteral("您确定要删除【测试币2】币种？"));
        const CurrencySaved deleted = deleteCurrency(t.db, "测试币2");
        QVERIFY(deleted.ok);
        QCOMPARE(deleted.notice.text, QStringLiteral("删除成功！"));
        QCOMPARE(currencies(t.db).size(), before);
    }

    void refusals()
    {
        TempDatabase t;
        QVERIFY(saveCurrency(t.db, {"甲币", "", 1}, {}).ok);
        QVERIFY(saveCurrency(t.db, {"乙币", "", 1}, {}).ok);
        // A name of one space counts as empty.
        const CurrencySaved empty = saveCurrency(t.db, {" ", "", 1}, {});
        QVERIFY(!empty.ok);
        QCOMPARE(empty.notice.text, QStringLiteral("请输入币种名称！"));
        QCOMPARE(empty.notice.icon, Notice::Icon::Warning);
        const CurrencySaved twice = saveCurrency(t.db, {"甲币", "", 1}, {});
        QCOMPARE(twice.notice.text, QStringLiteral("您输入的币种【甲币】系统已经存在！请重新输入"));
        // Renaming 乙币 onto the existing 甲币 is refused and leaves 乙币 in the table.
        const CurrencySaved renamedOnto = saveCurrency(t.db, {"甲币", "", 1}, "乙币");
        QVERIFY(!renamedOnto.ok);
        QCOMPARE(renamedOnto.notice.text,
                 QStringLiteral("您输入的币种【甲币】系统已经存在！请重新输入"));
        QCOMPARE(t.db.countRows("币种", "币种", Condition::equals("币种", "乙币")), 1);
    }

    void accountsKeepTheirCurrencyText()
    {
        TempDatabase t;
        QVERIFY(saveCurrency(t.db, {"甲币", "", 1}, {}).ok);
        // The account's 账户币种 is plain text: renaming 甲币 to 丙币 and then deleting it leave the
        // account's value unchanged.
        addAccount(t.db, "A", "现金", "甲币");
        QVERIFY(saveCurrency(t.db, {"丙币", "", 1}, "甲币").ok);
        QVERIFY(deleteCurrency(t.db, "丙币").ok);
        QCOMPARE(t.db.firstValue("账户币种", "财务_账户", Condition::equals("账户", "A")).text(),
                 QStringLiteral("甲币"));
    }
};

QTEST_GUILESS_MAIN(CurrencyStoreTest)
#include "tst_currencystore.moc"
