/*
 * Tests the database layout. createTemplate writes the template, and runUpgradeList brings it to
 * the current layout. TemplateOnly gives a file holding the template alone. test::TempDatabase
 * gives a file opened the normal way, which here already has the upgrades applied, since a second
 * run changes nothing. The tests check that upgrading adds tables and columns, rewrites a grouping
 * index and keeps existing values. They also check what a new file holds, and that a file whose
 * layout cannot be completed is reported and left closed.
 */
#include "testsupport.h"

#include "store/databasecheck.h"
#include "store/passworddigest.h"
#include "store/schema.h"
#include "store/upgradelist.h"

using namespace tessaly;

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void upgradeCompletesTheTemplate();
    void secondUpgradeChangesNothing();
    void olderLayoutGetsInvestmentTable();
    void groupingIndexesLoseTheRowNumberKey();
    void addedYesNoColumnReadsNullOnOldRows();
    void longLookupValuesSurviveTheUpgrade();
    void newDatabaseHoldsAdministratorAndSampleEntry();
    void newDatabaseIsReadyForTheFirstEntry();
    void columnDefaultsOfTheTemplate();
    void everyTableHasItsDeclaredColumns();
    void upgradeSaysWhatItCouldNotBuild_data();
    void upgradeSaysWhatItCouldNotBuild();

private:
    // A database holding only the template, before any upgrade.
    struct TemplateOnly
    {
        // Creates a new file and writes only the template, using a one-iteration digest for the
        // administrator password. Any failure stops the whole run through qFatal, because no test
        // can work on a half-built file.
        TemplateOnly() : clock(test::fixedNow()), db(clock)
        {
            path = dir.filePath(QStringLiteral("old.QXdata"));
            QString error;
            if (!db.open(path, Database::OpenMode::Create) ||
                !schema::createTemplate(db, passwordDigest(QStringLiteral("1"), 1), error))
                qFatal("template: %s", qPrintable(error + db.lastError()));
        }
        // Member order matters: dir and clock are constructed before db, which takes the clock.
        // Members are destroyed in reverse order, so db goes before the directory is removed.
        QTemporaryDir dir;
        FixedClock clock;
        Database db;
        QString path;
    };
};

void TestSchema::upgradeCompletesTheTemplate()
{
    TemplateOnly t;
    // Before the upgrade, the template lacks this table and the two columns checked here.
    QVERIFY(!t.db.tableExists(QStringLiteral("家庭_通讯录")));
    QVERIFY(!t.db.columnNames(QStringLiteral("财务_账户")).contains(QStringLiteral("隐藏")));
    QVERIFY(!t.db.columnNames(QStringLiteral("财务_投资")).contains(QStringLiteral("经手人")));

    runUpgradeList(t.db);
    QVERIFY(t.db.tableExists(QStringLiteral("家庭_通讯录")));
    // Added columns go at the end of existing tables, in the order the list adds them.
    QCOMPARE(t.db.columnNames(QStringLiteral("财务_账户")).last(), QStringLiteral("隐藏"));
    const QStringList investment = t.db.columnNames(QStringLiteral("财务_投资"));
    QCOMPARE(investment.mid(investment.size() - 2),
             (QStringList{QStringLiteral("经手人"), QStringLiteral("关联ID")}));
    // A table the list creates numbers its rows from 10.
    QVERIFY(t.db.insertRow(QStringLiteral("家庭_通讯录"), {QStringLiteral("姓名")}, {"王芳"}));
    // The first row in a table the list creates gets id 10, not 1.
    QCOMPARE(t.db.lastInsertId(), 10);
}

