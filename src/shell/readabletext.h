#pragma once

class QColor;
class QWidget;

namespace tessaly {

// Gives the widget a text colour that carries meaning (red for a warning, blue
// for the clock). Where the skin's background would leave it below 4.5:1, the
// colour is made lighter or darker, keeping its hue; it follows every later
// skin change. An invalid colour returns the widget to the skin's own text.
void setReadableTextColour(QWidget* widget, const QColor& wanted);

} // namespace tessaly
