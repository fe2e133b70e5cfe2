/*
 * Exports the fixture family from a temporary database to GEDCOM text, parses it back into records
 * and checks the header, the people, the families, the pointers between them, one person's events,
 * and the file's validity under the Perl Gedcom module. exportFixture drives most tests: it loads
 * the fixture, renders text at the test clock's time, and indexes the records by xref and, for
 * INDI records, by name with the slashes removed. Family lookups match on those stored names, so
 * family() and names() depend on that name index. The disk tests call exportGedcom directly, and
 * the empty-database test calls gedcomText without any fixture.
 */
#include "gedcomfixture.h"
#include "testsupport.h"

#include "export/familytree.h"
#include "export/gedcomwriter.h"

#include <QFile>
#include <QProcess>
#include <QSet>

using namespace tessaly;
using namespace tessaly::exporting;
using tessaly::test::GedcomRecord;

namespace {

// Reads a file with Debian's Gedcom.pm against the 5.5.1 grammar and runs its
// validation; every complaint is a warning, so any warning fails.
const char* const kValidate = R"(
use strict; use warnings; use Gedcom;
my $bad = 0;
$SIG{__WARN__} = sub { print STDERR @_; $bad = 1 };
my $ged = Gedcom->new(grammar_version => "5.5.1", gedcom_file => $ARGV[0], read_only => 1);
my $ok = $ged && $ged->validate;
my @people = $ged ? $ged->individuals : ();
print scalar(@people), "\n";
exit(($ok && !$bad) ? 0 : 1);
)";

class TestGedcom : public QObject
{
    Q_OBJECT

    struct Exported
    {
        // Every parsed record in file order; the header test relies on the first one being HEAD.
        QList<GedcomRecord> records;
        // Only records with an xref are indexed here; looking up an unknown pointer returns a
        // default-constructed GedcomRecord.
        QHash<QString, GedcomRecord> byXref;
        QHash<QString, QString> nameOf; // INDI xref → name as stored

        // A linear scan that keeps file order and returns copies of the matching records.
        QList<GedcomRecord> ofTag(const QString& tag) const
        {
            QList<GedcomRecord> found;
            for (const GedcomRecord& r : records) {
                if (r.tag == tag)
                    found << r;
            }
            return found;
        }
        // An xref that isn't an INDI maps to an empty string, and the set folds duplicates, so
        // comparisons with it ignore child order.
        QSet<QString> names(const QStringList& xrefs) const
        {
            QSet<QString> found;
            for (const QString& x : xrefs)
                found.insert(nameOf.value(x));
            return found;
        }
        // The family whose husband or wife (or both) are these people.
        GedcomRecord family(const QString& husband, const QString& wife) const
        {
            for (const GedcomRecord& f : ofTag(QStringLiteral("FAM"))) {
                // A family without HUSB or WIFE yields an empty pointer and therefore an empty
                // name, which is why callers pass QString() for an unknown husband.
                if (nameOf.value(f.value(QStringLiteral("HUSB"))) == husband &&
                    nameOf.value(f.value(QStringLiteral("WIFE"))) == wife)
                    return f;
            }
            // When nothing matches, an empty record comes back, and the callers' later value
            // comparisons then fail.
            return {};
        }
    };

    // NAME puts the surname between slashes, as in "/X/Y"; removing every slash gives the stored
    // spelling "XY", which can be matched against the database.
    static QString storedName(const GedcomRecord& indi)
    {
        return QString(indi.value(QStringLiteral("NAME"))).remove(QLatin1Char('/'));
    }

    // If the fixture can't be added, the result is empty and the tests' later count comparisons
    // fail; bytes, when given, receives the exact text before it is parsed.
    Exported exportFixture(test::TempDatabase& t, QByteArray* bytes = nullptr)
    {
        Exported e;
        if (!test::addFixtureFamily(t.db))
            return e;
        // The time comes from the temporary database's clock, so the header date is the same on
        // every run.
        const QByteArray text = gedcomText(readFamilyTree(t.db), t.clock.now());
        if (bytes)
            *bytes = text;
        e.records = test::parseGedcom(text);
        // std::as_const keeps the range-for from detaching the QList.
        for (const GedcomRecord& r : std::as_const(e.records)) {
            if (!r.xref.isEmpty())
                e.byXref.insert(r.xref, r);
            if (r.tag == QLatin1String("INDI"))
                e.nameOf.insert(r.xref, storedName(r));
        }
        return e;
    }

private slots:
    void headerNamesTheFormatAndEncoding()
    {
        test::TempDatabase t;
        QByteArray bytes;
        const Exported e = exportFixture(t, &bytes);
        // Lines end in CRLF, and the file must open with HEAD and close with TRLR.
        QVERIFY(bytes.startsWith("0 HEAD\r\n"));
        QVERIFY(bytes.endsWith("0 TRLR\r\n"));
        const GedcomRecord head = e.records.first();
        QCOMPARE(head.value(QStringLiteral("CHAR")), QStringLiteral("UTF-8"));
        // The second argument selects a level-2 line, which is where VERS and FORM are looked up,
        // below the header's level-1 lines.
        QCOMPARE(head.value(QStringLiteral("VERS"), 2), QStringLiteral("5.5.1"));
        QCOMPARE(head.value(QStringLiteral("FORM"), 2), QStringLiteral("LINEAGE-LINKED"));
        // The header date is the fixed day from the test clock, written in GEDCOM's day, month and
        // year form.
        QCOMPARE(head.value(QStringLiteral("DATE")), QStringLiteral("13 DEC 2026"));
        // The header's SUBM pointer must resolve to a record in the same file.
        QVERIFY(e.byXref.contains(head.value(QStringLiteral("SUBM"))));
    }

