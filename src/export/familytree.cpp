/*
 * Builds a FamilyTree for export from the members, households and growth tables. Four readers run
 * in a fixed order, and each adds people or fills in people already read. A failing reader stores
 * its query error and stops the chain. readFamilyTree then groups the people by household code and
 * links each household founded by marriage to the household its code extends. It turns every
 * household into one or more TreeFamily records, numbered F1, F2, … in code order. The growth
 * lookup and the spouse lists hold pointers into tree.people, so no person may be added once the
 * readers have finished.
 */
#include "export/familytree.h"

#include "store/database.h"
#include "store/tables.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace tessaly::exporting {

namespace {

namespace members = table::members;
namespace households = table::households;

// Each generation below the first lengthens the household code by this many characters.
constexpr int kCodeStep = 3; // "." and the founder's two-digit number
constexpr int kFirstGenerationCodeLength = 5;

// Every text field read through here is trimmed; the person's remark is read without it and keeps
// its spacing.
QString text(const QueryResult& rows, int row, const QString& column)
{
    return rows.value(row, column).toString().trimmed();
}

// A flag column counts as set only when it holds -1; 0, 1 and null all read as unset.
bool isSet(const QueryResult& rows, int row, const QString& column)
{
    return rows.value(row, column).toLongLong() == -1;
}

// Collects one household code's people while readFamilyTree walks tree.people: the first head
// found, pointers to the spouses in list order, the children's xrefs, and later the heads of
// households founded from it.
struct Household
{
    QString head; // xref
    QString headSex;
    QString remark;
    QList<const TreePerson*> spouses;
    QStringList children;
    bool marriage = false;
    QString marriageDate;
    QString marriagePlace;
};

// Example: an eight-character code such as "abcde.02" yields "abcde"; a code of five characters or
// fewer yields an empty string, which is never a key of byCode because people without a code are
// skipped.
QString parentCodeOf(const QString& code)
{
    return code.size() > kFirstGenerationCodeLength ? code.left(code.size() - kCodeStep)
                                                    : QString();
}

bool isMale(const QString& sex)
{
    return sex == QStringLiteral("男");
}

bool isFemale(const QString& sex)
{
    return sex == QStringLiteral("女");
}

// The head's side by the head's sex, the spouse in the other place.
void placeCouple(TreeFamily& family, const QString& head, const QString& headSex,
                 const TreePerson* spouse)
{
    // The spouse's sex settles a head whose own sex is unrecorded: with an empty headSex and a
    // male spouse the head becomes the wife, and any head that is not 女 with a spouse who is not 男
    // is the husband.
    const bool headIsWife = isFemale(headSex) || (spouse && isMale(spouse->sex));
    (headIsWife ? family.wife : family.husband) = head;
    if (spouse)
        (headIsWife ? family.husband : family.wife) = spouse->xref;
}

// Only filled columns are kept, in column order, so an empty 电话2 leaves no gap and the list may
// hold fewer than four phones.
QStringList phonesOf(const QueryResult& rows, int row)
{
    QStringList phones;
    for (const QString& column : {QStringLiteral("电话1"), QStringLiteral("电话2"),
                                  QStringLiteral("电话3"), QStringLiteral("电话4")}) {
        if (const QString phone = text(rows, row, column); !phone.isEmpty())
            phones << phone;
    }
    return phones;
}

// When portraits are skipped, a null column keeps the select list's shape, so reading the portrait
// column still works and gives an empty byte array.
QString portraitColumn(Portraits portraits, const QString& alias = {})
{
    return portraits == Portraits::Read ? alias + QStringLiteral("头像")
                                        : QStringLiteral("null as 头像");
}

bool readMembers(Database& db, FamilyTree& tree, Portraits portraits)
{
    // Ordered by household code, member number and 记录顺序, so the grouping in readFamilyTree sees
    // each household's members in a stable order.
    const QueryResult rows =
        db.query(QStringLiteral(
                     "select 记录顺序,父编号,编号,姓名,性别,生日,农历生日,辈份,辈份排名,关系,称呼,"
                     "电话1,电话2,电话3,电话4,相片,备注,成家,成家日期,农历成家,成家地址,去世,"
                     "去世日期,天堂地址,农历祭日,%2 from %1 order by 父编号,编号,记录顺序")
                     .arg(members::name, portraitColumn(portraits)));
    if (!rows.ok) {
        tree.error = rows.error;
        return false;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        TreePerson p;
        p.xref = QStringLiteral("I") + text(rows, r, members::id);
        p.householdCode = text(rows, r, members::householdCode);
        p.number = text(rows, r, members::number);
        p.name = text(rows, r, members::person);
        p.sex = text(rows, r, members::sex);
        p.birthday = text(rows, r, members::birthday);
        p.lunarBirthday = text(rows, r, members::lunarBirthday);
        p.generation = text(rows, r, members::generation);
        p.ordinal = rows.value(r, members::ordinal).toInt();
        p.relation = text(rows, r, members::relation);
        p.kinship = text(rows, r, members::kinship);
        p.phones = phonesOf(rows, r);
        p.photo = text(rows, r, members::photo);
        p.portrait = rows.value(r, members::portrait).toByteArray();
        p.remark = rows.value(r, members::remark).toString();
        p.married = isSet(rows, r, members::married);
        p.marriageDate = text(rows, r, members::marriageDate);
        p.lunarMarriage = text(rows, r, members::lunarMarriage);
        p.marriagePlace = text(rows, r, members::marriagePlace);
        p.dead = isSet(rows, r, members::dead);
        p.deathDate = text(rows, r, members::deathDate);
        p.restingPlace = text(rows, r, members::restingPlace);
        p.lunarDeath = text(rows, r, members::lunarDeath);
        tree.people << p;
    }
    return true;
}

// Households whose head has no member row still have a person: the household row.
bool readHeadsWithoutMemberRow(Database& db, FamilyTree& tree, Portraits portraits)
{
    // Selects household rows whose code has no member numbered 01; the portrait column takes the
    // h. alias when it is read.
    const QueryResult rows = db.query(
        QStringLiteral("select h.记录顺序,h.编号,h.姓名,h.性别,h.生日,h.辈份,h.辈份排名,h.称呼,"
                       "h.电话1,h.电话2,h.电话3,h.电话4,h.相片,h.备注,%3 from %1 h where not "
                       "exists (select 1 from %2 m where m.父编号=h.编号 and m.编号='01') "
                       "order by h.编号,h.记录顺序")
            .arg(households::name, members::name, portraitColumn(portraits, QStringLiteral("h."))));
    if (!rows.ok) {
        tree.error = rows.error;
        return false;
    }
    // Several household rows may share a code and arrive in 记录顺序 order within it, so the first row
    // supplies the head and the rest are skipped, as are rows with an empty code.
    QSet<QString> seen;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString code = text(rows, r, households::code);
        if (code.isEmpty() || seen.contains(code))
            continue;
        seen.insert(code);
        TreePerson p;
        p.xref = QStringLiteral("H") + text(rows, r, households::id);
        p.householdCode = code;
        // The head built from the household row is numbered 01 and related as 户主, so isHead and
        // readHouseholdRows treat it like a head from a member row.
        p.number = QStringLiteral("01");
        p.relation = QStringLiteral("户主");
        p.name = text(rows, r, households::person);
        p.sex = text(rows, r, households::sex);
        p.birthday = text(rows, r, households::birthday);
        p.generation = text(rows, r, households::generation);
        p.ordinal = rows.value(r, households::ordinal).toInt();
        p.kinship = text(rows, r, households::kinship);
        p.phones = phonesOf(rows, r);
        p.photo = text(rows, r, households::photo);
        p.portrait = rows.value(r, households::portrait).toByteArray();
        p.remark = rows.value(r, households::remark).toString();
        tree.people << p;
    }
    return true;
}

