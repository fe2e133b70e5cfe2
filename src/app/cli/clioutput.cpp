#include "app/cli/clioutput.h"

#include <cstdio>

namespace tessaly::cli {

void printLine(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
}

int fail(const QString& text, int status)
{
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
    return -1;
}

QCommandLineOption databaseOption()
{
    return QCommandLineOption(QStringLiteral("db"), QStringLiteral("数据库文件。"),
                              QStringLiteral("FILE"));
}

} // namespace tessaly::cli
