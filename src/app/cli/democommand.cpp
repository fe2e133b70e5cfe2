#include "app/cli/clioutput.h"
#include "app/cli/commands.h"

#include "demo/demodata.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"

#include <QFile>

namespace tessaly::cli {

namespace {

constexpr int kDemoRowsPerSlice = 10000;

} // namespace

int runDemo(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "在数据库里加入一个示例家庭（文件不存在时先建立）。--scale 1 约有 150 位成员、"
        "一万条收支记录。"));
    const QCommandLineOption db = databaseOption();
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("数据量倍数（1–1000）。"), QStringLiteral("N"),
                                   QStringLiteral("1"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("随机种子；同一种子得到同样的数据。"),
                                  QStringLiteral("S"), QStringLiteral("1"));
    parser.addOptions({db, scale, seed});
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(' ')),
                    Usage);
    if (!parser.isSet(db) || parser.value(db).isEmpty())
        return fail(QStringLiteral("缺少 --db FILE。"), Usage);

    DemoOptions options;
    bool ok = false;
    options.scale = parser.value(scale).toInt(&ok);
    if (!ok || options.scale < 1 || options.scale > 1000)
        return fail(QStringLiteral("--scale 应是 1 到 1000 的整数。"), Usage);
    options.seed = parser.value(seed).toULongLong(&ok);
    if (!ok)
        return fail(QStringLiteral("--seed 应是非负整数。"), Usage);

    SystemClock clock;
    Database database(clock);
    // Thousands of rows go in: a damaged file is found before, not half way.
    const DatabaseFileResult opened =
        openDatabaseFile(database, parser.value(db), MissingFile::Create, PageCheck::AtOpen);
    if (!opened.ok())
        return fail(opened.message);
    // A file made for the demo is written in slices; on failure it goes again.
    const bool created = opened.outcome == DatabaseFileResult::Created;
    if (created)
        options.rowsPerSlice = kDemoRowsPerSlice;
    DemoSummary summary;
    QString error;
    if (!generateDemoData(database, options, summary, error)) {
        if (created) {
            database.close();
            for (const char* tail : {"", "-wal", "-shm"})
                QFile::remove(parser.value(db) + QLatin1String(tail));
        }
        return fail(QStringLiteral("生成示例数据失败：%1").arg(error));
    }
    printLine(QStringLiteral("家庭 %1，成员 %2，账户 %3，收支记录 %4，投资记录 %5，通话 %6，"
                             "通讯录 %7，记事 %8")
                  .arg(summary.households)
                  .arg(summary.members)
                  .arg(summary.accounts)
                  .arg(summary.ledgerRows)
                  .arg(summary.investmentRows)
                  .arg(summary.calls)
                  .arg(summary.contacts)
                  .arg(summary.diaryEntries));
    return Success;
}

} // namespace tessaly::cli
