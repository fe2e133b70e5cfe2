/*
 * Tests the home page that installPages builds under a MainWindow, with today taken from the
 * fixture's fixed clock. Home fills the database through an optional callback before the pages
 * exist, then shows the window; ledger and family add the rows the page reads. The tests cover the
 * reminder labels and where their clicks lead, the month switch, refreshes driven by the fixture's
 * change signals, the account list and its sentence, captions on an empty database, the clock, the
 * tool strip and the upcoming list. pane(n) reads the page's own status texts, which hold the
 * page's values even while another page is current.
 */
#include "appfixture.h"
#include "homedata.h"
#include "shell/options/skinthemes.h"
#include "widgetdriver.h"

#include "app/pages/pagesetup.h"
#include "genealogy/memberspage.h"
#include "home/clocktext.h"
#include "home/homepage.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/grid/gridmodel.h"
#include "shell/grid/gridview.h"
#include "shell/lunar/lunarcalendarwindow.h"
#include "shell/pageorder.h"
#include "shell/startup/startup.h"
#include "store/dbsettings.h"
#include "store/lunarcalendar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace tessaly;
using namespace tessaly::home;
using test::child;

namespace {

// Today is 2026-12-13 (the fixed clock), 冬月初五.
const QString kToday = QStringLiteral("2026-12-13");

struct Home
{
    // `data` fills the database before the pages are made, as at start-up.
    explicit Home(const std::function<void(Database&)>& data = {}) : window(fixture.context)
    {
        // The session is marked as logged in before any page is made.
        fixture.session.loginState = loginstate::succeeded;
        if (data)
            data(fixture.db());
        // The grid callback does nothing; installPages returns the home page, which later calls
        // reach through page.
        page = installPages(fixture.context, window,
                            [](const GridView&, const QString&, int, QWidget*) {});
        window.show();
        // qFatal ends the run, since no check can work on a window that never appeared.
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the main window did not show");
    }

    QLabel* label(const char* name) { return child<QLabel>(page, QString::fromUtf8(name)); }
    // The home page's own status text, shown while it is the current page.
    QString pane(int n) { return page->status().text(n); }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    QColor colour(QLabel* l) { return l->palette().color(QPalette::WindowText); }

    // Declared before window because members are built in declaration order, and the window's
    // constructor reads fixture.context.
    test::AppFixture fixture;
    MainWindow window;
    HomePage* page = nullptr;
};

void ledger(Database& db, const char* type, const QString& date, double amount,
            const QString& account = QStringLiteral("现金"))
{
    // Adds one ledger row with its type, date, account and amount; the account defaults to 现金.
    QVERIFY(db.insertRow(QStringLiteral("财务_明细"),
                         {QStringLiteral("交易类型"), QStringLiteral("日期"),
                          QStringLiteral("账户"), QStringLiteral("金额")},
                         {QString::fromUtf8(type), date, account, amount}));
}

// Two members born today (one of them dead today years ago), one whose lunar
// birthday is today, and money of this month and the last.
void family(Database& db)
{
    test::addMember(db, {QStringLiteral("张大"), QStringLiteral("1960-12-13 08:00:00")});
    test::addMember(db, {QStringLiteral("张老"),
                         QStringLiteral("1930-12-13 08:00:00"),
                         {},
                         {},
                         {},
                         QStringLiteral("2001-12-13 00:00:00")});
    // The member's lunar birthday falls on today's lunar day while the solar birthday does not, so
    // this member counts only as a lunar birthday. storedMonthDayText gives the text the reminder
    // compares against.
    const QDate lunarBorn = *lunar::toSolar({1990, 11, 5, false});
    test::addMember(db, {QStringLiteral("王芳"),
                         lunarBorn.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"),
                         lunar::storedMonthDayText(lunarBorn)});
    // This month has income 1000 and expense 250.5; the 80 expense belongs to last month.
    ledger(db, "收入", kToday + QStringLiteral(" 09:00:00"), 1000);
    ledger(db, "支出", QStringLiteral("2026-12-02 09:00:00"), 250.5);
    ledger(db, "支出", QStringLiteral("2026-11-20 09:00:00"), 80);
}

} // namespace

