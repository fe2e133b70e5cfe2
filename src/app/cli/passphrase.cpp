/*
 * Reads a passphrase from the standard input as raw bytes. readLine takes one line.
 * typedWithoutEcho wraps readLine with a prompt on stderr and turns echo off while a terminal is
 * attached. readPassphrase chooses between them by whether stdin is a terminal and asks twice when
 * confirm is set. Every failure is reported through fail before nullopt is returned.
 */
#include "app/cli/passphrase.h"

#include "app/cli/clioutput.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tessaly::cli {

namespace {

// Reads one character at a time up to the first newline or the end of input. The result is nullopt
// only when input ends before any byte. A trailing '\r' is dropped, so "abc\r\n" gives "abc". The
// std::string buffer is zero-filled before returning.
std::optional<QByteArray> readLine()
{
    std::string line;
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n')
        line.push_back(char(c));
    if (line.empty() && c == EOF)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QByteArray bytes(line.data(), qsizetype(line.size()));
    std::fill(line.begin(), line.end(), '\0');
    return bytes;
}

std::optional<QByteArray> typedWithoutEcho(const QString& prompt)
{
    std::fputs(prompt.toUtf8().constData(), stderr);
    std::fflush(stderr);
    termios saved{};
    // tcgetattr fails when stdin is not a terminal; echo is then left alone and the line is read
    // as it comes.
    const bool terminal = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::optional<QByteArray> line = readLine();
    // The saved terminal mode is restored even when readLine returned nullopt.
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // Ends the prompt line on stderr, since the Enter key was not echoed.
    std::fputc('\n', stderr);
    return line;
}

} // namespace

std::optional<QByteArray> readPassphrase(bool confirm)
{
    if (!::isatty(STDIN_FILENO)) {
        std::optional<QByteArray> line = readLine();
        if (!line || line->isEmpty())
            fail(QStringLiteral("标准输入里没有口令（第一行）。"));
        return line && !line->isEmpty() ? line : std::nullopt;
    }
    std::optional<QByteArray> first = typedWithoutEcho(QStringLiteral("口令："));
    if (!first || first->isEmpty()) {
        fail(QStringLiteral("没有输入口令。"));
        return std::nullopt;
    }
    if (confirm) {
        const std::optional<QByteArray> again = typedWithoutEcho(QStringLiteral("再输入一次："));
        // This compares optionals. A second read that hits end of input gives nullopt, and that
        // never equals a non-empty first entry.
        if (again != first) {
            fail(QStringLiteral("两次输入的口令不一样。"));
            return std::nullopt;
        }
    }
    return first;
}

} // namespace tessaly::cli
