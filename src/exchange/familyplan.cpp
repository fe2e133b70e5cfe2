/*
 * Turns a parsed GEDCOM file into a plan of households, member rows and report lines, and reads
 * the database only for codes in use, existing members and generation names. A Planner runs fixed
 * phases in order. It indexes people and each family's children, reads the database, picks each
 * family's head, and gathers that head's families into one draft with wives and children. It then
 * places leftover people by this program's export notes, ties drafts to database heads, numbers
 * members, assigns codes from parent households downward, and writes the rows. Per-person state
 * lives in lists aligned with GedcomFile::people, so each phase depends on the earlier ones having
 * filled them.
 */
#include "exchange/familyplan.h"

#include "genealogy/generationlist.h"
#include "store/database.h"
#include "store/lunarcalendar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace tessaly::exchange {

namespace {

constexpr int kMaxNumber = 99;     // member numbers are two digits
constexpr int kMaxRootCode = 999;  // first-generation codes L-001 … L-999
constexpr int kMaxGeneration = 20; // the length a code may reach
// Phones beyond this count are not dropped; member() puts them in the remark as 电话 lines.
constexpr int kMaxPhones = 4;

// Relation texts for heads' and wives' rows; kHead also decides that a head's first address goes
// to the household rather than the remark.
const QString kHead = QStringLiteral("户主");
const QString kWife = QStringLiteral("妻子");

// Generation count of a household code. "L-001" (5 characters) gives (5-2)/3 = 1 and "L-001.02" (8
// characters) gives 2, since each generation adds a dot and two digits.
int codeGeneration(const QString& code)
{
    return int((code.size() - 2) / 3);
}

// Zero-padded to two places, so 7 gives "07"; a number of 100 or more keeps all its digits.
QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Date text in the database's stored form with a zero time, or empty for an invalid date.
QString storedDay(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) : QString();
}

// Days outside the range the lunar calendar supports get no lunar text rather than a wrong one.
QString lunarText(const QDate& day)
{
    if (!day.isValid() || day < lunar::firstSupportedDay() || day > lunar::lastSupportedDay())
        return {};
    return lunar::storedMonthDayText(day);
}

// Where this program's own export says a person was: 家庭编号, 成员编号, 关系.
struct OriginalPlace
{
    QString code;
    QString number;
    QString relation;
};

// The first note matching the export's pattern wins and later notes are ignored; any capture may
// be empty, since (.*) also matches nothing.
std::optional<OriginalPlace> originalPlace(const GedcomPerson& p)
{
    static const QRegularExpression note(
        QStringLiteral("^家庭编号：(.*)，成员编号：(.*)，与户主的关系：(.*)$"));
    for (const QString& text : p.notes) {
        if (const auto m = note.match(text); m.hasMatch())
            return OriginalPlace{m.captured(1), m.captured(2), m.captured(3)};
    }
    return std::nullopt;
}

// A household taking shape: its head and the people placed in it.
struct Draft
{
    // Index into GedcomFile::people; buildDrafts gives each draft a head.
    int head = -1;
    // File families this person heads; the first one's notes become the household remark and its
    // marriage dates the head's row.
    QList<int> families;
    QList<int> wives;
    QList<int> children; // child rows, founders of households among them
    QList<int> joined;   // people placed by this program's own note
    // The 家庭编号 from the head's own note, used to keep the codes and numbers the export had.
    QString originalCode;
    // Empty until matchExistingHeads or assignCode sets it.
    QString code;
    // Set when the head matches a database head row, in which case code is that database
    // household's code.
    bool existing = false;
    QHash<int, QString> numbers; // person → number
    int parent = -1;             // the household its head comes from
    // Set when no first-generation code is left; writePlan then writes its people without a
    // household.
    bool dropped = false;
};

class Planner
{
public:
    Planner(const GedcomFile& file, Database& db, const QString& folder)
        : m_file(file), m_db(db), m_folder(folder)
    {}

