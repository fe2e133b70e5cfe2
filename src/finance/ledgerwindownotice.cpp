/*
 * Turns a finance notice into the prompter call that matches its icon.
 */
#include "finance/ledgerwindownotice.h"

#include "shell/prompter.h"

namespace tessaly::finance {

bool showNotice(Prompter& prompter, const Notice& notice)
{
    switch (notice.icon) {
    case Notice::Icon::Question:
        // Only a question can return false; warnings, errors and information are shown and then
        // return true.
        return prompter.confirm(notice.caption, notice.text);
    case Notice::Icon::Warning:
        prompter.warning(notice.caption, notice.text);
        break;
    case Notice::Icon::Error:
        prompter.error(notice.caption, notice.text);
        break;
    case Notice::Icon::Information:
        prompter.information(notice.caption, notice.text);
        break;
    }
    return true;
}

} // namespace tessaly::finance
