/*
 * Judges a database that is already open, without writing to it. checkSize compares the engine's
 * page size and page count with the file's length on disk. checkIntegrity runs checkSize first and
 * asks the engine for its quick or full check only when the size passes. missingLayout compares
 * sqlite_master and each table's columns with schema::tables(), and damageText joins the findings
 * into a message. Every check reports through an Integrity whose problems hold either the engine's
 * findings or the error that stopped the check.
 */
#include "store/databasecheck.h"

#include "store/database.h"
#include "store/schema.h"

#include <QFileInfo>

namespace tessaly::databasecheck {

namespace {

// Enough findings to say what is wrong without a page of them.
constexpr int kFindingsShown = 5;

} // namespace

Integrity checkSize(Database& db)
{
    // Sizes come from the engine and a stat of the path: another descriptor
    // of the open file would drop the engine's locks when closed (heldfiles.h).
    Integrity result;
    const QueryResult pages = db.query(QStringLiteral("select page_size, page_count from "
                                                      "pragma_page_size, pragma_page_count"));
    const QFileInfo file(db.path());
    if (!pages.ok || pages.rows.isEmpty()) {
        result.problems << (pages.ok ? QStringLiteral("无法读取页数") : pages.error);
        return result;
    }
    // Example: with 4096-byte pages and a count of 10, a 40000-byte file fails, since it is not a
    // whole number of pages and falls short of 40960. A 45056-byte file of 11 pages passes,
    // because only a shortfall counts, not extra pages.
    const qint64 pageSize = pages.value(0, 0).toLongLong();
    const qint64 pageCount = pages.value(0, 1).toLongLong();
    // Pages past the end may still sit in the write-ahead log.
    const bool logHoldsMore = QFileInfo(db.path() + QStringLiteral("-wal")).size() > 0;
    // The page-size test comes first, so a zero or unreadable size never reaches the modulo. The
    // shortfall test is skipped while a non-empty -wal exists.
    if (pageSize < 512 || file.size() % pageSize != 0 ||
        (!logHoldsMore && pageCount * pageSize > file.size()))
        result.problems << QStringLiteral("文件被截短了（大小不是整页，或者少于文件头记载的页数）");
    else
        result.intact = true;
    return result;
}

Integrity checkIntegrity(Database& db, Depth depth)
{
    Integrity result = checkSize(db);
    if (!result.intact)
        return result;
    // Only the size check set it true; it is reset so every early return below reports the file as
    // not intact.
    result.intact = false;
    const QString pragma =
        depth == Depth::Quick ? QStringLiteral("quick_check") : QStringLiteral("integrity_check");
    const QueryResult r = db.query(QStringLiteral("PRAGMA %1(%2)").arg(pragma).arg(kFindingsShown));
    if (!r.ok) {
        result.problems << r.error;
        return result;
    }
    for (const QVariantList& row : r.rows)
        result.problems << row.value(0).toString();
    // The file is intact only when the answer is exactly one row reading ok. No rows, or ok among
    // other rows, count as damage.
    result.intact = result.problems == QStringList{QStringLiteral("ok")};
    if (result.intact)
        result.problems.clear();
    return result;
}

QStringList missingLayout(Database& db)
{
    QStringList missing;
    for (const schema::Table& table : schema::tables()) {
        const QueryResult kind =
            db.query(QStringLiteral("select type from sqlite_master where name=? collate nocase"),
                     {table.name});
        // A failed query is reported as a missing table rather than as an error, so the caller
        // sees one list either way.
        if (!kind.ok || kind.rows.isEmpty()) {
            missing << QStringLiteral("表 %1").arg(table.name);
            continue;
        }
        const QString type = kind.value(0, 0).toString();
        if (type != QLatin1String("table")) {
            missing << QStringLiteral("%1（是 %2，不是表）").arg(table.name, type);
            continue;
        }
        const QStringList present = db.columnNames(table.name);
        for (const schema::Column& column : table.columns) {
            if (!present.contains(column.name, Qt::CaseInsensitive))
                missing << QStringLiteral("列 %1.%2").arg(table.name, column.name);
        }
    }
    return missing;
}

QString damageText(const QString& path, const Integrity& integrity)
{
    return QStringLiteral("%1 已经损坏：\n%2")
        .arg(path, integrity.problems.join(QLatin1Char('\n')));
}

} // namespace tessaly::databasecheck
