#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::exporting {

// One person of the tree: a member row, or the head of a household that has no
// member row of its own.
struct TreePerson
{
    QString xref; // I<记录顺序>, or H<记录顺序> for a household without its head row
    QString name;
    QString sex;
    QString birthday; // stored date text, may be empty
    QString lunarBirthday;
    QString generation;
    int ordinal = 0;
    QString relation;
    QString householdCode;
    QString number;
    QString photo;
    QString remark;
    bool dead = false;
    QString deathDate;
    QString restingPlace;
    QString lunarDeath;
    bool married = false;
    QString marriageDate;
    QString marriagePlace;
};

// A couple with its children: one per household (its head, the head's spouse,
// the children), one more for every further spouse of a head, and one for each
// daughter who married out (her marriage, her husband unknown).
struct TreeFamily
{
    QString xref; // F1, F2, …
    QString householdCode;
    QString husband; // person xrefs, may be empty
    QString wife;
    QStringList children;
    bool marriage = false;
    QString marriageDate;
    QString marriagePlace;
};

struct FamilyTree
{
    bool ok = false;
    QString error;
    QList<TreePerson> people;
    QList<TreeFamily> families;
};

// The households and members as a tree of couples and children, from the
// household codes (a household's code is its founder's code in the household he
// came from) and the relations to the head.
FamilyTree readFamilyTree(Database& db);

// Relations to the head that name the head's spouse or child.
bool isSpouseRelation(const QString& relation);
bool isChildRelation(const QString& relation);

} // namespace tessaly::exporting
