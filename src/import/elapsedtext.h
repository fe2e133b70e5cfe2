#pragma once

#include <QString>

namespace tessaly::importing {

// "2分5秒" from a minute on, "12秒" from a second on, "350毫秒" below.
QString elapsedText(qint64 milliseconds);

} // namespace tessaly::importing
