/*
 * Checks finer points of the GEDCOM writer: how long notes are split into CONC and CONT lines
 * without breaking a UTF-8 character, an @ pair or a significant space; how stored names become
 * NAME and SURN; a second wife's marriage; contact fields, lunar notes and growth events; media
 * copies named by relative paths; and file permissions. Some tests build a one-person FamilyTree
 * in memory and pass it to gedcomText. Others fill a temporary database and export to disk with
 * exportGedcom. joinedValue reverses the splitting so a note can be compared with its input, and
 * gedcomComplaints runs the Perl Gedcom module over a written file.
 */
#include "gedcomfixture.h"
#include "testsupport.h"

#include "export/familytree.h"
#include "export/gedcomwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

using namespace tessaly;
using namespace tessaly::exporting;
using tessaly::test::GedcomRecord;

namespace {

// The value of a line with its CONC and CONT lines joined again, @@ undone.
QString joinedValue(const GedcomRecord& record, const QString& startLine)
{
    // Only a line exactly equal to startLine is found; when there is none, the result is empty.
    const int at = int(record.lines.indexOf(startLine));
    if (at < 0)
        return {};
    // Field 2 onward is everything after the level and tag, inner spaces included; "1 NOTE a b"
    // gives "a b".
    QString value = startLine.section(QLatin1Char(' '), 2);
    // Continuation lines sit one level deeper than the line they continue, so a level-1 NOTE
    // continues at level 2.
    const int level = startLine.section(QLatin1Char(' '), 0, 0).toInt() + 1;
    for (int i = at + 1; i < record.lines.size(); ++i) {
        const QString& line = record.lines.at(i);
        // The CONC pattern needs a trailing space, but the CONT pattern doesn't, so a bare "2
        // CONT" line still matches and adds an empty line; the first other line ends the value.
        if (line.startsWith(QStringLiteral("%1 CONC ").arg(level)))
            value += line.section(QLatin1Char(' '), 2);
        else if (line.startsWith(QStringLiteral("%1 CONT").arg(level)))
            value += QLatin1Char('\n') + line.section(QLatin1Char(' '), 2);
        else
            break;
    }
    // Doubled signs are undone only after joining, so "a@@b" comes back as "a@b".
    return value.replace(QLatin1String("@@"), QLatin1String("@"));
}

// The whole text is parsed on each call; the xref is given bare, as in "I1", and matched in its
// "@I1@" form.
GedcomRecord personRecord(const QByteArray& bytes, const QString& xref)
{
    for (const GedcomRecord& r : test::parseGedcom(bytes)) {
        if (r.xref == QLatin1Char('@') + xref + QLatin1Char('@'))
            return r;
    }
    return {};
}

// A tree marked ok that holds only the given person, so one person's output can be checked without
// a database.
FamilyTree onePerson(const TreePerson& p)
{
    FamilyTree tree;
    tree.ok = true;
    tree.people << p;
    return tree;
}

// Runs Debian's Gedcom.pm over a file against the 5.5.1 grammar; empty when it
// finds nothing to complain about.
QString gedcomComplaints(const QString& path)
{
    // Any warning fails the run as well as a failed validation; only the exit status and standard
    // error are used.
    const char* const script = R"(
use strict; use warnings; use Gedcom;
my $bad = 0;
$SIG{__WARN__} = sub { print STDERR @_; $bad = 1 };
my $ged = Gedcom->new(grammar_version => "5.5.1", gedcom_file => $ARGV[0], read_only => 1);
exit(($ged && $ged->validate && !$bad) ? 0 : 1);
)";
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral("-e"), QString::fromUtf8(script), path});
    // A timeout returns non-empty text, so the caller's comparison with an empty string fails.
    if (!perl.waitForFinished(60000))
        return QStringLiteral("perl did not finish");
    // The appended '!' keeps the result non-empty even when the module fails without writing
    // anything to standard error.
    return perl.exitCode() == 0 ? QString()
                                : QString::fromUtf8(perl.readAllStandardError()) + QLatin1Char('!');
}

// Returns only the owner, group and other permission bits (such as 0600), or -1 when stat fails;
// encodeName gives the local 8-bit path that the system call expects.
qint64 permissionBits(const QString& path)
{
    // The empty braces zero-initialise the stat buffer.
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : -1;
}

