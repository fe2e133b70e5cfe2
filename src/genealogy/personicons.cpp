/*
 * Maps an image index to an icon: fixed tiles for 0 to 2, a numbered tile from 3 on.
 */
#include "genealogy/personicons.h"

#include "shell/frame/icons.h"

#include <QColor>

namespace tessaly::genealogy {

QIcon personIcon(int index)
{
    if (index == 0)
        return icons::tile(QStringLiteral("person"), QColor(0x2b, 0x6c, 0xb0));
    if (index == 1)
        return icons::tile(QStringLiteral("person"), QColor(0xc0, 0x40, 0x70));
    if (index == 2)
        return icons::tile(QStringLiteral("tree"), QColor(0xff, 0x80, 0xc0));
    // Index 3 gives the tile numbered 1, and index 4 the tile numbered 2.
    return icons::numberTile(index - 2);
}

} // namespace tessaly::genealogy
