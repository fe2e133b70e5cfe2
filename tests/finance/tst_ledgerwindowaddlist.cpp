/*
 * Drives addListEntries against a temporary database through a ScriptedPrompter, then checks the
 * names it returns and the rows it leaves in 辈份表. Each test queues its answers first, text replies
 * and Ok/Cancel, and the prompter plays them back in order as addListEntries asks. shown() then
 * holds every prompt in the order it appeared, and unanswered() counts any queued answers left
 * over. The names helper reads one kind back in 排名 order, so a test can compare a list before and
 * after. The cases cover adding until cancelled, refused names that ask again, exact limits, the
 * cap on generation names and the rank given to a new entry.
 */
#include "financefixture.h"
#include "scriptedprompter.h"

#include "finance/addlistentry.h"

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;
using Answer = Prompter::Answer;

namespace {

// Separator passed to addListEntries; the continue question puts it between the success line and
// the question, so the expected text must be built from the same value.
const QString kLine = QString(3, QChar(0x2014));

// Reads the names of one 功能 kind in 排名 order; merchant entries land in kind 2, as
// addsUntilCancelled shows.
QStringList names(Database& db, int kind)
{
    QStringList list;
    for (const auto& row :
         db.query("select 辈份 from 辈份表 where 功能=? order by 排名", {kind}).rows)
        list << row.at(0).toString();
    return list;
}

} // namespace

class AddListEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void addsUntilCancelled()
    {
        TempDatabase t;
        ScriptedPrompter p;
        // Taken before adding, because the fixture may already hold merchants; the later
        // comparison expects the two new names appended after them.
        const QStringList before = names(t.db, 2);
        p.answerText("超市");
        p.answer(Answer::Ok);
        p.answerText("菜场");
        // This Cancel answers the second continue question, so the loop ends after exactly two
        // saves.
        p.answer(Answer::Cancel);
        QCOMPARE(addListEntries(t.db, p, kLine, LookupKind::Merchant),
                 QStringList({"超市", "菜场"}));
        QCOMPARE(names(t.db, 2), before + QStringList({"超市", "菜场"}));
        // Prompt 0 is the first name input and prompt 1 is the continue question after the first
        // save.
        QCOMPARE(p.shown().at(0).text, QStringLiteral("请输入商家名称，最多可以输入10个汉字。"));
        QCOMPARE(p.shown().at(0).caption, QStringLiteral("新增"));
        QCOMPARE(p.shown().at(1).text, QStringLiteral("新增商家名称【超市】操作成功。\r\n") +
                                           kLine + QStringLiteral("\r\n请问是否继续？"));
        // Zero means every queued answer was consumed, so no prompt was skipped and none was
        // added.
        QCOMPARE(p.unanswered(), 0);
    }

    // Items and merchants allow 10 Chinese characters, members 20. Twenty-one Latin letters are
    // refused for merchants, while exactlyLimits accepts twenty, so a Latin letter counts as half
    // a Chinese character.
    void refusedNamesAskAgain_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << 1 << ""
                               << "项目名称不能为空。";
        QTest::newRow("11 chinese")
            << 1 << QString(11, QChar(0x4E00)) << "您输入的项目名称太长了，只能输入10个汉字。";
        QTest::newRow("21 latin") << 2 << QString(21, 'a')
                                  << "您输入的商家名称太长了，只能输入10个汉字。";
        QTest::newRow("member 21")
            << 3 << QString(21, QChar(0x4E00)) << "您输入的成员名称太长了，只能输入20个汉字。";
        QTest::newRow("exists") << 3 << "老王"
                                << "您输入的成员【老王】系统已经存在，请重新编辑。";
    }
    void refusedNamesAskAgain()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TempDatabase t;
        // The pre-inserted member makes the "exists" row a duplicate; rows of other kinds are
        // unaffected by it.
        QVERIFY(t.db.insertRow("辈份表", {"功能", "辈份", "排名"}, {3, "老王", 1}));
        const QStringList before = names(t.db, kind);
        ScriptedPrompter p;
        p.answerText(typed);
        // After the refusal the name input returns, and cancelling it ends with nothing added.
        // That gives three prompts: input, refusal, input.
        p.answerCancel();
        QVERIFY(addListEntries(t.db, p, kLine, LookupKind(kind)).isEmpty());
        QCOMPARE(p.shown().size(), 3);
        QCOMPARE(p.shown().at(1).text, message);
        QCOMPARE(p.shown().at(2).kind, QStringLiteral("input"));
        QCOMPARE(names(t.db, kind), before);
    }

    // Ten Chinese characters and twenty Latin letters both pass for items, so the limit is
    // inclusive.
    void exactLimitsAccepted()
    {
        TempDatabase t;
        ScriptedPrompter p;
        p.answerText(QString(10, QChar(0x4E00)));
        p.answer(Answer::Ok);
        p.answerText(QString(20, 'b'));
        p.answer(Answer::Cancel);
        QCOMPARE(addListEntries(t.db, p, kLine, LookupKind::Item).size(), 2);
    }

    // With exactly 20 kind-0 rows, adding a generation name is refused before any input. The
    // single prompt shown is a warning.
    void generationLimit()
    {
        TempDatabase t;
        QVERIFY(run(t.db, "delete from 辈份表 where 功能=0"));
        for (int i = 0; i < 20; ++i)
            QVERIFY(t.db.insertRow("辈份表", {"功能", "辈份", "排名"}, {0, QString::number(i), i}));
        ScriptedPrompter p;
        QVERIFY(addListEntries(t.db, p, kLine, LookupKind::GenerationName).isEmpty());
        QCOMPARE(p.shown().size(), 1);
        QCOMPARE(p.last().caption, QStringLiteral("辈份太多了"));
        QCOMPARE(p.last().icon, Prompter::Icon::Warning);
    }

    // The new entry's 排名 is one past the largest of its kind: with an item at 41, "新" gets 42.
    // This passes only if no fixture item ranks above 41.
    void positionAfterLargest()
    {
        TempDatabase t;
        QVERIFY(t.db.insertRow("辈份表", {"功能", "辈份", "排名"}, {1, "旧", 41}));
        ScriptedPrompter p;
        p.answerText("新");
        p.answer(Answer::Cancel);
        addListEntries(t.db, p, kLine, LookupKind::Item);
        QCOMPARE(t.db.firstValue("排名", "辈份表", Condition::equals("辈份", "新")).value.toInt(),
                 42);
    }
};

QTEST_GUILESS_MAIN(AddListEntryTest)
#include "tst_ledgerwindowaddlist.moc"
