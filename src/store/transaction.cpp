#include "store/transaction.h"

#include "store/database.h"

#include <QFileInfo>

namespace tessaly {

namespace {

// commitAndContinue empties the write-ahead log once it has grown past this.
constexpr qint64 kLogLimitBytes = qint64(64) * 1024 * 1024;

QString savepointName(int level)
{
    return QStringLiteral("tessaly_%1").arg(level);
}

} // namespace

Transaction::Transaction(Database& db) : m_db(db), m_level(db.transactionDepth() + 1)
{
    // The engine ended the outer transaction (a full disk rolls it back): a
    // savepoint now would start and commit a transaction of its own.
    if (m_level > 1 && !m_db.inTransaction()) {
        m_error = QStringLiteral("外层的事务已经被数据库结束，没有保存任何数据");
        return;
    }
    const ExecResult r = m_level == 1
                             ? m_db.exec(QStringLiteral("BEGIN IMMEDIATE"))
                             : m_db.exec(QStringLiteral("SAVEPOINT ") + savepointName(m_level));
    m_active = r.ok;
    if (m_active)
        m_db.setTransactionDepth(m_level);
    else
        m_error = r.error;
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    const ExecResult r = m_level == 1
                             ? m_db.exec(QStringLiteral("COMMIT"))
                             : m_db.exec(QStringLiteral("RELEASE ") + savepointName(m_level));
    if (!r.ok) {
        m_error = r.error;
        rollback();
        return false;
    }
    m_active = false;
    m_db.setTransactionDepth(m_level - 1);
    return true;
}

bool Transaction::commitAndContinue()
{
    if (!m_active || m_level != 1)
        return false;
    if (const ExecResult r = m_db.exec(QStringLiteral("COMMIT")); !r.ok) {
        m_error = r.error;
        rollback();
        return false;
    }
    // By the log's size, not at every call: a page changed by many slices (the
    // scattered pages of an index) is written back once, not once per slice.
    if (QFileInfo(m_db.path() + QStringLiteral("-wal")).size() > kLogLimitBytes)
        m_db.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const ExecResult begun = m_db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    m_active = begun.ok;
    if (!m_active) {
        m_error = begun.error;
        m_db.setTransactionDepth(0);
    }
    return m_active;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    if (m_level == 1) {
        m_db.exec(QStringLiteral("ROLLBACK"));
    } else {
        m_db.exec(QStringLiteral("ROLLBACK TO ") + savepointName(m_level));
        m_db.exec(QStringLiteral("RELEASE ") + savepointName(m_level));
        // The data version may have been counted inside the savepoint.
        m_db.query(QStringLiteral("select tessaly_forget_count()"));
    }
    m_active = false;
    m_db.setTransactionDepth(m_level - 1);
}

} // namespace tessaly
