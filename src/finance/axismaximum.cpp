#include "finance/axismaximum.h"

#include <cmath>

namespace tessaly::finance {

double axisMaximum(double largest)
{
    // A negative or unreadable value cannot be the top of an axis that starts at 0.
    if (!(largest > 0))
        return 1;
    if (largest >= 100'000'000)
        return largest;
    if (largest < 10)
        return largest == std::floor(largest) ? largest : largest + 1;
    const double decade = std::pow(10.0, std::floor(std::log10(largest)));
    const double step = decade / 2;
    // The next half-decade step strictly above the value.
    return (std::floor(largest / step) + 1) * step;
}

} // namespace tessaly::finance
