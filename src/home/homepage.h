#pragma once

#include "home/reminders.h"
#include "home/summary.h"
#include "home/watchedaccounts.h"
#include "shell/mainpage.h"
#include "store/condition.h"

#include <QList>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QTimer;
class QTreeWidget;

namespace tessaly {
struct AppContext;
class MainWindow;
} // namespace tessaly

namespace tessaly::home {

// Page 0 "首页": today's anniversaries, the span of the calls and of the ledger,
// the watched accounts, a clock with the lunar date, and this month's (or last
// month's) income and expense in the status bar. refreshSummary() fills it all
// again; the program calls it after every change of the data it shows.
class HomePage : public MainPage
{
    Q_OBJECT

public:
    HomePage(AppContext& context, MainWindow& window, QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("首页"); }
    ToolStripCaptions toolStripCaptions() const override;
    bool searchEnabled() const override { return false; }
    // 写日记, 刷新, 人员登记, 导入理财数据, 导入通话记录.
    bool search() override;
    bool refresh() override;
    bool print() override;
    bool saveDiary() override;
    bool cancelDiary() override;

    // `monthsBack` 0 shows this month's figures, 1 last month's.
    void refreshSummary(int monthsBack = 0);
    // Some label names a member with an anniversary today.
    bool hasReminders() const { return m_counts.any(); }

    // Where a click on an active reminder lists its members (the member page).
    void setMemberLister(std::function<void(const Condition&)> list)
    {
        m_listMembers = std::move(list);
    }
    void setDiaryOpener(std::function<void()> open) { m_openDiary = std::move(open); }

    QLabel* reminderLabel(Reminder reminder) const;
    QLabel* monthSwitch() const { return m_monthSwitch; }
    QLabel* clockLabel() const { return m_clock; }
    QTreeWidget* accountList() const { return m_accounts; }
    // The anniversaries of the next days (setting 近期提醒天数).
    QTreeWidget* upcomingList() const { return m_upcoming; }
    QLabel* accountLabel() const { return m_accountText; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildReminders();
    QWidget* buildSpans();
    QWidget* buildAccounts();
    QWidget* buildClock();
    void showReminders();
    QWidget* buildUpcoming();
    void showUpcoming();
    void showSpan(const RecordSpan& span, const std::array<QLabel*, 3>& labels,
                  const QString& caption);
    void showAccounts();
    void showSelectedAccount();
    // Every status bar write of the page.
    void showStatusPanes(int monthsBack, const MonthFigures& figures);
    void onReminderMouse(Reminder reminder, bool click, bool doubleClick);
    void onReminderClicked(Reminder reminder);
    void recomputeLunarTexts();
    void tick();

    AppContext& m_context;
    MainWindow& m_window;
    std::array<QLabel*, 4> m_reminders{};
    std::array<QLabel*, 3> m_callLabels{};
    std::array<QLabel*, 3> m_ledgerLabels{};
    QTreeWidget* m_accounts = nullptr;
    QGroupBox* m_upcomingBox = nullptr;
    QTreeWidget* m_upcoming = nullptr;
    QLabel* m_accountText = nullptr;
    QLabel* m_clock = nullptr;
    QLabel* m_monthSwitch = nullptr;
    QTimer* m_timer = nullptr;
    // A click on a birthday label waits to see whether it is a double click.
    QTimer* m_pendingClick = nullptr;
    Reminder m_pendingReminder = Reminder::SolarBirthday;
    bool m_releaseEndsDoubleClick = false;
    ReminderCounts m_counts;
    QList<WatchedAccount> m_watched;
    std::function<void(const Condition&)> m_listMembers;
    std::function<void()> m_openDiary;
};

} // namespace tessaly::home
