#include "fuzzinputs.h"

namespace tessaly::fuzz {

const QList<Target>& targets()
{
    static const QList<Target> all{
        {"datetimetext", &dateTimeTextInput},
        {"typedcondition", &typedConditionInput},
    };
    return all;
}

} // namespace tessaly::fuzz
