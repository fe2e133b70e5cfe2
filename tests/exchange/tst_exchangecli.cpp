/*
 * Runs the command-line tool, whose path comes from TESSALY_CLI, against temporary databases. It
 * covers GEDCOM family import with its report, vCard import and export, the anniversary calendar,
 * and GEDCOM export with a media folder. The tests expect exit code 0 on success, 1 when an input
 * file is refused, and 2 for bad arguments or an unsuitable table. Files the tool writes are read
 * back with python vobject where a standard reader applies.
 */
#include "clirunner.h"
#include "export/gedcomfixture.h"
#include "familyfixture.h"
#include "standardreader.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>

using namespace tessaly;
using tessaly::test::runCli;

namespace {

const QString kCli = QStringLiteral(TESSALY_CLI);

// Returns the path on a full write and an empty string otherwise, so a failed write shows up as a
// failed run rather than a crash.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

// Gives the first column of the first row, or an empty string when the query returns no rows.
QString cell(Database& db, const QString& sql)
{
    const QueryResult r = db.query(sql);
    return r.rowCount() > 0 ? r.value(0, 0).toString() : QString();
}

class TestExchangeCli : public QObject
{
    Q_OBJECT

private slots:
    void familyFileIsImportedWithItsReport()
    {
        test::TempDatabase t;
        const QString ged =
            writeFile(t.dir.filePath(QStringLiteral("家谱.ged")), test::chineseFamilyGedcom());
        const auto run = runCli(kCli, {"import", "--db", t.path, "--kind", "family", ged});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The report counts households and people, and names the person who belongs to no family.
        QVERIFY2(run.out.contains(QStringLiteral("导入 4 个家庭、12 人")), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("孤零：不属于文件中的任何家庭")));
        QCOMPARE(cell(t.db, QStringLiteral("select count(*) from 家庭成员")), QStringLiteral("12"));

        // A file holding only "hello" is refused with exit code 1 and an error that mentions
        // GEDCOM.
        const QString bad = writeFile(t.dir.filePath(QStringLiteral("bad.ged")), "hello");
        const auto refused = runCli(kCli, {"import", "--db", t.path, "--kind", "family", bad});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("GEDCOM")), qPrintable(refused.err));
    }

    void contactsGoInAndOutAsVCards()
    {
        test::TempDatabase t;
        // The first card is version 2.1 with only an N field carrying a CHARSET parameter, and it
        // must come out as "王五". The second is version 3.0 with FN and an EMAIL line.
        const QString in = writeFile(
            t.dir.filePath(QStringLiteral("phone.vcf")),
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8:王;五\r\nTEL;CELL:13800000000\r\n"
            "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Mary Smith\r\nTEL;TYPE=HOME:555\r\n"
            "EMAIL:mary@example.com\r\nEND:VCARD\r\n");
        const auto run = runCli(kCli, {"import", "--db", t.path, "--kind", "contacts", in});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("导入 2 个联系人")), qPrintable(run.out));

        const QString out = t.dir.filePath(QStringLiteral("通讯录.vcf"));
        const auto written =
            runCli(kCli, {"export", "--db", t.path, "--table", "家庭_通讯录", "--out", out});
        QVERIFY2(written.exitCode == 0, qPrintable(written.err));
        const test::ReaderOutput read = test::readWithVobject(out);
        QVERIFY2(read.ok, qPrintable(read.err));
        QStringList cards = read.out.split('\n', Qt::SkipEmptyParts);
        // The cards are sorted so the comparison does not depend on the order in which rows are
        // exported.
        cards.sort();
        QCOMPARE(cards, (QStringList{QStringLiteral("Mary Smith|555"),
                                     QStringLiteral("王五|13800000000")}));

        const auto wrongTable =
            runCli(kCli, {"export", "--db", t.path, "--table", "财务_明细", "--out", out});
        // Exporting a table that is not the contact table is a usage error.
        QCOMPARE(wrongTable.exitCode, 2);
    }

    void calendarHasTheAnniversaries()
    {
        test::TempDatabase t;
        QVERIFY(
            t.db.exec(QStringLiteral("insert into 家庭成员 (父编号,编号,姓名,生日,农历生日) values "
                                     "('L-001','01','张三','1990-02-17 00:00:00','正月廿二')"))
                .ok);
        const QString out = t.dir.filePath(QStringLiteral("生日.ics"));
        const auto run = runCli(kCli, {"calendar", "--db", t.path, "--out", out, "--years", "3"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const test::ReaderOutput read = test::readWithVobject(out);
        QVERIFY2(read.ok, qPrintable(read.err));
        const QStringList events = read.out.split('\n', Qt::SkipEmptyParts);
        // With --years 3 the calendar holds one yearly solar birthday and three dated lunar
        // birthdays; the solar one is printed first.
        QCOMPARE(events.size(), 4); // yearly solar, three lunar days
        QCOMPARE(events.first(), QStringLiteral("1990-02-17|张三过阳历生日|FREQ=YEARLY"));
        // A zero or non-numeric year count is rejected with the usage exit code.
        for (const QStringList& wrong :
             {QStringList{"--years", "0"}, QStringList{"--years", "x"}}) {
            const auto refused =
                runCli(kCli, QStringList{"calendar", "--db", t.path, "--out", out} + wrong);
            QCOMPARE(refused.exitCode, 2);
        }
    }

    void gedcomMediaFolderIsFilled()
    {
        test::TempDatabase t;
        QVERIFY(test::addFixtureFamily(t.db));
        // The portrait is a 16-byte blob that begins with the PNG signature, stored on 张大 only.
        QVERIFY(t.db.exec(QStringLiteral("update 家庭成员 set 头像=? where 姓名='张大'"),
                          {QByteArray("\x89PNG\r\n\x1a\nportrait", 16)})
                    .ok);
        const QString out = t.dir.filePath(QStringLiteral("tree/family.ged"));
        // Only the folder for the .ged file is created; the media folder path inside it is left
        // for the tool.
        QVERIFY(QDir().mkpath(t.dir.filePath(QStringLiteral("tree"))));
        const auto run = runCli(kCli, {"gedcom", "--db", t.path, "--out", out, "--media",
                                       t.dir.filePath(QStringLiteral("tree/media"))});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // One image is copied, and a photo path that cannot be found is reported by name without
        // failing the run.
        QVERIFY2(run.out.contains(QStringLiteral("复制 1 张图片")), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("找不到相片“photos/zhangda.jpg”")));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The GEDCOM output must refer to its media by a path under media/.
        QVERIFY(file.readAll().contains("2 FILE media/"));
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestExchangeCli)
#include "tst_exchangecli.moc"
