#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// The two trees of the whole family: by generation name, and households nested
// by their codes.
enum class StructureKind { Generations = 0, Families = 1 };

// Households deeper than this are never shown.
inline constexpr int kMaxTreeLevels = 20;

// One item of a structure tree: its text, the index of its person image and,
// for a person of the generation tree, the member's 记录顺序 (0 otherwise).
struct TreeNode
{
    QString text;
    int icon = 0;
    qint64 number = 0;
    QList<TreeNode> children;
};

// Called after each generation or first-generation household: position, count.
using TreeProgress = std::function<void(int, int)>;

// Bytes of a text in the old system code page: a CJK (non-ASCII) character
// counts 2, ASCII 1.
int codePageBytes(const QString& text);
// A name under 5 bytes gets one ideographic space, so short names line up.
QString paddedName(const QString& name);

// Person image indexes: 0 a man, 1 a woman, 2 the tree mark, ordinal + 2 the
// generation numerals.
inline constexpr int kManIcon = 0;
inline constexpr int kWomanIcon = 1;
inline constexpr int kTreeIcon = 2;
// The woman icon for "女", otherwise the numeral of the generation ordinal.
int numeralIcon(const QString& sex, int ordinal);

QString generationRootText(); // 家族辈份表
// "03.德【4人】"; no count when nobody is of that generation.
QString generationItemText(int ordinal, const QString& name, int count);
// "张三　→【父亲】45岁"
QString generationPersonText(const QString& name, const QString& kinship, const QVariant& age);
// "张大【德】(户主)"
QString householdItemText(const QString& head, const QString& generation);
// "张三　【德】(儿子)→我"
QString memberItemText(const QString& name, const QString& generation, const QString& relation,
                       const QString& kinship);

// The generation tree: one root, one item per generation name (twenty empty
// names when none are given), the persons of each in the order of their
// household code and number. Persons whose 辈份 is in no position are not shown.
TreeNode buildGenerationTree(Database& db, const QStringList& generationNames,
                             const TreeProgress& progress = {});

// The family tree: the first-generation households in code order, each with its
// members (in order of entry, the head left out) followed by the households its
// sons founded, down to level 20. Two queries in all, however many households.
QList<TreeNode> buildFamilyTree(Database& db, const TreeProgress& progress = {});

} // namespace tessaly::genealogy
