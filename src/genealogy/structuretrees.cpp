/*
 * Builds the TreeNode lists for the two structure trees and formats their item texts. The
 * generation tree reads all members once, buckets them by 辈份, and puts each bucket under a
 * numbered item per generation name. The family tree reads households in code order and links each
 * one to its parent by code. It then attaches each household's non-head members and assembles
 * nested nodes from the flat list by index.
 */
#include "genealogy/structuretrees.h"

#include "genealogy/familycodes.h"
#include "genealogy/generationlist.h"
#include "genealogy/memberlists.h"
#include "store/database.h"
#include "store/statement.h"

#include <QHash>
#include <QStringBuilder>

namespace tessaly::genealogy {

namespace {

const QString kIdeographicSpace = QStringLiteral("\u3000");

// The level of a household code, or 0 when its length fits no level.
int levelOfCode(const QString& code)
{
    // With a first-generation length L, a code of length L is level 1, L+3 is level 2, and L+6 is
    // level 3; L+2, or anything shorter than L, gives 0.
    const qsizetype extra = code.size() - kFirstGenerationCodeLength;
    if (extra < 0 || extra % 3 != 0)
        return 0;
    return int(extra / 3) + 1;
}

struct Household
{
    QString code;
    TreeNode node;
    QString head;
    QList<TreeNode> members;
    QList<int> children; // indexes into the household list, in code order
};

// Nodes and members are moved out, so each household may be assembled only once.
TreeNode assemble(QList<Household>& households, int index)
{
    Household& household = households[index];
    TreeNode node = std::move(household.node);
    node.children = std::move(household.members);
    for (int child : household.children)
        node.children.append(assemble(households, child));
    return node;
}

} // namespace

int codePageBytes(const QString& text)
{
    int bytes = 0;
    for (const QChar c : text) {
        // A surrogate pair was one unknown character in the code page, two bytes.
        if (c.isLowSurrogate())
            continue;
        // "张三" counts 4 bytes and "Li" counts 2. A character outside the BMP counts 2, through its
        // high surrogate.
        bytes += c.unicode() < 0x80 ? 1 : 2;
    }
    return bytes;
}

QString paddedName(const QString& name)
{
    // A two-character CJK name (4 bytes) gains one ideographic space (2 bytes), which gives it the
    // 6 bytes of a three-character name.
    return codePageBytes(name) < 5 ? name % kIdeographicSpace : name;
}

int numeralIcon(const QString& sex, int ordinal)
{
    // Any sex other than 女 gets ordinal+2; for example, 辈份排名 1 gives icon 3.
    return sex == QStringLiteral("女") ? kWomanIcon : ordinal + 2;
}

QString generationRootText()
{
    return QStringLiteral("家族辈份表");
}

QString generationItemText(int ordinal, const QString& name, int count)
{
    // Ordinal 3 with count 12 gives "03." + name + "【12人】"; a count of zero adds no bracket.
    QString text = QStringLiteral("%1.").arg(ordinal, 2, 10, QLatin1Char('0')) + name;
    if (count > 0)
        text += QStringLiteral("【%1人】").arg(count);
    return text;
}

QString generationPersonText(const QString& name, const QString& kinship, const QVariant& age)
{
    return paddedName(name) % u"→【" % kinship % u"】" % age.toString() % u"岁";
}

QString householdItemText(const QString& head, const QString& generation)
{
    return head % u"【" % generation % u"】(户主)";
}

QString memberItemText(const QString& name, const QString& generation, const QString& relation,
                       const QString& kinship)
{
    QString text = paddedName(name);
    if (!generation.isEmpty())
        text += u"【" % generation % u"】";
    if (!relation.isEmpty())
        text += u"(" % relation % u")";
    return text % u"→" % kinship;
}

TreeNode buildGenerationTree(Database& db, const QStringList& generationNames,
                             const TreeProgress& progress)
{
    // Only the first kMaxGenerations names are used; an empty list falls back to the default
    // GenerationList names.
    QStringList names = generationNames.mid(0, kMaxGenerations);
    if (names.isEmpty())
        names = GenerationList().names();

    // One pass over all members, bucketed by generation name. The store keeps
    // an empty name as null: both are the empty name.
    QHash<QString, QList<TreeNode>> persons;
    Statement rows =
        db.prepare(QStringLiteral("select 记录顺序,姓名,性别,称呼,") + memberAgeColumn() +
                   QStringLiteral(" as 年龄,辈份 from 家庭成员 "
                                  "order by 父编号,编号,记录顺序"));
    while (rows.next()) {
        TreeNode person;
        person.text = generationPersonText(rows.text(1), rows.text(3), rows.text(4));
        person.icon = rows.text(2) == QStringLiteral("男") ? kManIcon : kWomanIcon;
        person.number = rows.integer(0);
        persons[rows.text(5)].append(std::move(person));
    }

    TreeNode root{generationRootText(), kTreeIcon, 0, {}};
    for (int i = 0; i < names.size(); ++i) {
        // Twenty empty names all list the persons without a name.
        const QList<TreeNode> ofGeneration = persons.value(names.at(i));
        TreeNode generation{generationItemText(i + 1, names.at(i), int(ofGeneration.size())),
                            kTreeIcon, 0, ofGeneration};
        root.children.append(std::move(generation));
        if (progress)
            progress(i + 1, int(names.size()));
    }
    return root;
}

QList<TreeNode> buildFamilyTree(Database& db, const TreeProgress& progress)
{
    // Code order puts every household after its parent (a "." sorts before digits).
    QList<Household> households;
    QHash<QString, int> indexOf;
    QList<int> roots;
    Statement heads = db.prepare(
        QStringLiteral("select 编号,姓名,辈份,辈份排名,性别 from 家庭主人 order by 编号"));
    while (heads.next()) {
        const QString code = heads.text(0);
        const int level = levelOfCode(code);
        // Codes that fit no level, lie deeper than kMaxTreeLevels, or repeat an earlier code are
        // skipped, so the first row for a code wins.
        if (level == 0 || level > kMaxTreeLevels || indexOf.contains(code))
            continue;
        int parent = -1;
        if (level > 1) {
            // The parent must have been accepted earlier, so a skipped household drops its whole
            // subtree.
            parent = indexOf.value(parentHouseholdCode(code), -1);
            if (parent < 0)
                continue; // never reached from a first-generation household
        }
        Household household;
        household.code = code;
        household.head = heads.text(1);
        household.node.text = householdItemText(household.head, heads.text(2));
        household.node.icon = numeralIcon(heads.text(4), int(heads.integer(3)));
        const int index = int(households.size());
        households.append(std::move(household));
        indexOf.insert(code, index);
        if (parent < 0)
            roots.append(index);
        else
            households[parent].children.append(index);
    }

    // Members come grouped by household: the household is looked up once per group.
    Statement rows = db.prepare(QStringLiteral("select 父编号,关系,姓名,辈份,辈份排名,性别,称呼 "
                                               "from 家庭成员 order by 父编号,记录顺序"));
    QString code;
    // The list gets no more appends after this point, so the pointer stays valid across rows.
    Household* household = nullptr;
    while (rows.next()) {
        // An empty 父编号 compares equal to the initial null string, so isNull forces the lookup on
        // the first row.
        if (const QString rowCode = rows.text(0); rowCode != code || code.isNull()) {
            code = rowCode;
            const int index = indexOf.value(code, -1);
            household = index < 0 ? nullptr : &households[index];
        }
        // The head is the household item itself; a row without a name never
        // passed the old name test either.
        if (!household || rows.isNull(2))
            continue;
        const QString name = rows.text(2);
        // Matching is by name, so any member row in the household that carries the head's name is
        // left out.
        if (name == household->head)
            continue;
        household->members.append({memberItemText(name, rows.text(3), rows.text(1), rows.text(6)),
                                   numeralIcon(rows.text(5), int(rows.integer(4))),
                                   0,
                                   {}});
    }

    QList<TreeNode> tree;
    // Progress advances once per root household as it is assembled.
    for (int i = 0; i < roots.size(); ++i) {
        tree.append(assemble(households, roots.at(i)));
        if (progress)
            progress(i + 1, int(roots.size()));
    }
    return tree;
}

} // namespace tessaly::genealogy
