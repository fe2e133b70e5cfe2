/*
 * Runs the work that follows the open on one background thread. It removes stale leftovers,
 * optionally runs a quick integrity check on a separate read-only connection, and keeps the
 * rolling backup only if the file is intact. The outcome returns to the owning thread through a
 * queued call. There, damage switches the main connection to query-only and records the path, so
 * the next start checks the file at open. m_stop and the mutex-guarded m_checker let stopAndWait
 * cancel both the backup and a check in progress.
 */
#include "shell/startup/startupsafeguard.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/prompter.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/leftovers.h"
#include "store/settingsstore.h"

#include <QThread>

namespace tessaly {

StartupSafeguard::StartupSafeguard(AppContext& context, QObject* parent)
    : QObject(parent), m_context(context)
{}

StartupSafeguard::~StartupSafeguard()
{
    stopAndWait();
}

void StartupSafeguard::start(bool checkPages)
{
    if (m_thread)
        return;
    const QString path = m_context.session.databasePath;
    const QDateTime now = m_context.clock.now();
    BackupRules rules;
    rules.minimumDays = qMax(0, m_context.settings.read(appvalues::backupDays));
    m_stop = false;
    m_thread = QThread::create([this, path, now, rules, checkPages] {
        const Outcome outcome = run(path, now, rules, checkPages);
        QMetaObject::invokeMethod(
            this, [this, outcome] { onFinished(outcome); }, Qt::QueuedConnection);
    });
    m_thread->start(QThread::LowPriority);
}

StartupSafeguard::Outcome StartupSafeguard::run(const QString& path, const QDateTime& now,
                                                const BackupRules& rules, bool checkPages)
{
    Outcome outcome;
    // Starting as intact means the backup still runs when no page check is requested.
    outcome.integrity.intact = true;
    removeStaleLeftovers(path, now);
    if (checkPages)
        outcome.integrity = this->checkPages(path);
    // This is checked between the two steps, so a stop during the check skips the backup. stopped
    // tells onFinished to stay silent.
    if (m_stop) {
        outcome.backup.stopped = true;
        return outcome;
    }
    if (outcome.integrity.intact)
        outcome.backup = keepRollingBackup(path, now, rules, &m_stop);
    return outcome;
}

databasecheck::Integrity StartupSafeguard::checkPages(const QString& path)
{
    // The check uses its own read-only connection on the worker thread and never touches the main
    // connection.
    Database checker(m_context.clock);
    databasecheck::Integrity integrity;
    // A file that cannot be opened read-only is reported through problems and skips the check.
    if (!checker.open(path, Database::OpenMode::ReadOnly)) {
        integrity.problems << checker.lastError();
        return integrity;
    }
    {
        // The checker is published under the lock so stopAndWait can interrupt it. It is cleared
        // before checker leaves scope, so stopAndWait never reaches a destroyed object.
        const std::lock_guard lock(m_checkerLock);
        m_checker = &checker;
    }
    integrity = databasecheck::checkIntegrity(checker, databasecheck::Depth::Quick);
    const std::lock_guard lock(m_checkerLock);
    m_checker = nullptr;
    return integrity;
}

void StartupSafeguard::onFinished(const Outcome& outcome)
{
    stopAndWait();
    if (outcome.backup.stopped) {
        // The program is ending: nothing to tell.
    } else if (!outcome.integrity.intact) {
        // Writing on would spread the damage; reading stays possible. The next
        // start checks the file before it opens and offers the restore.
        m_context.db.exec(QStringLiteral("PRAGMA query_only=1"));
        // This makes the next start's openExisting run the page check at open.
        m_context.settings.write(appvalues::damagedFile, m_context.session.databasePath);
        m_context.prompter.error(
            defaultCaption(),
            databasecheck::damageText(m_context.session.databasePath, outcome.integrity) +
                QStringLiteral("\r\n\r\n为了不让损坏扩大，系统不再保存修改。请退出系统后重新启动，"
                               "用完好的备份恢复。"));
    } else if (!outcome.backup.ok) {
        m_context.prompter.warning(defaultCaption(),
                                   QStringLiteral("备份数据库失败，系统将继续运行。\r\n") +
                                       outcome.backup.error);
    }
    emit finished(outcome);
}

void StartupSafeguard::stopAndWait()
{
    if (!m_thread)
        return;
    m_stop = true;
    {
        const std::lock_guard lock(m_checkerLock);
        // Interrupting under the same lock ensures the checker is still alive while it is
        // interrupted.
        if (m_checker)
            m_checker->interrupt();
    }
    // The wait comes after the interrupt, so a long check cannot hold up shutdown.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

} // namespace tessaly
