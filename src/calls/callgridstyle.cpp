/*
 * Colours rows whose 类型 reads 主叫 blue and leaves the others uncoloured; one shared instance serves
 * every call grid.
 */
#include "calls/callgridstyle.h"

namespace tessaly::calls {

std::optional<QColor> CallGridStyle::rowColour(const GridRow& row) const
{
    if (row.text(QStringLiteral("类型")) == u"主叫")
        return QColor(0, 0, 255);
    return std::nullopt;
}

std::shared_ptr<const GridStyle> callGridStyle()
{
    static const auto style = std::make_shared<const CallGridStyle>();
    return style;
}

} // namespace tessaly::calls
