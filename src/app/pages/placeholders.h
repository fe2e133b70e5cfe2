#pragma once

namespace tessaly {

class MainWindow;
class PlaceholderPage;

// The pages still to be built, each keeping its place, tool strip and menus.
namespace placeholders {

PlaceholderPage* home(MainWindow& window);

} // namespace placeholders
} // namespace tessaly