    void everyMemberIsOnePerson()
    {
        test::TempDatabase t;
        const Exported e = exportFixture(t);
        const QueryResult members = t.db.query(QStringLiteral("select 姓名 from 家庭成员"));
        // Equal counts together with equal sorted name lists catch both omitted and duplicated
        // people.
        QCOMPARE(e.ofTag(QStringLiteral("INDI")).size(), members.rowCount());
        QStringList exported = e.nameOf.values();
        QStringList stored;
        for (const QVariantList& row : members.rows)
            stored << row.at(0).toString();
        // Sorting both lists makes the comparison independent of export order while still counting
        // repeated names.
        exported.sort();
        stored.sort();
        QCOMPARE(exported, stored);
    }

    void everyPointerResolvesBothWays()
    {
        test::TempDatabase t;
        const Exported e = exportFixture(t);
        // Without this check, an export that produced nothing would pass, because the loops below
        // would run zero times.
        QVERIFY(!e.records.isEmpty());
        for (const GedcomRecord& indi : e.ofTag(QStringLiteral("INDI"))) {
            for (const QString& f : indi.values(QStringLiteral("FAMS"))) {
                // The xref is passed as the failure message, so a dangling pointer is named in the
                // output.
                QVERIFY2(e.byXref.value(f).tag == QLatin1String("FAM"), qPrintable(f));
                const GedcomRecord fam = e.byXref.value(f);
                // A FAMS pointer means the person is a spouse, so they must be the family's HUSB
                // or its WIFE.
                QVERIFY(fam.value(QStringLiteral("HUSB")) == indi.xref ||
                        fam.value(QStringLiteral("WIFE")) == indi.xref);
            }
            for (const QString& f : indi.values(QStringLiteral("FAMC"))) {
                QVERIFY2(e.byXref.value(f).tag == QLatin1String("FAM"), qPrintable(f));
                QVERIFY(e.byXref.value(f).values(QStringLiteral("CHIL")).contains(indi.xref));
            }
        }
        for (const GedcomRecord& fam : e.ofTag(QStringLiteral("FAM"))) {
            // The reverse direction: every spouse and child that a family names must point back to
            // it.
            for (const char* role : {"HUSB", "WIFE"}) {
                for (const QString& x : fam.values(QString::fromLatin1(role)))
                    QVERIFY(e.byXref.value(x).values(QStringLiteral("FAMS")).contains(fam.xref));
            }
            for (const QString& x : fam.values(QStringLiteral("CHIL")))
                QVERIFY(e.byXref.value(x).values(QStringLiteral("FAMC")).contains(fam.xref));
        }
    }

    void parentsAndChildrenAreThoseOfTheFixture()
    {
        test::TempDatabase t;
        const Exported e = exportFixture(t);
        using Names = QSet<QString>;
        // Families are found by the names of the spouses, so the test doesn't depend on the xrefs
        // the writer picks.
        const GedcomRecord first = e.family(QStringLiteral("张大"), QStringLiteral("李秀英"));
        // The founder of L-001.03 is a child of L-001, as his household's code says.
        QCOMPARE(e.names(first.values(QStringLiteral("CHIL"))),
                 (Names{QStringLiteral("张二"), QStringLiteral("张小妹")}));
        // The marriage date and place are read as level-2 lines of the family record.
        QCOMPARE(first.value(QStringLiteral("DATE"), 2), QStringLiteral("1 MAY 1972"));
        QCOMPARE(first.value(QStringLiteral("PLAC"), 2), QStringLiteral("老家"));

        const GedcomRecord second = e.family(QStringLiteral("张二"), QStringLiteral("王芳"));
        QCOMPARE(e.names(second.values(QStringLiteral("CHIL"))),
                 (Names{QStringLiteral("张三"), QStringLiteral("张四")}));
        QCOMPARE(second.value(QStringLiteral("DATE"), 2), QStringLiteral("1 JAN 1999"));

        // A widow heading her household is the wife of its family.
        const GedcomRecord widow = e.family(QString(), QStringLiteral("赵一"));
        QCOMPARE(e.names(widow.values(QStringLiteral("CHIL"))), (Names{QStringLiteral("赵二")}));

        // A daughter who married out: her own marriage, the husband unknown.
        const GedcomRecord out = e.family(QString(), QStringLiteral("张小妹"));
        QVERIFY(out.values(QStringLiteral("CHIL")).isEmpty());
        QCOMPARE(out.value(QStringLiteral("PLAC"), 2), QStringLiteral("杭州"));

        // Only four families are exported, so no other household or marriage produced a FAM
        // record.
        QCOMPARE(e.ofTag(QStringLiteral("FAM")).size(), 4);
        // A grandson whose parents the relations do not name belongs to no family.
        int grandsons = 0;
        // Counting the matches makes sure exactly one such person exists, so the empty-FAMC check
        // can't pass by finding nobody.
        for (const GedcomRecord& indi : e.ofTag(QStringLiteral("INDI"))) {
            if (storedName(indi) == QStringLiteral("赵小")) {
                ++grandsons;
                QVERIFY(indi.values(QStringLiteral("FAMC")).isEmpty());
            }
        }
        QCOMPARE(grandsons, 1);
    }

