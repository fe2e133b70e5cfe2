#pragma once

#include <QDateTime>
#include <QString>

namespace tessaly {

// Hidden files a killed run leaves beside the database: a half-built new file
// (".tessaly-*.new"), a full-size copy a restore was about to put in place
// (".tessaly-*.restore"), a decrypted or encrypted copy being written
// (".tessaly-*.part"). Removes those of them a day old or older, so that no
// file another run is still writing is touched. Returns how many went.
int removeStaleLeftovers(const QString& databasePath, const QDateTime& now);

} // namespace tessaly