    // Each phase reads what the earlier ones filled. number needs wives and children placed, and
    // assignCode needs those numbers to build child codes.
    FamilyImportPlan run()
    {
        m_plan.encoding = m_file.encoding;
        m_plan.version = m_file.version;
        m_plan.people = int(m_file.people.size());
        index();
        readDatabase();
        findHeads();
        buildDrafts();
        placeByOwnNotes();
        matchExistingHeads();
        // Every draft is numbered before any code is assigned, because a founded household's code
        // uses its founder's number in the parent draft, which may sit later in m_drafts.
        for (int h = 0; h < m_drafts.size(); ++h)
            number(h);
        for (int h = 0; h < m_drafts.size(); ++h)
            assignCode(h);
        writePlan();
        return m_plan;
    }

private:
    const GedcomPerson& person(int i) const { return m_file.people.at(i); }
    void report(int personIndex, const QString& reason)
    {
        // A negative index gives an empty name, for lines not tied to a person.
        m_plan.report << ReportLine{personIndex < 0 ? QString() : displayName(personIndex), reason};
    }
    QString displayName(int i) const
    {
        const QString name = person(i).name;
        // A nameless person is shown with the xref so report lines can still be told apart.
        return name.isEmpty() ? QStringLiteral("（无名 %1）").arg(person(i).xref) : name;
    }

    // Maps xrefs to people indexes and sizes the per-person and per-family lists to -1 or false. A
    // duplicate xref leaves the later person in m_person.
    void index()
    {
        for (int i = 0; i < m_file.people.size(); ++i)
            m_person.insert(m_file.people.at(i).xref, i);
        m_headOfFamily.fill(-1, m_file.families.size());
        m_wifeOf.fill(-1, m_file.people.size());
        m_marriedOut.fill(-1, m_file.people.size());
        m_draftOf.fill(-1, m_file.people.size());
        m_placed.fill(false, m_file.people.size());
        m_isChild.fill(false, m_file.people.size());
        // Children as the families list them, and those who only name their
        // family themselves (FAMC).
        QHash<QString, int> family;
        for (int f = 0; f < m_file.families.size(); ++f) {
            family.insert(m_file.families.at(f).xref, f);
            // m_children starts as each family's CHIL list, in file order.
            m_children << m_file.families.at(f).children;
        }
        for (const GedcomPerson& p : m_file.people) {
            for (const QString& f : p.childOf) {
                const int index = family.value(f, -1);
                // A FAMC naming an unknown family is ignored, and a child the family already lists
                // by CHIL is not added twice.
                if (index >= 0 && !m_children[index].contains(p.xref))
                    m_children[index] << p.xref;
            }
        }
        // m_isChild marks anyone who is a child in any family; findHeads uses it to spot daughters
        // whose only family records a marriage out.
        for (const QStringList& children : std::as_const(m_children)) {
            for (const QString& c : children) {
                if (const int i = m_person.value(c, -1); i >= 0)
                    m_isChild[i] = true;
            }
        }
    }

    void readDatabase()
    {
        const QueryResult codes = m_db.query(QStringLiteral("select 编号 from 家庭主人"));
        for (const QVariantList& row : codes.rows)
            m_codesInUse.insert(row.at(0).toString());
        const QueryResult members =
            m_db.query(QStringLiteral("select 姓名,生日,父编号,编号 from 家庭成员"));
        for (const QVariantList& row : members.rows) {
            // The stored birthday is cut to its first 10 characters (yyyy-MM-dd) so it compares
            // with the date in matchKeyOf. A duplicate key keeps the last row read.
            const QString key = matchKey(row.at(0).toString(), row.at(1).toString().left(10));
            // The pair is the member's household code (父编号) and member number (编号).
            m_existing.insert(key, {row.at(2).toString(), row.at(3).toString()});
            // Numbers already used in each database household; number() keeps new rows from
            // clashing with them.
            m_numbersInUse[row.at(2).toString()].insert(row.at(3).toString());
        }
        m_generations.load(m_db);
    }

    static QString matchKey(const QString& name, const QString& day)
    {
        // Example: "张大" born 1950-03-01 gives "张大|1950-03-01". A person without an exact birth
        // date gives "张大|", which matches a database row with that name and an empty birthday.
        return name.trimmed() + QLatin1Char('|') + day;
    }
    QString matchKeyOf(int i) const
    {
        return matchKey(
            person(i).name,
            exactGedcomDate(person(i).birth.date).toString(QStringLiteral("yyyy-MM-dd")));
    }

