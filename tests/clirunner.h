#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tessaly::test {

// One run of the command-line tool (its path comes from TESSALY_CLI, set by the
// test's build file).
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline CliRun runCli(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000))
        qFatal("tessaly-cli did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace tessaly::test
