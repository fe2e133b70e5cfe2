/*
 * Turns a typed phone number into a match kind, and then into an SQL condition or an in-memory
 * check against the calls table's number column. Both sides drop blanks and dashes before
 * comparing: normalisedNumber does this for the argument and the replace() expression does it for
 * the column. suffixMatchOf and containedMatchOf choose the kind by length. numberCondition builds
 * the SQL for that kind, numberMatches applies the same rule to a stored value, and
 * phonesCondition ors the conditions of several phones together.
 */
#include "calls/callnumbers.h"

#include "store/tables.h"

#include <algorithm>

namespace tessaly::calls {

namespace {

constexpr int kShortestPartNumber = 4;
constexpr int kShortestWholeNumber = 7;
// The index holds the last 7 characters: every suffix of 7 or more shares them.
constexpr int kTailLength = 7;

QString normalisedColumn()
{
    return QStringLiteral("replace(replace(%1,'-',''),' ','')").arg(table::calls::number);
}

// Length 7 or more keeps longMatch, 4 to 6 becomes Whole, and 3 or fewer becomes None; for
// example, 5 characters gives Whole.
NumberMatch matchByLength(qsizetype length, NumberMatch longMatch)
{
    if (length >= kShortestWholeNumber)
        return longMatch;
    if (length >= kShortestPartNumber)
        return NumberMatch::Whole;
    return NumberMatch::None;
}

} // namespace

QString normalisedNumber(const QString& number)
{
    QString out;
    out.reserve(number.size());
    for (const QChar c : number) {
        if (!c.isSpace() && c != QLatin1Char('-'))
            out += c;
    }
    return out;
}

bool isDialable(const QString& number)
{
    return std::any_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
}

NumberMatch suffixMatchOf(const QString& number)
{
    const QString n = normalisedNumber(number);
    if (!isDialable(n))
        return NumberMatch::None;
    // Service numbers such as 110 are short but still one party.
    return n.size() >= kShortestWholeNumber ? NumberMatch::Suffix : NumberMatch::Whole;
}

// The length is taken of the text as typed, with dashes and blanks counted. So "12-34" counts as 5
// characters and matches Whole, although its digits alone are only 4.
NumberMatch containedMatchOf(const QString& number)
{
    // A phone of dashes and blanks would match every empty number.
    if (!isDialable(number))
        return NumberMatch::None;
    return matchByLength(number.size(), NumberMatch::Contained);
}

QString numberTailExpression()
{
    return QStringLiteral("substr(%1,-%2)").arg(normalisedColumn()).arg(kTailLength);
}

Condition numberCondition(const QString& number, NumberMatch match)
{
    const QString n = normalisedNumber(number);
    // Whole and Suffix both begin with an equality on the indexed 7-character tail. The index
    // narrows the rows before the exact test runs.
    const QString tail = numberTailExpression() + QStringLiteral("=?");
    switch (match) {
    case NumberMatch::None:
        return {};
    case NumberMatch::Whole:
        // A number shorter than the tail is its own tail.
        return Condition(tail, {n.right(kTailLength)})
            .andWith(Condition(normalisedColumn() + QStringLiteral("=?"), {n}));
    case NumberMatch::Suffix:
        // Example: 13812345678 binds the tail "2345678", then substr(column,-11)=13812345678, so a
        // stored +8613812345678 also matches.
        return Condition(tail, {n.right(kTailLength)})
            .andWith(Condition(QStringLiteral("substr(%1,-?)=?").arg(normalisedColumn()),
                               {int(n.size()), n}));
    case NumberMatch::Contained:
        // Contained has no fixed tail to look up, so it uses a contains test over the normalised
        // column.
        return Condition::contains(normalisedColumn(), n);
    }
    // Reached only for a value outside the enum, which gives the same empty condition as None.
    return {};
}

bool numberMatches(const QString& stored, const QString& number, NumberMatch match)
{
    const QString s = normalisedNumber(stored);
    const QString n = normalisedNumber(number);
    switch (match) {
    case NumberMatch::None:
        return false;
    case NumberMatch::Whole:
        return s == n;
    case NumberMatch::Suffix:
        return s.endsWith(n);
    case NumberMatch::Contained:
        return s.contains(n);
    }
    return false;
}

NumberMatch matchOf(const QString& phone, PhoneRule rule)
{
    return rule == PhoneRule::Suffix ? suffixMatchOf(phone) : containedMatchOf(phone);
}

Condition phonesCondition(const QStringList& phones, PhoneRule rule)
{
    // A phone whose match is None adds an empty condition. A list with no countable phone
    // therefore stays empty, and renameCalls reports 0 for it.
    Condition any;
    for (const QString& phone : phones)
        any = any.orWith(numberCondition(phone, matchOf(phone, rule)));
    return any;
}

} // namespace tessaly::calls
