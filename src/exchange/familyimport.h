#pragma once

#include "exchange/familyplan.h"

#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::exchange {

struct FamilyImportResult
{
    bool ok = false;
    QString error;
    int households = 0; // new households written
    int people = 0;     // member rows written
    int growth = 0;     // growth records written
    int present = 0;
    QList<ReportLine> report;
};

// Writes a plan in one transaction: all of it, or nothing.
FamilyImportResult saveFamilyImport(Database& db, const FamilyImportPlan& plan);

// Reads a GEDCOM file, plans and saves it.
FamilyImportResult importFamilyFile(Database& db, const QString& path);

} // namespace tessaly::exchange
