#pragma once

#include "store/tables.h"

#include <QStringList>

namespace tessaly {
class Database;
class Prompter;
} // namespace tessaly

namespace tessaly::finance {

// The lookup lists a person adds names to by hand: generation names, items,
// merchants and members.
QString listCaption(LookupKind kind);

// The "新增" input loop of the options window and of the ledger entry window's
// small buttons: asks for names until cancelled, refuses empty, too long and
// existing ones, inserts each after the kind's largest position. Returns the
// names added, in order.
QStringList addListEntries(Database& db, Prompter& prompter, const QString& separator,
                           LookupKind kind);

} // namespace tessaly::finance
