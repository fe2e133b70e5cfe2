/*
 * Builds and refreshes the home page: four reminder labels, the clock, the call and ledger spans,
 * the watched accounts and the upcoming anniversaries, plus a month-switch label placed in the
 * main window's status bar. refreshSummary is the one refresh path. It recounts today's reminders
 * first, because the status panes take the member count from those counts, and then fills the
 * spans, the account list and the account sentence. A one-second timer redraws the clock. Mouse
 * input reaches the labels through eventFilter, where a single-shot timer tells single from double
 * clicks on the birthday labels. The tool strip buttons forward to main window commands or to
 * callbacks set by the owner.
 */
#include "home/homepage.h"
#include "shell/readabletext.h"

#include "finance/moneytext.h"
#include "home/clocktext.h"
#include "shell/appcontext.h"
#include "shell/frame/commands.h"
#include "shell/frame/mainwindow.h"
#include "shell/lunar/lunarcalendarwindow.h"
#include "shell/prompter.h"
#include "shell/waitcursor.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/lunarcalendar.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaly::home {

namespace {

// Good news in red (as income), the rest in green.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

// The label names of the reminders and their captions before the first refresh.
struct ReminderLabel
{
    const char* name;
    const char* caption;
};
// Entry i becomes m_reminders[i], which reminderLabel reads by the Reminder's integer value, so
// this order must follow the enum's order.
constexpr ReminderLabel kReminderLabels[] = {{"标签_阳历生日", "阳历生日提醒"},
                                             {"标签_农历生日", "农历生日提醒"},
                                             {"标签_阳历成家", "阳历成家提醒"},
                                             {"标签_阳历祭日", "阳历祭日提醒"}};

// The index of an account row in the watched list; separators have none.
constexpr int kAccountRole = Qt::UserRole;

// The span labels' captions while there is no row.
const QString kCallCaption = QStringLiteral("通话记录:");
const QString kLedgerCaption = QStringLiteral("收支流水:");
// These two captions are also the prefixes that showSpan puts before the first and last dates.
const QString kFirstCaption = QStringLiteral("开始日期:");
const QString kLastCaption = QStringLiteral("最后日期:");

// Object names are UTF-8 Chinese literals, hence fromUtf8.
QLabel* label(const char* name, const QString& caption, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

void setTextColour(QLabel* l, const QColor& colour)
{
    setReadableTextColour(l, colour);
}

QString dateText(const QDate& day)
{
    // ISO form, for example 2026-12-13.
    return day.toString(Qt::ISODate);
}

} // namespace

HomePage::HomePage(AppContext& context, MainWindow& window, QWidget* parent)
    : MainPage(parent), m_context(context), m_window(window)
{
    setObjectName(QStringLiteral("页面_首页"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(buildReminders(), 0, 0);
    layout->addWidget(buildClock(), 0, 1);
    layout->addWidget(buildSpans(), 1, 0, 1, 2);
    layout->addWidget(buildAccounts(), 2, 0);
    layout->addWidget(buildUpcoming(), 2, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(2, 1);

    // The switch is parented to the window, not the page, because it lives in the status bar. Its
    // text names the month a click will switch to: "上月" while this month is shown.
    m_monthSwitch = label("标签9", QStringLiteral("上月"), &window);
    m_monthSwitch->setCursor(Qt::PointingHandCursor);
    m_monthSwitch->setToolTip(QStringLiteral("在本月和上月的收支之间切换"));
    // Clicks on the switch are handled in eventFilter, which calls refreshSummary.
    m_monthSwitch->installEventFilter(this);
    // In the place of pane 14, right after it.
    window.statusBar()->insertWidget(14, m_monthSwitch);
    // The switch belongs to this page's figures: other pages do not show it.
    connect(&window, &MainWindow::pageChanged, m_monthSwitch,
            [this] { m_monthSwitch->setVisible(m_window.currentMainPage() == this); });

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("时钟1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &HomePage::tick);
    m_timer->start();
    // The first tick runs at once, so the clock shows text before the first timeout a second
    // later.
    tick();
    m_pendingClick = new QTimer(this);
    m_pendingClick->setSingleShot(true);
    // The wait equals the platform double-click interval, so a single click on a birthday label
    // acts only once no double click can follow.
    m_pendingClick->setInterval(QApplication::doubleClickInterval());
    connect(m_pendingClick, &QTimer::timeout, this,
            [this] { onReminderClicked(m_pendingReminder); });
    // Starts with this month's figures.
    refreshSummary(0);
}

QWidget* HomePage::buildReminders()
{
    auto* box = new QGroupBox(QStringLiteral("今日提醒"), this);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    QFont font = box->font();
    // The reminder font is 15% larger; for example, 9 pt becomes 10.35 pt.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    for (std::size_t i = 0; i < m_reminders.size(); ++i) {
        QLabel* l =
            label(kReminderLabels[i].name, QString::fromUtf8(kReminderLabels[i].caption), box);
        l->setFont(font);
        l->setMinimumHeight(24);
        l->installEventFilter(this);
        m_reminders[i] = l;
        // Two rows of two: i = 0, 1, 2, 3 go to cells (0,0), (0,1), (1,0) and (1,1).
        grid->addWidget(l, int(i) / 2, int(i) % 2);
    }
    return box;
}

QWidget* HomePage::buildClock()
{
    auto* box = new QGroupBox(QStringLiteral("时间"), this);
    auto* column = new QVBoxLayout(box);
    m_clock = label("标签_时间", QStringLiteral("农历:\n时间"), box);
    m_clock->setCursor(Qt::PointingHandCursor);
    m_clock->setToolTip(QStringLiteral("打开农历表"));
    m_clock->installEventFilter(this);
    setTextColour(m_clock, QColor(0, 0, 255));
    column->addWidget(m_clock);
    return box;
}

QWidget* HomePage::buildSpans()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Each group box holds three labels (caption, first date, last date) stored in the given
    // array, so showSpan can address them by index 0 to 2.
    const auto group = [&](const QString& title, std::array<QLabel*, 3>& labels,
                           const char* const(&names)[3], const QString& caption) {
        auto* box = new QGroupBox(title, row);
        auto* column = new QVBoxLayout(box);
        const QString captions[3] = {caption, kFirstCaption, kLastCaption};
        for (int i = 0; i < 3; ++i) {
            labels[std::size_t(i)] = label(names[i], captions[i], box);
            column->addWidget(labels[std::size_t(i)]);
        }
        layout->addWidget(box, 1);
    };
    static const char* const calls[3] = {"标签_通话", "标签_通话开", "标签_通话结束"};
    static const char* const ledger[3] = {"标签_收支", "标签_收支开", "标签_收支结束"};
    group(QStringLiteral("通话记录"), m_callLabels, calls, kCallCaption);
    group(QStringLiteral("收支流水"), m_ledgerLabels, ledger, kLedgerCaption);
    return row;
}

QWidget* HomePage::buildAccounts()
{
    auto* box = new QGroupBox(QStringLiteral("投资、债权和债务账户"), this);
    auto* column = new QVBoxLayout(box);
    m_accounts = new QTreeWidget(box);
    m_accounts->setObjectName(QStringLiteral("超级列表框1"));
    m_accounts->setRootIsDecorated(false);
    m_accounts->setAlternatingRowColors(true);
    m_accounts->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("账户"),
                                 QStringLiteral("开始日期"), QStringLiteral("最后日期"),
                                 QStringLiteral("天数"), QStringLiteral("笔数")});
    m_accounts->header()->setStretchLastSection(false);
    // The account column takes the spare width, and the other five fit their contents.
    m_accounts->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int c : {0, 2, 3, 4, 5})
        m_accounts->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // showAccounts also calls showSelectedAccount after refilling the list, so the sentence is
    // right even when the current item did not change.
    connect(m_accounts, &QTreeWidget::currentItemChanged, this, &HomePage::showSelectedAccount);
    column->addWidget(m_accounts, 1);
    m_accountText = label("标签_投资", QStringLiteral("投资账户:"), box);
    column->addWidget(m_accountText);
    return box;
}

