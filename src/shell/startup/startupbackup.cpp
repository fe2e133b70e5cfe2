/*
 * Runs keepRollingBackup once on a low-priority thread and returns its result to this object's
 * thread through a queued call. A non-null m_thread means a backup is running. m_stop is the
 * cancel flag the backup polls.
 */
#include "shell/startup/startupbackup.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/prompter.h"
#include "store/clock.h"
#include "store/settingsstore.h"

#include <QThread>

namespace tessaly {

StartupBackup::StartupBackup(AppContext& context, QObject* parent)
    : QObject(parent), m_context(context)
{}

StartupBackup::~StartupBackup()
{
    // Destruction sets m_stop and waits, so a copy still in progress is stopped before the object
    // it reports to is gone.
    stopAndWait();
}

void StartupBackup::start()
{
    if (m_thread)
        return;
    // The path, time and rules are copied before the thread starts, so the worker never reads the
    // session or settings.
    const QString path = m_context.session.databasePath;
    const QDateTime now = m_context.clock.now();
    BackupRules rules;
    // A negative setting is treated as zero days.
    rules.minimumDays = qMax(0, m_context.settings.read(appvalues::backupDays));
    m_stop = false;
    m_thread = QThread::create([this, path, now, rules] {
        const BackupResult result = keepRollingBackup(path, now, rules, &m_stop);
        QMetaObject::invokeMethod(
            this, [this, result] { onFinished(result); }, Qt::QueuedConnection);
    });
    m_thread->start(QThread::LowPriority);
}

void StartupBackup::onFinished(const BackupResult& result)
{
    // The worker queued this call as its last step, so the wait only lets it finish. The thread
    // object is freed before the signal is sent.
    stopAndWait();
    // A stopped copy means the program is ending, so it is not reported.
    if (!result.ok && !result.stopped)
        m_context.prompter.warning(defaultCaption(),
                                   QStringLiteral("备份数据库失败，系统将继续运行。\r\n") +
                                       result.error);
    emit finished(result);
}

void StartupBackup::stopAndWait()
{
    if (!m_thread)
        return;
    m_stop = true;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

} // namespace tessaly