    // The head of each family: the husband, else the one parent. A woman
    // alone in a family without children, who is a child in the file, married
    // out: that family only records her marriage.
    void findHeads()
    {
        for (int f = 0; f < m_file.families.size(); ++f) {
            const GedcomFamily& family = m_file.families.at(f);
            const int husband = m_person.value(family.husband, -1);
            const int wife = m_person.value(family.wife, -1);
            if (husband >= 0) {
                m_headOfFamily[f] = husband;
                // A wife counts only when she is not the husband himself. The first husband found
                // for her keeps her, and any other husband is reported.
                if (wife >= 0 && wife != husband) {
                    if (m_wifeOf[wife] < 0)
                        m_wifeOf[wife] = husband;
                    else if (m_wifeOf[wife] != husband)
                        report(wife,
                               QStringLiteral("又嫁 %1：一人只能在一个家庭里，记在第一个丈夫家")
                                   .arg(displayName(husband)));
                }
            } else if (wife >= 0) {
                // m_marriedOut keeps this family so writePlan can date her marriage on her row in
                // her parents' household; the family itself gets no head.
                if (m_children.at(f).isEmpty() && m_isChild[wife])
                    m_marriedOut[wife] = f;
                else
                    m_headOfFamily[f] = wife;
            } else if (!m_children.at(f).isEmpty()) {
                // The family's xref stands in the name column, since no person heads it.
                m_plan.report << ReportLine{family.xref,
                                            QStringLiteral("家庭没有父母，孩子不属于任何家庭")};
            }
        }
        // A mother alone with children who is a wife elsewhere brings them to
        // her husband's household.
        for (int f = 0; f < m_file.families.size(); ++f) {
            // Example: F2 has only WIFE I5, with children, and I5 is the wife of I1 in F1. F2's
            // head becomes I1, so those children join I1's household. Only families without HUSB
            // are moved.
            const int head = m_headOfFamily[f];
            if (head >= 0 && m_wifeOf[head] >= 0 && m_file.families.at(f).husband.isEmpty())
                m_headOfFamily[f] = m_wifeOf[head];
        }
    }

    // Makes one draft per distinct head, in order of that head's first family; m_draftOf maps the
    // head to the draft.
    void buildDrafts()
    {
        for (int f = 0; f < m_file.families.size(); ++f) {
            const int head = m_headOfFamily[f];
            if (head < 0)
                continue;
            if (m_draftOf[head] < 0) {
                m_draftOf[head] = int(m_drafts.size());
                Draft d;
                d.head = head;
                if (const auto place = originalPlace(person(head)))
                    d.originalCode = place->code;
                m_drafts << d;
                m_placed[head] = true;
            }
            m_drafts[m_draftOf[head]].families << f;
        }
        // A wife is taken only into the draft of the husband m_wifeOf chose, and only once, even
        // when she appears in several of his families.
        for (Draft& d : m_drafts) {
            for (const int f : d.families) {
                const GedcomFamily& family = m_file.families.at(f);
                const int wife = m_person.value(family.wife, -1);
                if (wife >= 0 && wife != d.head && m_wifeOf[wife] == d.head &&
                    !d.wives.contains(wife) && !m_placed[wife]) {
                    d.wives << wife;
                    m_placed[wife] = true;
                }
            }
        }
        // Children are placed only after every draft and wife exists, so placeChild can tell
        // founders and wives from plain children.
        for (int h = 0; h < m_drafts.size(); ++h) {
            for (const int f : m_drafts.at(h).families) {
                for (const QString& xref : m_children.at(f))
                    placeChild(h, m_person.value(xref, -1));
            }
        }
    }

