/*
 * Decodes GEDCOM bytes, builds a tree of level-numbered lines, and reads INDI and FAM records into
 * GedcomPerson and GedcomFamily values. decodeGedcom picks an encoding from a byte-order mark,
 * zero bytes, or the first decoder that succeeds. NodeTree hangs each line under the last open
 * line one level up and folds CONC and CONT lines into their parent's value. FileReader resolves
 * xref pointers to records for notes and pictures. parseGedcom requires the first record to be
 * HEAD, then reads people and families in file order.
 */
#include "exchange/gedcomfile.h"

#include "store/outputtarget.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace tessaly::exchange {

namespace {

// A line of the file with the lines below it.
struct Node
{
    int level = 0;
    // Set on lines like "0 @I1@ INDI", without the @ signs.
    QString xref;
    QString tag;
    QString value;
    // True when the value was a lone "@X@" pointer; value then holds X.
    bool pointer = false;
    // Indexes into NodeTree's node list, in file order.
    QList<int> children;
};

class NodeTree
{
public:
    explicit NodeTree(const QString& text) { parse(text); }

    const Node& at(int index) const { return m_nodes.at(index); }
    // Level-0 nodes in file order.
    const QList<int>& records() const { return m_records; }

    // The first child with this tag, or -1.
    int child(int node, const QString& tag) const
    {
        for (const int c : m_nodes.at(node).children) {
            if (m_nodes.at(c).tag == tag)
                return c;
        }
        return -1;
    }
    QString childValue(int node, const QString& tag) const
    {
        const int c = child(node, tag);
        // Trimmed, and empty when there is no such child.
        return c < 0 ? QString() : m_nodes.at(c).value.trimmed();
    }

private:
    void parse(const QString& text)
    {
        // open[k] is the index of the latest node at level k; resizing to a node's level drops the
        // deeper ones.
        QList<int> open; // the last node of each level
        for (QStringView line : QStringView(text).tokenize(u'\n')) {
            // Trimming also removes the carriage return left by CRLF line ends.
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            Node node;
            if (!split(line, node))
                continue;
            // After a level-1 line, open holds 2 entries, so a level-2 line is accepted and a
            // level-3 line is dropped. A level-1 line before any record is dropped too.
            if (node.level > open.size())
                continue; // a level that skips one has no parent
            // CONT adds a newline and CONC joins directly, both onto the parent's value; neither
            // becomes a node. The level check above ensures the parent exists.
            if (node.level > 0 &&
                (node.tag == QLatin1String("CONC") || node.tag == QLatin1String("CONT"))) {
                Node& parent = m_nodes[open.at(node.level - 1)];
                if (node.tag == QLatin1String("CONT"))
                    parent.value += QLatin1Char('\n');
                parent.value += node.value;
                continue;
            }
            const int index = int(m_nodes.size());
            m_nodes << node;
            open.resize(node.level);
            open << index;
            if (node.level == 0)
                m_records << index;
            else
                m_nodes[open.at(node.level - 1)].children << index;
        }
    }

    // "level [@xref@] tag [value]"
    static bool split(QStringView line, Node& node)
    {
        const qsizetype space = line.indexOf(u' ');
        bool ok = false;
        // The level is the first word, from 0 to 99. A line with no space, such as "0", is refused
        // because it has no tag.
        node.level = line.left(space < 0 ? line.size() : space).toInt(&ok);
        if (!ok || space < 0 || node.level < 0 || node.level > 99)
            return false;
        QStringView rest = line.mid(space + 1).trimmed();
        if (rest.startsWith(u'@')) {
            const qsizetype end = rest.indexOf(u'@', 1);
            if (end < 0)
                return false;
            node.xref = rest.mid(1, end - 1).toString();
            rest = rest.mid(end + 1).trimmed();
        }
        const qsizetype tagEnd = rest.indexOf(u' ');
        // Tags are uppercased, so "indi" is read as INDI.
        node.tag = rest.left(tagEnd < 0 ? rest.size() : tagEnd).toString().toUpper();
        if (node.tag.isEmpty())
            return false;
        if (tagEnd >= 0) {
            QString value = rest.mid(tagEnd + 1).toString();
            // "@I1@" becomes a pointer to "I1". A value starting "@#" is kept as text, so
            // "@#DGREGORIAN@" is not taken as a pointer.
            static const QRegularExpression pointer(QStringLiteral("^@([^@#][^@]*)@$"));
            if (const auto m = pointer.match(value); m.hasMatch()) {
                node.pointer = true;
                value = m.captured(1);
            } else {
                // "@@" is the escaped form of a single @ in values.
                value.replace(QLatin1String("@@"), QLatin1String("@"));
            }
            node.value = value;
        }
        return true;
    }

