#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// The portrait kept in 头像 of a member (image file bytes), empty when none.
QByteArray storedPortrait(Database& db, const QString& code, const QString& number);
// Writes the portrait (empty clears it); false when the row was not written.
bool saveStoredPortrait(Database& db, const QString& code, const QString& number,
                        const QByteArray& image);

} // namespace tessaly::genealogy
