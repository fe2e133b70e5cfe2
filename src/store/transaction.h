#pragma once

#include <QString>

namespace tessaly {

class Database;

// All-or-nothing scope: commit() keeps the work, anything else rolls it back.
// Nested scopes become savepoints, so a function that writes in a transaction
// can be called from one that already has one.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit();
    // The outermost transaction only: commits the work so far, lets the engine
    // empty its write-ahead log into the file, and goes on in a new transaction.
    bool commitAndContinue();
    void rollback();
    const QString& error() const { return m_error; }

private:
    Database& m_db;
    int m_level = 0;
    bool m_active = false;
    QString m_error;
};

} // namespace tessaly
