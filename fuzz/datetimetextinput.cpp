/*
 * Checks one fuzz input against the date-time text helpers and returns the first property that
 * fails. On text the canonical reader accepts, formatting it back and normalising it must both
 * leave it byte for byte unchanged. Normalising the text and a QVariant of it must agree. When it
 * normalises, the result must not change when normalised again, must read back as a valid date,
 * must pass the SQL column check, must match toDateTime, and must give the same weekday as QDate.
 */
#include "fuzzinputs.h"

#include "store/datetimetext.h"

#include <sqlite3.h>

namespace tessaly::fuzz {

namespace {

// The CHECK of every DATETIME column: datetime(x,'+0 seconds') IS x.
bool columnCheckTakes(const QString& text)
{
    // The connection and the prepared statement are function-local statics, built on the first
    // call and reused for every later input in the process.
    static sqlite3* db = [] {
        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        return handle;
    }();
    static sqlite3_stmt* st = [] {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "select datetime(?1,'+0 seconds') IS ?1", -1, &s, nullptr);
        return s;
    }();
    const QByteArray utf8 = text.toUtf8();
    // Both ?1 occurrences bind this one parameter. SQLITE_TRANSIENT makes SQLite copy the bytes,
    // because utf8 is destroyed when the function returns.
    sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    const bool takes = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 1;
    // Resetting lets the next call step the statement again from the start.
    sqlite3_reset(st);
    return takes;
}

} // namespace

QString dateTimeTextInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // This reads the raw bytes, not the decoded QString, so the comparisons below use fromLatin1
    // and match byte for byte.
    const auto fast = datetimetext::parseCanonical(bytes.constData(), int(bytes.size()));
    const QString text = QString::fromUtf8(bytes);
    const auto normalized = datetimetext::normalize(text);
    if (fast) {
        if (datetimetext::format(*fast) != QString::fromLatin1(bytes))
            return QStringLiteral("parseCanonical took a text that is not canonical");
        if (normalized != QString::fromLatin1(bytes))
            return QStringLiteral("normalize changed a canonical text");
    }
    if (datetimetext::normalize(QVariant(text)) != normalized)
        return QStringLiteral("the text and the variant of it normalise differently");
    // A text that does not normalise has nothing more to check, and that is not a failure.
    if (!normalized)
        return {};
    if (datetimetext::normalize(*normalized) != normalized)
        return QStringLiteral("normalize is not idempotent");
    const QByteArray latin = normalized->toLatin1();
    const auto civil = datetimetext::parseCanonical(latin.constData(), int(latin.size()));
    if (!civil || !datetimetext::isValid(*civil))
        return QStringLiteral("the normalised text does not read back");
    if (!columnCheckTakes(*normalized))
        return QStringLiteral("the date column refuses the normalised text ") + *normalized;
    const auto dateTime = datetimetext::toDateTime(text);
    if (!dateTime || !dateTime->isValid() || datetimetext::canonical(*dateTime) != *normalized)
        return QStringLiteral("toDateTime disagrees with normalize");
    const int weekday = datetimetext::weekday(*civil);
    // QDate numbers Monday 1 through Sunday 7, and % 7 + 1 moves that to Sunday 1 through Saturday
    // 7. For example, Sunday 7 becomes 1 and Monday 1 becomes 2.
    if (weekday != dateTime->date().dayOfWeek() % 7 + 1)
        return QStringLiteral("weekday disagrees with QDate");
    return {};
}

} // namespace tessaly::fuzz
