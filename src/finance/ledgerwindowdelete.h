#pragma once

#include "shell/frame/recordcommands.h"

class QWidget;

namespace tessaly {
struct AppContext;
class GridView;
} // namespace tessaly

namespace tessaly::finance {

// The flow list's rows to the shared edit and delete commands: edit opens the
// ledger entry window (parented to `parent`), delete removes the entry (both
// rows of a transfer) and recomputes its accounts.
RecordList flowRecords(AppContext& context, GridView& flow, QWidget* parent);

// Deletes the flow list's current entry through the shared command. False when
// nothing was deleted.
bool deleteFlowEntry(AppContext& context, GridView& flow);

} // namespace tessaly::finance
