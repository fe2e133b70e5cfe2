/*
 * Runs the database part of start-up against the shared AppContext. It works out the path, then
 * either opens the file found there or asks the user to create one or pick one. When an existing
 * file is damaged, it offers a restore from the newest intact backup. Every failing branch shows
 * its own message before returning false. After a successful open it adds an administrator if no
 * user exists. After login it marks the user online and makes sure generation names exist.
 * m_restored and m_pageCheckPending record how the open went, for the later background steps.
 */
#include "shell/startup/startup.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/pageorder.h"
#include "shell/prompter.h"
#include "shell/startup/generationnames.h"
#include "shell/users/onlinemarkers.h"
#include "store/backup.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"
#include "store/databaserestore.h"
#include "store/fileprobe.h"
#include "store/passworddigest.h"
#include "store/settingsstore.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly {

namespace {

const QString kDatabaseFileName = QStringLiteral("TSData.QXdata");
const QString kDatabaseFilter = QStringLiteral("Tessaly 数据库 (*.QXdata);;所有文件 (*)");
const QString kConnectionFailed = QStringLiteral("连接数据库失败，可能数据库文件已经损坏！");
const QString kMakerContact = QStringLiteral("Tessaly 开发组");

} // namespace

Startup::Startup(AppContext& context) : m_context(context) {}

QString Startup::defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') +
           kDatabaseFileName;
}

QString Startup::configuredPath() const
{
    // A command-line path takes priority over the stored setting. The default path is used only
    // when the setting is empty.
    if (!m_override.isEmpty())
        return m_override;
    const QString stored = m_context.settings.read(appvalues::databasePath);
    return stored.isEmpty() ? defaultDatabasePath() : stored;
}

bool Startup::openDatabase()
{
    QString path = configuredPath();
    // This is set before any prompt, because the cancel message shows this folder and the file
    // dialog opens in it.
    m_context.session.databaseFolder = QFileInfo(path).absolutePath();
    // A folder that may not be entered hides the file: that is not "missing".
    const bool found = probeFile(path).kind != FileProbe::Missing;
    if (found) {
        if (!openExisting(path))
            return false;
    } else {
        // path may be replaced here by the file the user picked in the dialog.
        if (!chooseMissingDatabase(path))
            return false;
        // Only a path the user just confirmed is remembered.
        if (m_override.isEmpty())
            m_context.settings.write(appvalues::databasePath, path);
    }
    m_context.session.databasePath = path;
    // This is set again because a picked file may sit in a different folder from the configured
    // one.
    m_context.session.databaseFolder = QFileInfo(path).absolutePath();
    ensureAdministrator();
    return true;
}

