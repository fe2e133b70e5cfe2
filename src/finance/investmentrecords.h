#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// The two books of 财务_投资, told apart by 功能.
enum class InvestmentBook { Income = 0, Business = 1 };

// "投资收益" or "商业记账": the word the side bar, the menus and captions use.
QString bookWord(InvestmentBook book);
// "投资记账" or "商业记账": the book selector's item.
QString bookSelectorText(InvestmentBook book);

// One investment or business record as the entry window holds it.
struct InvestmentForm
{
    InvestmentBook book = InvestmentBook::Income;
    QDateTime when;
    QString account;
    QString summary;
    double quantity = 0;
    QString unit;
    double price = 0; // book 0: the income per 10,000 units
    double amount = 0;
    QString handler;
};

// Quantity × unit price when both are non-zero (in book 0 the price is per 10,000
// units), otherwise the amount as typed.
double amountOfQuantity(InvestmentBook book, double quantity, double price, double amount);

// Why a number box's text cannot be saved; empty when it can. Empty text is 0.
// Numbers that do not fit the money columns are refused rather than rounded.
QString numberProblem(const QString& caption, const QString& text);
// The value of an accepted number box.
double numberOfBox(const QString& text);

// A save is refused when quantity + amount + unit price is 0.
bool hasValue(const InvestmentForm& form);
// The message of that refusal, naming the book selector's text.
QString noValueText(InvestmentBook book);

// Book 0 records of the account on that day, without the record being edited.
qint64 sameDayRecords(Database& db, const QString& account, const QDate& day,
                      std::optional<qint64> except = std::nullopt);
// The question asked before a second record of an account and day is saved.
QString sameDayQuestion(const QString& account, const QDate& day, const QString& separator);

std::optional<InvestmentForm> loadInvestment(Database& db, qint64 id);
// Writes a new record; its key, or nothing when the engine refused it.
std::optional<qint64> insertInvestment(Database& db, const InvestmentForm& form);
// Rewrites the record; its book stays as it was.
bool updateInvestment(Database& db, qint64 id, const InvestmentForm& form);
bool deleteInvestment(Database& db, qint64 id);

// The unit-price update of an import row: the account's record of that day
// (added as an empty 万 record of book 0 when there is none) takes the price.
// The record's key, or nothing when refused.
std::optional<qint64> setUnitPrice(Database& db, const QString& account, const QDate& day,
                                   double price);

// The days an account still lacks income records for: from yesterday back to
// the day after its last record, newest first. None for an account without records.
QList<QDate> missingIncomeDays(Database& db, const QString& account, const QDate& today);

} // namespace tessaly::finance
