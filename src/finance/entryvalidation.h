#pragma once

#include "finance/ledgertypes.h"
#include "finance/notice.h"

#include <optional>

namespace tessaly::finance {

// A save refused before anything is written: the message and the field that
// takes the focus afterwards.
struct EntryProblem
{
    Notice notice;
    EntryField focus = EntryField::None;
};

// The window caption: "新增→收入", "修改→转账", "修改→余额变更".
QString entryCaption(const EntryForm& form, bool editing);
// The caption of the account label: "账户", or "转入账户→" for a transfer.
QString accountLabel(EntryMode mode);
// The caption of the category label: "记账类别", or "从账户↓" for a transfer.
QString categoryLabel(EntryMode mode);

// The checks of Save, in order; the first failure is returned.
std::optional<EntryProblem> validateEntry(const EntryForm& form, bool editing);

} // namespace tessaly::finance
