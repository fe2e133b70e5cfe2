/*
 * Puts limits on the connection for as long as one object lives. The constructor lowers the
 * engine's length limit and installs a progress handler; the destructor removes the handler and
 * restores the old limit. Every statement run while the object lives shares one deadline, fixed at
 * construction.
 */
#include "store/sqllimits.h"

#include "store/database.h"

#include <sqlite3.h>

namespace tessaly {

namespace {

// Virtual machine steps between two looks at the clock: well under a millisecond.
constexpr int kStepsBetweenChecks = 10000;

} // namespace

TypedSqlLimits::TypedSqlLimits(Database& db, std::chrono::milliseconds timeLimit)
    : m_db(db), m_limit(timeLimit), m_deadline(std::chrono::steady_clock::now() + timeLimit)
{
    if (!m_db.m_db)
        return;
    // sqlite3_limit returns the value it replaces, kept so the destructor can put it back.
    m_previousLength = sqlite3_limit(m_db.m_db, SQLITE_LIMIT_LENGTH, kTypedValueLimitBytes);
    sqlite3_progress_handler(m_db.m_db, kStepsBetweenChecks, &TypedSqlLimits::onProgress, this);
}

TypedSqlLimits::~TypedSqlLimits()
{
    if (!m_db.m_db)
        return;
    sqlite3_progress_handler(m_db.m_db, 0, nullptr, nullptr);
    if (m_previousLength >= 0)
        sqlite3_limit(m_db.m_db, SQLITE_LIMIT_LENGTH, m_previousLength);
}

int TypedSqlLimits::onProgress(void* self)
{
    auto* limits = static_cast<TypedSqlLimits*>(self);
    if (std::chrono::steady_clock::now() < limits->m_deadline)
        return 0;
    limits->m_timedOut = true;
    return 1; // the statement ends with SQLITE_INTERRUPT
}

QString TypedSqlLimits::timeoutMessage() const
{
    // Example: 3000 ms becomes 3.0 seconds and prints as 3; 1500 ms prints as 1.5.
    const auto seconds = std::chrono::duration_cast<std::chrono::duration<double>>(m_limit);
    return QStringLiteral("查询运行超过 %1 秒，已经停止。请把条件写得更具体一些。")
        .arg(seconds.count(), 0, 'g', 3);
}

} // namespace tessaly
