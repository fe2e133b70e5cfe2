#include "store/databasefile.h"

#include "store/database.h"
#include "store/passworddigest.h"
#include "store/schema.h"
#include "store/upgradelist.h"

#include <QFileInfo>

namespace tessaly {

namespace {

using Result = DatabaseFileResult;

Result fail(Database& db, Result::Outcome outcome, const QString& message)
{
    db.close();
    return {outcome, message};
}

int pragmaValue(Database& db, const char* name)
{
    const QueryResult r = db.query(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    return r.ok && !r.rows.isEmpty() ? r.value(0, 0).toInt() : -1;
}

bool isEmptyDatabase(Database& db)
{
    return db.countRows(QStringLiteral("*"), QStringLiteral("sqlite_master"), {}) == 0;
}

// Checks what kind of file is open; writes nothing.
Result identify(Database& db, const QString& path)
{
    if (isEmptyDatabase(db) && pragmaValue(db, "application_id") == 0)
        return {Result::Created, {}};
    if (pragmaValue(db, "application_id") != schema::kApplicationId)
        return fail(db, Result::NotOurs,
                    QStringLiteral("%1 不是本系统的数据库文件，没有打开它。").arg(path));
    if (pragmaValue(db, "user_version") > schema::kLayoutVersion)
        return fail(db, Result::NewerLayout,
                    QStringLiteral("%1 由更新版本的程序建立，请先升级程序。").arg(path));
    return {Result::Opened, {}};
}

Result makeCurrent(Database& db, Result found)
{
    if (!db.prepareForWriting())
        return fail(db, Result::Failed, db.lastError());
    if (found.outcome == Result::Created) {
        QString error;
        if (!schema::createTemplate(db, passwordDigest(defaultAdministratorPassword()), error))
            return fail(db, Result::Failed, QStringLiteral("无法建立新数据库：%1").arg(error));
    }
    runUpgradeList(db);
    if (!db.exec(QStringLiteral("PRAGMA user_version=%1").arg(schema::kLayoutVersion)))
        return fail(db, Result::Failed, db.lastError());
    return found;
}

Result openFailure(Database& db, const QString& path)
{
    const Result::Outcome outcome =
        QFileInfo::exists(path) ? Result::NotADatabase : Result::Missing;
    return fail(db, outcome, db.lastError());
}

} // namespace

DatabaseFileResult openDatabaseFile(Database& db, const QString& path, MissingFile missing)
{
    const auto mode =
        missing == MissingFile::Create ? Database::OpenMode::Create : Database::OpenMode::ReadWrite;
    if (!db.open(path, mode))
        return openFailure(db, path);
    const Result found = identify(db, path);
    if (!found.ok())
        return found;
    return makeCurrent(db, found);
}

DatabaseFileResult createDatabaseFile(Database& db, const QString& path)
{
    if (QFileInfo::exists(path))
        return {Result::Failed, QStringLiteral("%1 已经存在，没有改动它。").arg(path)};
    return openDatabaseFile(db, path, MissingFile::Create);
}

DatabaseFileResult openDatabaseFileReadOnly(Database& db, const QString& path)
{
    if (!db.open(path, Database::OpenMode::ReadOnly))
        return openFailure(db, path);
    const Result found = identify(db, path);
    if (found.outcome == Result::Created)
        return fail(db, Result::NotOurs,
                    QStringLiteral("%1 不是本系统的数据库文件，没有打开它。").arg(path));
    return found;
}

} // namespace tessaly
