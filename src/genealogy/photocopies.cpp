/*
 * Data and file work for the photo window. photoMembers reads the member rows that match a
 * condition. copyIntoPhotoFolder copies a chosen picture into the photo folder under the name
 * built by photoCopyName from the member's code and number. savePhotoPath then writes the copy's
 * path back to the member row. The copy goes through a QSaveFile, so the target replaces any
 * earlier file only once it has been fully written.
 */
#include "genealogy/photocopies.h"

#include "store/database.h"
#include "store/outputtarget.h"
#include "store/tablerow.h"
#include "store/tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tessaly::genealogy {

namespace members = table::members;

QList<PhotoMember> photoMembers(Database& db, const Condition& condition, const QString& order)
{
    // Columns are read back by position, so the select list and the PhotoMember fields must stay
    // in the same order. The order text is inserted into the SQL as given; only the condition's
    // values are bound.
    const QueryResult r =
        db.query(QStringLiteral("select 姓名,称呼,记录顺序,父编号,编号,相片 from 家庭成员 where ") +
                     condition.sql() + QStringLiteral(" order by ") + order,
                 condition.values());
    QList<PhotoMember> out;
    for (const QVariantList& row : r.rows)
        out.append({row.at(0).toString(), row.at(1).toString(), row.at(2).toLongLong(),
                    row.at(3).toString(), row.at(4).toString(), row.at(5).toString()});
    return out;
}

QString photoChooserText(const PhotoMember& member)
{
    return QStringLiteral("【") + member.name + QStringLiteral("】→") + member.kinship;
}

QString photoCopyName(const QString& code, const QString& number, const QString& source)
{
    const QString suffix = QFileInfo(source).suffix();
    const QString key = code + QLatin1Char('.') + number;
    // The extension is lower-cased: code A, number 03 and source Pic.JPG give A.03.jpg; a source
    // without an extension gives A.03.
    return suffix.isEmpty() ? key : key + QLatin1Char('.') + suffix.toLower();
}

PhotoCopy copyIntoPhotoFolder(const QString& folder, const QString& source, const QString& code,
                              const QString& number)
{
    if (folder.isEmpty())
        return {};
    const QString target = QDir(folder).filePath(photoCopyName(code, number, source));
    const auto failed = [&target](const QString& why) {
        return PhotoCopy{
            false, {}, QStringLiteral("相片不能复制到") + target + QStringLiteral("：") + why};
    };
    // When the source already is the target it must not be opened for writing over itself, so this
    // counts as success without copying.
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return {true, target, {}};
    if (const QString problem = inputSourceProblem(source); !problem.isEmpty())
        return failed(problem);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failed(in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    char buffer[64 * 1024];
    // Reads in 64 KiB blocks until read returns 0 at the end or -1 on error. Returning before
    // commit leaves any earlier target untouched.
    for (qint64 n; (n = in.read(buffer, sizeof buffer)) > 0;) {
        if (out.write(buffer, n) != n)
            return failed(out.errorString());
    }
    // A read error ends the loop just as the end of the file does, so it is checked here before a
    // partial copy is committed.
    if (in.error() != QFile::NoError)
        return failed(in.errorString());
    if (!out.commit())
        return failed(out.errorString());
    return {true, target, {}};
}

bool savePhotoPath(Database& db, const QString& code, const QString& number, const QString& path)
{
    Row<members::Table> row;
    row.set(members::photo, path);
    // Updates every row that matches both the household code and the number.
    return db.updateRows(row, Condition::equals(members::householdCode, code)
                                  .andWith(Condition::equals(members::number, number)));
}

} // namespace tessaly::genealogy