    QList<Node> m_nodes;
    QList<int> m_records;
};

bool hasHan(const QString& text)
{
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (QChar::script(c) == QChar::Script_Han)
            return true;
    }
    return false;
}

// "Mary /Smith/" → "Mary Smith"; "/张/大" and "大 /张/" → "张大".
QString storedName(const QString& value, const QString& givenTag, const QString& surnameTag)
{
    QString given, surname, suffix;
    const qsizetype open = value.indexOf(QLatin1Char('/'));
    if (open < 0) {
        given = value;
    } else {
        const qsizetype close = value.indexOf(QLatin1Char('/'), open + 1);
        given = value.left(open);
        surname = close < 0 ? value.mid(open + 1) : value.mid(open + 1, close - open - 1);
        suffix = close < 0 ? QString() : value.mid(close + 1);
    }
    given = given.simplified();
    surname = surname.simplified();
    suffix = suffix.simplified();
    // GIVN and SURN are used only when the NAME value itself gives no name.
    if (given.isEmpty() && surname.isEmpty()) {
        given = givenTag;
        surname = surnameTag;
    }
    // Names with Han characters are joined surname first with every space removed.
    if (hasHan(surname + given + suffix))
        return QString(surname + given + suffix).remove(QLatin1Char(' '));
    QStringList parts;
    for (const QString& part : {given, surname}) {
        if (!part.isEmpty())
            parts << part;
    }
    // "Gustaf /Smith/, Sr." keeps its comma where it was.
    const bool attached = suffix.startsWith(QLatin1Char(','));
    if (!suffix.isEmpty() && !attached)
        parts << suffix;
    return parts.join(QLatin1Char(' ')) + (attached ? suffix : QString());
}

class FileReader
{
public:
    explicit FileReader(const NodeTree& tree) : m_tree(tree)
    {
        // Maps each record's xref to its node; a later duplicate replaces an earlier one.
        for (const int r : tree.records()) {
            const Node& n = tree.at(r);
            if (!n.xref.isEmpty())
                m_records.insert(n.xref, r);
        }
    }

    GedcomPerson person(int node) const
    {
        GedcomPerson p;
        p.xref = m_tree.at(node).xref;
        // Only the first NAME counts.
        bool named = false;
        for (const int c : m_tree.at(node).children) {
            const Node& n = m_tree.at(c);
            if (n.tag == QLatin1String("NAME") && !named) {
                named = true;
                p.name = storedName(n.value, m_tree.childValue(c, QStringLiteral("GIVN")),
                                    m_tree.childValue(c, QStringLiteral("SURN")));
                p.nickname = m_tree.childValue(c, QStringLiteral("NICK"));
            } else if (n.tag == QLatin1String("SEX")) {
                const QString sex = n.value.trimmed().toUpper();
                // Any SEX value other than M or F leaves sex empty.
                p.sex = sex == QLatin1String("M") || sex == QLatin1String("F") ? sex : QString();
            } else if (n.tag == QLatin1String("BIRT")) {
                p.birth = event(c);
            } else if (n.tag == QLatin1String("DEAT")) {
                p.death = event(c);
            } else if (n.tag == QLatin1String("BURI")) {
                p.burial = event(c);
            } else if (n.tag == QLatin1String("FACT") &&
                       m_tree.childValue(c, QStringLiteral("TYPE")) == QStringLiteral("辈份")) {
                p.generation = n.value.trimmed();
            } else if (n.tag == QLatin1String("EVEN") &&
                       m_tree.childValue(c, QStringLiteral("TYPE")) == QStringLiteral("成长记录")) {
                GedcomGrowth g;
                g.description = n.value.trimmed();
                g.date = m_tree.childValue(c, QStringLiteral("DATE"));
                g.note = notes(c).join(QLatin1Char('\n'));
                g.photo = files(c).value(0);
                p.growth << g;
            } else if (n.tag == QLatin1String("RESI")) {
                contact(c, p);
            } else if (n.tag == QLatin1String("NOTE")) {
                p.notes << noteText(c);
            } else if (n.tag == QLatin1String("FAMC") && n.pointer) {
                p.childOf << n.value;
            } else if (n.tag == QLatin1String("FAMS") && n.pointer) {
                p.spouseOf << n.value;
            }
        }
        contact(node, p); // ADDR, PHON and EMAIL right on the person
        // Only pictures linked directly from the person; those under growth events go to each
        // event's photo.
        p.files = files(node);
        return p;
    }

