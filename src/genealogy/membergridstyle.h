#pragma once

#include "shell/grid/gridstyle.h"

#include <memory>

namespace tessaly::genealogy {

// The member lists: the user's own row (称呼 "我") has its 称呼 cell and its row
// number in magenta; the name of a deceased member is grey and the row-number cell of a deceased
// member (去世) is yellow for a man and green otherwise; a picture whose file cannot be loaded
// falls back on the member's stored portrait (头像 of 家庭成员, by 记录顺序).
class MemberGridStyle final : public GridStyle
{
public:
    std::optional<QColor> cellColour(const GridRow& row, int column) const override;
    std::optional<QColor> rowNumberColour(const GridRow& row) const override;
    std::optional<QColor> rowNumberBackground(const GridRow& row) const override;
    std::optional<StoredPicture> storedPicture(const GridRow& row) const override;
};

// The style the member lists hand to their grids.
std::shared_ptr<const GridStyle> memberGridStyle();

} // namespace tessaly::genealogy
