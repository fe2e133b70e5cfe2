/*
 * Builds the next free code for a text column whose codes are a prefix followed by a zero-filled
 * number. nextPrefixedCode picks one of three helpers by CodeMethod. Each helper narrows the rows
 * with beginsWith, queries through Database, and returns nothing when the read fails, so no code
 * is guessed. The Maximum method first reads the single largest code in text order. It falls back
 * to a numeric maximum when that code is not exactly `width` digits, or when its successor would
 * need more digits. nextTransferLink is the Maximum method fixed to the ledger link column, prefix
 * 转- and width 5.
 */
#include "finance/prefixedcode.h"

#include "store/condition.h"
#include "store/database.h"

#include <algorithm>
#include <limits>

namespace tessaly::finance {

namespace {

qsizetype characterCount(const QString& text)
{
    // Counts code points, not UTF-16 units, because the numbers bound into length() and substr()
    // below are counts of characters.
    return text.toUcs4().size();
}

// column begins with prefix, as an index range where the prefix allows one.
Condition beginsWith(const QString& column, const QString& prefix)
{
    // With no prefix, every non-null value matches.
    if (prefix.isEmpty())
        return Condition(column + QStringLiteral(" is not null"));
    const QChar last = prefix.back();
    // Raising the last UTF-16 unit by one gives the first text above every text that starts with
    // the prefix. For 转- the range is >= 转- and < 转. because '-' + 1 is '.'. A surrogate or 0xFFFF
    // cannot be raised, so those prefixes use the substr comparison instead.
    if (!last.isSurrogate() && last.unicode() < 0xFFFF) {
        QString above = prefix;
        above.back() = QChar(char16_t(last.unicode() + 1));
        return Condition(QStringLiteral("%1>=? and %1<?").arg(column), {prefix, above});
    }
    return Condition(QStringLiteral("substr(%1,1,?)=?").arg(column),
                     {characterCount(prefix), prefix});
}

// The number a text begins with; 0 when there is none.
qint64 leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qint64 n = 0;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        // Stops at the first non-digit ("12a" gives 12, "abc" gives 0). It also stops before
        // another digit could pass the qint64 maximum, keeping the digits read so far.
        if (u < u'0' || u > u'9' || n > std::numeric_limits<qint64>::max() / 10 - 9)
            break;
        n = n * 10 + (u - u'0');
    }
    return n;
}

std::optional<qint64> countMethod(Database& db, const QString& column, const QString& table,
                                  const QString& prefix, int width)
{
    // Only codes of exactly prefix + width characters are counted, so with width 5, 转-100000 is
    // left out. Three codes 转-00001 to 转-00003 give 4.
    const Condition c = beginsWith(column, prefix)
                            .andWith(Condition(QStringLiteral("length(%1)=?").arg(column),
                                               {characterCount(prefix) + width}));
    const QueryResult r =
        db.query(QStringLiteral("select count(%1) from %2 where %3").arg(column, table, c.sql()),
                 c.values());
    // A count of zero still yields a row, so the first code is 1.
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    return r.value(0, 0).toLongLong() + 1;
}

bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The largest code in text order, from the index: enough while it is prefix +
// `width` digits below the largest such number, because the next code then has
// the same length and sorts above every code in use.
std::optional<qint64> nextAfterLargestText(Database& db, const QString& column,
                                           const QString& table, const QString& prefix, int width)
{
    const Condition c = beginsWith(column, prefix);
    const QueryResult r =
        db.query(QStringLiteral("select %1 from %2 where %3 order by %1 desc limit 1")
                     .arg(column, table, c.sql()),
                 c.values());
    if (!r.ok)
        return std::nullopt;
    // No code with this prefix yet, so numbering starts at 1.
    if (r.rows.isEmpty())
        return 1;
    // The prefix is cut by UTF-16 length here, which is how the prefix itself is stored in the
    // QString.
    const QString digits = r.value(0, 0).toString().mid(prefix.size());
    if (digits.size() != width || !allDigits(digits))
        return 0; // 0: not decided here
    const qint64 next = digits.toLongLong() + 1;
    // With width 5, a largest code of 转-99999 gives 100000, which is six digits. It returns 0
    // because 转-100000 sorts below 转-99999 in text order.
    return QString::number(next).size() <= width ? next : 0;
}

// The numeric maximum over every code. By text, 转-99999 sorts above 转-100000
// and 转-abc above both, and one more than that would repeat a code in use.
std::optional<qint64> numericMaximum(Database& db, const QString& column, const QString& table,
                                     const QString& prefix)
{
    const Condition c = beginsWith(column, prefix);
    // The substr start comes first because its placeholder precedes the where clause's. For prefix
    // 转- (2 characters) it starts at 3.
    QVariantList values{characterCount(prefix) + 1};
    values += c.values();
    const QueryResult r =
        db.query(QStringLiteral("select max(cast(substr(%1,?) as integer)) from %2 where %3")
                     .arg(column, table, c.sql()),
                 values);
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    // A null maximum reads as 0 and a negative one is raised to 0, so the result is at least 1.
    const qint64 largest = qMax<qint64>(0, r.value(0, 0).toLongLong());
    // Adding one would overflow, so nothing is returned.
    if (largest == std::numeric_limits<qint64>::max())
        return std::nullopt;
    return largest + 1;
}

std::optional<qint64> maximumMethod(Database& db, const QString& column, const QString& table,
                                    const QString& prefix, int width)
{
    const std::optional<qint64> quick = nextAfterLargestText(db, column, table, prefix, width);
    // A read failure or a positive number is final; only 0 falls back to the numeric maximum.
    if (!quick || *quick > 0)
        return quick;
    return numericMaximum(db, column, table, prefix);
}

std::optional<qint64> firstGapMethod(Database& db, const QString& column, const QString& table,
                                     const QString& prefix, int width)
{
    const Condition c = beginsWith(column, prefix);
    Statement st = db.prepare(
        QStringLiteral("select %1 from %2 where %3 order by %1").arg(column, table, c.sql()),
        c.values());
    // In code order, each row must carry its position in its last `width` characters. Codes
    // 转-00001, 转-00002, 转-00004 stop at the third row, whose number 4 is not 3, and give 3.
    qint64 position = 1;
    while (st.next()) {
        if (leadingNumber(st.text(0).right(width)) != position)
            return position;
        ++position;
    }
    // A read error ends the loop like the last row does, so it is checked afterwards.
    if (!st.ok())
        return std::nullopt;
    return position;
}

} // namespace

std::optional<QString> nextPrefixedCode(Database& db, const QString& column, const QString& table,
                                        const QString& prefix, int width, CodeMethod method)
{
    std::optional<qint64> number;
    switch (method) {
    case CodeMethod::Count:
        number = countMethod(db, column, table, prefix, width);
        break;
    case CodeMethod::Maximum:
        number = maximumMethod(db, column, table, prefix, width);
        break;
    case CodeMethod::FirstGap:
        number = firstGapMethod(db, column, table, prefix, width);
        break;
    }
    if (!number)
        return std::nullopt;
    // rightJustified pads but never cuts: 7 becomes 转-00007, while 100000 stays 转-100000.
    return prefix + QString::number(*number).rightJustified(width, QLatin1Char('0'));
}

std::optional<QString> nextTransferLink(Database& db)
{
    return nextPrefixedCode(db, table::ledger::link, table::ledger::name, QStringLiteral("转-"), 5,
                            CodeMethod::Maximum);
}

} // namespace tessaly::finance
