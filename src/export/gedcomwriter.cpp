#include "export/gedcomwriter.h"

#include "export/sheetsource.h"
#include "store/outputtarget.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace tessaly::exporting {

namespace {

// Lines stay well below the format's 255 characters; longer values continue
// on CONC lines, and line breaks inside a value start CONT lines.
constexpr int kLongestValue = 200;

const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

class GedcomLines
{
public:
    void line(int level, const QString& tag, const QString& value = {})
    {
        m_text += QByteArray::number(level) + ' ' + tag.toUtf8();
        if (!value.isEmpty())
            m_text += ' ' + value.toUtf8();
        m_text += "\r\n";
    }
    void record(const QString& xref, const QString& tag)
    {
        m_text += "0 @" + xref.toUtf8() + "@ " + tag.toUtf8() + "\r\n";
    }
    void pointer(int level, const QString& tag, const QString& xref)
    {
        line(level, tag, QLatin1Char('@') + xref + QLatin1Char('@'));
    }
    // A value that may be long or hold line breaks.
    void text(int level, const QString& tag, const QString& value)
    {
        QString clean = value;
        clean.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList lines = clean.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            // A leading @ would read as a pointer.
            QString rest = lines.at(i);
            rest.replace(QLatin1Char('@'), QLatin1String("@@"));
            line(i == 0 ? level : level + 1, i == 0 ? tag : QStringLiteral("CONT"),
                 rest.left(kLongestValue));
            for (rest = rest.mid(kLongestValue); !rest.isEmpty(); rest = rest.mid(kLongestValue))
                line(level + 1, QStringLiteral("CONC"), rest.left(kLongestValue));
        }
    }
    const QByteArray& bytes() const { return m_text; }

private:
    QByteArray m_text;
};

QString sexOf(const QString& sex)
{
    if (sex == QStringLiteral("男"))
        return QStringLiteral("M");
    if (sex == QStringLiteral("女"))
        return QStringLiteral("F");
    return QStringLiteral("U");
}

// Chinese names put the surname first; the common two-character surnames are
// known, every other name takes its first character.
int surnameLength(const QString& name)
{
    static const QStringList compound =
        QString::fromUtf8(
            "欧阳 司马 上官 诸葛 东方 皇甫 尉迟 公孙 慕容 长孙 宇文 司徒 夏侯 轩辕 令狐 端木 独孤 "
            "南宫 西门 百里 呼延 澹台 公羊 太史 申屠 闻人 钟离 万俟 第五")
            .split(QLatin1Char(' '));
    if (name.size() > 2 && compound.contains(name.left(2)))
        return 2;
    return name.size() > 1 ? 1 : 0;
}

void writeName(GedcomLines& out, const QString& name)
{
    if (name.isEmpty()) {
        out.line(1, QStringLiteral("NAME"), QStringLiteral("//"));
        return;
    }
    const QString clean = QString(name).remove(QLatin1Char('/'));
    const int length = surnameLength(clean);
    const QString surname = clean.left(length);
    const QString given = clean.mid(length);
    out.line(1, QStringLiteral("NAME"), QStringLiteral("/%1/%2").arg(surname, given));
    if (!given.isEmpty())
        out.line(2, QStringLiteral("GIVN"), given);
    if (!surname.isEmpty())
        out.line(2, QStringLiteral("SURN"), surname);
}

void writeEvent(GedcomLines& out, const QString& tag, const QString& date, const QString& place,
                bool happened)
{
    const QString day = gedcomDate(date);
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
    if (suffix == QLatin1String("jpeg"))
        return QStringLiteral("jpg");
    return suffix.isEmpty() ? QStringLiteral("jpg") : suffix;
}

struct Links
{
    QStringList asChild;
    QStringList asSpouse;
};

void writePerson(GedcomLines& out, const TreePerson& p, const Links& links)
{
    out.record(p.xref, QStringLiteral("INDI"));
    writeName(out, p.name);
    out.line(1, QStringLiteral("SEX"), sexOf(p.sex));
    writeEvent(out, QStringLiteral("BIRT"), p.birthday, {}, false);
    writeEvent(out, QStringLiteral("DEAT"), p.deathDate, p.restingPlace, p.dead);
    if (!p.generation.isEmpty()) {
        out.text(1, QStringLiteral("FACT"), p.generation);
        out.line(2, QStringLiteral("TYPE"), QStringLiteral("辈份"));
    }
    if (!p.lunarBirthday.isEmpty())
        out.text(1, QStringLiteral("NOTE"), QStringLiteral("农历生日：") + p.lunarBirthday);
    if (!p.lunarDeath.isEmpty())
        out.text(1, QStringLiteral("NOTE"), QStringLiteral("农历祭日：") + p.lunarDeath);
    if (!p.householdCode.isEmpty())
        out.text(1, QStringLiteral("NOTE"),
                 QStringLiteral("家庭编号：%1，成员编号：%2，与户主的关系：%3")
                     .arg(p.householdCode, p.number, p.relation));
    if (!p.remark.trimmed().isEmpty())
        out.text(1, QStringLiteral("NOTE"), p.remark);
    if (!p.photo.isEmpty()) {
        out.line(1, QStringLiteral("OBJE"));
        out.text(2, QStringLiteral("FILE"), QDir::fromNativeSeparators(p.photo));
        out.line(3, QStringLiteral("FORM"), pictureFormat(p.photo));
    }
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
    if (f.marriage)
        writeEvent(out, QStringLiteral("MARR"), f.marriageDate, f.marriagePlace, true);
}

} // namespace

QString gedcomDate(const QString& stored)
{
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
    out.line(1, QStringLiteral("DATE"),
             gedcomDate(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    out.line(2, QStringLiteral("TIME"), now.toString(QStringLiteral("HH:mm:ss")));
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

GedcomExportResult exportGedcom(Database& db, const QString& path, const QDateTime& now)
{
    GedcomExportResult result;
    if (const QString problem = outputTargetProblem(path); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    const FamilyTree tree = readFamilyTree(db);
    if (!tree.ok) {
        result.error = QStringLiteral("读取家族数据失败：%1").arg(tree.error);
        return result;
    }
    const QByteArray bytes = gedcomText(tree, now);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QFileInfo folder(QFileInfo(path).absolutePath());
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
