/*
 * Builds the table of named fuzz targets once, in a function-local static, and returns it by
 * reference.
 */
#include "fuzzinputs.h"

namespace tessaly::fuzz {

const QList<Target>& targets()
{
    static const QList<Target> all{
        {"datetimetext", &dateTimeTextInput},
        {"typedcondition", &typedConditionInput},
        {"csv", &csvInput},
        {"xlsx", &xlsxInput},
        {"xls", &xlsInput},
    };
    return all;
}

} // namespace tessaly::fuzz
