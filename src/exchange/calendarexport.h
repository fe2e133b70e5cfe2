#pragma once

namespace tessaly {
struct AppContext;
}

namespace tessaly::exchange {

// "导出生日日历…": asks where to save, writes the anniversaries of the next
// five years as an .ics file and tells the outcome.
void exportCalendarFile(AppContext& context);

} // namespace tessaly::exchange