void TestSchema::secondUpgradeChangesNothing()
{
    test::TempDatabase t;
    // The schema text and the number of sqlite_sequence rows are compared before and after. So a
    // second run must neither change a definition nor start a new autoincrement counter.
    const QString before = schema::schemaText(t.db);
    const QVariant sequences =
        t.db.query(QStringLiteral("select * from sqlite_sequence")).rows.size();
    runUpgradeList(t.db);
    QCOMPARE(schema::schemaText(t.db), before);
    QCOMPARE(QVariant(t.db.query(QStringLiteral("select * from sqlite_sequence")).rows.size()),
             sequences);
    // And through a full reopen.
    t.db.close();
    // Reopening the file runs everything that opening does, and that must also leave the schema
    // text unchanged.
    QVERIFY(openDatabaseFile(t.db, t.path, MissingFile::Refuse).ok());
    QCOMPARE(schema::schemaText(t.db), before);
}

void TestSchema::groupingIndexesLoseTheRowNumberKey()
{
    test::TempDatabase t;
    // Rebuilds the index with 记录顺序 inside it. After the upgrade, the index must list only 商家, 交易类型
    // and 金额, in that order.
    QVERIFY(t.db.exec(QStringLiteral("DROP INDEX idx_财务_明细_商家")));
    QVERIFY(t.db.exec(QStringLiteral(
        "CREATE INDEX idx_财务_明细_商家 ON 财务_明细(商家, 记录顺序, 交易类型, 金额)")));
    runUpgradeList(t.db);
    const QueryResult columns = t.db.query(
        QStringLiteral("select name from pragma_index_info('idx_财务_明细_商家') order by seqno"));
    QCOMPARE(columns.rows, (QList<QVariantList>{{"商家"}, {"交易类型"}, {"金额"}}));
}

void TestSchema::olderLayoutGetsInvestmentTable()
{
    TemplateOnly t;
    // When the investment table is missing, the list must create it with both added columns, each
    // present exactly once.
    QVERIFY(t.db.exec(QStringLiteral("drop table 财务_投资")));
    runUpgradeList(t.db);
    const QStringList columns = t.db.columnNames(QStringLiteral("财务_投资"));
    QVERIFY(columns.contains(QStringLiteral("经手人")));
    QVERIFY(columns.contains(QStringLiteral("关联ID")));
    QCOMPARE(columns.count(QStringLiteral("经手人")), 1);
    QVERIFY(t.db.insertRow(QStringLiteral("财务_投资"), {QStringLiteral("账户")}, {"基金"}));
    // The list created this table, so its ids start at 10, as in upgradeCompletesTheTemplate.
    QCOMPARE(t.db.lastInsertId(), 10);
    // Tables the list creates carry no column defaults.
    QVERIFY(t.db.firstValue(QStringLiteral("功能"), QStringLiteral("财务_投资"), Condition::all())
                .value.isNull());
}

void TestSchema::addedYesNoColumnReadsNullOnOldRows()
{
    TemplateOnly t;
    QVERIFY(t.db.insertRow(QStringLiteral("财务_账户"), {QStringLiteral("账户")}, {"现金"}));
    runUpgradeList(t.db);
    // An added yes/no column has no default, so rows that existed before read null. The count
    // shows that a query must treat null like 0 to still find them.
    QVERIFY(t.db.firstValue(QStringLiteral("隐藏"), QStringLiteral("财务_账户"), Condition::all())
                .value.isNull());
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("财务_账户"),
                            QStringLiteral("隐藏=0 or 隐藏 is null")),
             1);
}

void TestSchema::longLookupValuesSurviveTheUpgrade()
{
    TemplateOnly t;
    // A 120-character value must come back unchanged after two upgrade runs, so no upgrade step
    // may shorten this column.
    const QString account = QString(120, QChar(u'账'));
    QVERIFY(t.db.insertRow(QStringLiteral("辈份表"),
                           {QStringLiteral("辈份"), QStringLiteral("功能")}, {account, 9999}));
    runUpgradeList(t.db);
    runUpgradeList(t.db);
    QCOMPARE(
        t.db.firstValue(QStringLiteral("辈份"), QStringLiteral("辈份表"), Condition::all()).text(),
        account);
}

