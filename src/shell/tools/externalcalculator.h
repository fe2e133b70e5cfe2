#pragma once

namespace tessaly {

class Prompter;

// Starts the desktop's own calculator; tells the user when there is none.
bool startExternalCalculator(Prompter& prompter);

} // namespace tessaly
