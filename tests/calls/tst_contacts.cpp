/*
 * Tests the contact functions against a fresh temporary database for each test: insertion, list
 * order, soft deletion, editing and the contacts search page's conditions. Two helpers carry every
 * check. addContact fills a ContactForm and inserts it. listed runs the contact list statement
 * under a condition and collects the names in the order the statement returns them.
 */
#include "testsupport.h"

#include "calls/contacts.h"
#include "search/searchconditions.h"
#include "store/database.h"

using namespace tessaly;
using namespace tessaly::calls;
using namespace tessaly::test;

namespace {

// Returns the new record's id, or -1 when insertContact yields no value, so a failed insert
// surfaces in a later comparison.
qint64 addContact(Database& db, const QString& name, const QString& relation, int level,
                  const QString& occupation = {})
{
    ContactForm f;
    f.name = name;
    f.relation = relation;
    f.level = level;
    f.occupation = occupation;
    return insertContact(db, f).value_or(-1);
}

// The default condition lists every contact the statement shows. Column 1 of each row is taken as
// the name, so the tests depend on that column position.
QStringList listed(Database& db, const Condition& condition = Condition::all())
{
    QStringList names;
    for (const QVariantList& row : db.query(contactListStatement(condition)).rows)
        names << row.at(1).toString();
    return names;
}

} // namespace

class TestContacts : public QObject
{
    Q_OBJECT

private slots:
    void listedByRelationLevelAndName()
    {
        TempDatabase t;
        // The contacts are inserted out of their final order, so the comparison checks the
        // statement's sorting and not insertion order.
        addContact(t.db, QStringLiteral("乙"), QStringLiteral("同事"), 0);
        addContact(t.db, QStringLiteral("丙"), QStringLiteral("朋友"), 2);
        addContact(t.db, QStringLiteral("甲"), QStringLiteral("朋友"), 3);
        addContact(t.db, QStringLiteral("丁"), QStringLiteral("朋友"), 2);
        addContact(t.db, QStringLiteral("戊"), QStringLiteral("朋友"), 1);
        // 同事 before 朋友 in text order; within 朋友 一般 (3), 正常 (2) by name, 临时 (1).
        QCOMPARE(listed(t.db), (QStringList{"乙", "甲", "丁", "丙", "戊"}));
    }

    void deletedContactStaysButIsHidden()
    {
        TempDatabase t;
        const qint64 id = addContact(t.db, QStringLiteral("王芳"), QStringLiteral("同学"), 2,
                                     QStringLiteral("医生"));
        addContact(t.db, QStringLiteral("李雷"), QStringLiteral("同学"), 2, QStringLiteral("教师"));
        QCOMPARE(contactOccupations(t.db), (QStringList{"医生", "教师"}));
        // Deletion is soft: the row stays and only its 删除 column becomes -1, as the next check
        // reads straight from the table.
        QVERIFY(deleteContact(t.db, id));
        QCOMPARE(
            t.db.firstValue("删除", "家庭_通讯录", Condition::equals("记录顺序", id)).value.toInt(),
            -1);
        // The deleted contact is gone both from the list and from the occupations offered.
        QCOMPARE(listed(t.db), QStringList{"李雷"});
        QCOMPARE(contactOccupations(t.db), QStringList{"教师"});
        // Its name still counts when a new contact of that name comes.
        QVERIFY(contactNameExists(t.db, QStringLiteral("王芳")));
        // The name must match whole: the prefix 王 of 王芳 does not count as an existing name.
        QVERIFY(!contactNameExists(t.db, QStringLiteral("王")));
    }

    void editKeepsTheRecordDateAndStampsTheChange()
    {
        TempDatabase t;
        // The apostrophe in the name must come back unchanged through insert and load.
        const qint64 id = addContact(t.db, QStringLiteral("O'Brien"), QStringLiteral("朋友"), 1);
        ContactForm f = *loadContact(t.db, id);
        QCOMPARE(f.name, QStringLiteral("O'Brien"));
        f.mobile = QStringLiteral("138-1234-5678");
        f.level = 3;
        QVERIFY(updateContact(t.db, id, f));
        const ContactForm back = *loadContact(t.db, id);
        QCOMPARE(back.mobile, f.mobile);
        QCOMPARE(back.level, 3);
        // With one contact in the table, Condition::all() finds its row. The stamp is the test
        // clock's time, so the literal is stable from run to run.
        QCOMPARE(t.db.firstValue("修改日期", "家庭_通讯录", Condition::all()).text(),
                 QStringLiteral("2026-12-13 10:30:00"));
        // A remark past its column is refused whole.
        f.remark = QString(201, QChar(0x5b57));
        QVERIFY(!updateContact(t.db, id, f));
        // The remark is still empty after the refused update, so the refusal left the stored
        // record untouched.
        QCOMPARE(loadContact(t.db, id)->remark, QString());
    }

    void searchFieldsAndRecentContacts()
    {
        TempDatabase t;
        addContact(t.db, QStringLiteral("张三"), QStringLiteral("朋友"), 0, QStringLiteral("医生"));
        // Only 张三 exists at this point, so only he is back-dated to 2026-10-01. 李四, inserted
        // afterwards, keeps a recent record date.
        t.db.exec(QStringLiteral("update 家庭_通讯录 set 记录日期='2026-10-01 00:00:00'"));
        addContact(t.db, QStringLiteral("李四"), QStringLiteral("同事"), 0,
                   QStringLiteral("张家口人"));
        // The search is built as the contacts page would build it, with today pinned to 2026-12-13
        // so the date window is fixed.
        const auto found = [&](ContactField field, const QString& text) {
            search::SearchInput input;
            input.field = int(field);
            input.text = text;
            input.dateEntry = QStringLiteral("记录日期");
            return listed(t.db, search::searchCondition(t.db, search::SearchPage::Contacts, input,
                                                        QDate(2026, 12, 13))
                                    .condition);
        };
        // Searching the name field finds only 张三, although 李四's occupation also contains 张.
        QCOMPARE(found(ContactField::Name, QStringLiteral("张")), QStringList{"张三"});
        // Searching all fields also reaches 李四's occupation 张家口人. 李四 comes first because 同事 sorts
        // before 朋友 and both contacts have level 0.
        QCOMPARE(found(ContactField::All, QStringLiteral("张")), (QStringList{"李四", "张三"}));
        QCOMPARE(found(ContactField::All, QStringLiteral("0")), (QStringList{"李四", "张三"}));
        // Empty: recorded within the last 31 days.
        QCOMPARE(found(ContactField::All, QString()), QStringList{"李四"});
        // A date column that is not the contacts' own is refused, not pasted.
        search::SearchInput range;
        range.dateEntry = QStringLiteral("1=1;--");
        range.first = QDate(2026, 1, 1);
        range.last = QDate(2026, 12, 31);
        // The first and last dates are both valid, yet a date column the contacts page does not
        // know yields an empty condition.
        QVERIFY(search::dateRangeCondition(search::SearchPage::Contacts, range).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestContacts)
#include "tst_contacts.moc"
