/*
 * Tests importing a GEDCOM family file into the database. writeFile puts the fixture bytes into a
 * temporary directory, importFamilyFile reads them, and the helpers memberRows, cell and
 * reasonsFor read back 家庭成员, 家庭主人 and the import report. Together they check household numbers,
 * relations, marriages, generations, notes and report lines. parseGedcom is also exercised on its
 * own for text encodings and the name forms other programs write. Other cases check that rejected
 * files leave the tables empty, that a parent cycle is broken and reported, and that a second
 * import adds nobody. The last case exports the demo family with exportGedcom and checks that an
 * import rebuilds identical rows.
 */
#include "familyfixture.h"
#include "testsupport.h"

#include "genealogy/orphanedgrowth.h"

#include "demo/demodata.h"
#include "exchange/familyimport.h"
#include "exchange/gedcomfile.h"
#include "export/familytree.h"
#include "export/gedcomwriter.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace tessaly;
using namespace tessaly::exchange;

namespace {

// Returns the path only when the file opens and every byte is written, and an empty QString
// otherwise; callers pass the result straight to importFamilyFile without checking it.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// One line per member row: the columns that a family tree carries.
QStringList memberRows(Database& db, const QString& where = QStringLiteral("1=1"))
{
    // Dates are cut to their first 10 characters so times of day never differ, and the four phones
    // are joined with spaces and trimmed; the default where "1=1" selects every row.
    const QueryResult rows = db.query(
        QStringLiteral(
            "select 父编号,编号,姓名,性别,substr(生日,1,10),农历生日,辈份,辈份排名,关系,"
            "称呼,trim(ifnull(电话1,'')||' '||ifnull(电话2,'')||' '||ifnull(电话3,'')||' '||"
            "ifnull(电话4,'')),成家,substr(成家日期,1,10),农历成家,去世,"
            "substr(去世日期,1,10),农历祭日,天堂地址 from 家庭成员 where %1")
            .arg(where));
    QStringList lines;
    for (const QVariantList& row : rows.rows) {
        QStringList cells;
        for (const QVariant& cell : row)
            cells << cell.toString().simplified(); // phones close up their empty places
        lines << cells.join(QLatin1Char('|'));
    }
    // Sorting makes the comparison independent of the order in which the query returns rows.
    lines.sort();
    return lines;
}

QString cell(Database& db, const QString& sql)
{
    const QueryResult r = db.query(sql);
    return r.rowCount() > 0 ? r.value(0, 0).toString() : QStringLiteral("<none>");
}

// Collects every report reason for that name, so a test can count them or search their joined
// text.
QStringList reasonsFor(const FamilyImportResult& result, const QString& name)
{
    QStringList reasons;
    for (const ReportLine& line : result.report) {
        if (line.name == name)
            reasons << line.reason;
    }
    return reasons;
}

class TestGedcomImport : public QObject
{
    Q_OBJECT

private slots:
    void couplesAndChildrenBecomeHouseholds()
    {
        test::TempDatabase t;
        const QString path =
            writeFile(t.dir, QStringLiteral("family.ged"), test::chineseFamilyGedcom());
        // The fixture makes 4 households out of 12 people; a failed import shows its error text.
        const FamilyImportResult r = importFamilyFile(t.db, path);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.households, 4);
        QCOMPARE(r.people, 12);

        const auto placeOf = [&t](const char* name) {
            return cell(t.db, QStringLiteral("select 父编号||' '||编号||' '||关系 from 家庭成员 "
                                             "where 姓名='%1'")
                                  .arg(QString::fromUtf8(name)));
        };
        // placeOf gives "父编号 编号 关系" for one person, looked up by name.
        QCOMPARE(placeOf("王大"), QStringLiteral("L-001 01 户主"));
        QCOMPARE(placeOf("李一"), QStringLiteral("L-001 02 妻子"));
        QCOMPARE(placeOf("陈二"), QStringLiteral("L-001 03 妻子"));
        // The son who married founds a household under his number at home.
        QCOMPARE(placeOf("王二"), QStringLiteral("L-001.04 01 户主"));
        QCOMPARE(placeOf("王小妹"), QStringLiteral("L-001 05 女儿"));
        QCOMPARE(placeOf("王四"), QStringLiteral("L-001 06 女儿"));
        QCOMPARE(placeOf("赵芳"), QStringLiteral("L-001.04 02 妻子"));
        QCOMPARE(placeOf("王三"), QStringLiteral("L-001.04 03 儿子"));
        QCOMPARE(placeOf("王堂兄"), QStringLiteral("L-002 01 户主"));
        QCOMPARE(placeOf("钱妻"), QStringLiteral("L-002 02 妻子"));
        QCOMPARE(placeOf("孙夫"), QStringLiteral("L-003 01 户主"));
        // 孤零 is kept without a place: all three fields are empty strings, not nulls, because any
        // null would turn the whole SQLite concatenation into null and cell would return an empty
        // string, not two spaces.
        QCOMPARE(placeOf("孤零"), QStringLiteral("  "));
        // Only people who head a household appear in 家庭主人; the married son's L-001.04 sorts
        // between L-001 and L-002.
        QCOMPARE(cell(t.db, QStringLiteral("select group_concat(编号||姓名,',') from "
                                           "(select * from 家庭主人 order by 编号)")),
                 QStringLiteral("L-001王大,L-001.04王二,L-002王堂兄,L-003孙夫"));