    void placeChild(int h, int child)
    {
        if (child < 0)
            return;
        // The first household to list a child keeps them. A second listing by the same household
        // is silent, and one by another household is reported.
        if (m_childOf.contains(child)) {
            if (m_childOf.value(child) != h)
                report(child, QStringLiteral("是两个家庭的孩子，记在第一个家庭"));
            return;
        }
        m_childOf.insert(child, h);
        // A founder stays in his parent draft's children so he gets a number there, while he heads
        // his own draft.
        if (m_draftOf[child] >= 0) {
            // A founder: his number here names his own household.
            m_drafts[m_draftOf[child]].parent = h;
            m_drafts[h].children << child;
        } else if (m_wifeOf[child] >= 0) {
            report(child, QStringLiteral("嫁入文件中的另一家，作为妻子记在丈夫 %1 家")
                              .arg(displayName(m_wifeOf[child])));
        } else if (!m_placed[child]) {
            m_drafts[h].children << child;
            m_placed[child] = true;
        }
    }

    // People in no family go where this program's own export said they were.
    void placeByOwnNotes()
    {
        // Maps each export code to its draft; when two drafts share one, the later draft wins.
        QHash<QString, int> byOriginal;
        for (int h = 0; h < m_drafts.size(); ++h) {
            if (!m_drafts.at(h).originalCode.isEmpty())
                byOriginal.insert(m_drafts.at(h).originalCode, h);
        }
        for (int i = 0; i < m_file.people.size(); ++i) {
            // Anyone the file names as a wife is left to her husband's household and is never
            // joined by a note.
            if (m_placed[i] || m_wifeOf[i] >= 0)
                continue;
            const auto place = originalPlace(person(i));
            if (place && byOriginal.contains(place->code)) {
                m_drafts[byOriginal.value(place->code)].joined << i;
                m_placed[i] = true;
            }
        }
    }

    // A head who is already the head of a household of the database: the
    // file's household joins it.
    void matchExistingHeads()
    {
        for (Draft& d : m_drafts) {
            const auto found = m_existing.constFind(matchKeyOf(d.head));
            // Only a match whose database number is 01 (a head row) and that has a household code
            // counts. The draft then keeps that code, and assignCode skips it.
            if (found != m_existing.cend() && found->second == QStringLiteral("01") &&
                !found->first.isEmpty()) {
                d.existing = true;
                d.code = found->first;
            }
        }
    }

    // The number the export gave this person, but only when the export placed them in this same
    // household; otherwise empty.
    QString preferredNumber(int h, int i) const
    {
        const Draft& d = m_drafts.at(h);
        const auto place = originalPlace(person(i));
        if (!place)
            return {};
        // Example: a draft with originalCode "L-003" and a founder whose note code is "L-003.05"
        // gives "05". A founder coded "L-004.05", or just "L-005", gets nothing.
        if (m_draftOf[i] >= 0 && m_draftOf[i] != h) {
            // A founder: the last part of his own household's code.
            const QString code = place->code;
            return code.size() > 5 && code.left(code.size() - 3) == d.originalCode ? code.right(2)
                                                                                   : QString();
        }
        return place->code == d.originalCode ? place->number : QString();
    }

    void number(int h)
    {
        Draft& d = m_drafts[h];
        // In an existing household, every number the database household already uses is taken, so
        // new rows cannot reuse one.
        QSet<QString> taken = d.existing ? m_numbersInUse.value(d.code) : QSet<QString>();
        // 01 is always held for the head. In a new draft the file's head takes it; in an existing
        // one the database head row already has it.
        taken.insert(QStringLiteral("01"));
        if (!d.existing)
            d.numbers.insert(d.head, QStringLiteral("01"));
        // This order (wives, then children, then joined) decides who gets a contested preferred
        // number and the order in which fallback numbers are handed out.
        const QList<int> others = d.wives + d.children + d.joined;
        QList<int> unnumbered;
        static const QRegularExpression twoDigit(QStringLiteral("^\\d\\d$"));
        for (const int i : others) {
            const QString wanted = preferredNumber(h, i);
            // A wanted number must be exactly two digits and still free; anything else waits for
            // the fill below.
            if (twoDigit.match(wanted).hasMatch() && !taken.contains(wanted)) {
                taken.insert(wanted);
                d.numbers.insert(i, wanted);
            } else {
                unnumbered << i;
            }
        }
        // Fallback numbers fill the lowest free slots from 02 upward. With {01, 02, 04} taken, the
        // first person left gets 03 and the next gets 05.
        int next = 2;
        for (const int i : unnumbered) {
            while (next <= kMaxNumber && taken.contains(twoDigits(next)))
                ++next;
            // A person left without a number gets no entry in d.numbers, and writePlan writes
            // anyone without one as a member with no household.
            if (next > kMaxNumber) {
                report(i, QStringLiteral("家庭成员超过 %1 人，导入为无家庭的成员").arg(kMaxNumber));
                continue;
            }
            taken.insert(twoDigits(next));
            d.numbers.insert(i, twoDigits(next));
        }
    }