void TestSchema::newDatabaseIsReadyForTheFirstEntry()
{
    test::TempDatabase t(test::StarterRows::Kept);
    // Opened with StarterRows::Kept, a new file holds starter data: one currency row with a rate
    // of 1.0, and category rows with 功能=4 for both directions.
    const QueryResult yuan =
        t.db.query(QStringLiteral("select 币种, 符号, 对换人民币率 from 币种"));
    QCOMPARE(yuan.rowCount(), 1);
    QCOMPARE(yuan.value(0, 0).toString(), QStringLiteral("人民币"));
    QCOMPARE(yuan.value(0, 2).toDouble(), 1.0);
    const auto count = [&t](const char* where) {
        return t.db.countRows(QStringLiteral("*"), QStringLiteral("辈份表"),
                              Condition(QString::fromUtf8(where)));
    };
    QVERIFY(count("功能=4 and 收支=0 and 辈份='工资'") > 0);
    QVERIFY(count("功能=4 and 收支=1 and 辈份='餐饮' and 子类别='早餐'") == 1);
    // Every pair once, and no category without its direction.
    QCOMPARE(t.db.query(QStringLiteral("select 辈份, 子类别 from 辈份表 where 功能=4 group by "
                                       "辈份, 子类别 having count(*) > 1"))
                 .rowCount(),
             0);
    QCOMPARE(count("功能=4 and 收支 is null"), 0);
    // An existing file is not given them when it is opened again.
    QVERIFY(t.db.exec(QStringLiteral("delete from 币种")).ok);
    t.db.close();
    QVERIFY(openDatabaseFile(t.db, t.path, MissingFile::Refuse).ok());
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("币种"), {}), 0);
}

void TestSchema::newDatabaseHoldsAdministratorAndSampleEntry()
{
    test::TempDatabase t;
    // A plain TempDatabase holds one administrator row whose password is "1", one sample diary
    // entry, and, unlike the Kept variant, no rows in 辈份表.
    const QueryResult admin = t.db.query(QStringLiteral("select * from User_management"));
    QCOMPARE(admin.rowCount(), 1);
    QCOMPARE(admin.value(0, QStringLiteral("USERID")).toInt(), 1);
    QCOMPARE(admin.value(0, QStringLiteral("USERNAME")).toString(), QStringLiteral("系统管理员"));
    QCOMPARE(admin.value(0, QStringLiteral("Bumen")).toString(), QStringLiteral("户主"));
    QCOMPARE(admin.value(0, QStringLiteral("PURVIEWNO")).toString(), QStringLiteral("系统管理员"));
    QCOMPARE(admin.value(0, QStringLiteral("CHECKED")).toInt(), 0);
    QCOMPARE(admin.value(0, QStringLiteral("状态")).toString(), QStringLiteral("离线"));
    QVERIFY(admin.value(0, QStringLiteral("辈份")).isNull());
    QVERIFY(
        verifyPassword(QStringLiteral("1"), admin.value(0, QStringLiteral("PASSWD")).toString()));
    QVERIFY(
        !verifyPassword(QStringLiteral("2"), admin.value(0, QStringLiteral("PASSWD")).toString()));

    const QueryResult diary =
        t.db.query(QStringLiteral("select 日期, 类别, 主题, Len(内容) from 记事本"));
    QCOMPARE(diary.rowCount(), 1);
    QCOMPARE(diary.value(0, 0).toString(), QStringLiteral("2014-10-27 00:00:00"));
    QCOMPARE(diary.value(0, 1).toString(), QStringLiteral("情感类"));
    QCOMPARE(diary.value(0, 2).toString(), QStringLiteral("学会做人"));
    // Only the length of the sample text is checked, through Len, and it must lie between 600 and
    // 800.
    QVERIFY(diary.value(0, 3).toInt() > 600 && diary.value(0, 3).toInt() < 800);
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("辈份表"), {}), 0);
}

