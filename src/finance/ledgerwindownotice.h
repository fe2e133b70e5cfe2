#pragma once

#include "finance/notice.h"

namespace tessaly {
class Prompter;
}

namespace tessaly::finance {

// Shows a notice of the finance logic; a question answers true on OK.
bool showNotice(Prompter& prompter, const Notice& notice);

} // namespace tessaly::finance