    // Returns the export's own first-generation code if it is well formed, not L-000 and free.
    // Otherwise it returns the lowest free L-nnn from m_nextRoot on, or empty once L-999 is
    // passed. The caller adds the result to m_codesInUse; until then a second call would return
    // the same code.
    QString nextRootCode(const QString& preferred)
    {
        static const QRegularExpression root(QStringLiteral("^L-\\d{3}$"));
        if (root.match(preferred).hasMatch() && preferred != QStringLiteral("L-000") &&
            !m_codesInUse.contains(preferred))
            return preferred;
        while (m_nextRoot <= kMaxRootCode && m_codesInUse.contains(QStringLiteral("L-%1").arg(
                                                 m_nextRoot, 3, 10, QLatin1Char('0'))))
            ++m_nextRoot;
        return m_nextRoot <= kMaxRootCode
                   ? QStringLiteral("L-%1").arg(m_nextRoot, 3, 10, QLatin1Char('0'))
                   : QString();
    }

    // A founded household's code follows its founder's number in the household
    // he comes from; a cycle, a line deeper than the codes allow or a code
    // already taken makes it a first-generation household.
    void assignCode(int h)
    {
        Draft& d = m_drafts[h];
        if (!d.code.isEmpty() || d.dropped)
            return;
        QString code;
        if (d.parent >= 0) {
            // m_visiting holds the drafts on the current recursion path. Meeting the parent on
            // that path while it has no code means the ancestry loops.
            m_visiting.insert(h);
            if (m_visiting.contains(d.parent) && m_drafts.at(d.parent).code.isEmpty()) {
                report(d.head, QStringLiteral("祖先关系成环，作为第一代家庭导入"));
            } else {
                // The parent is coded first, recursively, so the founder's code can extend it.
                assignCode(d.parent);
                const Draft& parent = m_drafts.at(d.parent);
                const QString number = parent.numbers.value(d.head);
                // If the parent was dropped, or gave the founder no number, code stays empty and
                // the household falls back to a first-generation code.
                if (!parent.code.isEmpty() && !number.isEmpty()) {
                    code = parent.code + QLatin1Char('.') + number;
                    // Example: parent "L-001.02" with number "03" gives "L-001.02.03", which is 11
                    // characters and generation 3.
                    if (codeGeneration(code) > kMaxGeneration) {
                        report(
                            d.head,
                            QStringLiteral("超过 %1 代，作为第一代家庭导入").arg(kMaxGeneration));
                        code.clear();
                    } else if (m_codesInUse.contains(code)) {
                        report(
                            d.head,
                            QStringLiteral("家庭编号 %1 已被占用，作为第一代家庭导入").arg(code));
                        code.clear();
                    }
                }
            }
            m_visiting.remove(h);
            if (!m_drafts.at(h).code.isEmpty())
                return; // set while the cycle was walked
        }
        // The export's own code is offered first, so a re-import can keep its first-generation
        // codes when they are free.
        if (code.isEmpty())
            code = nextRootCode(d.originalCode);
        if (code.isEmpty()) {
            report(d.head, QStringLiteral("第一代家庭编号已用完（L-999），导入为无家庭的成员"));
            m_drafts[h].dropped = true;
            return;
        }
        // Recording the code here keeps nextRootCode and later child codes from reusing it.
        m_codesInUse.insert(code);
        m_drafts[h].code = code;
    }

    QString pictureFile(const QString& reference) const
    {
        QString path = QString(reference).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (path.startsWith(QLatin1String("file://")))
            path = path.mid(7);
        if (QDir::isRelativePath(path))
            path = QDir(m_folder).filePath(path);
        // Empty unless a regular file exists at that path, so missing pictures are reported by the
        // caller.
        return QFileInfo(path).isFile() ? QFileInfo(path).absoluteFilePath() : QString();
    }

