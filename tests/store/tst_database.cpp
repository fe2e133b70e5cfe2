#include "testsupport.h"

#include "store/schema.h"
#include "store/transaction.h"

#include <QFile>
#include <QFileInfo>

using namespace tessaly;

class TestDatabase : public QObject
{
    Q_OBJECT

private slots:
    void valuesWithQuotesAndWildcardsRoundTrip();
    void containsMatchesWildcardsLiterally();
    void countRowsUsesConditionOnlyWhenAsked_data();
    void countRowsUsesConditionOnlyWhenAsked();
    void maxValueIsEmptyWithoutRows();
    void firstValueTellsFailureFromStoredZero();
    void insertNormalisesDates_data();
    void insertNormalisesDates();
    void engineRefusesWhatTheColumnCannotHold_data();
    void engineRefusesWhatTheColumnCannotHold();
    void moneyIsRoundedToFourDecimals();
    void updateWithoutConditionIsRefused();
    void transactionRollsBackUnlessCommitted();
    void nestedTransactionRollsBackOnlyItsPart();
    void readOnlyQueryDeniesWrites_data();
    void readOnlyQueryDeniesWrites();
    void sameStatementCanBeNested();
    void newFileIsOwnerOnlyInNewFolders();
    void usesWriteAheadLogWithFullSync();
    void refusesFilesThatAreNotOurs_data();
    void refusesFilesThatAreNotOurs();

private:
    static QVariant diarySubject(Database& db, qint64 id)
    {
        return db
            .firstValue(QStringLiteral("主题"), QStringLiteral("记事本"),
                        Condition::equals(QStringLiteral("记录顺序"), id))
            .value;
    }
};

void TestDatabase::valuesWithQuotesAndWildcardsRoundTrip()
{
    test::TempDatabase t;
    const QString subject = QStringLiteral("O'Brien \"说\" 100% a_b \\ end");
    QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {subject}));
    const qint64 id = t.db.lastInsertId();
    QCOMPARE(diarySubject(t.db, id).toString(), subject);
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"),
                            Condition::equals(QStringLiteral("主题"), subject)),
             1);
}

void TestDatabase::containsMatchesWildcardsLiterally()
{
    test::TempDatabase t;
    for (const char* s : {"100% 好", "1000 好", "a_b", "axb", "back\\slash"})
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")},
                               {QString::fromUtf8(s)}));
    auto count = [&t](const QString& text) {
        return t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"),
                              Condition::contains(QStringLiteral("主题"), text));
    };
    QCOMPARE(count(QStringLiteral("0%")), 1);
    QCOMPARE(count(QStringLiteral("a_b")), 1);
    QCOMPARE(count(QStringLiteral("\\")), 1);
    QCOMPARE(count(QStringLiteral("好")), 2);
}

void TestDatabase::countRowsUsesConditionOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("use");
    QTest::addColumn<qint64>("expected");
    // The template holds one diary entry; the test adds two more.
    QTest::newRow("flag clear ignores the condition") << "类别='工作'" << false << qint64(3);
    QTest::newRow("flag set, empty condition") << "" << true << qint64(3);
    QTest::newRow("flag set with condition") << "类别='工作'" << true << qint64(2);
}

void TestDatabase::countRowsUsesConditionOnlyWhenAsked()
{
    QFETCH(QString, condition);
    QFETCH(bool, use);
    QFETCH(qint64, expected);
    test::TempDatabase t;
    for (const char* s : {"甲", "乙"})
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"),
                               {QStringLiteral("主题"), QStringLiteral("类别")},
                               {QString::fromUtf8(s), QStringLiteral("工作")}));
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), condition, use),
             expected);
}