QWidget* HomePage::buildUpcoming()
{
    m_upcomingBox = new QGroupBox(this);
    auto* column = new QVBoxLayout(m_upcomingBox);
    m_upcoming = new QTreeWidget(m_upcomingBox);
    m_upcoming->setObjectName(QStringLiteral("列表_近期提醒"));
    m_upcoming->setRootIsDecorated(false);
    m_upcoming->setAlternatingRowColors(true);
    m_upcoming->setHeaderLabels({QStringLiteral("日期"), QStringLiteral("星期"),
                                 QStringLiteral("还有"), QStringLiteral("姓名"),
                                 QStringLiteral("提醒")});
    m_upcoming->header()->setStretchLastSection(true);
    for (int c : {0, 1, 2, 3})
        m_upcoming->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    column->addWidget(m_upcoming, 1);
    return m_upcomingBox;
}

void HomePage::showUpcoming()
{
    // The number of days ahead comes from the setting, clamped to 0 up to the maximum.
    const int days = upcomingReminderDays(m_context.db);
    const QDate today = m_context.clock.today();
    // The mode of today decides the wording for every row, since upcomingReminders reads the mode
    // once from today as well.
    const bool lunarMode = reminderDay(m_context.db, today).lunarMode;
    m_upcomingBox->setTitle(QStringLiteral("近期提醒（未来%1天）").arg(days));
    m_upcoming->clear();
    const QList<UpcomingReminder> found = upcomingReminders(m_context.db, today, days);
    for (const UpcomingReminder& r : found) {
        // The rows start one day ahead, so ahead is at least 1: 1 shows "明天", and 3 shows "3天".
        const qint64 ahead = today.daysTo(r.day);
        auto* item = new QTreeWidgetItem(
            m_upcoming, {dateText(r.day), QStringLiteral("星期") + lunar::weekdayName(r.day),
                         ahead == 1 ? QStringLiteral("明天") : QStringLiteral("%1天").arg(ahead),
                         r.name, reminderKindText(r.reminder, lunarMode)});
        // The tooltip on the date gives the lunar month and day.
        item->setToolTip(0, lunar::format(r.day, QStringLiteral("%M%D")));
    }
    // The placeholder row tells apart an empty result from reminders turned off (0 days).
    if (found.isEmpty())
        new QTreeWidgetItem(m_upcoming, {QString(), QString(), QString(), QString(),
                                         days > 0 ? QStringLiteral("近期无人过生日或纪念日")
                                                  : QStringLiteral("近期提醒已关闭")});
}

