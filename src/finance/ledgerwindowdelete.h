#pragma once

namespace tessaly {
struct AppContext;
class GridView;
} // namespace tessaly

namespace tessaly::finance {

// Deletes the flow list's current entry (both rows of a transfer) after asking,
// recomputes its accounts and removes the grid row. False when nothing was deleted.
bool deleteFlowEntry(AppContext& context, GridView& flow);

} // namespace tessaly::finance
