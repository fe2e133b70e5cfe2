/*
 * Turns a hand-typed condition into SQL in which the date functions on date columns become ranges
 * on the bare column. The text is first cut into tokens that keep their character offsets. A
 * Rewriter then tries each pattern at each token position: a year-and-month pair, a year
 * comparison, then DateDiff. It copies the original text between matches verbatim and splices in
 * each match's range SQL. The ANDs that belong to a BETWEEN are marked first so that none of them
 * is taken as a boolean joiner. typedConditionSql translates #date# literals first and treats a
 * column as a date column when the table types it DATETIME.
 */
#include "store/typedcondition.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/dateranges.h"
#include "store/sqldialect.h"

#include <QList>

#include <optional>

namespace tessaly {

namespace {

using dateranges::Comparison;
using dateranges::Unit;

// A half-open span [start, end) of the typed string plus its text; run() needs the offsets to copy
// everything it does not rewrite exactly as typed.
struct Token
{
    enum Kind { Word, Quoted, Bracketed, Number, Operator, Open, Close, Comma, Other };
    Kind kind;
    qsizetype start;
    qsizetype end;
    QString text;
};

// The dot keeps a qualified name such as t.d in one Word token; columnAt later checks only the
// part after the last dot.
bool isWordChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch == QLatin1Char('.');
}

// Returns the index one past the closing quote, skipping doubled quotes, so 'it''s' is one token;
// an unclosed quote swallows the rest of the string, so nothing after it is ever rewritten.
qsizetype quotedEnd(const QString& s, qsizetype i)
{
    const QChar quote = s.at(i);
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s.at(j) != quote)
            continue;
        if (j + 1 < s.size() && s.at(j + 1) == quote) {
            ++j; // a doubled quote stands for itself
            continue;
        }
        return j + 1;
    }
    return s.size();
}

qsizetype operatorEnd(const QString& s, qsizetype i)
{
    static const QStringList twoChars = {QStringLiteral("<="), QStringLiteral(">="),
                                         QStringLiteral("<>"), QStringLiteral("!="),
                                         QStringLiteral("==")};
    // A two-character operator is preferred, so "<=" ends at i + 2 and "<" at i + 1; a lone "!"
    // becomes a one-character Operator that comparisonOf rejects.
    return twoChars.contains(s.mid(i, 2)) ? i + 2 : i + 1;
}

QList<Token> tokenize(const QString& s)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar ch = s.at(i);
        if (ch.isSpace()) {
            ++i;
            continue;
        }
        Token::Kind kind = Token::Other;
        qsizetype end = i + 1;
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            kind = Token::Quoted;
            end = quotedEnd(s, i);
        } else if (ch == QLatin1Char('[')) {
            kind = Token::Bracketed;
            const qsizetype close = s.indexOf(QLatin1Char(']'), i);
            // A bracketed name without a closing ']' runs to the end of the string.
            end = close < 0 ? s.size() : close + 1;
        } else if (ch.isDigit()) {
            kind = Token::Number;
            // Digits and dots together, so "2020.5" is one Number token; toLongLong fails on it
            // later, and that comparison is kept as typed. A leading '-' becomes its own Other
            // token.
            while (end < s.size() && (s.at(end).isDigit() || s.at(end) == QLatin1Char('.')))
                ++end;
        } else if (isWordChar(ch)) {
            kind = Token::Word;
            while (end < s.size() && isWordChar(s.at(end)))
                ++end;
        } else if (QStringLiteral("<>=!").contains(ch)) {
            kind = Token::Operator;
            end = operatorEnd(s, i);
        } else if (ch == QLatin1Char('(')) {
            kind = Token::Open;
        } else if (ch == QLatin1Char(')')) {
            kind = Token::Close;
        } else if (ch == QLatin1Char(',')) {
            kind = Token::Comma;
        }
        // Each non-space character lands in exactly one token, so the spans cover the whole string
        // apart from whitespace.
        tokens.append({kind, i, end, s.mid(i, end - i)});
        i = end;
    }
    return tokens;
}

// Accepts both the SQL and the C-style spellings; any other operator yields nullopt, and the
// pattern at that position does not match.
std::optional<Comparison> comparisonOf(const QString& op)
{
    if (op == u"=" || op == u"==")
        return Comparison::Equal;
    if (op == u"<>" || op == u"!=")
        return Comparison::NotEqual;
    if (op == u"<")
        return Comparison::Less;
    if (op == u"<=")
        return Comparison::LessOrEqual;
    if (op == u">")
        return Comparison::Greater;
    if (op == u">=")
        return Comparison::GreaterOrEqual;
    return std::nullopt;
}

