/*
 * Splits the year-month grid's free width evenly over the value columns, with a lower limit that
 * depends on how many columns there are.
 */
#include "finance/statisticscolumnwidth.h"

namespace tessaly::finance {

int statisticsColumnWidth(int yearMonthGridWidth, int groupColumnWidth, int valueColumns)
{
    // With no value columns, shared is 0 and the result is 80.
    const int shared =
        valueColumns > 0 ? (yearMonthGridWidth - groupColumnWidth - 64) / valueColumns : 0;
    if (shared <= 79 && valueColumns <= 4)
        return 80;
    if (shared <= 69 && valueColumns <= 6)
        return 70;
    return shared < 60 ? 60 : shared;
}

} // namespace tessaly::finance
