#pragma once

namespace tessaly {

struct AppContext;
class MainWindow;

namespace genealogy {

// The family, member and event windows and the commands that open them.
void installGenealogyWindows(AppContext& context, MainWindow& window);

} // namespace genealogy
} // namespace tessaly