    void personCarriesEventsNotesAndPortrait()
    {
        test::TempDatabase t;
        const Exported e = exportFixture(t);
        GedcomRecord zhang;
        for (const GedcomRecord& indi : e.ofTag(QStringLiteral("INDI"))) {
            if (storedName(indi) == QStringLiteral("张大"))
                zhang = indi;
        }
        QCOMPARE(zhang.value(QStringLiteral("NAME")), QStringLiteral("/张/大"));
        QCOMPARE(zhang.value(QStringLiteral("SEX")), QStringLiteral("M"));
        // If the line is missing, indexOf gives -1 and value(0) is the record's first line, which
        // won't equal the expected DATE, so the comparison below still fails.
        const int birth = int(zhang.lines.indexOf(QStringLiteral("1 BIRT")));
        QCOMPARE(zhang.lines.value(birth + 1), QStringLiteral("2 DATE 8 MAR 1950"));
        const int death = int(zhang.lines.indexOf(QStringLiteral("1 DEAT")));
        QCOMPARE(zhang.lines.value(death + 1), QStringLiteral("2 DATE 3 MAR 2010"));
        QCOMPARE(zhang.lines.value(death + 2), QStringLiteral("2 PLAC 南山公墓"));
        QCOMPARE(zhang.value(QStringLiteral("FACT")), QStringLiteral("第01辈"));
        QVERIFY(
            zhang.values(QStringLiteral("NOTE")).contains(QStringLiteral("农历生日：二月二十")));
        // A remark over two lines continues on a CONT line.
        const int remark = int(zhang.lines.indexOf(QStringLiteral("1 NOTE 喜欢下棋")));
        // Requiring more than zero also rules out -1, the result when the NOTE line is missing.
        QVERIFY(remark > 0);
        QCOMPARE(zhang.lines.value(remark + 1), QStringLiteral("2 CONT 会写毛笔字"));
        // The portrait is exported as a relative path on a level-2 FILE line.
        QCOMPARE(zhang.value(QStringLiteral("FILE"), 2), QStringLiteral("photos/zhangda.jpg"));
    }

    void debiansGedcomModuleFindsNoError()
    {
        test::TempDatabase t;
        QVERIFY(test::addFixtureFamily(t.db));
        const QString path = t.dir.filePath(QStringLiteral("family.ged"));
        // Unlike gedcomText, exportGedcom writes the file to disk and reports failures through the
        // result.
        const GedcomExportResult r = exportGedcom(t.db, path, t.clock.now());
        QVERIFY2(r.ok, qPrintable(r.error));
        QProcess perl;
        // The script runs through -e, and the file path becomes its $ARGV[0].
        perl.start(QStringLiteral("perl"),
                   {QStringLiteral("-e"), QString::fromUtf8(kValidate), path});
        QVERIFY2(perl.waitForFinished(60000), "perl did not finish (is libgedcom-perl installed?)");
        const QString complaints = QString::fromUtf8(perl.readAllStandardError());
        // Standard error holds every warning the module printed, so a failure shows what it
        // complained about.
        QVERIFY2(perl.exitCode() == 0, qPrintable(complaints));
        // The script prints how many individuals the module read; the fixture exports ten people.
        QCOMPARE(QString::fromUtf8(perl.readAllStandardOutput()).trimmed(), QStringLiteral("10"));
    }

    void unwritablePathIsToldAndNothingIsWritten()
    {
        test::TempDatabase t;
        QVERIFY(test::addFixtureFamily(t.db));
        // The subfolder is never created, so the file can't be opened for writing.
        const QString path = t.dir.filePath(QStringLiteral("no-such-folder/family.ged"));
        const GedcomExportResult r = exportGedcom(t.db, path, t.clock.now());
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(QStringLiteral("无法写入文件")) &&
                     r.error.contains(QStringLiteral("文件夹不存在")),
                 qPrintable(r.error));
        // A failed export leaves no file at the target path.
        QVERIFY(!QFile::exists(path));
    }

    void emptyDatabaseGivesAValidEmptyTree()
    {
        test::TempDatabase t;
        // No fixture is added, so the tree read from the database is empty.
        const QByteArray bytes = gedcomText(readFamilyTree(t.db), t.clock.now());
        const QList<GedcomRecord> records = test::parseGedcom(bytes);
        QCOMPARE(records.size(), 3); // HEAD, SUBM, TRLR
    }
};

} // namespace

// No widgets are used here, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestGedcom)
#include "tst_gedcom.moc"
