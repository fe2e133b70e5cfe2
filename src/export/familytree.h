#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::exporting {

// A dated entry of a member's growth history.
struct TreeGrowth
{
    QString date;      // stored date text
    double height = 0; // centimetres, 0 when not measured
    double weight = 0; // kilograms
    QString photo;
    QString remark;
};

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
    QString kinship;         // 称呼
    QStringList phones;      // the filled ones of 电话1 … 电话4
    QString address;         // the household's 家地址, for its head
    QString householdRemark; // the household row's 备注, for its head
    QString photo;
    QByteArray portrait;  // the picture in 头像, read only on request
    QString portraitFile; // where the export put the portrait, when it did
    QString remark;
    QList<TreeGrowth> growth;
    bool dead = false;
    QString deathDate;
    QString restingPlace;
    QString lunarDeath;
    bool married = false;
    QString marriageDate;
    QString lunarMarriage;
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
    QString remark; // the household row's 备注, on its own family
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
// Portraits are large: they are read only when asked for.
enum class Portraits { Skipped, Read };
FamilyTree readFamilyTree(Database& db, Portraits portraits = Portraits::Skipped);

// Relations to the head that name the head's spouse or child.
bool isSpouseRelation(const QString& relation);
bool isChildRelation(const QString& relation);

} // namespace tessaly::exporting