    static bool isPortraitName(const QString& reference)
    {
        // Example: "张大头像.jpg" counts as a portrait.
        return QFileInfo(reference).completeBaseName().endsWith(QStringLiteral("头像"));
    }

    // The values of a person's row; the relation and number come from the draft.
    PlannedMember member(int i, const QString& relation, int ordinal)
    {
        const GedcomPerson& p = person(i);
        PlannedMember m;
        m.person = i;
        m.relation = relation;
        m.name = p.name;
        m.sex = p.sex == QLatin1String("M")   ? QStringLiteral("男")
                : p.sex == QLatin1String("F") ? QStringLiteral("女")
                                              : QString();
        QStringList remark;
        const QDate birth = exactGedcomDate(p.birth.date);
        m.birthday = storedDay(birth);
        // An inexact date such as "ABT 1950" cannot be stored as a day, so its text is kept in the
        // remark.
        if (!birth.isValid() && !p.birth.date.isEmpty())
            remark << QStringLiteral("生日：%1").arg(p.birth.date);
        if (!p.birth.place.isEmpty())
            remark << QStringLiteral("出生地：%1").arg(p.birth.place);
        m.lunarBirthday = lunarText(birth);
        // A death event marks the person dead even when it has no date.
        if (p.death.present) {
            m.dead = true;
            const QDate death = exactGedcomDate(p.death.date);
            m.deathDate = storedDay(death);
            m.lunarDeath = lunarText(death);
            // A bare "Y" only says the person died, so it adds no remark.
            if (!death.isValid() && !p.death.date.isEmpty() && p.death.date != QLatin1String("Y"))
                remark << QStringLiteral("去世日期：%1").arg(p.death.date);
            // The place of death is used, else the burial place.
            m.restingPlace = p.death.place.isEmpty() ? p.burial.place : p.death.place;
        }
        // When the file's generation name is in the list with an ordinal above 0, that ordinal
        // wins. Otherwise the ordinal passed in is used, and the generation name is looked up from
        // it when the file gives none.
        const int listed = p.generation.isEmpty() ? 0 : m_generations.ordinalOf(p.generation);
        m.ordinal = listed > 0 ? listed : ordinal;
        m.generation = !p.generation.isEmpty() ? p.generation : m_generations.nameAt(m.ordinal);
        m.kinship = p.nickname;
        m.phones = p.phones.mid(0, kMaxPhones);
        for (const QString& extra : p.phones.mid(kMaxPhones))
            remark << QStringLiteral("电话：%1").arg(extra);
        // A missing picture is reported. The first portrait-named picture is read into bytes, and
        // the first other found picture becomes the photo path; a second portrait-named one can
        // still become the photo.
        for (const QString& file : p.files) {
            const QString found = pictureFile(file);
            if (found.isEmpty()) {
                report(i, QStringLiteral("找不到图片“%1”").arg(file));
            } else if (isPortraitName(file) && m.portrait.isEmpty()) {
                QFile picture(found);
                if (picture.open(QIODevice::ReadOnly))
                    m.portrait = picture.readAll();
            } else if (m.photo.isEmpty()) {
                m.photo = found;
            }
        }
        // A lunar note overrides the lunar text computed from the date, including the marriage
        // text that setMarriage would otherwise fill.
        static const QRegularExpression lunarNote(QStringLiteral("^农历(生日|成家|祭日)：(.*)$"));
        for (const QString& note : p.notes) {
            if (const auto lm = lunarNote.match(note); lm.hasMatch()) {
                const QString kind = lm.captured(1);
                (kind == QStringLiteral("生日")   ? m.lunarBirthday
                 : kind == QStringLiteral("成家") ? m.lunarMarriage
                                                  : m.lunarDeath) = lm.captured(2);
            } else if (!note.startsWith(QStringLiteral("家庭编号：")) &&
                       !note.trimmed().isEmpty()) {
                remark << note;
            }
        }
        // A head's first address becomes the household address, so only the later ones go into the
        // remark.
        for (const QString& address : p.addresses.mid(relation == kHead ? 1 : 0))
            remark << QStringLiteral("地址：%1").arg(address);
        m.remark = remark.join(QLatin1Char('\n'));
        for (const GedcomGrowth& g : p.growth)
            m.growth << growth(g);
        m.present = m_existing.contains(matchKeyOf(i));
        return m;
    }

