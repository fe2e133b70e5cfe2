#pragma once

#include "store/condition.h"

#include <QString>
#include <QStringList>

namespace tessaly::calls {

// Numbers are compared as text without blanks and "-": "138-1234 5678" is
// "13812345678".
QString normalisedNumber(const QString& number);

// How a typed number finds the calls of the same party.
enum class NumberMatch {
    None,     // no digits, or a phone of 3 characters or fewer
    Whole,    // only calls with exactly this number
    Suffix,   // 7 or more: every call whose number ends with it (+86…, 0086…, 0…)
    Contained // 7 or more: every call whose number contains it
};

// Whether the text names a line at all: imported bills carry words such as
// "未知号码" in the number column, and those calls are different parties.
bool isDialable(const QString& number);

// The match a carried-over name uses: suffix from 7 characters (normalised),
// the whole number below that. None for a number without digits.
NumberMatch suffixMatchOf(const QString& number);
// The match of a member's or a contact's phones: contained from 7 characters
// as typed, whole from 4 to 6, none below.
NumberMatch containedMatchOf(const QString& number);

// The calls whose 对方号码 the number matches. The terms read an index on the
// last 7 characters of the normalised number, so a suffix or whole match never
// scans the table. Empty for NumberMatch::None.
Condition numberCondition(const QString& number, NumberMatch match);
// The same rule applied to one stored number (for rows already shown).
bool numberMatches(const QString& stored, const QString& number, NumberMatch match);

// The index expression numberCondition relies on (created by the upgrade list).
QString numberTailExpression();

// Which calls a person's phones name: members' and contacts' phones by the
// contained rule.
enum class PhoneRule { Suffix, Contained };
// Each phone by its rule, joined with "or"; empty when none counts.
Condition phonesCondition(const QStringList& phones, PhoneRule rule);
NumberMatch matchOf(const QString& phone, PhoneRule rule);

} // namespace tessaly::calls
