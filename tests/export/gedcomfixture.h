/*
 * Fixtures for the export tests. addFixtureFamily fills 家庭主人 and 家庭成员 with a known family through
 * parameterised inserts and returns false at the first insert that fails. GedcomRecord and
 * parseGedcom split exported GEDCOM bytes into level-0 records, so a test can look up tag values
 * under each record. This reader decodes UTF-8 and splits only on CRLF.
 */
#pragma once

#include "store/database.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace tessaly::test {

// Three households over two generations: 张大 and 李秀英 with their daughter
// 张小妹 (married out) and their son 张二, who founded L-001.03 with 王芳 and
// has 张三 and 张四; the widow 赵一 heads L-002 with her son 赵二 and a grandson
// whose parents the relations do not tell.
inline bool addFixtureFamily(Database& db)
{
    // Each entry holds code, name and sex for one 家庭主人 row.
    const QStringList households[] = {
        {"L-001", "张大", "男"}, {"L-001.03", "张二", "男"}, {"L-002", "赵一", "女"}};
    for (const QStringList& h : households) {
        if (!db.exec(QStringLiteral("insert into 家庭主人 (编号,姓名,性别) values (?,?,?)"),
                     {h.at(0), h.at(1), h.at(2)})
                 .ok)
            return false;
    }
    // marriage and death pack "date|place" into one string; nullptr means the event did not
    // happen.
    struct Member
    {
        const char* code;
        const char* number;
        const char* name;
        const char* sex;
        const char* relation;
        const char* birthday;
        const char* marriage = nullptr; // date|place
        const char* death = nullptr;    // date|place
    };
    // L-001 skips number 03: that is 张二's number at home and the suffix of his household L-001.03.
    const Member members[] = {
        {"L-001", "01", "张大", "男", "户主", "1950-03-08 07:45:00", "1972-05-01 00:00:00|老家",
         "2010-03-03 00:00:00|南山公墓"},
        {"L-001", "02", "李秀英", "女", "妻子", "1952-01-01 00:00:00"},
        {"L-001", "04", "张小妹", "女", "女儿", "1978-10-01 09:00:00", "2000-10-01 00:00:00|杭州"},
        {"L-001.03", "01", "张二", "男", "户主", "1975-06-01 00:00:00", "1999-01-01 00:00:00|北京"},
        {"L-001.03", "02", "王芳", "女", "妻子", "1976-02-02 00:00:00"},
        {"L-001.03", "03", "张三", "男", "儿子", "2001-07-07 00:00:00"},
        {"L-001.03", "04", "张四", "女", "小女儿", "2003-08-08 00:00:00"},
        {"L-002", "01", "赵一", "女", "户主", "1948-12-12 00:00:00"},
        {"L-002", "02", "赵二", "男", "儿子", "1970-01-01 00:00:00"},
        {"L-002", "03", "赵小", "男", "孙子", "1995-05-05 00:00:00"},
    };
    for (const Member& m : members) {
        // A null pointer becomes an empty string before the split; the split result is read only
        // when the pointer is set, so at(1) always finds a place.
        const QStringList marriage = QString::fromUtf8(m.marriage ? m.marriage : "").split('|');
        const QStringList death = QString::fromUtf8(m.death ? m.death : "").split('|');
        // An invalid QVariant is bound for every date and place that is not set.
        const QVariant none;
        // Every member gets 辈份 第01辈 and 辈份排名 1; 成家 and 去世 are -1 when the event is given and 0
        // otherwise.
        if (!db.exec(QStringLiteral(
                         "insert into 家庭成员 (父编号,编号,姓名,性别,关系,生日,辈份,辈份排名,成家,"
                         "成家日期,成家地址,去世,去世日期,天堂地址) values "
                         "(?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {QString::fromUtf8(m.code), QString::fromUtf8(m.number),
                      QString::fromUtf8(m.name), QString::fromUtf8(m.sex),
                      QString::fromUtf8(m.relation), QString::fromUtf8(m.birthday),
                      QStringLiteral("第01辈"), 1, m.marriage ? -1 : 0,
                      m.marriage ? QVariant(marriage.at(0)) : none,
                      m.marriage ? QVariant(marriage.at(1)) : none, m.death ? -1 : 0,
                      m.death ? QVariant(death.at(0)) : none,
                      m.death ? QVariant(death.at(1)) : none})
                 .ok)
            return false;
    }
    // Gives 张大 a lunar birthday, a photo path and a two-line note; the function returns whether
    // this last update succeeded.
    return db
        .exec(QStringLiteral("update 家庭成员 set 农历生日='二月二十', 相片='photos/zhangda.jpg', "
                             "备注=? where 姓名='张大'"),
              {QStringLiteral("喜欢下棋\n会写毛笔字")})
        .ok;
}

// A GEDCOM file as records: the xref (or the tag of a record without one) and
// its lines below level 0 as "level tag value".
struct GedcomRecord
{
    QString xref;
    QString tag;
    // The record's lines after its level-0 line, kept as written, for example "1 CHAR UTF-8".
    QStringList lines;

    // Matches only lines at the given level. A line that is exactly "level tag" yields an empty
    // value, and "level tag value" yields the value; for example values("CHAR") on "1 CHAR UTF-8"
    // gives "UTF-8". The extra space in the prefix keeps tags that only begin with the searched
    // tag from matching.
    QStringList values(const QString& tag, int level = 1) const
    {
        QStringList found;
        const QString prefix = QStringLiteral("%1 %2").arg(level).arg(tag);
        for (const QString& line : lines) {
            if (line == prefix)
                found << QString();
            else if (line.startsWith(prefix + QLatin1Char(' ')))
                found << line.mid(prefix.size() + 1);
        }
        return found;
    }
    // The first matching value, or an empty string when there is none.
    QString value(const QString& tag, int level = 1) const { return values(tag, level).value(0); }
};

// Lines before the first level-0 line are dropped, and SkipEmptyParts removes the empty piece
// after the final CRLF. A file with LF-only line ends would be read as a single line.
inline QList<GedcomRecord> parseGedcom(const QByteArray& bytes)
{
    QList<GedcomRecord> records;
    for (const QString& line :
         QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("0 "))) {
            GedcomRecord r;
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.value(1).startsWith(QLatin1Char('@'))) {
                r.xref = parts.value(1);
                r.tag = parts.value(2);
            } else {
                r.tag = parts.value(1);
            }
            records << r;
        } else if (!records.isEmpty()) {
            records.last().lines << line;
        }
    }
    return records;
}

} // namespace tessaly::test