void TestDatabase::maxValueIsEmptyWithoutRows()
{
    test::TempDatabase t;
    const Condition generations = Condition::equals(QStringLiteral("功能"), 0);
    QCOMPARE(t.db.maxValue(QStringLiteral("排名"), QStringLiteral("辈份表"), generations),
             QString());
    // Callers add 1 to it: the first rank of a kind is 1.
    QCOMPARE(t.db.maxValue(QStringLiteral("排名"), QStringLiteral("辈份表"), generations).toInt() +
                 1,
             1);
    QVERIFY(t.db.insertRow(QStringLiteral("辈份表"),
                           {QStringLiteral("辈份"), QStringLiteral("排名"), QStringLiteral("功能")},
                           {QStringLiteral("德"), 7, 0}));
    QCOMPARE(t.db.maxValue(QStringLiteral("排名"), QStringLiteral("辈份表"), generations),
             QStringLiteral("7"));
}

void TestDatabase::firstValueTellsFailureFromStoredZero()
{
    test::TempDatabase t;
    QVERIFY(t.db.insertRow(QStringLiteral("辈份表"),
                           {QStringLiteral("辈份"), QStringLiteral("排名"), QStringLiteral("功能")},
                           {QStringLiteral("零"), 0, 1}));
    const FirstValue zero = t.db.firstValue(QStringLiteral("排名"), QStringLiteral("辈份表"),
                                            Condition::equals(QStringLiteral("辈份"), "零"));
    QVERIFY(zero.ok && zero.found);
    QCOMPARE(zero.text(), QStringLiteral("0"));

    const FirstValue none = t.db.firstValue(QStringLiteral("排名"), QStringLiteral("辈份表"),
                                            Condition::equals(QStringLiteral("辈份"), "无"));
    QVERIFY(none.ok && !none.found);
    QCOMPARE(none.text(), QString());

    const FirstValue failed =
        t.db.firstValue(QStringLiteral("没有这列"), QStringLiteral("辈份表"), Condition::all());
    QVERIFY(!failed.ok);
    QVERIFY(!t.db.lastError().isEmpty());
}

void TestDatabase::insertNormalisesDates_data()
{
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("stored");
    QTest::newRow("canonical") << QVariant("2024-05-01 08:30:15") << "2024-05-01 08:30:15";
    QTest::newRow("short month and day") << QVariant("2024-5-1") << "2024-05-01 00:00:00";
    QTest::newRow("slashes") << QVariant("2024/05/01") << "2024-05-01 00:00:00";
    QTest::newRow("minutes only") << QVariant("2024-05-01 8:30") << "2024-05-01 08:30:00";
    QTest::newRow("ISO T and fraction")
        << QVariant("2024-05-01T08:30:15.250") << "2024-05-01 08:30:15";
    QTest::newRow("QDate") << QVariant(QDate(2024, 2, 29)) << "2024-02-29 00:00:00";
    QTest::newRow("QDateTime") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)))
                               << "2024-02-29 23:59:59";
}

void TestDatabase::insertNormalisesDates()
{
    QFETCH(QVariant, input);
    QFETCH(QString, stored);
    test::TempDatabase t;
    QVERIFY(t.db.insertRow(QStringLiteral("记事本"),
                           {QStringLiteral("日期"), QStringLiteral("主题")},
                           {input, QStringLiteral("x")}));
    QCOMPARE(t.db.firstValue(QStringLiteral("日期"), QStringLiteral("记事本"),
                             Condition::equals(QStringLiteral("主题"), "x"))
                 .text(),
             stored);
}

void TestDatabase::engineRefusesWhatTheColumnCannotHold_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("text past its width") << "主题" << QVariant(QString(51, QChar(u'字')));
    QTest::newRow("impossible date") << "日期" << QVariant("2023-02-29");
    QTest::newRow("not a date") << "日期" << QVariant("明天");
    QTest::newRow("hour 24") << "日期" << QVariant("2024-05-01 24:00:00");
}