// The shared tool strip buttons get home page meanings, and their clicks reach search, print,
// saveDiary and cancelDiary below.
ToolStripCaptions HomePage::toolStripCaptions() const
{
    ToolStripCaptions captions;
    captions.search = QStringLiteral("写日记");
    captions.home = QStringLiteral("返回");
    captions.print = QStringLiteral("人员登记");
    captions.saveDiary = QStringLiteral("导入理财数据");
    captions.cancelDiary = QStringLiteral("导入通话记录");
    captions.diaryButtonsVisible = true;
    return captions;
}

bool HomePage::search()
{
    // Without a diary opener the button does nothing, and false reports that.
    if (!m_openDiary)
        return false;
    m_openDiary();
    return true;
}

bool HomePage::refresh()
{
    refreshSummary(0);
    return true;
}

bool HomePage::print()
{
    // Opens member entry through the main window's command dispatch; the next two open the finance
    // and call imports the same way.
    m_window.run(CommandItem{.command = Command::MemberEntry});
    return true;
}

bool HomePage::saveDiary()
{
    m_window.run(CommandItem{.command = Command::FinanceImport});
    return true;
}

bool HomePage::cancelDiary()
{
    m_window.run(CommandItem{.command = Command::CallImport});
    return true;
}

QLabel* HomePage::reminderLabel(Reminder reminder) const
{
    // Indexed by the Reminder's integer value; at() rejects an index outside the four labels.
    return m_reminders.at(std::size_t(reminder));
}