class TestHomePage : public QObject
{
    Q_OBJECT

private slots:
    void remindersAndTheirClicks();
    void monthSwitchInTheStatusBar();
    void dataChangesRefreshThePage();
    void accountListAndSentence();
    void emptyDatabaseKeepsCaptions();
    void doubleClickRecomputesLunarTexts();
    void clockShowsTheLunarDateAndOpensTheCalendar();
    void toolStripButtons();
    void upcomingListShowsTheNextDays();
};

void TestHomePage::remindersAndTheirClicks()
{
    Home h(family);
    QVERIFY(h.page->hasReminders());
    // Today's reminders open the home page after the login, whatever page the user chose.
    h.fixture.settings.write(uservalues::firstPage, 5, h.fixture.session.userName);
    QCOMPARE(firstPage(h.fixture.context, h.page->hasReminders()), int(Page::Home));
    QLabel* solar = h.label("标签_阳历生日");
    QCOMPARE(solar->text(), QStringLiteral("今天有【2】人过阳历生日"));
    QCOMPARE(solar->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(h.label("标签_农历生日")->text(), QStringLiteral("今天有【1】人过农历生日"));
    QCOMPARE(h.label("标签_阳历成家")->text(), QStringLiteral("今天无阳历成家纪念日"));
    QCOMPARE(h.label("标签_阳历成家")->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(h.label("标签_阳历祭日")->text(), QStringLiteral("今天有【1】人阳历祭日"));
    QCOMPARE(h.pane(3), QStringLiteral("3"));

    // A label of nobody does nothing.
    h.click(h.label("标签_阳历成家"));
    QCOMPARE(h.window.currentPage(), int(Page::Home));
    // An active one lists its members on the member page.
    h.click(h.label("标签_阳历祭日"));
    QCOMPARE(h.window.currentPage(), int(Page::Members));
    auto* members = static_cast<genealogy::MembersPage*>(h.window.page(int(Page::Members)));
    QCOMPARE(members->grid()->gridModel()->dataRowCount(), 1);
    QCOMPARE(members->grid()->gridModel()->rawValue(0, QStringLiteral("姓名")).toString(),
             QStringLiteral("张老"));
    // A birthday label waits for a possible double click, then lists.
    h.window.setCurrentPage(int(Page::Home));
    // The single click is held back. QTRY_COMPARE waits until the delayed listing switches the
    // page, which then lists both solar-birthday members.
    h.click(solar);
    QCOMPARE(h.window.currentPage(), int(Page::Home));
    QTRY_COMPARE(h.window.currentPage(), int(Page::Members));
    QCOMPARE(members->grid()->gridModel()->dataRowCount(), 2);
}

void TestHomePage::monthSwitchInTheStatusBar()
{
    Home h(family);
    QLabel* month = h.page->monthSwitch();
    // The switch shows the month it would change to, so this month's figures come first.
    QCOMPARE(month->text(), QStringLiteral("上月"));
    QCOMPARE(h.pane(5), QStringLiteral("本月收入"));
    QCOMPARE(h.pane(6), QStringLiteral("1000.00"));
    QCOMPARE(h.pane(9), QStringLiteral("250.50"));
    QCOMPARE(h.pane(11), QStringLiteral("余额"));
    // Balance is income minus expense: 1000.00 - 250.50 = 749.50.
    QCOMPARE(h.pane(12), QStringLiteral("749.50"));
    // The main window's pane shows the same value only because the home page is current.
    QCOMPARE(h.window.statusPane(12)->text(), QStringLiteral("749.50")); // shown while current

    h.click(month);
    QCOMPARE(month->text(), QStringLiteral("本月"));
    QCOMPARE(h.pane(5), QStringLiteral("上月收入"));
    QCOMPARE(h.pane(6), QStringLiteral("0.00"));
    QCOMPARE(h.pane(9), QStringLiteral("80.00"));
    // Last month's balance: 0.00 - 80.00 = -80.00.
    QCOMPARE(h.pane(12), QStringLiteral("-80.00"));
    h.click(month);
    QCOMPARE(month->text(), QStringLiteral("上月"));
    QCOMPARE(h.pane(6), QStringLiteral("1000.00"));
}

void TestHomePage::dataChangesRefreshThePage()
{
    Home h(family);
    h.click(h.page->monthSwitch()); // last month shown
    h.window.setCurrentPage(int(Page::FinanceFlow));
    ledger(h.fixture.db(), "收入", kToday + QStringLiteral(" 10:00:00"), 1);
    emit h.fixture.changes.ledgerChanged();
    // Back to this month, with the new row, in the home page's own panes: the
    // flow page keeps showing its own.
    QCOMPARE(h.page->monthSwitch()->text(), QStringLiteral("上月"));
    // The change signal put this month back and recounted it: 1000 + 1 = 1001.00.
    QCOMPARE(h.pane(6), QStringLiteral("1001.00"));
    QCOMPARE(h.window.statusPane(5)->text(), QStringLiteral("查询合计"));
    QVERIFY(!h.page->monthSwitch()->isVisible());
    // Four ledger rows now: the three from family plus the new one.
    QVERIFY(h.label("标签_收支")->text().startsWith(QStringLiteral("收支记录:4笔→")));
    QCOMPARE(h.window.currentPage(), int(Page::FinanceFlow));

    test::addMember(h.fixture.db(), {QStringLiteral("新人"), kToday + QStringLiteral(" 06:00:00")});
    emit h.fixture.changes.membersChanged();
    // The member added on today's date raises the solar-birthday count from two to three.
    QCOMPARE(h.label("标签_阳历生日")->text(), QStringLiteral("今天有【3】人过阳历生日"));

    QVERIFY(h.fixture.db().insertRow(QStringLiteral("家庭_通话明细"), {QStringLiteral("开始时间")},
                                     {kToday + QStringLiteral(" 11:00:00")}));
    emit h.fixture.changes.callsChanged();
    // A single call row gives one record over one month, and the start date is taken from that
    // row.
    QCOMPARE(h.label("标签_通话")->text(), QStringLiteral("通话记录:1条→【共1个月】"));
    QCOMPARE(h.label("标签_通话开")->text(), QStringLiteral("开始日期:2026-12-13 11:00:00"));

    QVERIFY(h.fixture.db().insertRow(QStringLiteral("财务_投资"),
                                     {QStringLiteral("账户"), QStringLiteral("日期"),
                                      QStringLiteral("金额"), QStringLiteral("功能")},
                                     {QStringLiteral("基金"), kToday, 3, 0}));
    emit h.fixture.changes.investmentsChanged();
    // The new investment row makes one account appear, while the flow page stays current.
    QCOMPARE(h.page->accountList()->topLevelItemCount(), 1);
    QCOMPARE(h.window.currentPage(), int(Page::FinanceFlow));
}

void TestHomePage::accountListAndSentence()
{
    Home h([](Database& db) {
        for (const char* day : {"2026-12-01", "2026-12-03"})
            QVERIFY(db.insertRow(QStringLiteral("财务_投资"),
                                 {QStringLiteral("账户"), QStringLiteral("日期"),
                                  QStringLiteral("金额"), QStringLiteral("功能")},
                                 {QStringLiteral("基金"), QString::fromUtf8(day), 2, 0}));
        QVERIFY(
            db.insertRow(QStringLiteral("财务_账户"),
                         {QStringLiteral("账户"), QStringLiteral("类型"), QStringLiteral("金额")},
                         {QStringLiteral("借给表弟"), QStringLiteral("债权"), 500}));
        ledger(db, "支出", QStringLiteral("2026-12-10 00:00:00"), 500, QStringLiteral("借给表弟"));
    });
    QTreeWidget* list = h.page->accountList();
    // Three rows: the investment account, a row with '-' in its first column carrying the
    // debt-account caption, and the lent account.
    QCOMPARE(list->topLevelItemCount(), 3);
    const QStringList first = {QStringLiteral("1"),          QStringLiteral("基金"),
                               QStringLiteral("2026-12-01"), QStringLiteral("2026-12-03"),
                               QStringLiteral("3"),          QStringLiteral("2")};
    for (int c = 0; c < 6; ++c)
        QCOMPARE(list->topLevelItem(0)->text(c), first.at(c));
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("-"));
    QCOMPARE(list->topLevelItem(1)->text(2), QStringLiteral("债权账户"));
    QCOMPARE(list->topLevelItem(2)->text(0), QStringLiteral("1"));
    QCOMPARE(list->topLevelItem(2)->text(4), QStringLiteral("4"));

    QLabel* sentence = h.page->accountLabel();
    QCOMPARE(sentence->text(), QString()); // nothing selected
    // Green and red, each made dark enough to read on the page.
    const auto readableAs = [sentence](const QColor& colour) {
        const QColor shown = sentence->palette().color(QPalette::WindowText);
        return shown.hslHue() == colour.hslHue() &&
               skinthemes::contrastRatio(
                   shown, sentence->parentWidget()->palette().color(QPalette::Window)) >= 4.5;
    };
    const QColor green(0, 128, 0), red(255, 0, 0);
    // With nothing selected the label is empty, but it is already green.
    QVERIFY(readableAs(green));
    list->setCurrentItem(list->topLevelItem(0));
    QCOMPARE(sentence->text(), QStringLiteral("投资账户:基金有1天没有收益"));
    QVERIFY(readableAs(green));
    list->setCurrentItem(list->topLevelItem(1));
    QCOMPARE(sentence->text(), QStringLiteral("-"));
    list->setCurrentItem(list->topLevelItem(2));
    QCOMPARE(sentence->text(), QStringLiteral("借给表弟欠我钱【共1个月】(4天)未还了..."));
    // A debt that is owed is shown in red instead.
    QVERIFY(readableAs(red));
}

void TestHomePage::emptyDatabaseKeepsCaptions()
{
    Home h;
    QVERIFY(!h.page->hasReminders());
    h.fixture.settings.write(uservalues::firstPage, 5, h.fixture.session.userName);
    // With no reminders, the user's stored first page stands.
    QCOMPARE(firstPage(h.fixture.context, h.page->hasReminders()), 5);
    QCOMPARE(h.label("标签_通话")->text(), QStringLiteral("通话记录:"));
    QCOMPARE(h.label("标签_通话开")->text(), QStringLiteral("开始日期:"));
    QCOMPARE(h.label("标签_收支")->text(), QStringLiteral("收支流水:"));
    QCOMPARE(h.label("标签_收支结束")->text(), QStringLiteral("最后日期:"));
    QCOMPARE(h.page->accountList()->topLevelItemCount(), 0);
    QCOMPARE(h.label("标签_阳历生日")->text(), QStringLiteral("今天无人过阳历生日"));
    // Unlike the birthday label, the death-day label is simply empty when nobody matches.
    QCOMPARE(h.label("标签_阳历祭日")->text(), QString());
    QCOMPARE(h.pane(3), QStringLiteral("0"));
    QCOMPARE(h.pane(6), QStringLiteral("0.00"));
}

void TestHomePage::doubleClickRecomputesLunarTexts()
{
    // Two born on 冬月初五; one text was typed wrong before: only one reminds.
    Home h([](Database& db) {
        const QDate born = *lunar::toSolar({1990, 11, 5, false});
        const QString birthday = born.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        test::addMember(db, {QStringLiteral("王芳"), birthday, QStringLiteral("冬月初五")});
        test::addMember(db, {QStringLiteral("王芬"), birthday, QStringLiteral("正月初一")});
    });
    QLabel* lunarLabel = h.label("标签_农历生日");
    QCOMPARE(lunarLabel->text(), QStringLiteral("今天有【1】人过农历生日"));
    // The double click rewrites each stored lunar birthday text from the member's solar birthday,
    // so the mistyped text becomes the right one.
    QTest::mouseDClick(lunarLabel, Qt::LeftButton);
    QCOMPARE(h.fixture.db()
                 .query(QStringLiteral("select 农历生日 from 家庭成员 where 姓名='王芬'"))
                 .value(0, 0),
             QVariant(QStringLiteral("冬月初五")));
    // No listing follows the double click, and the label waits for the next refresh.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QCOMPARE(h.window.currentPage(), int(Page::Home));
    QCOMPARE(lunarLabel->text(), QStringLiteral("今天有【1】人过农历生日"));
    QVERIFY(h.fixture.prompter.shown().isEmpty());
    h.window.toolStrip()->refreshButton()->click();
    QCOMPARE(lunarLabel->text(), QStringLiteral("今天有【2】人过农历生日"));
}

void TestHomePage::clockShowsTheLunarDateAndOpensTheCalendar()
{
    Home h;
    QLabel* clock = h.page->clockLabel();
    QCOMPARE(clock->text(), clockText(h.fixture.data.clock.now()));
    // The timer renews it from the clock.
    const QDateTime later = h.fixture.data.clock.now().addSecs(61);
    h.fixture.data.clock.set(later);
    QTRY_COMPARE(clock->text(), clockText(later));
    h.click(clock);
    // Clicking the clock opens the lunar calendar as a child of the main window, found here by its
    // object name.
    auto* calendar = h.window.findChild<LunarCalendarWindow*>(QStringLiteral("农历表"));
    QVERIFY(calendar);
    QVERIFY(calendar->isVisible());
    calendar->close();
}

void TestHomePage::toolStripButtons()
{
    Home h;
    ToolStrip* strip = h.window.toolStrip();
    QCOMPARE(strip->searchButton()->text(), QStringLiteral("写日记"));
    // On the home page the search button writes a diary, so the search box is disabled.
    QVERIFY(!strip->searchBox()->isEnabled());
    strip->searchButton()->click();
    QCOMPARE(h.window.currentPage(), int(Page::Diary));
    h.window.setCurrentPage(int(Page::Home));

    QList<Command> ran;
    // Handlers for three commands are replaced so that clicks record the command instead of
    // opening windows. On this page the print, save-diary and cancel-diary buttons run member
    // entry, finance import and call import, in that order.
    for (Command c : {Command::MemberEntry, Command::FinanceImport, Command::CallImport})
        h.window.setCommandHandler(c, [&ran, c] { ran << c; });
    strip->printButton()->click();
    strip->saveDiaryButton()->click();
    strip->cancelDiaryButton()->click();
    QCOMPARE(ran,
             (QList<Command>{Command::MemberEntry, Command::FinanceImport, Command::CallImport}));
    QVERIFY(h.fixture.prompter.shown().isEmpty());
}

void TestHomePage::upcomingListShowsTheNextDays()
{
    Home h([](Database& db) {
        // A member whose birthday is two days ahead is inside the default reminder range.
        test::addMember(db, {QStringLiteral("后天生"), QStringLiteral("1990-12-15 08:00:00")});
    });
    QTreeWidget* list = h.page->upcomingList();
    QCOMPARE(list->objectName(), QStringLiteral("列表_近期提醒"));
    QCOMPARE(list->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = list->topLevelItem(0);
    QCOMPARE(row->text(0), QStringLiteral("2026-12-15"));
    QCOMPARE(row->text(2), QStringLiteral("2天"));
    QCOMPARE(row->text(3), QStringLiteral("后天生"));
    QCOMPARE(row->text(4), QStringLiteral("阳历生日"));
    QVERIFY(list->isVisible());
    // A member saved elsewhere shows; a shorter setting leaves him out.
    test::addMember(h.fixture.db(),
                    {QStringLiteral("明天生"), QStringLiteral("2000-12-14 00:00:00")});
    emit h.fixture.changes.membersChanged();
    QCOMPARE(list->topLevelItemCount(), 2);
    // The member due tomorrow sorts first.
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("明天"));
    // A range of 1 day leaves only tomorrow's member.
    intSetting(h.fixture.db(), settingkeys::reminderDays, SettingAccess::Write, 1);
    emit h.fixture.changes.settingsChanged();
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("明天生"));
    // A range of 0 turns the list off, leaving a single row that carries the off message.
    intSetting(h.fixture.db(), settingkeys::reminderDays, SettingAccess::Write, 0);
    emit h.fixture.changes.settingsChanged();
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("近期提醒已关闭"));
}

QTEST_MAIN(TestHomePage)
#include "tst_homepage.moc"