void TestDatabase::engineRefusesWhatTheColumnCannotHold()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    test::TempDatabase t;
    const qint64 before = t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {});
    QVERIFY(!t.db.insertRow(QStringLiteral("记事本"), {column}, {value}));
    QVERIFY(!t.db.lastError().isEmpty());
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {}), before);

    // Raw statements meet the same constraints in the engine.
    QVERIFY(!t.db.exec(QStringLiteral("insert into 记事本 (%1) values(?)").arg(column), {value}));
    // Text in number columns too.
    QVERIFY(!t.db.exec(QStringLiteral("insert into 辈份表 (排名) values('三')")));
    QVERIFY(!t.db.exec(QStringLiteral("insert into 财务_明细 (金额) values('很多')")));
    QVERIFY(!t.db.exec(QStringLiteral("insert into 家庭成员 (成家) values(1)")));
}

void TestDatabase::moneyIsRoundedToFourDecimals()
{
    test::TempDatabase t;
    QVERIFY(t.db.insertRow(QStringLiteral("财务_明细"),
                           {QStringLiteral("交易类型"), QStringLiteral("金额")},
                           {QStringLiteral("支出"), 12.345678}));
    QVERIFY(t.db.insertRow(QStringLiteral("财务_明细"),
                           {QStringLiteral("交易类型"), QStringLiteral("金额")},
                           {QStringLiteral("支出"), QStringLiteral("0.00005")}));
    const QueryResult r =
        t.db.query(QStringLiteral("select 金额 from 财务_明细 order by 记录顺序"));
    QCOMPARE(r.value(0, 0).toDouble(), 12.3457);
    QCOMPARE(r.value(1, 0).toDouble(), 0.0001);
    QVERIFY(t.db.updateRows(QStringLiteral("财务_明细"), {{QStringLiteral("金额"), 1.00004}},
                            Condition::equals(QStringLiteral("交易类型"), "支出")));
    QCOMPARE(t.db.maxValue(QStringLiteral("金额"), QStringLiteral("财务_明细"), {}),
             QStringLiteral("1"));
}

void TestDatabase::updateWithoutConditionIsRefused()
{
    test::TempDatabase t;
    QVERIFY(!t.db.updateRows(QStringLiteral("记事本"), {{QStringLiteral("主题"), "x"}}, {}));
    QCOMPARE(diarySubject(t.db, 1).toString(), QStringLiteral("学会做人"));
}

void TestDatabase::transactionRollsBackUnlessCommitted()
{
    test::TempDatabase t;
    {
        Transaction tx(t.db);
        QVERIFY(tx.isActive());
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"甲"}));
    }
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {}), 1);
    {
        Transaction tx(t.db);
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"乙"}));
        QVERIFY(tx.commit());
    }
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {}), 2);
    QCOMPARE(t.db.transactionDepth(), 0);
}

void TestDatabase::nestedTransactionRollsBackOnlyItsPart()
{
    test::TempDatabase t;
    {
        Transaction outer(t.db);
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"外"}));
        {
            Transaction inner(t.db);
            QVERIFY(inner.isActive());
            QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"内"}));
        }
        {
            Transaction inner(t.db);
            QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")}, {"留"}));
            QVERIFY(inner.commit());
        }
        QVERIFY(outer.commit());
    }
    const QueryResult r =
        t.db.query(QStringLiteral("select 主题 from 记事本 where 记录顺序>1 order by 记录顺序"));
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.value(0, 0).toString(), QStringLiteral("外"));
    QCOMPARE(r.value(1, 0).toString(), QStringLiteral("留"));
}

void TestDatabase::readOnlyQueryDeniesWrites_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("delete") << "delete from 记事本";
    QTest::newRow("update") << "update 记事本 set 主题='x'";
    QTest::newRow("insert") << "insert into 记事本 (主题) values('x')";
    QTest::newRow("drop") << "drop table 记事本";
    QTest::newRow("pragma") << "pragma journal_mode=delete";
    QTest::newRow("attach") << "attach database '/tmp/x.db' as x";
    QTest::newRow("second statement") << "select 1; delete from 记事本";
    QTest::newRow("syntax error") << "select from where";
}

