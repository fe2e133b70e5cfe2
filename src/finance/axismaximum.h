#pragma once

namespace tessaly::finance {

// The value at the top of a chart's axis for the largest value drawn.
double axisMaximum(double largest);

} // namespace tessaly::finance