    PlannedGrowth growth(const GedcomGrowth& g) const
    {
        // A missing figure gives 0, since an empty capture converts to 0.
        static const QRegularExpression height(QStringLiteral("身高\\s*([0-9.]+)"));
        static const QRegularExpression weight(QStringLiteral("体重\\s*([0-9.]+)"));
        PlannedGrowth out;
        out.date = storedDay(exactGedcomDate(g.date));
        out.height = height.match(g.description).captured(1).toDouble();
        out.weight = weight.match(g.description).captured(1).toDouble();
        out.photo = g.photo.isEmpty() ? QString() : pictureFile(g.photo);
        out.remark = g.note;
        return out;
    }

    void setMarriage(PlannedMember& m, const GedcomEvent& marriage)
    {
        m.married = true;
        const QDate day = exactGedcomDate(marriage.date);
        m.marriageDate = storedDay(day);
        // A lunar marriage day taken from a note is kept.
        if (m.lunarMarriage.isEmpty())
            m.lunarMarriage = lunarText(day);
        m.marriagePlace = marriage.place;
        if (!day.isValid() && !marriage.date.isEmpty())
            m.remark += (m.remark.isEmpty() ? QString() : QStringLiteral("\n")) +
                        QStringLiteral("成家日期：%1").arg(marriage.date);
    }

    const GedcomEvent* marriageOf(const Draft& d, int wife) const
    {
        for (const int f : d.families) {
            const GedcomFamily& family = m_file.families.at(f);
            if (wife < 0 || m_person.value(family.wife, -1) == wife)
                return &family.marriage;
        }
        return nullptr;
    }

    QString childRelation(int i, const Draft& d) const
    {
        // The export's relation is kept only when it names a son or daughter in this same
        // household, for example one ending in 儿子. Otherwise sex decides, and an unknown sex gives
        // 儿子.
        const auto place = originalPlace(person(i));
        if (place && place->code == d.originalCode &&
            (place->relation.endsWith(QStringLiteral("儿子")) ||
             place->relation.endsWith(QStringLiteral("女儿"))))
            return place->relation;
        return person(i).sex == QLatin1String("F") ? QStringLiteral("女儿")
                                                   : QStringLiteral("儿子");
    }

    void addRow(PlannedHousehold& household, PlannedMember m, const QString& number)
    {
        m.number = number;
        // Both branches count the row once, so present plus newPeople covers every row in the
        // plan.
        if (m.present) {
            ++m_plan.present;
            report(m.person, QStringLiteral("数据库里已有同名同生日的人，没有重复导入"));
        } else {
            ++m_plan.newPeople;
        }
        household.members << m;
    }

