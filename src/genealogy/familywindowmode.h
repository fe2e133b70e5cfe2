#pragma once

#include "genealogy/lifeevents.h"

#include <optional>

namespace tessaly::genealogy {

// What the family window is opened for; the household side moves between the
// first three while a household is entered.
enum class FamilyWindowMode {
    Entry,
    AddingHousehold,
    EditingHousehold,
    MarriageRegistration,
    MarryingOutRegistration,
    DeathRegistration,
    Browse,
};

// Entry, adding or editing: the household side is there.
inline bool isEntryMode(FamilyWindowMode mode)
{
    return mode == FamilyWindowMode::Entry || mode == FamilyWindowMode::AddingHousehold ||
           mode == FamilyWindowMode::EditingHousehold;
}

// The event a registration mode registers.
inline std::optional<EventKind> registrationKind(FamilyWindowMode mode)
{
    switch (mode) {
    case FamilyWindowMode::MarriageRegistration:
        return EventKind::Marriage;
    case FamilyWindowMode::MarryingOutRegistration:
        return EventKind::MarryingOut;
    case FamilyWindowMode::DeathRegistration:
        return EventKind::Death;
    default:
        return std::nullopt;
    }
}

} // namespace tessaly::genealogy
