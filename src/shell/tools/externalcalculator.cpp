/*
 * Starts the first calculator program found on the search path. If none can be started, it tells
 * the user.
 */
#include "shell/tools/externalcalculator.h"

#include "shell/prompter.h"

#include <QProcess>
#include <QStandardPaths>

namespace tessaly {

bool startExternalCalculator(Prompter& prompter)
{
    // The calculators of the common Linux desktops, most likely first.
    for (const char* name :
         {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        // A program that is found but fails to start lets the loop try the next name.
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return true;
    }
    prompter.information(QStringLiteral("错误"),
                         QStringLiteral("系统找不到计算器，请与软件作者联系。"));
    return false;
}

} // namespace tessaly
