/*
 * Styles member grids by reading cells by column name from each GridRow. It colours the self row,
 * deceased names and deceased row numbers, and offers a portrait loader keyed by 记录顺序.
 * memberGridStyle hands every caller the same shared instance.
 */
#include "genealogy/membergridstyle.h"

#include "store/database.h"

namespace tessaly::genealogy {

namespace {

const QString kCall = QStringLiteral("称呼");
const QString kRecord = QStringLiteral("记录顺序");

const QColor kSelf{255, 0, 255};
const QColor kDeceasedMan{255, 255, 0};
const QColor kDeceasedOther{0, 224, 128};
const QColor kDeceasedName{128, 128, 128};

QByteArray storedPortrait(Database& db, qint64 member)
{
    const FirstValue v = db.firstValue(QStringLiteral("头像"), QStringLiteral("家庭成员"),
                                       Condition(QStringLiteral("记录顺序=?"), {member}));
    // A failed query or no matching row gives an empty array.
    return v.ok && v.found ? v.value.toByteArray() : QByteArray();
}

bool isDeceased(const GridRow& row)
{
    // A missing or unreadable 去世 cell counts as 0, so the member is treated as alive.
    return row.number(QStringLiteral("去世")).value_or(0) != 0;
}

bool isSelf(const GridRow& row)
{
    return row.text(kCall) == u"我";
}

} // namespace

std::optional<QColor> MemberGridStyle::cellColour(const GridRow& row, int column) const
{
    // The self check applies only to the 称呼 column and the deceased check only to the 姓名 column;
    // every other cell keeps its default colour.
    if (column == row.columnOf(kCall) && isSelf(row))
        return kSelf;
    if (column == row.columnOf(QStringLiteral("姓名")) && isDeceased(row))
        return kDeceasedName;
    return std::nullopt;
}

std::optional<QColor> MemberGridStyle::rowNumberColour(const GridRow& row) const
{
    return isSelf(row) ? std::optional<QColor>(kSelf) : std::nullopt;
}

std::optional<QColor> MemberGridStyle::rowNumberBackground(const GridRow& row) const
{
    if (!isDeceased(row))
        return std::nullopt;
    return row.text(QStringLiteral("性别")) == u"男" ? kDeceasedMan : kDeceasedOther;
}

std::optional<StoredPicture> MemberGridStyle::storedPicture(const GridRow& row) const
{
    const QVariant record = row.value(kRecord);
    // Rows without a 记录顺序 get no fallback picture.
    if (record.isNull())
        return std::nullopt;
    const qint64 member = record.toLongLong();
    // The key is the id as text, and the loader captures the id by value so it can query later
    // with whatever database it is given.
    return StoredPicture{QString::number(member),
                         [member](Database& db) { return storedPortrait(db, member); }};
}

std::shared_ptr<const GridStyle> memberGridStyle()
{
    // Built once on first call; later calls share it.
    static const auto style = std::make_shared<const MemberGridStyle>();
    return style;
}

} // namespace tessaly::genealogy
