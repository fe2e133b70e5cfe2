#pragma once

namespace tessaly {

struct AppContext;
class MainWindow;

// Where each subsystem puts its page into the main window after the login: its
// widgets into pageContainer(page), its printer and refresher. It lives with the
// program rather than in the shell because the subsystems' pages build on the
// shell. A new page is one more line here, not a change to start-up.
void installPages(AppContext& context, MainWindow& window);

} // namespace tessaly
