#pragma once

#include <functional>

namespace tessaly {

struct AppContext;

// A search condition typed by hand runs through here: under the typed-SQL limits
// (a few seconds, values of bounded length), and a run the time limit stopped
// is explained once, after the grids show their failure.
void runTypedSearch(AppContext& context, const std::function<void()>& run);

} // namespace tessaly