struct Rewrite
{
    qsizetype first; // token indexes, inclusive
    qsizetype last;
    QString sql;
};

class Rewriter
{
public:
    Rewriter(const QString& typed, const QDate& today,
             const std::function<bool(const QString&)>& isDateColumn)
        : m_typed(typed), m_tokens(tokenize(typed)), m_today(today), m_isDateColumn(isDateColumn)
    {
        markBetweenAnds();
    }

    // For example, in "Year([D]) > 2020 and x=1" a match spans tokens 0–5. Its SQL replaces that
    // span, copied moves to the end of "2020", and the tail " and x=1" is appended unchanged.
    // Setting i to r->last stops the loop from re-examining rewritten tokens.
    QString run()
    {
        QString out;
        qsizetype copied = 0;
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            const std::optional<Rewrite> r = rewriteAt(i);
            if (!r)
                continue;
            out += m_typed.mid(copied, m_tokens[r->first].start - copied) + r->sql;
            copied = m_tokens[r->last].end;
            i = r->last;
        }
        return out + m_typed.mid(copied);
    }

private:
    bool isWord(qsizetype i, const char* word) const
    {
        // The bounds check lets callers probe i - 1 or i + 3 past either end without checking
        // first; the comparison ignores case.
        return i >= 0 && i < m_tokens.size() && m_tokens[i].kind == Token::Word &&
               m_tokens[i].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isKind(qsizetype i, Token::Kind kind) const
    {
        return i >= 0 && i < m_tokens.size() && m_tokens[i].kind == kind;
    }
    bool isBooleanAnd(qsizetype i) const { return isWord(i, "and") && !m_betweenAnds.contains(i); }

    // An AND that belongs to a BETWEEN joins no operands.
    void markBetweenAnds()
    {
        // One counter of open BETWEENs per parenthesis depth. Each AND at a depth with a pending
        // BETWEEN is claimed by it, so in "a between 1 and 2 and b" only the first AND is marked.
        // A ')' never pops the outermost entry, so last() always has an entry.
        QList<int> pending{0};
        for (qsizetype i = 0; i < m_tokens.size(); ++i) {
            if (isKind(i, Token::Open))
                pending.append(0);
            else if (isKind(i, Token::Close) && pending.size() > 1)
                pending.removeLast();
            else if (isWord(i, "between"))
                ++pending.last();
            else if (isWord(i, "and") && pending.last() > 0) {
                --pending.last();
                m_betweenAnds.append(i);
            }
        }
    }

    // The comparison from `first` to `last` is a whole operand of and/or/not.
    bool standsAlone(qsizetype first, qsizetype last, bool notAllowed) const
    {
        // The token before the span must open a group or be a boolean joiner or WHERE. The token
        // after it must close a group or be a joiner. This keeps a span inside arithmetic or
        // another comparison, such as "Year(c) = 2020 = 1", untouched. NOT is allowed only on
        // request, because NOT binds tighter than AND and would cover only the first half of a
        // year-and-month pair.
        const qsizetype before = first - 1;
        const bool startOk = before < 0 || isKind(before, Token::Open) || isBooleanAnd(before) ||
                             isWord(before, "or") || isWord(before, "where") ||
                             (notAllowed && isWord(before, "not"));
        const qsizetype after = last + 1;
        const bool endOk = after >= m_tokens.size() || isKind(after, Token::Close) ||
                           isBooleanAnd(after) || isWord(after, "or");
        return startOk && endOk;
    }

    // A column reference at i: a name or a bracketed name.
    std::optional<QString> columnAt(qsizetype i) const
    {
        // The name inside the brackets is what gets checked, but the bracketed text is what is
        // kept as the column reference in the output.
        if (isKind(i, Token::Bracketed)) {
            const QString name = m_tokens[i].text.mid(1, m_tokens[i].text.size() - 2);
            return m_isDateColumn(name) ? std::optional(m_tokens[i].text) : std::nullopt;
        }
        // A word followed by '(' is a function call, not a column.
        if (!isKind(i, Token::Word) || isKind(i + 1, Token::Open))
            return std::nullopt;
        const QString name = m_tokens[i].text.section(QLatin1Char('.'), -1);
        return m_isDateColumn(name) ? std::optional(m_tokens[i].text) : std::nullopt;
    }

    // Now() or Date() at i; the index after it.
    std::optional<qsizetype> todayAt(qsizetype i) const
    {
        // Now() and Date() both stand for today; on a match, the result is the index just past
        // ')'.
        if ((isWord(i, "now") || isWord(i, "date")) && isKind(i + 1, Token::Open) &&
            isKind(i + 2, Token::Close))
            return i + 3;
        return std::nullopt;
    }

    // function(column) at i: the column and the index after it.
    std::optional<std::pair<QString, qsizetype>> partOfColumn(qsizetype i, const char* fn) const
    {
        // Exactly four tokens: fn, '(', one column token, ')'; anything else inside the
        // parentheses fails.
        if (!isWord(i, fn) || !isKind(i + 1, Token::Open) || !isKind(i + 3, Token::Close))
            return std::nullopt;
        const auto column = columnAt(i + 2);
        if (!column)
            return std::nullopt;
        return std::pair{*column, i + 4};
    }

    // An integer at i, or `fn(Now())` standing for today's part: value and the
    // index of its last token.
    std::optional<std::pair<qint64, qsizetype>> valueAt(qsizetype i, const char* fn) const
    {
        bool negative = false;
        // A '-' token directly before a number negates it; it is refused before the fn(Now())
        // form.
        if (isKind(i, Token::Other) && m_tokens[i].text == u"-") {
            negative = true;
            ++i;
        }
        if (isKind(i, Token::Number)) {
            bool ok = false;
            const qint64 n = m_tokens[i].text.toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            return std::pair{negative ? -n : n, i};
        }
        if (negative || !isWord(i, fn) || !isKind(i + 1, Token::Open))
            return std::nullopt;
        // fn ( Now ( ) ): todayAt returns i + 5, which must be the closing ')'. Any fn other than
        // "year" yields today's month. dateDiff passes an empty name, so only a number matches
        // there.
        const auto end = todayAt(i + 2);
        if (!end || !isKind(*end, Token::Close))
            return std::nullopt;
        const qint64 part =
            QString::fromLatin1(fn).compare(QLatin1String("year"), Qt::CaseInsensitive) == 0
                ? m_today.year()
                : m_today.month();
        return std::pair{part, *end};
    }

    // The pair patterns come first. Otherwise yearComparison would take "Year(c)=2020" from
    // "Year(c)=2020 and Month(c)=5" on its own and leave the month test as typed.
    std::optional<Rewrite> rewriteAt(qsizetype i) const
    {
        if (auto r = yearAndMonth(i, "year", "month"))
            return r;
        if (auto r = yearAndMonth(i, "month", "year"))
            return r;
        if (auto r = yearComparison(i))
            return r;
        return dateDiff(i);
    }

    // fn(column) = value: the column, the value and the index of its last token.
    struct Equality
    {
        QString column;
        qint64 value;
        qsizetype last;
    };
    std::optional<Equality> equalityAt(qsizetype i, const char* fn) const
    {
        const auto part = partOfColumn(i, fn);
        // Only "=" or "==" counts here; other operators in a pair are left as typed.
        if (!part || !isKind(part->second, Token::Operator) ||
            comparisonOf(m_tokens[part->second].text) != Comparison::Equal)
            return std::nullopt;
        const auto value = valueAt(part->second + 1, fn);
        if (!value)
            return std::nullopt;
        return Equality{part->first, value->first, value->second};
    }

    std::optional<Rewrite> yearAndMonth(qsizetype i, const char* firstFn,
                                        const char* secondFn) const
    {
        const auto first = equalityAt(i, firstFn);
        // The boolean AND must sit directly after the first equality, and the second equality
        // starts right after it.
        if (!first || !isBooleanAnd(first->last + 1))
            return std::nullopt;
        const auto second = equalityAt(first->last + 2, secondFn);
        if (!second || second->column.compare(first->column, Qt::CaseInsensitive) != 0 ||
            !standsAlone(i, second->last, false))
            return std::nullopt;
        const bool yearFirst = qstrcmp(firstFn, "year") == 0;
        const qint64 year = yearFirst ? first->value : second->value;
        const qint64 month = yearFirst ? second->value : first->value;
        // The month index is year × 12 + month − 1, so 2024 and 3 give 24288 + 2 = 24290. A month
        // outside 1–12 leaves the pair as typed.
        if (month < 1 || month > 12)
            return std::nullopt;
        return Rewrite{i, second->last,
                       dateranges::inlineSql(first->column,
                                             dateranges::indexBounds(Unit::Month, Comparison::Equal,
                                                                     year * 12 + month - 1))};
    }

    std::optional<Rewrite> yearComparison(qsizetype i) const
    {
        const auto part = partOfColumn(i, "year");
        if (!part || !isKind(part->second, Token::Operator))
            return std::nullopt;
        const auto comparison = comparisonOf(m_tokens[part->second].text);
        const auto value = valueAt(part->second + 1, "year");
        // Any of the six comparisons works here, and a NOT before the span is allowed.
        if (!comparison || !value || !standsAlone(i, value->second, true))
            return std::nullopt;
        return Rewrite{
            i, value->second,
            dateranges::inlineSql(part->first,
                                  dateranges::indexBounds(Unit::Year, *comparison, value->first))};
    }

    static std::optional<Unit> unitOf(const QString& quoted)
    {
        // Strips the quotes and lowercases: 'd' and 'y' both map to Day, 'm' to Month, and 'yyyy'
        // to Year; any other unit is left as typed.
        const QString unit = quoted.mid(1, quoted.size() - 2).toLower();
        if (unit == u"d" || unit == u"y")
            return Unit::Day;
        if (unit == u"m")
            return Unit::Month;
        if (unit == u"yyyy")
            return Unit::Year;
        return std::nullopt;
    }

    // DateDiff(unit, column, Now()) <op> n, or with Now() first.
    std::optional<Rewrite> dateDiff(qsizetype i) const
    {
        // The column-first layout is datediff ( 'u' , col , Now ( ) ): todayAt(i + 6) returns i +
        // 9. The today-first layout ends at the same index, because todayAt(i + 4) gives the comma
        // at i + 7 and the column at i + 8. In both layouts the ')' at i + 9 is followed by the
        // operator and the value.
        if (!isWord(i, "datediff") || !isKind(i + 1, Token::Open) ||
            !isKind(i + 2, Token::Quoted) || !isKind(i + 3, Token::Comma))
            return std::nullopt;
        const auto unit = unitOf(m_tokens[i + 2].text);
        if (!unit)
            return std::nullopt;
        std::optional<QString> column = columnAt(i + 4);
        qsizetype close = -1;
        bool todayFirst = false;
        if (column && isKind(i + 5, Token::Comma)) {
            if (const auto end = todayAt(i + 6))
                close = *end;
        } else if (const auto end = todayAt(i + 4); end && isKind(*end, Token::Comma)) {
            column = columnAt(*end + 1);
            todayFirst = true;
            close = *end + 2;
        }
        if (!column || !isKind(close, Token::Close) || !isKind(close + 1, Token::Operator))
            return std::nullopt;
        const auto comparison = comparisonOf(m_tokens[close + 1].text);
        // todayFirst tells diffBounds which way round the difference was typed.
        const auto value = valueAt(close + 2, "");
        if (!comparison || !value || !standsAlone(i, value->second, true))
            return std::nullopt;
        return Rewrite{
            i, value->second,
            dateranges::inlineSql(*column, dateranges::diffBounds(*unit, *comparison, value->first,
                                                                  m_today, todayFirst))};
    }

    // These are references: the Rewriter must not outlive the typed string or the predicate.
    // rewriteDateFunctions builds and runs it within one expression.
    const QString& m_typed;
    QList<Token> m_tokens;
    QDate m_today;
    const std::function<bool(const QString&)>& m_isDateColumn;
    // The token indexes of the ANDs that markBetweenAnds assigned to a BETWEEN.
    QList<qsizetype> m_betweenAnds;
};

} // namespace

QString rewriteDateFunctions(const QString& typed, const QDate& today,
                             const std::function<bool(const QString&)>& isDateColumn)
{
    return Rewriter(typed, today, isDateColumn).run();
}

QString typedConditionSql(Database& db, const QString& table, const QString& typed)
{
    QString translated;
    QString error;
    // If the literal translation fails, the typed text is returned whole, without any
    // date-function rewriting either.
    if (!translateDateLiterals(typed, translated, error))
        return typed;
    const QHash<QString, QString>& types = db.columnTypes(table);
    // The column name is matched case-insensitively by a linear scan of the table's types. An
    // unknown name, or any type other than exactly DATETIME, is not a date column.
    const auto isDateColumn = [&types](const QString& column) {
        for (auto it = types.constBegin(); it != types.constEnd(); ++it) {
            if (it.key().compare(column, Qt::CaseInsensitive) == 0)
                return it.value() == QLatin1String("DATETIME");
        }
        return false;
    };
    // "Today" comes from the database's clock, so the ranges depend on its date.
    return rewriteDateFunctions(translated, db.clock().today(), isDateColumn);
}

} // namespace tessaly