        // Marriages: each wife her own, the daughter who married out hers.
        const auto marriageOf = [&t](const char* name) {
            // Gives "成家 date place", with "-" when there is no date; 成家 is -1 for married and 0
            // otherwise.
            return cell(t.db, QStringLiteral("select 成家||' '||ifnull(substr(成家日期,1,10),'-')||"
                                             "' '||成家地址 from 家庭成员 where 姓名='%1'")
                                  .arg(QString::fromUtf8(name)));
        };
        QCOMPARE(marriageOf("王大"), QStringLiteral("-1 1962-01-01 老家"));
        QCOMPARE(marriageOf("陈二"), QStringLiteral("-1 1970-06-01 苏州"));
        QCOMPARE(marriageOf("王小妹"), QStringLiteral("-1 1990-10-01 杭州"));
        // For 王四, who never married, 成家地址 must be an empty string, not null, or the whole result
        // would be null.
        QCOMPARE(marriageOf("王四"), QStringLiteral("0 - "));

        // Generations from the depth of the household.
        QCOMPARE(
            cell(t.db, QStringLiteral("select group_concat(辈份排名,'') from (select 辈份排名 "
                                      "from 家庭成员 where 姓名 in ('王大','李一','王二','王三') "
                                      "order by ifnull(生日,'9'))")),
            QStringLiteral("1123"));
        // Events, address, phone, notes; vague dates are kept as words.
        QCOMPARE(cell(t.db, QStringLiteral(
                                "select substr(生日,1,10)||' '||去世||' '||substr(去世日期,1,10)"
                                "||' '||天堂地址||' '||电话1||' '||农历生日 from 家庭成员 "
                                "where 姓名='王大'")),
                 QStringLiteral("1940-03-01 -1 2010-05-05 南山公墓 13800000001 正月廿三"));
        // The household address is kept on the head's 家庭主人 row.
        QCOMPARE(cell(t.db, QStringLiteral("select 家地址 from 家庭主人 where 编号='L-001'")),
                 QStringLiteral("上海市长宁路 1 号"));
        // The birthplace goes into 备注 as its own labelled line, placed before the GEDCOM note
        // text.
        QCOMPARE(cell(t.db, QStringLiteral("select 备注 from 家庭成员 where 姓名='王大'")),
                 QStringLiteral("出生地：绍兴\n喜欢下棋\n会写毛笔字"));
        // "ABT 1990" is not a date, so 生日 stays null (shown as "-") and the words are kept in 备注
        // under the label 生日：.
        QCOMPARE(
            cell(t.db, QStringLiteral(
                           "select ifnull(生日,'-')||' '||备注 from 家庭成员 where 姓名='王三'")),
            QStringLiteral("- 生日：ABT 1990"));

        // Nobody is left out without a word.
        QCOMPARE(reasonsFor(r, QStringLiteral("孤零")).size(), 1);
        // 钱妻 is placed only in L-002, and her report line must name 孙夫, who heads L-003.
        QVERIFY(reasonsFor(r, QStringLiteral("钱妻")).join(' ').contains(QStringLiteral("孙夫")));
    }