class TestGedcomDetails : public QObject
{
    Q_OBJECT

private slots:
    void longTextIsCutBetweenWholeCharacters_data()
    {
        QTest::addColumn<QString>("remark");
        // A character outside the Basic Multilingual Plane, so it takes a surrogate pair in a
        // QString and four bytes in UTF-8.
        const QString rare = QString::fromUtf8("𪚥");
        // 199 characters bring the pair, the "@@" or the space onto the cut.
        const QString filler(199, QLatin1Char('x'));
        QTest::newRow("pair on the cut") << filler + rare + QStringLiteral("明") + filler;
        // Each emoji is a surrogate pair, so wherever a cut falls, it lands next to one.
        QTest::newRow("emoji run") << QString::fromUtf8("😀").repeated(300);
        QTest::newRow("at sign on the cut") << filler + QStringLiteral("@") + filler;
        // A run this long needs several cuts, and every one of them falls inside a run of doubled
        // signs.
        QTest::newRow("at signs only") << QStringLiteral("@").repeated(450);
        QTest::newRow("space on the cut") << filler + QStringLiteral(" a b ") + filler;
        // This row holds a run of 450 spaces, so the test below doesn't apply the space rule to
        // it.
        QTest::newRow("spaces only") << QString(450, QLatin1Char(' ')) + QStringLiteral("end");
        // The newline has to become a CONT line, and the long text after it needs CONC cuts.
        QTest::newRow("lines") << rare + QStringLiteral("\n") + filler + rare + filler;
    }
    void longTextIsCutBetweenWholeCharacters()
    {
        QFETCH(QString, remark);
        TreePerson p;
        p.xref = QStringLiteral("I1");
        p.remark = remark;
        const QByteArray bytes = gedcomText(onePerson(p), test::fixedNow());
        // Every line on its own is whole UTF-8.
        for (const QByteArray& line : bytes.split('\n')) {
            const QString decoded = QString::fromUtf8(line);
            QVERIFY2(!decoded.contains(QChar::ReplacementCharacter), line.constData());
            QCOMPARE(decoded.toUtf8(), line);
        }
        const GedcomRecord person = personRecord(bytes, p.xref);
        QString first;
        for (const QString& line : person.lines) {
            // With only a remark set, the first level-1 NOTE line is taken as where the remark
            // starts.
            if (line.startsWith(QLatin1String("1 NOTE"))) {
                first = line;
                break;
            }
        }
        // Joining the pieces again must give back the input exactly, with nothing lost or added at
        // a cut.
        QCOMPARE(joinedValue(person, first), remark);
        // When the remark holds a run of 100 spaces, some cut can't avoid touching a space, so the
        // space rule below is skipped for it.
        const bool spacesAvoidable = !remark.contains(QString(100, QLatin1Char(' ')));
        for (int i = 0; i < person.lines.size(); ++i) {
            const QString& line = person.lines.at(i);
            const QString value = line.section(QLatin1Char(' '), 2);
            // A lone @ would start a pointer: runs stay doubled on every line.
            QVERIFY2(!QString(value).remove(QLatin1String("@@")).contains(QLatin1Char('@')),
                     qPrintable(line));
            // Readers trim CONC lines: no cut next to a space where one can be avoided.
            if (spacesAvoidable && line.startsWith(QLatin1String("2 CONC"))) {
                QVERIFY2(!value.startsWith(QLatin1Char(' ')), qPrintable(line));
                // The line before a CONC is the piece it continues; that piece must not end in a
                // space either.
                QVERIFY2(!person.lines.at(i - 1).endsWith(QLatin1Char(' ')), qPrintable(line));
            }
        }
    }