bool Startup::chooseMissingDatabase(QString& path)
{
    const AppSession& s = m_context.session;
    const QString question =
        QStringLiteral("系统检测到还没有数据库，系统将自动建立一个新的数据库！\r\n\r\n"
                       "请问您是否同意系统建立新的数据库？\r\n") +
        s.separatorLine +
        QStringLiteral("\r\n点【是(Y)】创建新的数据库\r\n点【否(N)】选择旧的数据库\r\n"
                       "点【取消】退出系统。");
    // Yes creates the file at the configured path and No lets the user browse. Cancel, or any
    // other answer, explains where to put the file and ends start-up.
    switch (m_context.prompter.question(Prompter::Icon::Question, defaultCaption(), question,
                                        Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes:
        return createDatabase(path);
    case Prompter::Answer::No:
        return pickExistingDatabase(path);
    default:
        m_context.prompter.information(
            defaultCaption(), QStringLiteral("您不同意系统创建数据库，请您手动找到数据库文件\r\n") +
                                  s.separatorLine + QStringLiteral("\r\n") + kDatabaseFileName +
                                  QStringLiteral("\r\n") + s.separatorLine +
                                  QStringLiteral("\r\n存放到下面的目录中:\r\n") + s.separatorLine +
                                  QStringLiteral("\r\n") + s.databaseFolder);
        return false;
    }
}

bool Startup::createDatabase(const QString& path)
{
    const DatabaseFileResult r = openDatabaseFile(m_context.db, path, MissingFile::Create);
    if (r.ok())
        return true;
    m_context.prompter.error(defaultCaption(),
                             QStringLiteral("系统自动创建数据库失败！请与软件作者联系:") +
                                 kMakerContact + QStringLiteral("\r\n\r\n") + r.message);
    return false;
}

bool Startup::pickExistingDatabase(QString& path)
{
    // A file that is not one of ours is refused untouched and the choice offered again.
    for (;;) {
        const QString chosen =
            m_context.prompter.openFile(QStringLiteral("请选择《Tessaly数据库》数据库文件..."),
                                        m_context.session.databaseFolder, kDatabaseFilter);
        // An empty choice means the dialog was closed, so start-up ends.
        if (chosen.isEmpty())
            return false;
        // Refuse keeps a chosen file that is absent from being created. On failure the loop shows
        // the reason and offers the dialog again.
        const DatabaseFileResult r = openDatabaseFile(m_context.db, chosen, MissingFile::Refuse);
        if (r.ok()) {
            path = chosen;
            return true;
        }
        m_context.prompter.error(defaultCaption(),
                                 r.message + QStringLiteral("\r\n请选择本系统的数据库文件。"));
    }
}

bool Startup::openExisting(const QString& path)
{
    // A large file would keep the login window waiting for its page check; a
    // file found damaged last time is checked first.
    const bool suspect = m_context.settings.read(appvalues::damagedFile) == path;
    const DatabaseFileResult r = openDatabaseFile(
        m_context.db, path, MissingFile::Refuse, suspect ? PageCheck::AtOpen : PageCheck::Deferred);
    // Only a deferred check leaves work for later. A suspect file was already checked at open.
    m_pageCheckPending = r.ok() && !suspect;
    // A suspect file that passed its check at open stops being marked as damaged.
    if (r.ok() && suspect)
        m_context.settings.write(appvalues::damagedFile, QString());
    if (r.ok())
        return true;
    // Only the Damaged outcome leads to the restore offer. Any other failure is just reported.
    if (r.outcome == DatabaseFileResult::Damaged)
        return restoreFromBackup(path, r.message);
    showConnectionFailure(r.message);
    return false;
}

void Startup::showConnectionFailure(const QString& reason)
{
    m_context.prompter.error(QStringLiteral("系统提示"),
                             kConnectionFailed + QStringLiteral("\r\n\r\n") + reason);
}

bool Startup::restoreFromBackup(const QString& path, const QString& damage)
{
    const QString backup = newestIntactBackup(path, m_context.clock);
    if (backup.isEmpty()) {
        showConnectionFailure(damage + QStringLiteral("\r\n\r\n没有找到完好的备份。"));
        return false;
    }
    const QString question =
        QStringLiteral("数据库文件已经损坏，系统没有打开它。\r\n") + damage +
        QStringLiteral("\r\n\r\n是否用最新的完好备份恢复？\r\n") + QFileInfo(backup).fileName() +
        QStringLiteral(
            "\r\n\r\n损坏的文件会改名保留，不会删除。\r\n点【是(Y)】恢复，点【否(N)】退出系统。");
    if (m_context.prompter.question(Prompter::Icon::Question, defaultCaption(), question,
                                    Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return false;
    // The damaged file is kept under another name, which comes back in keptAs and is shown to the
    // user below.
    const RestoreResult restored = restoreDatabase(path, backup, m_context.clock);
    if (!restored.ok) {
        showConnectionFailure(QStringLiteral("恢复失败：") + restored.error);
        return false;
    }
    // The restored file is opened again before success is claimed, so a backup that still fails to
    // open ends start-up.
    const DatabaseFileResult r = openDatabaseFile(m_context.db, path, MissingFile::Refuse);
    if (!r.ok()) {
        showConnectionFailure(r.message);
        return false;
    }
    // This makes wantsBackup return false, because the file now holds the same data as its backup.
    m_restored = true;
    // The damaged-file mark is cleared so the next start does not check the restored file at open.
    m_context.settings.write(appvalues::damagedFile, QString());
    m_context.prompter.information(
        defaultCaption(), QStringLiteral("已用备份 %1 恢复数据库。\r\n损坏的文件保存为：\r\n%2")
                              .arg(QFileInfo(backup).fileName(), restored.keptAs));
    return true;
}

void Startup::ensureAdministrator()
{
    // Once usersChecked is nonzero, the users table is never counted again.
    if (m_context.settings.read(appvalues::usersChecked) != 0)
        return;
    Database& db = m_context.db;
    namespace users = table::users;
    // If any user row exists, the flag is set and no one is added.
    if (db.countRows(users::userName, users::name, {}) > 0) {
        m_context.settings.write(appvalues::usersChecked, 1);
        return;
    }
    Row<users::Table> administrator;
    administrator.set(users::userName, QStringLiteral("系统管理员"))
        .set(users::password, passwordDigest(defaultAdministratorPassword()))
        .set(users::permission, QStringLiteral("系统管理员"))
        .set(users::online, 0)
        .set(users::relation, QStringLiteral("户主"));
    // usersChecked is not written on this path, so the next start counts the users again, finds
    // this row, and only then sets the flag.
    db.insertRow(administrator);
    m_context.prompter.information(
        defaultCaption(),
        QStringLiteral("您是初次使用《Tessaly系统》V2.38 。现在使用系统管理员登录本系统，"
                       "密码为 ") +
            defaultAdministratorPassword() +
            QStringLiteral(" 。登录系统后您可以在【系统】菜单>【修改密码】更改密码"));
}

void Startup::afterLogin(const std::function<void()>& setUpGenerations)
{
    const AppSession& s = m_context.session;
    onlinemarkers::markLoggedIn(m_context.db, s.userName, s.passwordDigest, s.localAddress);
    loadOrCreateGenerationNames(setUpGenerations);
}

void Startup::loadOrCreateGenerationNames(const std::function<void()>& setUpGenerations)
{
    Database& db = m_context.db;
    if (!hasGenerationNames(db)) {
        const Prompter::Answer answer = m_context.prompter.question(
            Prompter::Icon::Question, QStringLiteral("设置自家的宗派。"),
            QStringLiteral(
                "系统检测到您还没有设置辈份表，现在去设置？点击【取消】使用系统默认的辈份表。"),
            Prompter::Buttons::OkCancel);
        // setUpGenerations may be empty. In that case OK behaves the same as Cancel.
        if (answer == Prompter::Answer::Ok && setUpGenerations)
            setUpGenerations();
        // The family tree cannot do without generations: whatever left the
        // list empty gets the default set.
        if (!hasGenerationNames(db)) {
            // The defaults are written and their names used directly. If the write fails, the
            // session gets an empty list.
            m_context.session.generationNames = writeDefaultGenerationNames(db);
            return;
        }
    }
    m_context.session.generationNames = loadGenerationNames(db);
}

int firstPage(AppContext& context, bool homeHasReminders)
{
    if (homeHasReminders)
        return int(Page::Home);
    // A stored value outside 0 to kPageCount-1, for example -1, falls back to the home page.
    const int page = context.settings.read(uservalues::firstPage, context.session.userName);
    return page >= 0 && page < kPageCount ? page : int(Page::Home);
}

void finishSession(AppContext& context)
{
    // This is skipped when no database is open, since the markers are kept in it.
    if (context.db.isOpen())
        onlinemarkers::markShutdown(context.db, context.session.localAddress);
}

} // namespace tessaly
