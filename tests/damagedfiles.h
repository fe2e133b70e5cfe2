#pragma once

#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace tessaly::test {

// Fills the diary with small rows so that the middle of the file is table and
// index pages, then closes the file (everything written back from the log).
inline void addDiaryPages(const QString& path, int rows = 3000)
{
    FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
    Database db(clock);
    if (!openDatabaseFile(db, path, MissingFile::Refuse).ok())
        qFatal("cannot open %s", qPrintable(path));
    Transaction tx(db);
    for (int i = 0; i < rows; ++i) {
        if (!db.insertRow(QStringLiteral("记事本"), {QStringLiteral("主题")},
                          {QStringLiteral("第%1篇").arg(i)}))
            qFatal("cannot fill %s", qPrintable(path));
    }
    if (!tx.commit())
        qFatal("cannot fill %s", qPrintable(path));
}

inline int pageSizeOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = f.read(18);
    const int size = (uchar(header.at(16)) << 8) | uchar(header.at(17));
    return size == 1 ? 65536 : size;
}

// Garbage (always the same) over the page in the middle of the file.
// Garbage over one page of the file; by default the middle one.
inline void damagePage(const QString& path, qint64 which)
{
    const int page = pageSizeOf(path);
    QFile f(path);
    if (page == 0 || !f.open(QIODevice::ReadWrite))
        qFatal("cannot damage %s", qPrintable(path));
    const qint64 pages = f.size() / page;
    QByteArray garbage(page, '\0');
    QRandomGenerator random(12);
    for (char& c : garbage)
        c = char(random.bounded(256));
    f.seek((which < 0 ? pages + which : which) * page);
    f.write(garbage);
}

inline void damageMiddlePage(const QString& path)
{
    damagePage(path, qint64(QFileInfo(path).size() / qMax(1, pageSizeOf(path)) / 2));
}

inline void cutLastByte(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.resize(f.size() - 1))
        qFatal("cannot cut %s", qPrintable(path));
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tessaly::test
