/*
 * Handles family and contact-file imports, vCard export of the address book or of family members,
 * and iCalendar export of birthdays and anniversaries. Each command builds its own Database over a
 * SystemClock. Imports open the file for writing and refuse a missing database, while the exports
 * open it read-only. A multi-file import keeps going after a file fails and returns Failure if any
 * file failed.
 */
#include "app/cli/clioutput.h"
#include "app/cli/commands.h"

#include "exchange/birthdaycalendar.h"
#include "exchange/familyimport.h"
#include "exchange/vcard.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"

#include <QCommandLineParser>

namespace tessaly::cli {

namespace {

// Prints each line of the family import report, indented under the file's summary line.
void printReport(const exchange::FamilyImportResult& result)
{
    for (const exchange::ReportLine& line : result.report)
        printLine(QStringLiteral("  %1：%2").arg(line.name, line.reason));
}

} // namespace

bool isExchangeKind(const QString& kind)
{
    // These are the only kinds that runImport sends here instead of to the calls, finance and
    // investments path.
    return kind == QLatin1String("family") || kind == QLatin1String("contacts");
}

int importContactFiles(Database& db, const QStringList& files)
{
    // Starts as Success; one failed file switches it to Failure, but the files after it are still
    // imported.
    int status = Success;
    for (const QString& file : files) {
        const exchange::ContactImportResult result = exchange::importContactFile(db, file);
        if (!result.ok) {
            fail(QStringLiteral("%1：%2").arg(file, result.error));
            status = Failure;
            continue;
        }
        printLine(QStringLiteral("%1：导入 %2 个联系人；%3 个已在通讯录中")
                      .arg(file)
                      .arg(result.added)
                      .arg(result.present.size()));
        // Lists each contact that was skipped because a contact with the same name and number
        // already exists.
        for (const QString& name : result.present)
            printLine(
                QStringLiteral("  %1：通讯录里已有同名同号码的联系人，没有重复导入").arg(name));
    }
    return status;
}

int importExchangeFiles(const QString& kind, const QString& database, const QStringList& files)
{
    // Checked before the database is opened, so a call with no files never touches the file.
    if (files.isEmpty())
        return fail(QStringLiteral("缺少要导入的文件。"), Usage);
    SystemClock clock;
    Database db(clock);
    const DatabaseFileResult opened = openDatabaseFile(db, database, MissingFile::Refuse);
    if (!opened.ok())
        return fail(opened.message);
    // The contacts kind returns here; everything below handles family files.
    if (kind == QLatin1String("contacts"))
        return importContactFiles(db, files);
    int status = Success;
    for (const QString& file : files) {
        const exchange::FamilyImportResult result = exchange::importFamilyFile(db, file);
        if (!result.ok) {
            fail(QStringLiteral("%1：%2").arg(file, result.error));
            status = Failure;
            continue;
        }
        printLine(QStringLiteral("%1：导入 %2 个家庭、%3 人、%4 条成长记录；%5 人已在数据库中")
                      .arg(file)
                      .arg(result.households)
                      .arg(result.people)
                      .arg(result.growth)
                      .arg(result.present));
        printReport(result);
    }
    return status;
}

int exportContactCards(const QString& database, const QString& table, const QString& target)
{
    // Table names must match exactly: 家庭成员 selects FamilyMembers, 家庭_通讯录 selects AddressBook, and
    // any other name, including an empty one, is a Usage error.
    const bool withMembers = table == QStringLiteral("家庭成员");
    if (table != QStringLiteral("家庭_通讯录") && !withMembers)
        return fail(QStringLiteral(".vcf 只能导出 --table 家庭_通讯录（或 家庭成员）。"), Usage);
    SystemClock clock;
    Database db(clock);
    const DatabaseFileResult opened = openDatabaseFileReadOnly(db, database);
    if (!opened.ok())
        return fail(opened.message);
    const exchange::ContactExportResult written = exchange::exportContacts(
        db, target,
        withMembers ? exchange::CardSource::FamilyMembers : exchange::CardSource::AddressBook);
    if (!written.ok)
        return fail(written.error);
    printLine(QStringLiteral("导出 %1 个联系人到 %2").arg(written.contacts).arg(target));
    return Success;
}

int runCalendar(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "把在世成员的生日、成家纪念日和祭日写成 iCalendar（.ics）文件；农历的日子展开为"
        "今后若干年的阳历日期。只读。"));
    const QCommandLineOption dbOption = databaseOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("写入的 .ics 文件。"),
                                 QStringLiteral("FILE"));
    const QCommandLineOption years(QStringLiteral("years"),
                                   QStringLiteral("农历日子展开的年数（默认 5）。"),
                                   QStringLiteral("N"), QStringLiteral("5"));
    parser.addOptions({dbOption, out, years});
    if (const int exit = parseOrExit(parser, arguments); exit >= 0)
        return exit;
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(' ')),
                    Usage);
    const QString target = parser.value(out);
    if (target.isEmpty())
        return fail(QStringLiteral("缺少 --out FILE。"), Usage);
    bool ok = false;
    // toInt clears ok for text that is not a number. With the default "5", count is 5; "0", "101"
    // or "abc" are rejected.
    const int count = parser.value(years).toInt(&ok);
    constexpr int kMostYears = 100;
    if (!ok || count < 1 || count > kMostYears)
        return fail(QStringLiteral("--years 应是 1 到 %1 之间的整数。").arg(kMostYears), Usage);
    // An empty path makes the command exit with Usage without opening anything.
    const QString path = databasePath(parser, dbOption);
    if (path.isEmpty())
        return Usage;
    SystemClock clock;
    Database db(clock);
    const DatabaseFileResult opened = openDatabaseFileReadOnly(db, path);
    if (!opened.ok())
        return fail(opened.message);
    const exchange::CalendarExportResult written =
        exchange::exportBirthdayCalendar(db, target, clock.now(), count);
    if (!written.ok)
        return fail(written.error);
    printLine(QStringLiteral("导出 %1 个日程到 %2").arg(written.events).arg(target));
    return Success;
}

} // namespace tessaly::cli
