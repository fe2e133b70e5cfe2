/*
 * Entry point of tessaly-cli. It handles the help forms and hands the arguments to the first
 * command in kCommands whose name equals the first argument. The usage text is built from the same
 * table, so adding a command there also lists it.
 */
#include "app/cli/clioutput.h"
#include "app/cli/commands.h"

#include <QCoreApplication>

#include <functional>

namespace {

// One command: its name as typed, the usage line shown in the listing, and the function that runs
// it.
struct Command
{
    const char* name;
    const char* usage;
    std::function<int(const QStringList&)> run;
};

// The order here is the order of the usage listing; lookup uses exact name equality.
const Command kCommands[] = {
    {"lunar", "lunar DATE [--pattern P] | lunar --from DATE --to DATE   农历日期",
     tessaly::cli::runLunar},
    {"init", "init --db FILE                     建立新数据库", tessaly::cli::runInit},
    {"upgrade", "upgrade --db FILE                  升级数据库结构", tessaly::cli::runUpgrade},
    {"sql", "sql --db FILE [--timeout S] \"SELECT …\"   只读查询，制表符分隔（默认最多 30 秒）",
     tessaly::cli::runSql},
    {"backup",
     "backup --db FILE [--encrypt --out FILE]   在 backups 文件夹写一份备份（保留 7 份），"
     "或写一份用口令加密的副本",
     tessaly::cli::runBackup},
    {"demo", "demo --db FILE [--scale N] [--seed S]   生成示例家庭数据", tessaly::cli::runDemo},
    {"recalc", "recalc --db FILE                   重新计算账户余额，每个账户一行",
     tessaly::cli::runRecalc},
    {"check", "check --db FILE                    完整检查数据库文件（完好才以 0 退出）",
     tessaly::cli::runCheck},
    {"restore", "restore --db FILE --from BACKUP    用备份恢复（原文件改名为 FILE.damaged-<时间>）",
     tessaly::cli::runRestore},
    {"decrypt", "decrypt --in FILE --out FILE       把加密的备份解密成数据库文件",
     tessaly::cli::runDecrypt},
    {"import",
     "import --db FILE --kind calls|finance|investments|family|contacts [--format NAME] [--serial] FILE…   "
     "导入文件",
     tessaly::cli::runImport},
    {"template", "template --kind calls|finance|investments|prices --out FILE   写出导入模板",
     tessaly::cli::runTemplate},
    {"export",
     "export --db FILE --table NAME|--query SQL --out FILE.csv|FILE.xlsx|FILE.vcf   "
     "导出表或查询结果（只读）",
     tessaly::cli::runExport},
    {"gedcom", "gedcom --db FILE --out FILE.ged [--media DIR]   把家族导出为 GEDCOM 5.5.1",
     tessaly::cli::runGedcom},
    {"calendar", "calendar --db FILE --out FILE.ics [--years N]   导出生日和纪念日日历",
     tessaly::cli::runCalendar},
};

QString usage()
{
    QString text = QStringLiteral("用法: tessaly-cli <命令> [选项]\n\n命令:\n");
    for (const Command& c : kCommands)
        text += QStringLiteral("  ") + QString::fromUtf8(c.usage) + QLatin1Char('\n');
    return text + QStringLiteral("\n每个命令都有 --help。");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaly-cli"));
    // Drops the program name. The command name stays first in args, and each command gets the
    // whole list.
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return tessaly::cli::fail(QStringLiteral("缺少命令。\n") + usage(), tessaly::cli::Usage);
    // Help is recognised only as the first argument; "--help" after a command reaches that
    // command's own parser.
    if (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h") ||
        args.first() == QLatin1String("help")) {
        tessaly::cli::printLine(usage());
        return tessaly::cli::Success;
    }
    for (const Command& c : kCommands) {
        if (args.first() == QLatin1String(c.name))
            return c.run(args);
    }
    // Any first argument that matches no command, including an option like "--db", is reported as
    // unknown with a Usage exit.
    return tessaly::cli::fail(
        QStringLiteral("未知的命令 \"%1\"；用 --help 查看命令列表。").arg(args.first()),
        tessaly::cli::Usage);
}
