#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QString>

namespace tessaly {

struct CommandItem;

// The program's own icon set: white line drawings on a rounded tile, tinted per
// group. Drawings live in resources/icons/<name>.svg.
namespace icons {

QIcon tile(const QString& glyph, const QColor& colour);
// The SVG of a tile, for drawing it at any size.
QByteArray tileDrawing(const QString& glyph, const QColor& colour);
// A number in white on a rounded green tile: the generation marks of people.
QIcon numberTile(int number);
// The colour of a side bar group / menu (0–6), and of the tool strip.
QColor groupColour(int group);
QColor toolStripColour();
// The drawing for a command of the menus and the side bar.
QString glyphFor(const CommandItem& item);
QString glyphForPage(int page);
QIcon appIcon();
// The program's icon as SVG: the installed icons are drawn from it.
QByteArray appIconDrawing();

} // namespace icons
} // namespace tessaly
