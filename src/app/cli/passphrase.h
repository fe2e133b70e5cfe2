#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessaly::cli {

// A passphrase never comes from the command line, where every user of the
// computer can read it: on a terminal it is typed without echo (twice when
// `confirm`, so a typing error does not lock the copy away); otherwise it is
// the first line of the standard input, for scripts. Nothing after a failure,
// which has been reported.
std::optional<QByteArray> readPassphrase(bool confirm);

} // namespace tessaly::cli