// The household's address and remark belong to its head (the first row of its code).
bool readHouseholdRows(Database& db, FamilyTree& tree)
{
    // Rows come with the largest 记录顺序 first, and each insert replaces the earlier one for the same
    // code, so the row kept is the one with the smallest 记录顺序.
    const QueryResult rows =
        db.query(QStringLiteral("select 编号,家地址,备注 from %1 order by 记录顺序 desc")
                     .arg(households::name));
    if (!rows.ok) {
        tree.error = rows.error;
        return false;
    }
    QHash<QString, std::pair<QString, QString>> rowOf;
    for (int r = 0; r < rows.rowCount(); ++r)
        rowOf.insert(text(rows, r, households::code),
                     {text(rows, r, households::address),
                      rows.value(r, households::remark).toString().trimmed()});
    for (TreePerson& p : tree.people) {
        // Only members numbered 01 get the address; a head known only by the relation 户主 gets none
        // here.
        if (p.number == QStringLiteral("01") && !p.householdCode.isEmpty()) {
            p.address = rowOf.value(p.householdCode).first;
            // A head without member row carries the household's remark already.
            if (!p.xref.startsWith(QLatin1Char('H')))
                p.householdRemark = rowOf.value(p.householdCode).second;
        }
    }
    return true;
}

// Growth records hang on the member key, code "." number.
bool readGrowth(Database& db, FamilyTree& tree)
{
    const QueryResult rows = db.query(
        QStringLiteral("select 编号,日期,身高,体重,相片,备注 from %1 order by 编号,日期,记录顺序")
            .arg(table::growth::name));
    if (!rows.ok) {
        tree.error = rows.error;
        return false;
    }
    // These pointers stay valid because no person is added after the readers; when two people
    // share a key, the later one replaces the earlier in the lookup.
    QHash<QString, TreePerson*> byKey;
    for (TreePerson& p : tree.people) {
        if (!p.householdCode.isEmpty())
            byKey.insert(p.householdCode + QLatin1Char('.') + p.number, &p);
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Records whose key matches no person are dropped.
        TreePerson* p = byKey.value(text(rows, r, table::growth::memberKey));
        if (!p)
            continue;
        TreeGrowth g;
        g.date = text(rows, r, table::growth::date);
        g.height = rows.value(r, table::growth::height).toDouble();
        g.weight = rows.value(r, table::growth::weight).toDouble();
        g.photo = text(rows, r, table::growth::photo);
        g.remark = rows.value(r, table::growth::remark).toString();
        p->growth << g;
    }
    return true;
}

