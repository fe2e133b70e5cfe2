#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// What a principal earned in an investment account since a start date: the
// sum over the account's income records of the income per 10,000 units times
// principal / 10,000, and the number of those records.
struct Yield
{
    double income = 0;
    qint64 records = 0;
};

// Where the calculator starts for an account: its opening date, its balance
// without the sign as the principal, and its name.
struct YieldStart
{
    QDate start;
    double principal = 0;
    QString account;
};
std::optional<YieldStart> accountYieldStart(Database& db, const QString& account);

// Nothing when the engine refused the query.
std::optional<Yield> computeYield(Database& db, const QString& project, const QDate& start,
                                  double principal);

// The income as "2.50元".
QString yieldAmountText(double income);
// The result label: the income and its upper-case money text.
QString yieldLabelText(double income);
// The message of a computation.
QString yieldMessage(const QString& principal, const QDate& start, const QDate& today,
                     const QString& project, const Yield& yield, const QString& separator);

} // namespace tessaly::finance
