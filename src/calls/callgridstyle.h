#pragma once

#include "shell/grid/gridstyle.h"

#include <memory>

namespace tessaly::calls {

// The call lists: a call the family made (类型 主叫) is blue from end to end.
class CallGridStyle final : public GridStyle
{
public:
    std::optional<QColor> rowColour(const GridRow& row) const override;
};

// The style the call lists hand to their grids.
std::shared_ptr<const GridStyle> callGridStyle();

} // namespace tessaly::calls