// Either test makes a head, so a household may have several candidates; readFamilyTree takes the
// first one it meets.
bool isHead(const TreePerson& p)
{
    return p.number == QStringLiteral("01") || p.relation == QStringLiteral("户主");
}

} // namespace

bool isSpouseRelation(const QString& relation)
{
    static const QStringList spouses = {QStringLiteral("妻子"), QStringLiteral("老婆"),
                                        QStringLiteral("丈夫"), QStringLiteral("老公")};
    return spouses.contains(relation);
}

bool isChildRelation(const QString& relation)
{
    return relation.endsWith(QStringLiteral("儿子")) || relation.endsWith(QStringLiteral("女儿"));
}

FamilyTree readFamilyTree(Database& db, Portraits portraits)
{
    FamilyTree tree;
    // readHouseholdRows and readGrowth attach data to people already listed, so they must run
    // after both readers that add people; on any failure the tree is returned with ok false and
    // the reader's error.
    if (!readMembers(db, tree, portraits) || !readHeadsWithoutMemberRow(db, tree, portraits) ||
        !readHouseholdRows(db, tree) || !readGrowth(db, tree))
        return tree;

    // Households in code order, so that a family's number follows the tree.
    QMap<QString, Household> byCode;
    for (const TreePerson& p : std::as_const(tree.people)) {
        if (p.householdCode.isEmpty())
            continue;
        // QMap keeps codes sorted, and this fixes the order of the F numbers given below.
        Household& h = byCode[p.householdCode];
        // A second head of the same code is not made a head again; it falls through to the spouse
        // and child tests by its relation.
        if (isHead(p) && h.head.isEmpty()) {
            h.head = p.xref;
            h.headSex = p.sex;
            h.remark = p.householdRemark;
            // The head's own marriage becomes the household family's marriage.
            if (p.married) {
                h.marriage = true;
                h.marriageDate = p.marriageDate;
                h.marriagePlace = p.marriagePlace;
            }
        } else if (isSpouseRelation(p.relation)) {
            h.spouses << &p;
        } else if (isChildRelation(p.relation)) {
            h.children << p.xref;
        }
    }
    // A household founded by marriage: its head is a child of the household
    // whose code is the founder's old member key.
    for (auto it = byCode.begin(); it != byCode.end(); ++it) {
        // Example: a household coded "abcde.02" that has a head becomes a child of household
        // "abcde" when that code exists, listed after the children found there by relation.
        const QString parent = parentCodeOf(it.key());
        if (!it->head.isEmpty() && byCode.contains(parent))
            byCode[parent].children << it->head;
    }

    int next = 1;
    // Each call appends a family and returns a reference to it; a later call may move the list's
    // storage, so each reference must be finished with before the next call, as the loops below
    // do.
    auto newFamily = [&tree, &next](const QString& code) -> TreeFamily& {
        TreeFamily f;
        f.xref = QStringLiteral("F%1").arg(next++);
        f.householdCode = code;
        tree.families << f;
        return tree.families.last();
    };
    for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
        const Household& h = *it;
        // A code whose members are neither head, spouse nor child yields no family.
        if (h.head.isEmpty() && h.spouses.isEmpty() && h.children.isEmpty())
            continue;
        TreeFamily& family = newFamily(it.key());
        placeCouple(family, h.head, h.headSex, h.spouses.value(0));
        family.children = h.children;
        family.remark = h.remark;
        family.marriage = h.marriage;
        family.marriageDate = h.marriageDate;
        family.marriagePlace = h.marriagePlace;
        // When the head's row records no marriage, the first spouse's row may supply it.
        if (!family.marriage && !h.spouses.isEmpty() && h.spouses.first()->married) {
            family.marriage = true;
            family.marriageDate = h.spouses.first()->marriageDate;
            family.marriagePlace = h.spouses.first()->marriagePlace;
        }
        // Each spouse after the first gets a family of its own with the same head and code; the
        // children stay on the first family only.
        for (qsizetype s = 1; s < h.spouses.size(); ++s) {
            const TreePerson* spouse = h.spouses.at(s);
            TreeFamily& further = newFamily(it.key());
            placeCouple(further, h.head, h.headSex, spouse);
            // Her own row holds the marriage; the head's row holds the first one.
            further.marriage = spouse->married;
            further.marriageDate = spouse->marriageDate;
            further.marriagePlace = spouse->marriagePlace;
        }
    }
    // A daughter who married out stays in her parents' household; her own
    // marriage is a family of its own.
    for (const TreePerson& p : std::as_const(tree.people)) {
        // A married woman who is neither head nor the head's spouse gets a family with only a
        // wife; any child link she has stays on her household's family, and her household code,
        // which may be empty, goes on the new one.
        if (p.married && isFemale(p.sex) && !isHead(p) && !isSpouseRelation(p.relation)) {
            TreeFamily& family = newFamily(p.householdCode);
            family.wife = p.xref;
            family.marriage = true;
            family.marriageDate = p.marriageDate;
            family.marriagePlace = p.marriagePlace;
        }
    }
    tree.ok = true;
    return tree;
}

} // namespace tessaly::exporting