void TestDatabase::readOnlyQueryDeniesWrites()
{
    QFETCH(QString, sql);
    test::TempDatabase t;
    const QueryResult r = t.db.queryReadOnly(sql);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(t.db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {}), 1);
    QVERIFY(t.db.queryReadOnly(QStringLiteral("select 主题 from 记事本 where Year(日期)=2014")).ok);
}

void TestDatabase::sameStatementCanBeNested()
{
    test::TempDatabase t;
    for (const char* s : {"甲", "乙", "丙"})
        QVERIFY(t.db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")},
                               {QString::fromUtf8(s)}));
    const QString sql = QStringLiteral("select 主题 from 记事本 order by 记录顺序");
    Statement outer = t.db.prepare(sql);
    int outerRows = 0;
    while (outer.next()) {
        ++outerRows;
        QCOMPARE(t.db.query(sql).rowCount(), 4); // same text while the outer one runs
    }
    QVERIFY(outer.ok());
    QCOMPARE(outerRows, 4);
}

void TestDatabase::newFileIsOwnerOnlyInNewFolders()
{
    QTemporaryDir dir;
    FixedClock clock(test::fixedNow());
    Database db(clock);
    const QString path = dir.filePath(QStringLiteral("a/b/TSData.QXdata"));
    QVERIFY(openDatabaseFile(db, path, MissingFile::Create).ok());
    // Nothing for the group or others.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther;
    QCOMPARE(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
    QVERIFY(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

void TestDatabase::usesWriteAheadLogWithFullSync()
{
    test::TempDatabase t;
    QCOMPARE(t.db.query(QStringLiteral("PRAGMA journal_mode")).value(0, 0).toString(),
             QStringLiteral("wal"));
    QCOMPARE(t.db.query(QStringLiteral("PRAGMA synchronous")).value(0, 0).toInt(), 2);
}

void TestDatabase::refusesFilesThatAreNotOurs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("outcome");
    QTest::newRow("text file") << 0 << int(DatabaseFileResult::NotADatabase);
    QTest::newRow("another program's database") << 1 << int(DatabaseFileResult::NotOurs);
    QTest::newRow("newer layout") << 2 << int(DatabaseFileResult::NewerLayout);
    QTest::newRow("missing") << 3 << int(DatabaseFileResult::Missing);
}

void TestDatabase::refusesFilesThatAreNotOurs()
{
    QFETCH(int, kind);
    QFETCH(int, outcome);
    QTemporaryDir dir;
    FixedClock clock(test::fixedNow());
    const QString path = dir.filePath(QStringLiteral("file.QXdata"));
    if (kind == 0) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("家庭账本 2024\n");
    } else if (kind == 1 || kind == 2) {
        Database other(clock);
        QVERIFY(other.open(path, Database::OpenMode::Create));
        QVERIFY(other.exec(QStringLiteral("create table t (a)")));
        if (kind == 2) {
            QVERIFY(
                other.exec(QStringLiteral("PRAGMA application_id=%1").arg(schema::kApplicationId)));
            QVERIFY(other.exec(
                QStringLiteral("PRAGMA user_version=%1").arg(schema::kLayoutVersion + 1)));
        }
    }
    QByteArray before;
    if (QFile f(path); f.open(QIODevice::ReadOnly))
        before = f.readAll();

    Database db(clock);
    const DatabaseFileResult r = openDatabaseFile(db, path, MissingFile::Refuse);
    QCOMPARE(int(r.outcome), outcome);
    QVERIFY(!r.message.isEmpty());
    QVERIFY(!db.isOpen());
    QByteArray after;
    if (QFile f(path); f.open(QIODevice::ReadOnly))
        after = f.readAll();
    QCOMPARE(after, before);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")) ||
            QFileInfo(path + QStringLiteral("-wal")).size() == 0);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
