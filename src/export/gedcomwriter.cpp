/*
 * Writes a FamilyTree as a GEDCOM 5.5.1 file in UTF-8 with CRLF line ends. exportGedcom checks the
 * target, reads the tree, copies media when a media folder is given, and then calls gedcomText.
 * gedcomText builds the whole file in memory: a header, a submitter record, one INDI record per
 * person and one FAM record per family. Each person's FAMC and FAMS pointers are worked out from
 * the families beforehand. GedcomLines formats the lines, doubling every @ in free text and
 * splitting long or multi-line values into CONC and CONT lines. The result is saved through
 * QSaveFile with owner-only permissions.
 */
#include "export/gedcomwriter.h"

#include "export/gedcommedia.h"
#include "export/sheetsource.h"
#include "store/database.h"
#include "store/outputtarget.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <sys/stat.h>

namespace tessaly::exporting {

namespace {

// Lines stay well below the format's 255 characters; longer values continue
// on CONC lines, and line breaks inside a value start CONT lines.
constexpr int kLongestValue = 200;

// Labels every growth EVEN record through its TYPE line.
const QString kGrowthEventType = QStringLiteral("成长记录");

// Indexed by month minus one in gedcomDate.
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Where a long value may be cut for a CONC line: never inside a character (a
// surrogate pair), never between the two halves of an escaped "@@", and, where
// possible, not next to a space, which readers may trim from CONC lines.
qsizetype cutPoint(const QString& value, qsizetype limit)
{
    // A value that fits is taken whole, with no CONC line.
    if (value.size() <= limit)
        return value.size();
    const auto fits = [&value](qsizetype at, bool minding_spaces) {
        if (value.at(at - 1).isHighSurrogate())
            return false;
        // Counts the run of @ ending just before the cut; because every @ was doubled, an odd
        // count means the cut splits a pair: in "a@@b" a cut at 2 sees one @ and is refused, and a
        // cut at 3 sees two and is accepted.
        qsizetype ats = 0;
        for (qsizetype i = at - 1; i >= 0 && value.at(i) == QLatin1Char('@'); --i)
            ++ats;
        if (ats % 2 != 0)
            return false;
        return !minding_spaces ||
               (value.at(at - 1) != QLatin1Char(' ') && value.at(at) != QLatin1Char(' '));
    };
    // The first pass looks for a cut away from spaces and the second accepts spaces; both stop
    // just above half the limit, so with limit 200 a cut found here leaves at least 101 units on
    // the line.
    for (const bool minding_spaces : {true, false}) {
        for (qsizetype at = limit; at > limit / 2; --at) {
            if (fits(at, minding_spaces))
                return at;
        }
    }
    // Reached only when no point from the limit down to just above half of it fits.
    return limit - 1; // a run of "@@" as long as the line: cut between pairs
}

class GedcomLines
{
public:
    // A line whose value is written as it is (tags, pointers, dates, codes).
    void line(int level, const QString& tag, const QString& value = {})
    {
        // Level, tag and value are written without escaping, so callers pass here only values that
        // hold no @ and no line break.
        m_text += QByteArray::number(level) + ' ' + tag.toUtf8();
        if (!value.isEmpty())
            m_text += ' ' + value.toUtf8();
        m_text += "\r\n";
    }
    void record(const QString& xref, const QString& tag)
    {
        // A level-0 record opens with its xref between @ signs, as in "0 @I12@ INDI".
        m_text += "0 @" + xref.toUtf8() + "@ " + tag.toUtf8() + "\r\n";
    }
    void pointer(int level, const QString& tag, const QString& xref)
    {
        line(level, tag, QLatin1Char('@') + xref + QLatin1Char('@'));
    }
    // A value of the family's own text: may be long or hold line breaks, and
    // every @ is doubled so that none reads as a pointer.
    void text(int level, const QString& tag, const QString& value)
    {
        QString clean = value;
        // Line breaks are unified first, so a CRLF does not produce an empty CONT line between its
        // two halves.
        clean.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList lines = clean.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QString rest = lines.at(i);
            // Doubling comes before cutting, so cutPoint sees the pairs it must not split.
            rest.replace(QLatin1Char('@'), QLatin1String("@@"));
            qsizetype cut = cutPoint(rest, kLongestValue);
            // The first piece takes the tag at the given level, and each further line becomes a
            // CONT one level deeper, so "a\nb" as a NOTE gives "1 NOTE a" and "2 CONT b"; an empty
            // value still writes the bare tag.
            line(i == 0 ? level : level + 1, i == 0 ? tag : QStringLiteral("CONT"), rest.left(cut));
            for (rest = rest.mid(cut); !rest.isEmpty(); rest = rest.mid(cut)) {
                cut = cutPoint(rest, kLongestValue);
                line(level + 1, QStringLiteral("CONC"), rest.left(cut));
            }
        }
    }
    const QByteArray& bytes() const { return m_text; }

private:
    QByteArray m_text;
};

// Only the two stored sex values map to M and F; anything else, including empty, becomes U.
QString sexOf(const QString& sex)
{
    if (sex == QStringLiteral("男"))
        return QStringLiteral("M");
    if (sex == QStringLiteral("女"))
        return QStringLiteral("F");
    return QStringLiteral("U");
}

struct PersonName
{
    QString given;
    QString surname;
    QString suffix; // ", Sr."
};

bool hasHan(const QString& name)
{
    // Walks code points, so a Han character outside the Basic Multilingual Plane is found too.
    for (const char32_t c : QStringView(name).toUcs4()) {
        if (QChar::script(c) == QChar::Script_Han)
            return true;
    }
    return false;
}

// Chinese names put the surname first; the common two-character surnames are
// known, every other name takes its first character (a whole character, also
// one outside the Basic Multilingual Plane). Other names with a space end in
// the surname.
PersonName splitName(const QString& name)
{
    static const QStringList compound =
        QString::fromUtf8(
            "欧阳 司马 上官 诸葛 东方 皇甫 尉迟 公孙 慕容 长孙 宇文 司徒 夏侯 轩辕 令狐 端木 独孤 "
            "南宫 西门 百里 呼延 澹台 公羊 太史 申屠 闻人 钟离 万俟 第五")
            .split(QLatin1Char(' '));
    // Slashes are removed because the NAME value uses them to mark the surname, and runs of
    // whitespace collapse to one space.
    const QString clean = QString(name).remove(QLatin1Char('/')).simplified();
    if (!hasHan(clean)) {
        // "Gustaf Smith, Sr.": the surname comes before the suffix.
        const qsizetype comma = clean.indexOf(QStringLiteral(", "));
        const QString whole = comma > 0 ? clean.left(comma) : clean;
        const QString suffix = comma > 0 ? clean.mid(comma) : QString();
        // For "Gustaf Smith, Sr." the last space splits "Gustaf" from "Smith" and ", Sr." stays as
        // the suffix; a name without a space is all given name.
        const qsizetype last = whole.lastIndexOf(QLatin1Char(' '));
        return last > 0 ? PersonName{whole.left(last), whole.mid(last + 1), suffix}
                        : PersonName{whole, {}, suffix};
    }
    const QList<uint> characters = clean.toUcs4();
    // A one-character Han name has no surname split off; it is all given name.
    if (characters.size() < 2)
        return {clean, {}};
    // The compound test needs more than two characters, so a two-character name such as 欧阳 splits
    // into 欧 and 阳.
    const int length = characters.size() > 2 && compound.contains(clean.left(2)) ? 2 : 1;
    // Counted in UTF-16 units: every listed compound surname is two BMP characters, and a
    // single-character surname takes two units when its code point needs a surrogate pair.
    const qsizetype units = length == 2 ? 2 : (QChar::requiresSurrogates(characters.at(0)) ? 2 : 1);
    return {clean.mid(units), clean.left(units)};
}

void writeName(GedcomLines& out, const QString& name, const QString& kinship)
{
    const PersonName parts = splitName(name);
    const bool chinese = hasHan(parts.surname + parts.given);
    // Han names are written "/surname/given" with no space and other names "given /surname/"; with
    // no surname the given name goes out without slashes, so 张三 gives "/张/三" with GIVN 三 and SURN
    // 张.
    QString value = parts.surname.isEmpty() && !parts.given.isEmpty()
                        ? parts.given
                        : (chinese ? QStringLiteral("/%1/%2") : QStringLiteral("%2 /%1/"))
                              .arg(parts.surname, parts.given)
                              .trimmed();
    value += parts.suffix;
    // A blank name is written as an empty surname marker.
    if (name.trimmed().isEmpty())
        value = QStringLiteral("//");
    out.text(1, QStringLiteral("NAME"), value);
    if (!parts.given.isEmpty())
        out.text(2, QStringLiteral("GIVN"), parts.given);
    if (!parts.surname.isEmpty())
        out.text(2, QStringLiteral("SURN"), parts.surname);
    if (!kinship.isEmpty())
        out.text(2, QStringLiteral("NICK"), kinship);
}

void writeEvent(GedcomLines& out, const QString& tag, const QString& date, const QString& place,
                bool happened)
{
    const QString day = gedcomDate(date);
    // A stored date that gedcomDate cannot read counts as absent; with neither date nor place, an
    // event known to have happened is written as "1 DEAT Y" or "1 MARR Y", and one not known to
    // have happened writes nothing.
    if (day.isEmpty() && place.isEmpty()) {
        if (happened)
            out.line(1, tag, QStringLiteral("Y"));
        return;
    }
    out.line(1, tag);
    if (!day.isEmpty())
        out.line(2, QStringLiteral("DATE"), day);
    if (!place.isEmpty())
        out.text(2, QStringLiteral("PLAC"), place);
}

QString pictureFormat(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // jpeg is shortened to jpg, and a missing suffix is taken as jpg.
    if (suffix == QLatin1String("jpeg"))
        return QStringLiteral("jpg");
    return suffix.isEmpty() ? QStringLiteral("jpg") : suffix;
}

void writePicture(GedcomLines& out, int level, const QString& file)
{
    if (file.isEmpty())
        return;
    // FORM sits under FILE, two levels below OBJE.
    out.line(level, QStringLiteral("OBJE"));
    out.text(level + 1, QStringLiteral("FILE"), portablePath(file));
    out.line(level + 2, QStringLiteral("FORM"), pictureFormat(file));
}

// Phones and the household's address: a residence with at most three phones
// and three e-mail addresses each, as the format allows.
void writeResidences(GedcomLines& out, const TreePerson& p)
{
    QStringList phones, mails;
    // A phone column holding an @ is taken as an e-mail address.
    for (const QString& phone : p.phones)
        (phone.contains(QLatin1Char('@')) ? mails : phones) << phone;
    if (p.address.isEmpty() && phones.isEmpty() && mails.isEmpty())
        return;
    constexpr qsizetype kPerResidence = 3;
    // The first pass always runs, so an address alone still gets a residence; with 5 phones and 1
    // e-mail there are two RESI records: phones 1–3, the e-mail and the address, then phones 4–5.
    for (qsizetype first = 0; first == 0 || first < std::max(phones.size(), mails.size());
         first += kPerResidence) {
        out.line(1, QStringLiteral("RESI"));
        if (first == 0 && !p.address.isEmpty())
            out.text(2, QStringLiteral("ADDR"), p.address);
        for (const QString& phone : phones.mid(first, kPerResidence))
            out.text(2, QStringLiteral("PHON"), phone);
        for (const QString& mail : mails.mid(first, kPerResidence))
            out.text(2, QStringLiteral("EMAIL"), mail);
    }
}

QString measured(double value, const char* label, const char* unit)
{
    // Values of 0 or less yield nothing; 120.5 gives "身高 120.5 厘米".
    return value > 0
               ? QStringLiteral("%1 %2 %3")
                     .arg(QString::fromUtf8(label), QString::number(value), QString::fromUtf8(unit))
               : QString();
}

// A growth record is a dated event of the person's own.
void writeGrowth(GedcomLines& out, const TreeGrowth& g)
{
    QStringList sizes;
    for (const QString& part :
         {measured(g.height, "身高", "厘米"), measured(g.weight, "体重", "公斤")}) {
        if (!part.isEmpty())
            sizes << part;
    }
    // The EVEN value is the measurements joined by a full-width comma, and it is empty when
    // neither was measured.
    out.text(1, QStringLiteral("EVEN"), sizes.join(QStringLiteral("，")));
    out.line(2, QStringLiteral("TYPE"), kGrowthEventType);
    if (const QString day = gedcomDate(g.date); !day.isEmpty())
        out.line(2, QStringLiteral("DATE"), day);
    if (!g.remark.trimmed().isEmpty())
        out.text(2, QStringLiteral("NOTE"), g.remark);
    writePicture(out, 2, g.photo);
}

// The family xrefs a person appears in, as child and as spouse, filled from the families before
// any person is written.
struct Links
{
    QStringList asChild;
    QStringList asSpouse;
};

void writePerson(GedcomLines& out, const TreePerson& p, const Links& links)
{
    out.record(p.xref, QStringLiteral("INDI"));
    writeName(out, p.name, p.kinship);
    out.line(1, QStringLiteral("SEX"), sexOf(p.sex));
    // Birth is never marked as happened, so an unknown birth writes no BIRT; death uses the dead
    // flag.
    writeEvent(out, QStringLiteral("BIRT"), p.birthday, {}, false);
    writeEvent(out, QStringLiteral("DEAT"), p.deathDate, p.restingPlace, p.dead);
    if (!p.generation.isEmpty()) {
        out.text(1, QStringLiteral("FACT"), p.generation);
        out.line(2, QStringLiteral("TYPE"), QStringLiteral("辈份"));
    }
    writeResidences(out, p);
    for (const TreeGrowth& g : p.growth)
        writeGrowth(out, g);
    // Lunar dates are kept as text, each in its own labelled NOTE and only when present.
    const std::pair<const char*, const QString*> lunar[] = {{"农历生日：", &p.lunarBirthday},
                                                            {"农历成家：", &p.lunarMarriage},
                                                            {"农历祭日：", &p.lunarDeath}};
    for (const auto& [label, value] : lunar) {
        if (!value->isEmpty())
            out.text(1, QStringLiteral("NOTE"), QString::fromUtf8(label) + *value);
    }
    // The household code, member number and relation go into a NOTE so that each person can be
    // traced back to their rows.
    if (!p.householdCode.isEmpty())
        out.text(1, QStringLiteral("NOTE"),
                 QStringLiteral("家庭编号：%1，成员编号：%2，与户主的关系：%3")
                     .arg(p.householdCode, p.number, p.relation));
    if (!p.remark.trimmed().isEmpty())
        out.text(1, QStringLiteral("NOTE"), p.remark);
    writePicture(out, 1, p.photo);
    // portraitFile is set only by the media copy, so without a media folder no portrait OBJE is
    // written.
    writePicture(out, 1, p.portraitFile);
    for (const QString& family : links.asChild)
        out.pointer(1, QStringLiteral("FAMC"), family);
    for (const QString& family : links.asSpouse)
        out.pointer(1, QStringLiteral("FAMS"), family);
}

void writeFamily(GedcomLines& out, const TreeFamily& f)
{
    out.record(f.xref, QStringLiteral("FAM"));
    if (!f.husband.isEmpty())
        out.pointer(1, QStringLiteral("HUSB"), f.husband);
    if (!f.wife.isEmpty())
        out.pointer(1, QStringLiteral("WIFE"), f.wife);
    for (const QString& child : f.children)
        out.pointer(1, QStringLiteral("CHIL"), child);
    // Passing true writes "MARR Y" when the marriage has neither date nor place.
    if (f.marriage)
        writeEvent(out, QStringLiteral("MARR"), f.marriageDate, f.marriagePlace, true);
    if (!f.remark.isEmpty())
        out.text(1, QStringLiteral("NOTE"), f.remark);
}

} // namespace

QString gedcomDate(const QString& stored)
{
    // Any text that parseStoredDateTime cannot read yields an empty string, which callers treat as
    // no date; the day is not padded, so day 5 of month 3 gives "5 MAR" followed by the year.
    const QDateTime at = parseStoredDateTime(stored);
    if (!at.isValid())
        return {};
    const QDate day = at.date();
    return QStringLiteral("%1 %2 %3")
        .arg(day.day())
        .arg(QLatin1String(kMonths[day.month() - 1]))
        .arg(day.year());
}

QByteArray gedcomText(const FamilyTree& tree, const QDateTime& now)
{
    QHash<QString, Links> links;
    // Links are gathered first because each INDI record lists its own FAMC and FAMS pointers, and
    // a person may be a spouse in several families.
    for (const TreeFamily& f : tree.families) {
        for (const QString& spouse : {f.husband, f.wife}) {
            if (!spouse.isEmpty())
                links[spouse].asSpouse << f.xref;
        }
        for (const QString& child : f.children)
            links[child].asChild << f.xref;
    }

    GedcomLines out;
    out.line(0, QStringLiteral("HEAD"));
    out.line(1, QStringLiteral("SOUR"), QStringLiteral("TESSALY"));
    out.line(2, QStringLiteral("NAME"), QStringLiteral("Tessaly"));
    // The current time is formatted as stored text and read back through gedcomDate, so the header
    // date goes through the same conversion as every event.
    out.line(1, QStringLiteral("DATE"),
             gedcomDate(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    out.line(2, QStringLiteral("TIME"), now.toString(QStringLiteral("HH:mm:ss")));
    // The header points at the submitter record U1, which is written right after it.
    out.pointer(1, QStringLiteral("SUBM"), QStringLiteral("U1"));
    out.line(1, QStringLiteral("GEDC"));
    out.line(2, QStringLiteral("VERS"), QStringLiteral("5.5.1"));
    out.line(2, QStringLiteral("FORM"), QStringLiteral("LINEAGE-LINKED"));
    out.line(1, QStringLiteral("CHAR"), QStringLiteral("UTF-8"));
    out.record(QStringLiteral("U1"), QStringLiteral("SUBM"));
    out.line(1, QStringLiteral("NAME"), QStringLiteral("Tessaly"));
    for (const TreePerson& p : tree.people)
        writePerson(out, p, links.value(p.xref));
    for (const TreeFamily& f : tree.families)
        writeFamily(out, f);
    out.line(0, QStringLiteral("TRLR"));
    return out.bytes();
}

GedcomExportResult exportGedcom(Database& db, const QString& path, const QDateTime& now,
                                const GedcomExportOptions& options)
{
    GedcomExportResult result;
    // The target is checked before any reading or copying.
    if (const QString problem = outputTargetProblem(path); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    const bool withMedia = !options.mediaFolder.isEmpty();
    // Portraits are read only when media will be copied, since nothing else writes them out.
    FamilyTree tree = readFamilyTree(db, withMedia ? Portraits::Read : Portraits::Skipped);
    if (!tree.ok) {
        result.error = QStringLiteral("读取家族数据失败：%1").arg(tree.error);
        return result;
    }
    if (withMedia) {
        const MediaCopyResult media =
            copyTreeMedia(tree, options.mediaFolder, QFileInfo(path).absolutePath(),
                          QFileInfo(db.path()).absolutePath());
        if (!media.error.isEmpty()) {
            // A media write error stops the export before the GEDCOM file is written; missing
            // photos do not stop it.
            result.error = media.error + QStringLiteral("，导出失败！");
            return result;
        }
        result.mediaFiles = media.copied;
        result.missingMedia = media.missing;
    }
    const QByteArray bytes = gedcomText(tree, now);
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file at
    // the path as it was.
    QSaveFile file(path);
    // Family data: readable by its owner only, as every other export.
    if (!file.open(QIODevice::WriteOnly) || ::fchmod(file.handle(), 0600) != 0 ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        const QFileInfo folder(QFileInfo(path).absolutePath());
        // The reason names a missing or unwritable folder first, and otherwise falls back to the
        // file's own error text.
        const QString reason = !folder.isDir()        ? QStringLiteral("文件夹不存在")
                               : !folder.isWritable() ? QStringLiteral("没有权限")
                                                      : file.errorString();
        result.error = QStringLiteral("无法写入文件“%1”（%2），导出失败！")
                           .arg(QDir::toNativeSeparators(path), reason);
        return result;
    }
    result.ok = true;
    result.people = int(tree.people.size());
    result.families = int(tree.families.size());
    return result;
}

} // namespace tessaly::exporting
