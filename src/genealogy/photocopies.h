#pragma once

#include "store/condition.h"

#include <QList>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// One member of the photo window's list.
struct PhotoMember
{
    QString name;
    QString kinship;
    qint64 id = 0;
    QString code;
    QString number;
    QString photo;
};

// The members of a condition in an order of the program's own.
QList<PhotoMember> photoMembers(Database& db, const Condition& condition, const QString& order);
// "【张三】→儿子"
QString photoChooserText(const PhotoMember& member);

// The name of a member's copy in the photo folder: 父编号.编号 with the
// extension of the chosen file, so that other programs can still open it.
QString photoCopyName(const QString& code, const QString& number, const QString& source);

struct PhotoCopy
{
    bool ok = false;
    QString path;    // the copy, when ok
    QString message; // why not, when the copy was tried and failed
};

// Copies a chosen picture into the folder, replacing an earlier copy of the
// same name; written whole (a temporary file renamed into place). An empty
// folder copies nothing and says nothing.
PhotoCopy copyIntoPhotoFolder(const QString& folder, const QString& source, const QString& code,
                              const QString& number);

// Writes the member's 相片; false when not written.
bool savePhotoPath(Database& db, const QString& code, const QString& number, const QString& path);

} // namespace tessaly::genealogy