    GedcomFamily family(int node) const
    {
        GedcomFamily f;
        f.xref = m_tree.at(node).xref;
        for (const int c : m_tree.at(node).children) {
            const Node& n = m_tree.at(c);
            // The first HUSB and WIFE pointers are kept; a later MARR replaces an earlier one.
            if (n.tag == QLatin1String("HUSB") && n.pointer && f.husband.isEmpty())
                f.husband = n.value;
            else if (n.tag == QLatin1String("WIFE") && n.pointer && f.wife.isEmpty())
                f.wife = n.value;
            else if (n.tag == QLatin1String("CHIL") && n.pointer)
                f.children << n.value;
            else if (n.tag == QLatin1String("MARR"))
                f.marriage = event(c);
            else if (n.tag == QLatin1String("NOTE"))
                f.notes << noteText(c);
        }
        return f;
    }

private:
    GedcomEvent event(int node) const
    {
        GedcomEvent e;
        // present is true even with no date, so a bare "1 DEAT Y" marks a death.
        e.present = true;
        e.date = m_tree.childValue(node, QStringLiteral("DATE"));
        e.place = m_tree.childValue(node, QStringLiteral("PLAC"));
        e.notes = notes(node);
        return e;
    }

    QString noteText(int node) const
    {
        const Node& n = m_tree.at(node);
        // An inline note is returned as written. A pointer note returns the NOTE record's value
        // with CONC and CONT already folded in, or empty when the record is unknown.
        if (!n.pointer)
            return n.value;
        const int record = m_records.value(n.value, -1);
        return record < 0 ? QString() : m_tree.at(record).value;
    }

    QStringList notes(int node) const
    {
        QStringList found;
        for (const int c : m_tree.at(node).children) {
            if (m_tree.at(c).tag == QLatin1String("NOTE"))
                found << noteText(c);
        }
        return found;
    }

    // OBJE links, embedded or pointing at an OBJE record.
    QStringList files(int node) const
    {
        QStringList found;
        for (const int c : m_tree.at(node).children) {
            const Node& n = m_tree.at(c);
            if (n.tag != QLatin1String("OBJE"))
                continue;
            // An embedded OBJE holds FILE lines itself; a pointer OBJE is followed to its record,
            // and an unknown one is skipped.
            const int object = n.pointer ? m_records.value(n.value, -1) : c;
            if (object < 0)
                continue;
            for (const int f : m_tree.at(object).children) {
                if (m_tree.at(f).tag == QLatin1String("FILE") &&
                    !m_tree.at(f).value.trimmed().isEmpty())
                    found << m_tree.at(f).value.trimmed();
            }
        }
        return found;
    }

    void contact(int node, GedcomPerson& p) const
    {
        QStringList mails;
        for (const int c : m_tree.at(node).children) {
            const Node& n = m_tree.at(c);
            const QString value = n.value.trimmed();
            if (n.tag == QLatin1String("ADDR")) {
                QStringList parts{value};
                for (const char* tag : {"ADR1", "ADR2", "CITY", "STAE", "POST", "CTRY"}) {
                    const QString part = m_tree.childValue(c, QString::fromLatin1(tag));
                    // Sub-parts are added only when the ADDR text does not already contain them,
                    // so addresses are not doubled.
                    if (!part.isEmpty() && !value.contains(part))
                        parts << part;
                }
                parts.removeAll(QString());
                if (!parts.isEmpty())
                    p.addresses << parts.join(QLatin1Char(' '))
                                       .replace(QLatin1Char('\n'), QLatin1Char(' '));
            } else if (n.tag == QLatin1String("PHON") && !value.isEmpty()) {
                p.phones << value;
            } else if (n.tag == QLatin1String("EMAIL") && !value.isEmpty()) {
                mails << value;
            }
        }
        // Emails go after the phones in the same list, so they share the four-phone limit in the
        // plan.
        p.phones << mails;
    }

    const NodeTree& m_tree;
    QHash<QString, int> m_records;
};