void HomePage::refreshSummary(int monthsBack)
{
    // The wait cursor shows for the whole refresh, which runs several database queries.
    const WaitCursor wait;
    // Must run before showStatusPanes, which shows the member count this call stores in m_counts.
    showReminders();
    showUpcoming();
    showStatusPanes(monthsBack, monthFigures(m_context.db, m_context.clock.today(), monthsBack));
    const RecordSpan calls = callSpan(m_context.db);
    // An empty span keeps the plain caption, and otherwise the caption is computed from the span.
    showSpan(calls, m_callLabels, calls.isEmpty() ? kCallCaption : callSpanCaption(calls));
    const RecordSpan ledger = ledgerSpan(m_context.db);
    showSpan(ledger, m_ledgerLabels, ledger.isEmpty() ? kLedgerCaption : ledgerSpanCaption(ledger));
    showAccounts();
}

void HomePage::showReminders()
{
    const ReminderDay day = reminderDay(m_context.db, m_context.clock.today());
    m_counts = countReminders(m_context.db, day);
    for (Reminder reminder : kReminders) {
        QLabel* l = reminderLabel(reminder);
        const int count = m_counts.count(reminder);
        l->setText(reminderCaption(reminder, count, day.lunarMode));
        // Labels with at least one member get a hand cursor, bold underlined text and red; the
        // rest lose all three, since only they respond to clicks.
        l->setCursor(count > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QFont font = l->font();
        font.setUnderline(count > 0);
        font.setBold(count > 0);
        l->setFont(font);
        setTextColour(l, count > 0 ? kRed : QColor());
    }
}

void HomePage::showStatusPanes(int monthsBack, const MonthFigures& figures)
{
    using finance::moneyText;
    PageStatus& panes = status();
    panes.setText(3, QString::number(m_counts.members));
    // Pane 5 names the month shown; pane 9 holds the expense figure and its label is not rewritten
    // here.
    panes.setText(5, monthsBack == 0 ? QStringLiteral("本月收入") : QStringLiteral("上月收入"));
    panes.setText(6, moneyText(figures.income));
    panes.setText(9, moneyText(figures.expense));
    panes.setText(11, QStringLiteral("余额"));
    // Balance = income − expense; for example, 5000 − 3200 gives 1800.
    panes.setText(12, moneyText(figures.income - figures.expense));
    // After showing this month the switch offers "上月", and after last month it offers "本月".
    m_monthSwitch->setText(monthsBack == 0 ? QStringLiteral("上月") : QStringLiteral("本月"));
}

void HomePage::showSpan(const RecordSpan& span, const std::array<QLabel*, 3>& labels,
                        const QString& caption)
{
    // Without rows the labels keep their captions.
    labels[0]->setText(caption);
    labels[1]->setText(kFirstCaption + span.first);
    labels[2]->setText(kLastCaption + span.last);
}

void HomePage::showAccounts()
{
    // Keeps the accounts in m_watched, because the rows store only an index into this list.
    m_watched = watchedAccounts(m_context.db, m_context.clock.today());
    m_accounts->clear();
    int number = 0;
    for (int i = 0; i < m_watched.size(); ++i) {
        const WatchedAccount& a = m_watched.at(i);
        // At each change of group, numbering restarts and a separator row with the group's caption
        // is added when that caption is not empty. For example, group A with two accounts and
        // group B with one give rows 1, 2, a separator, then 1.
        if (i == 0 || m_watched.at(i - 1).group != a.group) {
            number = 0;
            // From the second group on, a separator names the group.
            if (!groupCaption(a.group).isEmpty())
                new QTreeWidgetItem(
                    m_accounts, {QStringLiteral("-"), QStringLiteral("-"), groupCaption(a.group)});
        }
        auto* item = new QTreeWidgetItem(
            m_accounts, {QString::number(++number), a.account, dateText(a.first), dateText(a.last),
                         QString::number(a.days), QString::number(a.records)});
        // Only account rows get this index; separator rows have none, which is how
        // showSelectedAccount tells them apart.
        item->setData(0, kAccountRole, i);
    }
    showSelectedAccount();
}

void HomePage::showSelectedAccount()
{
    const QTreeWidgetItem* item = m_accounts->currentItem();
    AccountSentence sentence;
    if (item) {
        const QVariant index = item->data(0, kAccountRole);
        // A separator row yields its second column ("-") as a sentence that is not good, so it
        // shows in green; with no current item, the default sentence is used.
        sentence = index.isValid()
                       ? accountSentence(m_watched.at(index.toInt()), m_context.clock.today())
                       : AccountSentence{item->text(1), false};
    }
    m_accountText->setText(sentence.text);
    setTextColour(m_accountText, sentence.good ? kRed : kGreen);
}

void HomePage::onReminderClicked(Reminder reminder)
{
    // Labels with no members, and a page with no member lister set, ignore clicks.
    if (m_counts.count(reminder) <= 0 || !m_listMembers)
        return;
    // The condition of the moment of the click, not of the last refresh.
    m_listMembers(reminderCondition(reminder, reminderDay(m_context.db, m_context.clock.today())));
}

void HomePage::recomputeLunarTexts()
{
    QString error;
    qint64 changed = 0;
    {
        const WaitCursor wait;
        changed = home::recomputeLunarTexts(m_context.db, &error);
    }
    // A negative result means failure; on success nothing is shown and the page is not refreshed.
    if (changed < 0)
        m_context.prompter.error(defaultCaption(),
                                 QStringLiteral("重新计算农历日期失败！") + error);
}

void HomePage::tick()
{
    m_clock->setText(clockText(m_context.clock.now()));
}

// For a double click on a birthday label, the first release starts the pending timer. The
// double-click event stops it, sets the flag and recomputes the lunar texts. The final release
// finds the flag set, clears it and does nothing else. Other labels act at once on release and
// ignore double clicks.
void HomePage::onReminderMouse(Reminder reminder, bool click, bool doubleClick)
{
    // A birthday label's click waits to see whether a double click follows;
    // the release that ends a double click is no click.
    const bool birthday =
        reminder == Reminder::SolarBirthday || reminder == Reminder::LunarBirthday;
    if (click && m_releaseEndsDoubleClick) {
        m_releaseEndsDoubleClick = false;
    } else if (click && birthday) {
        m_pendingReminder = reminder;
        m_pendingClick->start();
    } else if (click) {
        onReminderClicked(reminder);
    } else if (doubleClick && birthday) {
        m_pendingClick->stop();
        m_releaseEndsDoubleClick = true;
        recomputeLunarTexts();
    }
}

bool HomePage::eventFilter(QObject* watched, QEvent* event)
{
    const bool click = event->type() == QEvent::MouseButtonRelease &&
                       static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (watched == m_monthSwitch && click) {
        // While the switch reads "上月", last month is loaded (1); otherwise this month is loaded
        // (0).
        refreshSummary(m_monthSwitch->text() == u"上月" ? 1 : 0);
    } else if (watched == m_clock && click) {
        openLunarCalendarWindow(m_context.db, m_context.clock, &m_window);
    } else {
        for (Reminder reminder : kReminders) {
            if (watched == reminderLabel(reminder))
                onReminderMouse(reminder, click, doubleClick);
        }
    }
    // The event is always passed on; this filter never consumes it.
    return MainPage::eventFilter(watched, event);
}

} // namespace tessaly::home
