/*
 * Helpers shared by the command-line subcommands: UTF-8 output to stdout and errors to stderr, the
 * parse and help handling of every subcommand, the --db and --timeout options with their checks,
 * and escaping of values for tab-separated output. A subcommand adds its options, calls
 * parseOrExit, then databasePath or timeoutOf. Each of these reports its own usage error, so the
 * caller only returns Usage.
 */
#include "app/cli/clioutput.h"

#include <algorithm>
#include <cstdio>

namespace tessaly::cli {

void printLine(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // fwrite with an explicit size writes the bytes as they are, embedded NULs included, with no
    // printf format handling.
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

int fail(const QString& text, int status)
{
    // The prefix and newline are added before encoding, so the whole message goes out in one
    // write.
    const QByteArray utf8 = (QStringLiteral("tessaly-cli: ") + text + QLatin1Char('\n')).toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
    return status;
}

int parseOrExit(QCommandLineParser& parser, const QStringList& arguments)
{
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("显示本命令的用法。"));
    parser.addOption(help);
    if (!parser.parse(arguments))
        return fail(parser.errorText(), Usage);
    if (parser.isSet(help)) {
        printLine(parser.helpText());
        return Success;
    }
    // The exit statuses run from 0 to 2, so -1 cannot be mistaken for one, and callers test exit
    // >= 0.
    return -1;
}

QCommandLineOption databaseOption()
{
    return QCommandLineOption(QStringLiteral("db"), QStringLiteral("数据库文件。"),
                              QStringLiteral("FILE"));
}

QString databasePath(QCommandLineParser& parser, const QCommandLineOption& db)
{
    // An empty value such as --db= counts as missing.
    if (!parser.isSet(db) || parser.value(db).isEmpty()) {
        fail(QStringLiteral("缺少 --db FILE。"), Usage);
        return {};
    }
    return parser.value(db);
}

int databaseCommand(const QStringList& arguments, const QString& description,
                    const std::function<int(const QString& path)>& body)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption db = databaseOption();
    parser.addOption(db);
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(' ')),
                    Usage);
    const QString path = databasePath(parser, db);
    // databasePath has already reported the error, so an empty path just returns Usage here.
    return path.isEmpty() ? Usage : body(path);
}

QString oneLine(QString text)
{
    // Tabs and line breaks become two-character escapes first, so they are no longer control
    // characters when the check below runs.
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    const auto isControl = [](QChar c) {
        return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
    };
    // Most values have no other control characters and are returned without being rebuilt.
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar c : std::as_const(text)) {
        // Each C0 or C1 control character, and DEL, becomes a two-digit hex escape. For example,
        // ESC (0x1B) becomes \x1b.
        if (isControl(c))
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

namespace {
// The largest --timeout accepted: one day in seconds.
constexpr int kLongestTimeoutSeconds = 86400;
}

QCommandLineOption timeoutOption()
{
    return QCommandLineOption(QStringLiteral("timeout"),
                              QStringLiteral("查询最多运行的秒数（默认 30）。"),
                              QStringLiteral("SECONDS"), QStringLiteral("30"));
}

std::optional<std::chrono::milliseconds> timeoutOf(const QCommandLineParser& parser,
                                                   const QCommandLineOption& option)
{
    bool ok = false;
    const double seconds = parser.value(option).toDouble(&ok);
    // Writing !(seconds > 0) also refuses NaN, because every comparison with NaN is false; zero
    // and negative values are refused too.
    if (!ok || !(seconds > 0) || seconds > kLongestTimeoutSeconds) {
        fail(QStringLiteral("--timeout 应是 0 到 %1 之间的秒数。").arg(kLongestTimeoutSeconds),
             Usage);
        return std::nullopt;
    }
    // Fractional seconds are kept: 1.5 gives 1500 ms, and anything below a millisecond is
    // truncated.
    return std::chrono::milliseconds(qint64(seconds * 1000));
}

} // namespace tessaly::cli
