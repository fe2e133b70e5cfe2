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

// What a new file starts with (a currency, everyday categories) stays only
// where a test asks for it; other tests build exactly the rows they need.
enum class StarterRows { Removed, Kept };

// A fresh, current database in a temporary folder with a fixed clock.
class TempDatabase
{
public:
    explicit TempDatabase(StarterRows starter = StarterRows::Removed) : clock(fixedNow()), db(clock)
    {
        QStandardPaths::setTestModeEnabled(true);
        setNewDigestIterationsForTests(kTestPasswordIterations);
        path = dir.filePath(QStringLiteral("TSData.QXdata"));
        const DatabaseFileResult r = openDatabaseFile(db, path, MissingFile::Create);
        if (!r.ok())
            qFatal("cannot create the test database: %s", qPrintable(r.message));
        if (starter == StarterRows::Removed &&
            (!db.exec(QStringLiteral("delete from 币种")).ok ||
             !db.exec(QStringLiteral("delete from 辈份表 where 功能=4")).ok))
            qFatal("cannot clear the starter rows: %s", qPrintable(db.lastError()));
    }

    QTemporaryDir dir;
    FixedClock clock;
    Database db;
    QString path;
};

} // namespace tessaly::test
