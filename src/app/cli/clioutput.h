#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace tessaly::cli {

// Exit statuses of the command-line tool.
enum Exit { Success = 0, Failure = 1, Usage = 2 };

void printLine(const QString& text);
// Writes "tessaly-cli: <text>" to stderr and returns the status given.
int fail(const QString& text, int status = Failure);

// Parses the arguments of one subcommand (arguments[0] is the subcommand).
// Returns -1 when the command should go on, otherwise the exit status to end with
// (help was shown, or the options were wrong).
int parseOrExit(QCommandLineParser& parser, const QStringList& arguments);

// The --db option every database subcommand takes.
QCommandLineOption databaseOption();
// The file named by --db; empty after a usage error has been reported.
QString databasePath(QCommandLineParser& parser, const QCommandLineOption& db);
// A subcommand whose only option is --db: parses, then runs body(path).
int databaseCommand(const QStringList& arguments, const QString& description,
                    const std::function<int(const QString& path)>& body);
// Tabs and line breaks inside a value would split its line of output; other
// control characters (a terminal's escape sequences) are shown as \xHH.
QString oneLine(QString text);

// The --timeout option of commands that run typed SQL (30 s by default).
QCommandLineOption timeoutOption();
// Its value; nothing after a usage error has been reported.
std::optional<std::chrono::milliseconds> timeoutOf(const QCommandLineParser& parser,
                                                   const QCommandLineOption& option);

} // namespace tessaly::cli
