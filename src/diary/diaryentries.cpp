/*
 * Adds, edits and deletes diary entries through the Database. Before any write, a save is refused
 * when the subject is blank or another entry already uses it. addEntry and editEntry build the
 * same row of date, subject, category and content. An add also stamps the recorded column and
 * returns the new id. An edit stamps the modified column and keeps the id it was given. A failed
 * write returns Refused with the engine's error text.
 */
#include "diary/diaryentries.h"

#include "store/database.h"
#include "store/tablerow.h"
#include "store/tables.h"

namespace tessaly::diary {

namespace {

namespace columns = table::diary;

// The columns an insert and an edit share.
Row<columns::Table> entryRow(const Entry& entry)
{
    Row<columns::Table> row;
    row.set(columns::date, entryDateText(entry.when))
        .set(columns::subject, entry.subject)
        .set(columns::category, entry.category)
        .set(columns::content, entry.content);
    return row;
}

std::optional<SaveResult> refusedSubject(Database& db, const Entry& entry,
                                         std::optional<qint64> except)
{
    // Blank wins over taken: a subject of only spaces returns EmptySubject without querying the
    // database.
    if (entry.subject.trimmed().isEmpty())
        return SaveResult{SaveStatus::EmptySubject, 0, {}};
    if (subjectTaken(db, entry.subject, except))
        return SaveResult{SaveStatus::SubjectTaken, 0, {}};
    return std::nullopt;
}

} // namespace

QString entryDateText(const QDateTime& when)
{
    // Seconds are always written as 00, so 21:05:47 is stored as "… 21:05:00", matching the minute
    // precision of Entry::when.
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:00"));
}

bool subjectTaken(Database& db, const QString& subject, std::optional<qint64> except)
{
    Condition same = Condition::equals(columns::subject, subject);
    if (except)
        same = same.andWith(Condition(columns::id + QStringLiteral("<>?"), {*except}));
    // Any matching row left after that exclusion means the subject is taken.
    return db.countRows(columns::subject, columns::name, same) > 0;
}

SaveResult addEntry(Database& db, const Entry& entry)
{
    if (auto refused = refusedSubject(db, entry, std::nullopt))
        return *refused;
    Row<columns::Table> row = entryRow(entry);
    row.set(columns::recorded, db.nowText());
    if (!db.insertRow(row))
        return {SaveStatus::Refused, 0, db.lastError()};
    return {SaveStatus::Saved, db.lastInsertId(), {}};
}

SaveResult editEntry(Database& db, qint64 id, const Entry& entry)
{
    if (auto refused = refusedSubject(db, entry, id))
        return *refused;
    Row<columns::Table> row = entryRow(entry);
    row.set(columns::modified, db.nowText());
    if (!db.updateRows(row, Condition::equals(columns::id, id)))
        return {SaveStatus::Refused, id, db.lastError()};
    return {SaveStatus::Saved, id, {}};
}

bool deleteEntry(Database& db, qint64 id)
{
    return db.deleteRows(columns::name, Condition::equals(columns::id, id));
}

} // namespace tessaly::diary