void TestSchema::columnDefaultsOfTheTemplate()
{
    test::TempDatabase t;
    QVERIFY(t.db.insertRow(QStringLiteral("辈份表"), {QStringLiteral("辈份")}, {"德"}));
    // Template columns carry defaults: 0 for the numbers, and the fixed clock's time for the entry
    // dates below.
    QCOMPARE(
        t.db.firstValue(QStringLiteral("排名"), QStringLiteral("辈份表"), Condition::all()).value,
        QVariant(0LL));
    QVERIFY(t.db.insertRow(QStringLiteral("财务_投资"), {QStringLiteral("账户")}, {"基金"}));
    const QueryResult inv =
        t.db.query(QStringLiteral("select 功能, 数量, 单价, 经手人 from 财务_投资"));
    QCOMPARE(inv.value(0, 0).toInt(), 0);
    QCOMPARE(inv.value(0, 1).toInt(), 0);
    QCOMPARE(inv.value(0, 2).toInt(), 0);
    QVERIFY(inv.value(0, 3).isNull());
    QVERIFY(t.db.insertRow(QStringLiteral("家庭主人"), {QStringLiteral("编号")}, {"L-001"}));
    const QueryResult head = t.db.query(QStringLiteral("select 辈份排名, 录入日期 from 家庭主人"));
    QCOMPARE(head.value(0, 0).toInt(), 0);
    QCOMPARE(head.value(0, 1).toString(), QStringLiteral("2026-12-13 10:30:00"));
    QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"新"}));
    QCOMPARE(t.db.firstValue(QStringLiteral("记录日期"), QStringLiteral("记事本"),
                             Condition::equals(QStringLiteral("主题"), "新"))
                 .text(),
             QStringLiteral("2026-12-13 10:30:00"));
    QVERIFY(t.db.insertRow(QStringLiteral("家庭_通讯录"), {QStringLiteral("姓名")}, {"王芳"}));
    // A column added by the upgrade list has no default, so it reads null.
    QVERIFY(t.db.firstValue(QStringLiteral("删除"), QStringLiteral("家庭_通讯录"), Condition::all())
                .value.isNull());
}

void TestSchema::everyTableHasItsDeclaredColumns()
{
    test::TempDatabase t;
    // Each table in schema::tables must exist with exactly its declared columns, in the declared
    // order.
    for (const schema::Table& table : schema::tables()) {
        QStringList expected;
        for (const schema::Column& c : table.columns)
            expected << c.name;
        QStringList actual = t.db.columnNames(table.name);
        // Tables of the template keep the declared order.
        QCOMPARE(actual, expected);
    }
    const QueryResult r = t.db.query(QStringLiteral("select 日期, 金额, 交易类型 from 财务_明细"));
    // Declared column types come back exactly as written in the template, including CURRENCY and
    // TEXT(80).
    QCOMPARE(r.declaredTypes, (QStringList{QStringLiteral("DATETIME"), QStringLiteral("CURRENCY"),
                                           QStringLiteral("TEXT(80)")}));
}

void TestSchema::upgradeSaysWhatItCouldNotBuild_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("missing");
    QTest::newRow("a view in place of a table")
        << "drop table 财务_投资; create view 财务_投资 as select 1 as 账户"
        << "财务_投资（是 view，不是表）";
    QTest::newRow("a column the list does not add") << "alter table 记事本 drop column 主题"
                                                    << "列 记事本.主题";
}

void TestSchema::upgradeSaysWhatItCouldNotBuild()
{
    QFETCH(QString, change);
    QFETCH(QString, missing);
    test::TempDatabase t;
    QVERIFY(databasecheck::missingLayout(t.db).isEmpty());
    // Each change is split on "; ", so statements in a row must use exactly that separator.
    for (const QString& statement : change.split(QStringLiteral("; ")))
        QVERIFY2(t.db.exec(statement), qPrintable(t.db.lastError()));
    t.db.close();
    // Reopening the changed file must give Incomplete, with a message naming what is missing, and
    // must leave the connection closed.
    const DatabaseFileResult r = openDatabaseFile(t.db, t.path, MissingFile::Refuse);
    QCOMPARE(int(r.outcome), int(DatabaseFileResult::Incomplete));
    QVERIFY2(r.message.contains(missing), qPrintable(r.message));
    QVERIFY(!t.db.isOpen());
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
