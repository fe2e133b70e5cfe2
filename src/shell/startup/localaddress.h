#pragma once

#include <QString>

namespace tessaly {

// The first non-loopback IPv4 address of this computer ("127.0.0.1" when none).
QString localAddress();

} // namespace tessaly