    void namesSplitIntoSurnameAndGivenName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("surname");
        // A Chinese name has no space in it, so its leading surname is put in slashes before the
        // given name.
        QTest::newRow("Chinese") << QStringLiteral("张大") << QStringLiteral("/张/大")
                                 << QStringLiteral("张");
        QTest::newRow("rare surname")
            << QString::fromUtf8("𪚥明") << QString::fromUtf8("/𪚥/明") << QString::fromUtf8("𪚥");
        // A two-character surname is recognised and kept whole inside the slashes.
        QTest::newRow("compound") << QStringLiteral("欧阳修文") << QStringLiteral("/欧阳/修文")
                                  << QStringLiteral("欧阳");
        QTest::newRow("Western") << QStringLiteral("Mary Smith") << QStringLiteral("Mary /Smith/")
                                 << QStringLiteral("Smith");
        // The double space in the stored name is written as a single space.
        QTest::newRow("middle name")
            << QStringLiteral("Mary Ann  Smith") << QStringLiteral("Mary Ann /Smith/")
            << QStringLiteral("Smith");
        QTest::newRow("at sign") << QStringLiteral("Jo@n Smith") << QStringLiteral("Jo@@n /Smith/")
                                 << QStringLiteral("Smith");
        // Text after a comma stays after the slashed surname.
        QTest::newRow("suffix") << QStringLiteral("Gustaf Smith, Sr.")
                                << QStringLiteral("Gustaf /Smith/, Sr.") << QStringLiteral("Smith");
        // A single word gets no slashes, and SURN is compared with an empty string.
        QTest::newRow("one word") << QStringLiteral("Mary") << QStringLiteral("Mary") << QString();
    }
    void namesSplitIntoSurnameAndGivenName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, name);
        QFETCH(QString, surname);
        TreePerson p;
        p.xref = QStringLiteral("I1");
        p.name = stored;
        const GedcomRecord person =
            personRecord(gedcomText(onePerson(p), test::fixedNow()), p.xref);
        QCOMPARE(person.value(QStringLiteral("NAME")), name);
        // SURN is read as a level-2 line under the name.
        QCOMPARE(person.value(QStringLiteral("SURN"), 2), surname);
    }

    void secondWifeHasHerMarriage()
    {
        test::TempDatabase t;
        QVERIFY(t.db.exec(QStringLiteral("insert into 家庭主人 (编号,姓名,性别) values "
                                         "('L-001','王大','男')"))
                    .ok);
        // The first wife's row has 0 and nulls in the marriage columns; the second wife's row has
        // -1, a date and a place, like the head's row.
        QVERIFY(t.db
                    .exec(QStringLiteral(
                        "insert into 家庭成员 (父编号,编号,姓名,性别,关系,成家,成家日期,成家地址) "
                        "values ('L-001','01','王大','男','户主',-1,'1970-01-02 00:00:00',"
                        "'上海'),('L-001','02','李一','女','妻子',0,null,null),"
                        "('L-001','03','陈二','女','妻子',-1,'1985-06-07 00:00:00','苏州')"))
                    .ok);
        const QList<GedcomRecord> records =
            test::parseGedcom(gedcomText(readFamilyTree(t.db), t.clock.now()));
        QStringList marriages;
        for (const GedcomRecord& r : records) {
            if (r.tag == QLatin1String("FAM"))
                marriages << r.value(QStringLiteral("DATE"), 2) + QLatin1Char('|') +
                                 r.value(QStringLiteral("PLAC"), 2);
        }
        marriages.sort();
        // Exactly two families come out, carrying the head's and the second wife's date and place;
        // a stored midnight timestamp is written as day, three-letter month and year.
        QCOMPARE(marriages, (QStringList{QStringLiteral("2 JAN 1970|上海"),
                                         QStringLiteral("7 JUN 1985|苏州")}));
    }

    void phonesAddressesNicknamesLunarMarriageAndGrowth()
    {
        test::TempDatabase t;
        QVERIFY(test::addFixtureFamily(t.db));
        // Three phone columns get numbers, the fourth gets an email address, and a nickname and a
        // lunar marriage day are added.
        QVERIFY(t.db.exec(QStringLiteral(
                              "update 家庭成员 set 称呼='爷爷',电话1='13800000001',电话2='021-555',"
                              "电话3='12345',电话4='da@example.com',农历成家='四月初一' "
                              "where 姓名='张大'"))
                    .ok);
        QVERIFY(t.db.exec(QStringLiteral("update 家庭主人 set 家地址='上海市 长宁路 1 号' "
                                         "where 编号='L-001'"))
                    .ok);
        // Two growth rows for the same member code; the second has a null weight and an empty
        // remark.
        QVERIFY(
            t.db.exec(QStringLiteral("insert into 家庭_成长历程 (编号,日期,身高,体重,备注) values "
                                     "('L-001.03.03','2005-07-07 00:00:00',110.5,20,'上小学'),"
                                     "('L-001.03.03','2006-07-07 00:00:00',118,null,'')"))
                .ok);
        const QString path = t.dir.filePath(QStringLiteral("family.ged"));
        QVERIFY(exportGedcom(t.db, path, t.clock.now()).ok);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        GedcomRecord grandpa, grandson;
        for (const GedcomRecord& r : test::parseGedcom(file.readAll())) {
            if (r.value(QStringLiteral("NAME")) == QStringLiteral("/张/大"))
                grandpa = r;
            if (r.value(QStringLiteral("NAME")) == QStringLiteral("/张/三"))
                grandson = r;
        }
        QCOMPARE(grandpa.value(QStringLiteral("NICK"), 2), QStringLiteral("爷爷"));
        QCOMPARE(grandpa.value(QStringLiteral("ADDR"), 2), QStringLiteral("上海市 长宁路 1 号"));
        // The first three phone columns become PHON lines, in column order.
        QCOMPARE(grandpa.values(QStringLiteral("PHON"), 2),
                 (QStringList{QStringLiteral("13800000001"), QStringLiteral("021-555"),
                              QStringLiteral("12345")}));
        // The fourth phone value is written as EMAIL, with its @ doubled.
        QCOMPARE(grandpa.value(QStringLiteral("EMAIL"), 2), QStringLiteral("da@@example.com"));
        QVERIFY(
            grandpa.values(QStringLiteral("NOTE")).contains(QStringLiteral("农历成家：四月初一")));

        const QStringList growth = grandson.values(QStringLiteral("EVEN"));
        // A null weight leaves only the height in the event text.
        QCOMPARE(growth, (QStringList{QStringLiteral("身高 110.5 厘米，体重 20 公斤"),
                                      QStringLiteral("身高 118 厘米")}));
        const int first = int(grandson.lines.indexOf(QStringLiteral("1 EVEN ") + growth.first()));
        // The three lines after the first growth event must be its TYPE, DATE and NOTE, in that
        // order.
        QCOMPARE(grandson.lines.mid(first + 1, 3), (QStringList{QStringLiteral("2 TYPE 成长记录"),
                                                                QStringLiteral("2 DATE 7 JUL 2005"),
                                                                QStringLiteral("2 NOTE 上小学")}));
        // The written file must also pass the Perl Gedcom module.
        QCOMPARE(gedcomComplaints(path), QString());
    }

    void mediaFolderHoldsCopiesNamedRelatively()
    {
        test::TempDatabase t;
        QVERIFY(test::addFixtureFamily(t.db));
        // A photo beside the database under a relative path, a portrait in the
        // file, and a Windows path that is not on this machine.
        QVERIFY(QDir(t.dir.path()).mkpath(QStringLiteral("photos")));
        QFile photo(t.dir.filePath(QStringLiteral("photos/zhangda.jpg")));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("\xFF\xD8jpeg bytes");
        photo.close();
        // The length is given explicitly, so the array holds exactly the 17 bytes of the literal.
        const QByteArray png("\x89PNG\r\n\x1a\npng bytes", 17);
        // The portrait is stored as bytes in the database, so exporting it means writing a new
        // file.
        QVERIFY(
            t.db.exec(QStringLiteral("update 家庭成员 set 头像=? where 姓名='王芳'"), {png}).ok);
        // A Windows path that doesn't exist on this machine, so its copy is reported as missing.
        QVERIFY(t.db.exec(QStringLiteral("update 家庭成员 set 相片=? where 姓名='张三'"),
                          {QStringLiteral("C:\\照片\\张三.jpg")})
                    .ok);

        const QString gedFolder = t.dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(gedFolder));
        const QString path = QDir(gedFolder).filePath(QStringLiteral("family.ged"));
        GedcomExportOptions options;
        // Setting mediaFolder makes exportGedcom copy the media files into that folder.
        options.mediaFolder = QDir(gedFolder).filePath(QStringLiteral("media"));
        const GedcomExportResult r = exportGedcom(t.db, path, t.clock.now(), options);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The photo and the portrait are copied; the missing path is reported exactly as stored.
        QCOMPARE(r.mediaFiles, 2);
        QCOMPARE(r.missingMedia, QStringList{QStringLiteral("C:\\照片\\张三.jpg")});
        QCOMPARE(permissionBits(path), 0600);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QHash<QString, QStringList> filesOf;
        for (const GedcomRecord& r : test::parseGedcom(file.readAll()))
            filesOf.insert(r.value(QStringLiteral("NAME")), r.values(QStringLiteral("FILE"), 2));
        // A missing file is still named on a FILE line, with its backslashes turned into forward
        // slashes.
        QCOMPARE(filesOf.value(QStringLiteral("/张/三")),
                 QStringList{QStringLiteral("C:/照片/张三.jpg")});
        // The photo's copy comes first and the portrait's second, in the same order as expected[]
        // below.
        const QStringList copies =
            filesOf.value(QStringLiteral("/张/大")) + filesOf.value(QStringLiteral("/王/芳"));
        QCOMPARE(copies.size(), 2);
        const QByteArray expected[] = {QByteArray("\xFF\xD8jpeg bytes"), png};
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(QDir::isRelativePath(copies.at(i)), qPrintable(copies.at(i)));
            // Copies are named relative to the folder that holds the .ged file, so that path is
            // resolved from gedFolder.
            const QString copy = QDir(gedFolder).filePath(copies.at(i));
            QFile copied(copy);
            QVERIFY2(copied.open(QIODevice::ReadOnly), qPrintable(copy));
            QCOMPARE(copied.readAll(), expected[i]);
            QCOMPARE(permissionBits(copy), 0600);
        }
        // The portrait's copy must end in .png.
        QVERIFY(copies.last().endsWith(QLatin1String(".png")));
        QCOMPARE(gedcomComplaints(path), QString());
    }

    void exportIsPrivateWhateverTheUmask()
    {
        test::TempDatabase t;
        // With umask 0, files would be created with wide permissions unless the exporter sets them
        // itself; the old mask is restored before any check can return early.
        const mode_t old = ::umask(0);
        const QString path = t.dir.filePath(QStringLiteral("family.ged"));
        const GedcomExportResult r = exportGedcom(t.db, path, t.clock.now());
        ::umask(old);
        QVERIFY(r.ok);
        QCOMPARE(permissionBits(path), 0600);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestGedcomDetails)
#include "tst_gedcomdetails.moc"
