#pragma once

#include "demo/demofamilybuilder.h"

#include <vector>

namespace tessaly::demo {

// Forms of address relative to the one person whose 称呼 is 我.
void assignKinship(std::vector<Person>& people, int me);

} // namespace tessaly::demo