bool decodesCleanly(const QByteArray& bytes, const char* name, QString& text)
{
    QStringDecoder decoder(name);
    // Returns false when this Qt build has no such codec, so the caller moves on to the next
    // guess.
    if (!decoder.isValid())
        return false;
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QString decodeGedcom(const QByteArray& bytes, QString& encoding)
{
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = QStringLiteral("UTF-8");
        return QString::fromUtf8(bytes.mid(3));
    }
    // Without a byte-order mark, a zero second byte suggests UTF-16LE and a zero first byte
    // UTF-16BE. "0 HEAD" in UTF-16LE starts with '0' followed by a zero byte.
    const bool le = bytes.startsWith("\xFF\xFE") || (bytes.size() > 1 && bytes.at(1) == 0);
    const bool be = bytes.startsWith("\xFE\xFF") || (bytes.size() > 1 && bytes.at(0) == 0);
    if (le || be) {
        encoding = le ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE");
        QStringDecoder decoder(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    // Files often say ANSI and hold UTF-8: the bytes decide first.
    if (decodesCleanly(bytes, "UTF-8", text)) {
        encoding = QStringLiteral("UTF-8");
        return text;
    }
    // A Chinese Windows' ANSI code page, else a Western one.
    if (decodesCleanly(bytes, "GB18030", text)) {
        encoding = QStringLiteral("GB18030");
        return text;
    }
    encoding = QStringLiteral("Windows-1252");
    if (decodesCleanly(bytes, "windows-1252", text))
        return text;
    encoding = QStringLiteral("Latin-1");
    // Latin-1 maps every byte, so decoding always ends here at worst.
    return QString::fromLatin1(bytes);
}

QDate exactGedcomDate(const QString& date)
{
    // Only a plain "day month year", optionally marked Gregorian, counts. "5 MAR 1950" gives
    // 1950-03-05, while "ABT 1950", "MAR 1950" and ranges give an invalid date.
    static const QRegularExpression day(
        QStringLiteral("^(?:@#DGREGORIAN@\\s*)?(\\d{1,2})\\s+([A-Za-z]{3})\\s+(\\d{3,4})$"));
    const auto m = day.match(date.trimmed());
    if (!m.hasMatch())
        return {};
    static const QStringList months = {
        QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAY"), QStringLiteral("JUN"), QStringLiteral("JUL"), QStringLiteral("AUG"),
        QStringLiteral("SEP"), QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
    const int month = int(months.indexOf(m.captured(2).toUpper())) + 1;
    // An impossible day such as "31 FEB 1950" gives an invalid QDate.
    return month > 0 ? QDate(m.captured(3).toInt(), month, m.captured(1).toInt()) : QDate();
}

GedcomFile parseGedcom(const QByteArray& bytes)
{
    GedcomFile file;
    const QString text = decodeGedcom(bytes, file.encoding);
    const NodeTree tree(text);
    // The file counts as GEDCOM only if its first record is HEAD; otherwise error is set and ok
    // stays false.
    if (tree.records().isEmpty() || tree.at(tree.records().first()).tag != QLatin1String("HEAD")) {
        file.error = QStringLiteral("这不是 GEDCOM 文件（没有 0 HEAD 开头）");
        return file;
    }
    const int head = tree.records().first();
    const int gedc = tree.child(head, QStringLiteral("GEDC"));
    file.version = gedc < 0 ? QString() : tree.childValue(gedc, QStringLiteral("VERS"));
    const FileReader reader(tree);
    for (const int r : tree.records()) {
        const QString& tag = tree.at(r).tag;
        // Records without an xref are skipped, since nothing could point at them.
        if (tag == QLatin1String("INDI") && !tree.at(r).xref.isEmpty())
            file.people << reader.person(r);
        else if (tag == QLatin1String("FAM") && !tree.at(r).xref.isEmpty())
            file.families << reader.family(r);
    }
    file.ok = true;
    return file;
}

GedcomFile readGedcomFile(const QString& path)
{
    // A non-empty problem text from inputSourceProblem refuses the path before it is opened.
    if (const QString problem = inputSourceProblem(path); !problem.isEmpty()) {
        GedcomFile refused;
        refused.error = problem;
        return refused;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        GedcomFile failed;
        failed.error = QStringLiteral("无法打开文件“%1”：%2").arg(path, in.errorString());
        return failed;
    }
    // The whole file is read into memory and decoded at once.
    return parseGedcom(in.readAll());
}

} // namespace tessaly::exchange
