#pragma once

namespace tessaly {

struct AppContext;
class MainWindow;

// Where each subsystem puts its page into the main window after the login: its
// widgets into pageContainer(page), its printer, refresher and years. Start-up
// calls this once; a new page is one more line here, not a change to start-up.
void installPages(AppContext& context, MainWindow& window);

// The page to open after the login: the home page when it has reminders for
// today, otherwise the user's chosen first page.
int firstPage(AppContext& context, bool homeHasReminders);

} // namespace tessaly
