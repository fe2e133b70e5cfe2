#pragma once

#include <QStringList>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// Forms of address (称呼) proposed for a person, by the generation distance
// d = ordinal of "me" − ordinal of the person, and by sex ("男", "女", other).
// The terms are kept exactly as the family has always stored them (袓 included).
QStringList kinshipTermsForDistance(int distance, const QString& sex);
QStringList kinshipTermsWithoutMe(const QString& sex);

// The generation ordinal of the member whose 称呼 is "我"; empty when there is
// none or the ordinal is 0.
std::optional<int> ordinalOfMe(Database& db);

// The proposals relative to "me" for a person; empty when the drop-down is to
// keep its items (no "me").
std::optional<QStringList> kinshipTerms(Database& db, int personOrdinal, const QString& sex);

// A drop-down refilled with new items keeps its text only when it is one of them.
struct ComboRefill
{
    QStringList items; // item value = 1-based position
    QString text;
};
ComboRefill refillKeepingText(const QStringList& items, const QString& currentText);

} // namespace tessaly::genealogy
