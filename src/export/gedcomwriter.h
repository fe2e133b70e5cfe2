#pragma once

#include "export/familytree.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::exporting {

// "1 JAN 1990" from a stored date text; empty for anything else.
QString gedcomDate(const QString& stored);

// The tree as a lineage-linked GEDCOM 5.5.1 file in UTF-8, dated `now`.
QByteArray gedcomText(const FamilyTree& tree, const QDateTime& now);

struct GedcomExportOptions
{
    // When set, photos and portraits are copied here and the file refers to
    // the copies by paths relative to the GEDCOM file.
    QString mediaFolder;
};

struct GedcomExportResult
{
    bool ok = false;
    int people = 0;
    int families = 0;
    int mediaFiles = 0;       // pictures copied into the media folder
    QStringList missingMedia; // photos named in the file but not found
    QString error;
};

// Reads the tree and writes it to `path` whole (or leaves the path as it was).
GedcomExportResult exportGedcom(Database& db, const QString& path, const QDateTime& now,
                                const GedcomExportOptions& options = {});

} // namespace tessaly::exporting
