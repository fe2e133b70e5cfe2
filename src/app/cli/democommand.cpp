#include "app/cli/clioutput.h"
#include "app/cli/commands.h"

#include "demo/demodata.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/privatefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace tessaly::cli {

namespace {

constexpr int kDemoRowsPerSlice = 10000;

void removeWithSidecars(const QString& path)
{
    for (const char* tail : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(tail));
}

// The sample family goes only into a new file: added to a file in use it would
// mix with the family's own data, and a second run would double it.
int refuseExisting(const QString& path)
{
    SystemClock clock;
    Database database(clock);
    // Checked in full, so a damaged file is called damaged, not just taken.
    const DatabaseFileResult opened =
        openDatabaseFile(database, path, MissingFile::Refuse, PageCheck::AtOpen);
    if (!opened.ok())
        return fail(opened.message);
    return fail(QStringLiteral("%1 已经存在。示例数据只写进新的文件，以免和家里的数据混在一起。")
                    .arg(path));
}

// Built under a hidden name beside the target, which it takes only when
// complete: a run that fails or is killed leaves no half family under the name.
bool writeDemoFile(const Clock& clock, const QString& path, const DemoOptions& given,
                   DemoSummary& summary, QString& error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!privatefiles::makeFolders(folder)) {
        error = QStringLiteral("无法建立文件夹 %1").arg(folder);
        return false;
    }
    const QString temp =
        folder + QStringLiteral("/.tessaly-demo-%1.new")
                     .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    DemoOptions options = given;
    options.rowsPerSlice = kDemoRowsPerSlice;
    bool written = false;
    {
        Database database(clock);
        const DatabaseFileResult created = createDatabaseFile(database, temp);
        if (!created.ok())
            error = created.message;
        else
            written = generateDemoData(database, options, summary, error);
    }
    // The connection is closed: the log is back in the file.
    if (written && !privatefiles::renameWithoutReplacing(temp, path)) {
        error = QStringLiteral("无法把示例文件改名为 %1").arg(path);
        written = false;
    }
    if (!written)
        removeWithSidecars(temp);
    else
        privatefiles::syncFolder(folder);
    return written;
}

} // namespace

int runDemo(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "建立一个新的数据库文件，放进一个示例家庭（已有的文件不会改动）。--scale 1 约有 "
        "150 位成员、一万条收支记录。"));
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

    const QString path = parser.value(db);
    if (QFileInfo::exists(path))
        return refuseExisting(path);
    SystemClock clock;
    DemoSummary summary;
    QString error;
    if (!writeDemoFile(clock, path, options, summary, error))
        return fail(QStringLiteral("生成示例数据失败：%1").arg(error));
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
