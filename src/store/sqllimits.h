#pragma once

#include <QString>

#include <chrono>

namespace tessaly {

class Database;

// How long the program's typed search conditions may run.
constexpr std::chrono::seconds kTypedSearchTimeLimit{3};
// The longest text or blob a typed statement may make or read.
constexpr int kTypedValueLimitBytes = 1024 * 1024;

// Limits for SQL a person typed, on the connection while this object lives: a
// statement still running when the time is up stops (the engine's progress
// handler interrupts it), and no value may grow past kTypedValueLimitBytes.
class TypedSqlLimits
{
public:
    TypedSqlLimits(Database& db, std::chrono::milliseconds timeLimit);
    ~TypedSqlLimits();
    TypedSqlLimits(const TypedSqlLimits&) = delete;
    TypedSqlLimits& operator=(const TypedSqlLimits&) = delete;

    // Whether a statement was stopped because the time was up.
    bool timedOut() const { return m_timedOut; }
    // What to tell the person who typed it.
    QString timeoutMessage() const;

private:
    static int onProgress(void* self);

    Database& m_db;
    std::chrono::milliseconds m_limit;
    std::chrono::steady_clock::time_point m_deadline;
    int m_previousLength = -1;
    bool m_timedOut = false;
};

} // namespace tessaly
