#pragma once

#include <QDate>

namespace tessaly::demo {

class FamilyBuilder;

// Moves a few dates of the family onto today so that the home page has
// something to remind of: a solar birthday, a lunar birthday, the wedding of
// "me" (or of another couple) and a death anniversary. Each date moves to the
// nearest day that keeps the family consistent (births before weddings, deaths
// after births, parents 20 to 35 years older than their children); a date that
// has no such day stays where it was.
void placeTodaysAnniversaries(FamilyBuilder& family, const QDate& today, int me);

} // namespace tessaly::demo
