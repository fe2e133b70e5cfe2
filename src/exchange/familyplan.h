#pragma once

#include "exchange/gedcomfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::exchange {

struct PlannedGrowth
{
    QString date; // stored date text, may be empty
    double height = 0;
    double weight = 0;
    QString photo;
    QString remark;
};

// One row of 家庭成员 as it will be written.
struct PlannedMember
{
    int person = -1; // index into GedcomFile::people
    QString number;
    QString relation;
    QString name;
    QString sex;
    QString birthday; // stored date text
    QString lunarBirthday;
    QString generation;
    int ordinal = 0;
    QString kinship;
    QStringList phones; // at most four
    QString photo;
    QByteArray portrait;
    QString remark;
    bool married = false;
    QString marriageDate;
    QString lunarMarriage;
    QString marriagePlace;
    bool dead = false;
    QString deathDate;
    QString lunarDeath;
    QString restingPlace;
    QList<PlannedGrowth> growth;
    bool present = false; // already in the database: not written again
};

struct PlannedHousehold
{
    QString code;
    bool existing = false; // a household of the database that gains members
    QString address;
    QString remark;
    QList<PlannedMember> members; // the head first (number 01)
};

// Why a person of the file is not where a reader might expect, or not written.
struct ReportLine
{
    QString name;
    QString reason;
};

struct FamilyImportPlan
{
    QString encoding;
    QString version;
    int people = 0;    // persons in the file
    int newPeople = 0; // rows that will be written
    int present = 0;   // persons found in the database already
    QList<PlannedHousehold> households;
    QList<PlannedMember> withoutHousehold;
    QList<ReportLine> report;
};

// How the file's couples and children become households with codes, members
// with their relation to the head, and generations. The database is only read
// (for codes in use, the generation names and the people it holds);
// `fileFolder` is where relative picture paths are looked up.
FamilyImportPlan planFamilyImport(const GedcomFile& file, Database& db, const QString& fileFolder);

} // namespace tessaly::exchange
