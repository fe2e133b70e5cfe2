/*
 * Stores, reads and checks investment records in 財务_投资, and holds the number rules the entry
 * window uses. fieldsRow rounds the three numbers with roundMoney and writes the date as
 * yyyy-MM-dd HH:mm:ss text; loadInvestment parses it back with the same format. An insert stamps
 * the book and the record time, an update stamps the change time, and setUnitPrice finds or
 * creates an account's row for a day inside one transaction. numberProblem checks typed numbers;
 * numberOfBox turns any unreadable text into 0, so it relies on that check having been done first.
 */
#include "finance/investmentrecords.h"

#include "finance/moneytext.h"
#include "store/database.h"
#include "store/dateranges.h"
#include "store/tablerow.h"
#include "store/tables.h"
#include "store/transaction.h"

#include <cmath>

namespace tessaly::finance {

namespace {

namespace inv = table::investments;

// Money columns hold 4 decimals; past this size a double no longer keeps them.
constexpr double kLargestNumber = 1e11;
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

Condition byId(qint64 id)
{
    return Condition::equals(inv::id, id);
}

Condition onDay(const QDate& day)
{
    using namespace dateranges;
    return condition(inv::date, indexBounds(Unit::Day, Comparison::Equal, indexOf(day, Unit::Day)));
}

Row<inv::Table> fieldsRow(const InvestmentForm& f)
{
    Row<inv::Table> r;
    r.set(inv::handler, f.handler)
        .set(inv::account, f.account)
        .set(inv::date, f.when.toString(kDateFormat))
        .set(inv::summary, f.summary)
        .set(inv::quantity, roundMoney(f.quantity))
        .set(inv::unit, f.unit)
        .set(inv::price, roundMoney(f.price))
        .set(inv::amount, roundMoney(f.amount));
    return r;
}

std::optional<double> parsedNumber(const QString& text)
{
    // Blank text counts as 0, so an empty box passes. Text that is not a number, or that parses to
    // infinity or NaN, yields nothing.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

QString bookWord(InvestmentBook book)
{
    return book == InvestmentBook::Income ? QStringLiteral("投资收益") : QStringLiteral("商业记账");
}

QString bookSelectorText(InvestmentBook book)
{
    return book == InvestmentBook::Income ? QStringLiteral("投资记账") : QStringLiteral("商业记账");
}

double amountOfQuantity(InvestmentBook book, double quantity, double price, double amount)
{
    // With no quantity or no price, the typed amount is kept. For book 0, quantity 20000 at price
    // 1.5 gives 20000 × 1.5 / 10000 = 3; for book 1, 3 at 2.5 gives 7.5.
    if (quantity == 0 || price == 0)
        return amount;
    // Book 0 quotes its price per 10,000 units, as the yield calculator reads it.
    const double units = book == InvestmentBook::Income ? 10000.0 : 1.0;
    return roundMoney(quantity * price / units);
}

QString numberProblem(const QString& caption, const QString& text)
{
    const std::optional<double> value = parsedNumber(text);
    if (!value)
        return QStringLiteral("【") + caption + QStringLiteral("】必须是数字，请重新输入。");
    // Values of 1e11 or more in either sign are refused: -1e11 fails, while 99999999999 passes.
    if (std::fabs(*value) >= kLargestNumber)
        return QStringLiteral("【") + caption + QStringLiteral("】的数值过大，请重新输入。");
    // An empty string means the text is accepted.
    return {};
}

double numberOfBox(const QString& text)
{
    return parsedNumber(text).value_or(0);
}

bool hasValue(const InvestmentForm& form)
{
    // The three values are summed before rounding, so values that cancel count as no value;
    // quantity 5 with amount -5 gives 0.
    return roundMoney(form.quantity + form.amount + form.price) != 0;
}

QString noValueText(InvestmentBook book)
{
    return QStringLiteral("请输入") + bookSelectorText(book) +
           QStringLiteral("的【数量】或【金额】或【单价】必须输入一项。");
}

qint64 sameDayRecords(Database& db, const QString& account, const QDate& day,
                      std::optional<qint64> except)
{
    // Only book-0 rows of the account on that day are counted. except leaves out the record being
    // edited, so saving it again does not count itself.
    Condition c = onDay(day)
                      .andWith(Condition::equals(inv::account, account))
                      .andWith(Condition::equals(inv::book, 0));
    if (except)
        c = c.andWith(Condition(inv::id + QStringLiteral("<>?"), {*except}));
    return db.countRows(inv::account, inv::name, c);
}

QString sameDayQuestion(const QString& account, const QDate& day, const QString& separator)
{
    return QStringLiteral("【") + account + QStringLiteral("】的") +
           day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("收益已经输入系统了。\r\n") +
           separator + QStringLiteral("\r\n您确定要再次输入吗？");
}

std::optional<InvestmentForm> loadInvestment(Database& db, qint64 id)
{
    const QueryResult r =
        db.query(QStringLiteral("select 功能,日期,摘要,数量,单位,单价,金额,账户,经手人 "
                                "from 财务_投资 where 记录顺序=?"),
                 {id});
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    const QVariantList& v = r.rows.first();
    InvestmentForm f;
    // Any 功能 other than 1 reads as the income book.
    f.book = v.at(0).toInt() == 1 ? InvestmentBook::Business : InvestmentBook::Income;
    // Date text not in exactly this format gives an invalid QDateTime rather than a failure.
    f.when = QDateTime::fromString(v.at(1).toString(), kDateFormat);
    f.summary = v.at(2).toString();
    f.quantity = v.at(3).toDouble();
    f.unit = v.at(4).toString();
    f.price = v.at(5).toDouble();
    f.amount = v.at(6).toDouble();
    f.account = v.at(7).toString();
    f.handler = v.at(8).toString();
    return f;
}

std::optional<qint64> insertInvestment(Database& db, const InvestmentForm& form)
{
    Row<inv::Table> r = fieldsRow(form);
    r.set(inv::book, int(form.book)).set(inv::recorded, db.nowText());
    if (!db.insertRow(r))
        return std::nullopt;
    return db.lastInsertId();
}

bool updateInvestment(Database& db, qint64 id, const InvestmentForm& form)
{
    Row<inv::Table> r = fieldsRow(form);
    r.set(inv::modified, db.nowText());
    return db.updateRows(r, byId(id));
}

bool deleteInvestment(Database& db, qint64 id)
{
    return db.deleteRows(inv::name, byId(id));
}

std::optional<qint64> setUnitPrice(Database& db, const QString& account, const QDate& day,
                                   double price)
{
    if (account.isEmpty() || !day.isValid())
        return std::nullopt;
    // The lookup, any insert and the price update share one transaction; each early return leaves
    // without calling commit.
    Transaction tx(db);
    const FirstValue found = db.firstValue(
        inv::id, inv::name, onDay(day).andWith(Condition::equals(inv::account, account)));
    // Only a failed lookup stops here. A lookup that found nothing still has ok set and goes on to
    // insert.
    if (!found.ok)
        return std::nullopt;
    qint64 id = found.value.toLongLong();
    if (!found.found) {
        // The new row is a book-0 row with amount 0 and unit 万, dated at the start of the day and
        // stamped with the import time.
        Row<inv::Table> r;
        r.set(inv::account, account)
            .set(inv::unit, QStringLiteral("万"))
            .set(inv::book, 0)
            .set(inv::amount, 0)
            .set(inv::date, day.startOfDay().toString(kDateFormat))
            .set(inv::imported, db.nowText());
        if (!db.insertRow(r))
            return std::nullopt;
        id = db.lastInsertId();
    }
    // Only the price column is written, so an existing row keeps its amount and other fields.
    if (!db.updateRows(Row<inv::Table>().set(inv::price, roundMoney(price)), byId(id)) ||
        !tx.commit())
        return std::nullopt;
    return id;
}

QList<QDate> missingIncomeDays(Database& db, const QString& account, const QDate& today)
{
    const QString last =
        db.maxValue(inv::date, inv::name, Condition::equals(inv::account, account));
    // Only the first 10 characters, the day part, are read. A missing or unreadable maximum gives
    // an invalid date and an empty list.
    const QDate lastDay = QDate::fromString(last.left(10), QStringLiteral("yyyy-MM-dd"));
    QList<QDate> days;
    if (!lastDay.isValid())
        return days;
    // Days run backwards from yesterday to the day after the last record, and today is never
    // listed. With the last record on 2024-05-03 and today 2024-05-06, this gives 05-05 then
    // 05-04.
    for (QDate day = today.addDays(-1); day > lastDay; day = day.addDays(-1))
        days << day;
    return days;
}

} // namespace tessaly::finance
