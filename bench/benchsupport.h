#pragma once

// Pieces every benchmark of generated ledger data shares.
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"

#include <QDate>
#include <QTemporaryDir>

#include <cstdio>

namespace tessaly::bench {

// TESSALY_BENCH_ROWS overrides the volume for a quick look.
inline int rowCount(int normal)
{
    return qEnvironmentVariableIsSet("TESSALY_BENCH_ROWS")
               ? qEnvironmentVariableIntValue("TESSALY_BENCH_ROWS")
               : normal;
}

// A new database in a temporary folder, with a fixed clock.
struct BenchDatabase
{
    BenchDatabase() : clock(QDateTime(QDate(2026, 12, 13), QTime(10, 0))), db(clock)
    {
        if (!openDatabaseFile(db, dir.filePath(QStringLiteral("bench.QXdata")), MissingFile::Create)
                 .ok())
            qFatal("cannot create the benchmark database");
    }

    QTemporaryDir dir;
    FixedClock clock;
    Database db;
};

// Row i of count, spread over five years in date order as a family's entries
// arrive: the canonical date-time text.
inline QString spreadDateTime(int i, int count)
{
    const QDate d = QDate(2021, 12, 13).addDays(int(qint64(i) * 1826 / count));
    char text[20];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:00", d.year(), d.month(), d.day(),
                  (i / 7) % 24, (i / 3) % 60);
    return QString::fromLatin1(text);
}

} // namespace tessaly::bench
