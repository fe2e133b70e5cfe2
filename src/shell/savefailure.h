#pragma once

#include "shell/prompter.h"

namespace tessaly {

// A failed save names its cause (the store's words) below the message.
inline void showFailure(Prompter& prompter, const QString& message, const QString& cause)
{
    prompter.error(defaultCaption(),
                   cause.isEmpty() ? message : message + QStringLiteral("\n原因：") + cause);
}

} // namespace tessaly
