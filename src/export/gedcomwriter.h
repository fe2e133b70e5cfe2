#pragma once

#include "export/familytree.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::exporting {

// "1 JAN 1990" from a stored date text; empty for anything else.
QString gedcomDate(const QString& stored);

// The tree as a lineage-linked GEDCOM 5.5.1 file in UTF-8, dated `now`.
QByteArray gedcomText(const FamilyTree& tree, const QDateTime& now);

struct GedcomExportResult
{
    bool ok = false;
    int people = 0;
    int families = 0;
    QString error;
};

// Reads the tree and writes it to `path` whole (or leaves the path as it was).
GedcomExportResult exportGedcom(Database& db, const QString& path, const QDateTime& now);

} // namespace tessaly::exporting