    // Each row holds the same fixture text in a different encoding. In the ANSI row the header is
    // changed to "CHAR ANSI" so that the declared character set matches the GB18030 bytes.
    // UTF-16BE is written without a BOM, so the parser has to detect it another way.
    void encodingsReadTheSameNames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QString::fromUtf8(test::chineseFamilyGedcom());
        // WriteBom makes the little-endian encoder start its output with a byte order mark; the
        // big-endian encoder writes none.
        QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QStringEncoder be(QStringEncoder::Utf16BE);
        QStringEncoder gb("GB18030");
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QTest::newRow("UTF-16LE with BOM") << QByteArray(le.encode(text));
        QTest::newRow("UTF-16BE without BOM") << QByteArray(be.encode(text));
        QTest::newRow("ANSI (GB18030)") << QByteArray(gb.encode(
            QString(text).replace(QStringLiteral("CHAR UTF-8"), QStringLiteral("CHAR ANSI"))));
    }
    void encodingsReadTheSameNames()
    {
        QFETCH(QByteArray, bytes);
        // This test parses the bytes directly and uses no database.
        const GedcomFile file = parseGedcom(bytes);
        QVERIFY2(file.ok, qPrintable(file.error));
        QCOMPARE(file.people.size(), 12);
        QCOMPARE(file.people.first().name, QStringLiteral("王大"));
        // At parse level the notes hold only the NOTE text; the "出生地：" line seen after import is
        // not part of them.
        QCOMPARE(file.people.first().notes, QStringList{QStringLiteral("喜欢下棋\n会写毛笔字")});
        // Six FAM records, although the import makes only four households from them.
        QCOMPARE(file.families.size(), 6);
    }

    // Slashes mark the surname. A Western name keeps its order, a Chinese name puts the surname
    // first, "@@" reads as one "@", and a NAME with no value is built from GIVN and SURN.
    void namesAndTextAsOtherProgramsWriteThem_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("Western") << QByteArray("1 NAME Edwin Michael /Smith/")
                                 << QStringLiteral("Edwin Michael Smith");
        QTest::newRow("suffix") << QByteArray("1 NAME Gustaf /Smith/, Sr.")
                                << QStringLiteral("Gustaf Smith, Sr.");
        QTest::newRow("surname last, Chinese")
            << QByteArray("1 NAME 大 /张/") << QStringLiteral("张大");
        // The character lies outside the Basic Multilingual Plane, so it is stored as a surrogate
        // pair and must not be split.
        QTest::newRow("rare character") << QByteArray("1 NAME /𪚥/明") << QString::fromUtf8("𪚥明");
        QTest::newRow("doubled at")
            << QByteArray("1 NAME Jo@@n /Smith/") << QStringLiteral("Jo@n Smith");
        // The CRLFs inside this row turn it into a NAME line followed by two level-2 lines.
        QTest::newRow("pieces only")
            << QByteArray("1 NAME\r\n2 GIVN Mary\r\n2 SURN Smith") << QStringLiteral("Mary Smith");
    }
    void namesAndTextAsOtherProgramsWriteThem()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, name);
        // Wraps the single row in a minimal file: a HEAD declaring UTF-8, one INDI record and
        // TRLR.
        const GedcomFile file =
            parseGedcom("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n" + line + "\n0 TRLR\n");
        QVERIFY(file.ok);
        // value(0) returns a default person when nothing was parsed, so the compare fails instead
        // of crashing.
        QCOMPARE(file.people.value(0).name, name);
    }

    // Three inputs that are not GEDCOM: empty bytes, bytes that start like a ZIP archive, and
    // records with no HEAD.
    void notAGedcomFileLeavesTheDatabaseAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a spreadsheet") << QByteArray("PK\x03\x04 not a tree");
        QTest::newRow("no header") << QByteArray("0 @I1@ INDI\n1 NAME /王/大\n0 TRLR\n");
    }
    void notAGedcomFileLeavesTheDatabaseAlone()
    {
        QFETCH(QByteArray, bytes);
        test::TempDatabase t;
        const FamilyImportResult r =
            importFamilyFile(t.db, writeFile(t.dir, QStringLiteral("x.ged"), bytes));
        QVERIFY(!r.ok);
        // The error must mention GEDCOM, and the compare below shows that no member row was
        // written.
        QVERIFY2(r.error.contains(QStringLiteral("GEDCOM")), qPrintable(r.error));
        QCOMPARE(cell(t.db, QStringLiteral("select count(*) from 家庭成员")), QStringLiteral("0"));
    }

    void aCycleIsBrokenAndTold()
    {
        test::TempDatabase t;
        // Each man is the other's son.
        const QByteArray file = "0 HEAD\n1 CHAR UTF-8\n"
                                "0 @I1@ INDI\n1 NAME /甲/一\n1 SEX M\n1 FAMS @F1@\n1 FAMC @F2@\n"
                                "0 @I2@ INDI\n1 NAME /乙/二\n1 SEX M\n1 FAMS @F2@\n1 FAMC @F1@\n"
                                "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
                                "0 @F2@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n0 TRLR\n";
        // Each man is listed as the other's child; the import must still succeed and place both.
        const FamilyImportResult r =
            importFamilyFile(t.db, writeFile(t.dir, QStringLiteral("cycle.ged"), file));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.people, 2);
        // Rows sorted by 父编号: 甲一 heads L-001, and 乙二 heads L-001.02 under his number 02 there, so
        // exactly one of the two parent links is kept.
        QCOMPARE(cell(t.db, QStringLiteral("select group_concat(父编号||编号,',') from "
                                           "(select * from 家庭成员 order by 父编号)")),
                 QStringLiteral("L-00101,L-001.0201"));
        QStringList reasons;
        for (const ReportLine& line : r.report)
            reasons << line.reason;
        // The reason text must contain 成环, and the failure message shows every reason that was
        // given.
        QVERIFY2(reasons.join(' ').contains(QStringLiteral("成环")), qPrintable(reasons.join(' ')));
    }

    void peopleAlreadyPresentAreNotDuplicated()
    {
        test::TempDatabase t;
        const QString path =
            writeFile(t.dir, QStringLiteral("family.ged"), test::chineseFamilyGedcom());
        QVERIFY(importFamilyFile(t.db, path).ok);
        // Snapshot of every member row before the same file is imported a second time.
        const QStringList before = memberRows(t.db);
        const FamilyImportResult again = importFamilyFile(t.db, path);
        QVERIFY2(again.ok, qPrintable(again.error));
        QCOMPARE(again.people, 0);
        QCOMPARE(again.households, 0);
        // All 12 people are counted as present and none is added; memberRows then shows that no
        // row changed.
        QCOMPARE(again.present, 12);
        QCOMPARE(memberRows(t.db), before);
        // Each skipped person gets a report line containing 已有.
        QVERIFY(
            reasonsFor(again, QStringLiteral("王四")).join(' ').contains(QStringLiteral("已有")));
    }

    // Export the demo family, read it into a new file: every person, household,
    // date and relation comes back.
    void demoFamilyComesBackWhole()
    {
        test::TempDatabase source;
        DemoSummary summary;
        QString error;
        // Default DemoOptions build the demo family and fill summary with its member and household
        // counts.
        QVERIFY2(generateDemoData(source.db, DemoOptions{}, summary, error), qPrintable(error));
        const QString path = source.dir.filePath(QStringLiteral("demo.ged"));
        // Export timestamp comes from the test's clock.
        QVERIFY(exporting::exportGedcom(source.db, path, source.clock.now()).ok);

        test::TempDatabase target;
        const FamilyImportResult r = importFamilyFile(target.db, path);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.people, summary.members);
        QCOMPARE(r.households, summary.households);

        const QStringList expected = memberRows(source.db);
        const QStringList actual = memberRows(target.db);
        // The loop runs over the longer list, and value(i) gives an empty string past the end, so
        // a missing or extra row is shown at its index.
        for (int i = 0; i < std::max(expected.size(), actual.size()); ++i)
            QCOMPARE(actual.value(i), expected.value(i));
        const QString households = QStringLiteral(
            "select group_concat(编号||姓名||性别||ifnull(substr(生日,1,10),'')||辈份||家地址||"
            "trim(ifnull(电话1,'')||ifnull(电话2,'')||ifnull(电话3,'')||ifnull(电话4,''))||称呼||"
            "ifnull(备注,''),',') from (select * from 家庭主人 order by 编号)");
        // Every household field is folded into one string per database, so any difference in any
        // field fails the compare.
        QCOMPARE(cell(target.db, households), cell(source.db, households));
        // Growth records come back on their day (a GEDCOM date has no time);
        // those whose member is gone travel with nobody in the file.
        QVERIFY(source.db.exec(
            QStringLiteral(
                "delete from 家庭_成长历程 where 记录顺序 in (select 记录顺序 from (%1))")
                .arg(genealogy::orphanedGrowthQuery().sql())));
        // Dates are cut to the day, and ordering by 编号 and then 日期 keeps group_concat independent
        // of insertion order.
        const QString growth =
            QStringLiteral("select count(*)||' "
                           "'||group_concat(编号||substr(日期,1,10)||身高||'/'||体重||备注,',') "
                           "from (select * from 家庭_成长历程 order by 编号,日期)");
        QCOMPARE(cell(target.db, growth), cell(source.db, growth));
    }
};

} // namespace

// Runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(TestGedcomImport)
#include "tst_gedcomimport.moc"
