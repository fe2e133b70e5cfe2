#pragma once

#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/passworddigest.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace tessaly::test {

inline QDateTime fixedNow()
{
    return QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0));
}

// New password digests in tests: enough to exercise the derivation, cheap enough
// for the hundreds of databases and users a test run makes.
constexpr int kTestPasswordIterations = 1000;

// A fresh, current database in a temporary folder with a fixed clock.
class TempDatabase
{
public:
    TempDatabase() : clock(fixedNow()), db(clock)
    {
        QStandardPaths::setTestModeEnabled(true);
        setNewDigestIterationsForTests(kTestPasswordIterations);
        path = dir.filePath(QStringLiteral("TSData.QXdata"));
        const DatabaseFileResult r = openDatabaseFile(db, path, MissingFile::Create);
        if (!r.ok())
            qFatal("cannot create the test database: %s", qPrintable(r.message));
    }

    QTemporaryDir dir;
    FixedClock clock;
    Database db;
    QString path;
};

} // namespace tessaly::test
