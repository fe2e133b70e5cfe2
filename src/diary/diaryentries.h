#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::diary {

// One diary entry as the editor holds it. The content is kept exactly as typed.
struct Entry
{
    QDateTime when; // minutes precision; the seconds are dropped
    QString subject;
    QString category;
    QString content;
};

enum class SaveStatus { Saved, EmptySubject, SubjectTaken, Refused };

struct SaveResult
{
    SaveStatus status = SaveStatus::Refused;
    qint64 id = 0; // the entry's 记录顺序 once saved
    QString error; // the engine's words when refused
};

// Whether an entry other than `except` already has the subject.
bool subjectTaken(Database& db, const QString& subject, std::optional<qint64> except = {});

// A new entry under a subject no other entry has.
SaveResult addEntry(Database& db, const Entry& entry);
// The entry `id` with new values; its subject may stay its own.
SaveResult editEntry(Database& db, qint64 id, const Entry& entry);
bool deleteEntry(Database& db, qint64 id);

// The stored form of the entry's moment: "2024-05-01 08:30:00".
QString entryDateText(const QDateTime& when);

} // namespace tessaly::diary
