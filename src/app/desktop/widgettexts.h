#pragma once

#include <QStringList>

class QWidget;

namespace tessaly {

// Every text a person can read on a window and its children: titles, labels,
// button and menu texts, tab and column captions, list items, hints and tool
// tips. Data typed by users (grid cells, edit boxes) is left out.
QStringList widgetTexts(const QWidget& window);

} // namespace tessaly