    void writePlan()
    {
        for (const Draft& d : std::as_const(m_drafts)) {
            if (d.dropped) {
                // In a dropped draft, everyone except child founders becomes a member without a
                // household. Founders head their own drafts and are handled there.
                for (const int i : QList<int>{d.head} + d.wives + d.children + d.joined) {
                    if (m_draftOf[i] < 0 || i == d.head)
                        loose(i);
                }
                continue;
            }
            PlannedHousehold h;
            h.code = d.code;
            h.existing = d.existing;
            // The head's ordinal is his code's generation, e.g. 2 for "L-001.02".
            const int headOrdinal = codeGeneration(d.code);
            PlannedMember head = member(d.head, kHead, headOrdinal);
            h.address = person(d.head).addresses.value(0);
            h.remark = m_file.families.at(d.families.first()).notes.join(QLatin1Char('\n'));
            if (const GedcomEvent* marriage = marriageOf(d, -1))
                setMarriage(head, *marriage);
            // The head is always marked married, even without a MARR record.
            head.married = true;
            // The head of an existing household is already in the database. He is counted as
            // present but not as new, and his row keeps number 01.
            if (d.existing) {
                head.present = true;
                ++m_plan.present;
                report(
                    d.head,
                    QStringLiteral("数据库里已有此户主（%1），文件中的家人加入此家").arg(d.code));
                head.number = QStringLiteral("01");
                h.members << head;
            } else {
                addRow(h, head, QStringLiteral("01"));
            }
            for (const int w : d.wives) {
                if (!d.numbers.contains(w)) {
                    loose(w);
                    continue;
                }
                // Wives share the head's generation ordinal.
                PlannedMember wife = member(w, kWife, h.members.first().ordinal);
                // The first marriage is dated on the head's row, as when a
                // marriage is registered; a further wife's row holds her own.
                const GedcomEvent* marriage = marriageOf(d, w);
                if (w == d.wives.first())
                    wife.married = true;
                else if (marriage && marriage->present)
                    setMarriage(wife, *marriage);
                addRow(h, wife, d.numbers.value(w));
            }
            for (const int c : d.children + d.joined) {
                if (m_draftOf[c] >= 0)
                    continue; // heads his own household
                // A person without a number (more than 99 in the household) is written without a
                // household.
                if (!d.numbers.contains(c)) {
                    loose(c);
                    continue;
                }
                const auto place = originalPlace(person(c));
                const bool joined = d.joined.contains(c);
                // Joined people keep the relation from their note; children get childRelation.
                const QString relation = joined && place ? place->relation : childRelation(c, d);
                // Children are one generation below the head.
                PlannedMember row = member(c, relation, h.members.first().ordinal + 1);
                if (m_marriedOut[c] >= 0)
                    setMarriage(row, m_file.families.at(m_marriedOut[c]).marriage);
                addRow(h, row, d.numbers.value(c));
            }
            m_plan.households << h;
        }
        // Anyone still unplaced, such as a person in no family and with no matching note, is
        // written without a household.
        for (int i = 0; i < m_file.people.size(); ++i) {
            if (!m_placed[i]) {
                report(i, QStringLiteral("不属于文件中的任何家庭，导入为无家庭的成员"));
                loose(i, false);
            }
        }
    }

    void loose(int i, bool tell = false)
    {
        if (tell)
            report(i, QStringLiteral("导入为无家庭的成员"));
        // A row with no relation and ordinal 0, unless the file's generation name is listed.
        PlannedMember m = member(i, QString(), 0);
        if (m.present) {
            ++m_plan.present;
            report(i, QStringLiteral("数据库里已有同名同生日的人，没有重复导入"));
        } else {
            ++m_plan.newPeople;
        }
        m_plan.withoutHousehold << m;
    }

    const GedcomFile& m_file;
    Database& m_db;
    QString m_folder;
    FamilyImportPlan m_plan;
    // xref to index in GedcomFile::people.
    QHash<QString, int> m_person;
    // Per family, the index of its head, or -1.
    QList<int> m_headOfFamily;
    // Per person, the index of the husband whose household holds her, or -1.
    QList<int> m_wifeOf;
    // Per person, the family that records her marriage out, or -1.
    QList<int> m_marriedOut;
    // Per person, the draft they head, or -1.
    QList<int> m_draftOf;
    // True once a person has a place in some draft.
    QList<bool> m_placed;
    QList<bool> m_isChild;
    QList<QStringList> m_children; // per family
    // Child to the draft that first listed them.
    QHash<int, int> m_childOf;
    QList<Draft> m_drafts;
    QSet<int> m_visiting;
    // Codes from the database plus those assigned during this run.
    QSet<QString> m_codesInUse;
    QHash<QString, QSet<QString>> m_numbersInUse;
    QHash<QString, std::pair<QString, QString>> m_existing; // name|day → code, number
    genealogy::GenerationList m_generations;
    // Only grows, so nextRootCode never rescans lower codes.
    int m_nextRoot = 1;
};

} // namespace

FamilyImportPlan planFamilyImport(const GedcomFile& file, Database& db, const QString& fileFolder)
{
    // Each call builds a fresh Planner, so no state carries over between plans.
    return Planner(file, db, fileFolder).run();
}

} // namespace tessaly::exchange
