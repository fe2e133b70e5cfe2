/*
 * Qt Test cases check the lunar text helpers lunarCellText, lunarDateBoxText and
 * lunarCalendarCaption. They also check three widgets built on them: LunarDateBox with its
 * LunarMonthSheet popup, and LunarCalendarWindow. Every widget takes a clock, and the shared
 * FixedClock pins "today" (2026-12-13 in the popup case) so expected dates stay fixed. A view
 * number of 1 selects the solar view, while 0 and any other value select the lunar view. Dates
 * outside the lunar table (1900-01-31 to 2101-01-28 in these rows) fall back to plain solar text.
 */
#include "shell/lunar/lunarcalendarwindow.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/lunar/lunarmonthsheet.h"
#include "store/dbsettings.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tessaly;

namespace {

// The day cell of the shown month in a sheet's grid (row 0 is the weekday header).
QModelIndex dayCell(QCalendarWidget& sheet, int day)
{
    // QCalendarWidget's inner table view is found by the object name Qt gives it; without it there
    // is no cell to find.
    auto* view = sheet.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!view)
        return {};
    const QAbstractItemModel* model = view->model();
    // Days 8–21 never appear twice on one sheet.
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toString() == QString::number(day))
                return index;
        }
    return {};
}

void clickDay(QCalendarWidget& sheet, int day)
{
    // QVERIFY inside a void helper only returns from the helper; the failure is still recorded for
    // the calling test.
    auto* view = sheet.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    const QModelIndex index = dayCell(sheet, day);
    QVERIFY(view && index.isValid());
    // Item views take mouse input on their viewport, so the click goes to the viewport at the
    // cell's centre.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

} // namespace

// One fixed clock serves every case, so today's date is the same throughout.
class TestLunarControls : public QObject
{
    Q_OBJECT

    FixedClock m_clock{test::fixedNow()};

private slots:
    void cellText_data();
    void cellText();
    void boxText_data();
    void boxText();
    void solarDateReadsBackInEachView();
    void settingByNumbers_data();
    void settingByNumbers();
    void copyingBetweenBoxesKeepsTheDay();
    void refusedSolarDatesKeepTheValue();
    void popupPicksADay();
    void popupOpensFromKeyboardAndFollowsView();
    void sheetTextAndPaintingFollowView();
    void sheetUsesClockToday();
    void caption_data();
    void caption();
    void windowStartsInSettingView_data();
    void windowStartsInSettingView();
    void solarCheckSwitchesViewOnly();
    void rightClickReturnsToToday();
    void sheetStaysCentredOnResize();
    void openingReadsSettingAndReusesWindow();
    void outOfRangeDatesDoNotCrash();
    void screenshotsAreWritten();
};

void TestLunarControls::cellText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // The first day of a lunar month shows the month's name instead of a day number; a leap month
    // gets the 闰 prefix.
    QTest::newRow("first of a month shows the month") << QDate(2024, 2, 10) << "正月";
    QTest::newRow("first of a leap month") << QDate(2023, 3, 22) << "闰二月";
    QTest::newRow("ordinary day") << QDate(2024, 2, 11) << "初二";
    QTest::newRow("day thirty") << QDate(2024, 2, 9) << "三十";
    QTest::newRow("eleventh month starts") << QDate(2026, 12, 9) << "冬月";
    QTest::newRow("fifth") << QDate(2026, 12, 13) << "初五";
    QTest::newRow("twentieth") << QDate(2024, 2, 29) << "二十";
    QTest::newRow("twenty-fifth") << QDate(2027, 1, 2) << "廿五";
    // 1900-01-31 is the first day the table covers; the day before, the day after 2101-01-28 and
    // an invalid date all give empty text.
    QTest::newRow("first supported day") << QDate(1900, 1, 31) << "正月";
    QTest::newRow("before the table") << QDate(1900, 1, 30) << "";
    QTest::newRow("after the table") << QDate(2101, 1, 29) << "";
    QTest::newRow("invalid date") << QDate() << "";
}

void TestLunarControls::cellText()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(lunarCellText(date), text);
}

void TestLunarControls::boxText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("text");
    // Lunar view appends the year, month and day in lunar form after the ISO date; solar view
    // shows the ISO date alone.
    QTest::newRow("lunar view") << QDate(2024, 2, 10) << 0 << "2024-02-10 甲辰年正月初一";
    QTest::newRow("solar view") << QDate(2024, 2, 10) << 1 << "2024-02-10";
    QTest::newRow("unknown view is lunar")
        << QDate(2024, 2, 10) << 7 << "2024-02-10 甲辰年正月初一";
    QTest::newRow("leap month") << QDate(2023, 3, 22) << 0 << "2023-03-22 癸卯年闰二月初一";
    QTest::newRow("end of lunar year") << QDate(2024, 2, 9) << 0 << "2024-02-09 癸卯年腊月三十";
    QTest::newRow("last supported day") << QDate(2101, 1, 28) << 0 << "2101-01-28 庚申年腊月廿九";
    // Outside the table the lunar part is dropped even in lunar view.
    QTest::newRow("before the table") << QDate(1900, 1, 30) << 0 << "1900-01-30";
    QTest::newRow("after the table") << QDate(2101, 1, 29) << 0 << "2101-01-29";
}

void TestLunarControls::boxText()
{
    QFETCH(QDate, date);
    QFETCH(int, view);
    QFETCH(QString, text);
    QCOMPARE(lunarDateBoxText(date, view), text);

    // The widget must show the same text as the free function for the same date and view.
    LunarDateBox box(m_clock);
    box.setView(view);
    // setDate accepts dates outside the table too; only the lunar part is missing.
    QVERIFY(box.setDate(date));
    QCOMPARE(box.text(), text);
}

void TestLunarControls::solarDateReadsBackInEachView()
{
    LunarDateBox box(m_clock);
    QCOMPARE(box.objectName(), QStringLiteral("农历日期框"));
    // A new box starts on the clock's today.
    QCOMPARE(box.date(), m_clock.today());
    QSignalSpy changed(&box, &LunarDateBox::dateChanged);

    QVERIFY(box.setSolar(2024, 2, 10));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDate(), QDate(2024, 2, 10));
    auto* lunarLabel = box.findChild<QLabel*>(QStringLiteral("lunarText"));
    QVERIFY(lunarLabel);

    QCOMPARE(box.view(), 0);
    QCOMPARE(lunarLabel->text(), QStringLiteral("甲辰年正月初一"));
    QVERIFY(!lunarLabel->isHidden());
    // In lunar view the getters return lunar numbers: 2024-02-10 reads as year 2024, month 1, day
    // 1.
    QCOMPARE(QList<int>({box.year(), box.month(), box.day()}), QList<int>({2024, 1, 1}));
    QVERIFY(box.isLunar());
    QVERIFY(!box.isLeapMonth());

    box.setView(1);
    QCOMPARE(box.date(), QDate(2024, 2, 10));
    QCOMPARE(box.text(), QStringLiteral("2024-02-10"));
    // Solar view hides the lunar label and the getters switch to solar numbers.
    QVERIFY(lunarLabel->isHidden());
    QCOMPARE(QList<int>({box.year(), box.month(), box.day()}), QList<int>({2024, 2, 10}));
    QVERIFY(!box.isLunar());

    box.setView(0);
    QCOMPARE(box.text(), QStringLiteral("2024-02-10 甲辰年正月初一"));
    QVERIFY(!lunarLabel->isHidden());
    // Changing the view never emits dateChanged; the count is still the one from setSolar.
    QCOMPARE(changed.count(), 1);
}

void TestLunarControls::settingByNumbers_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("lunar");
    QTest::addColumn<bool>("leap");
    QTest::addColumn<QDate>("expected"); // invalid: refused

    // The same lunar month and day map to different solar dates depending on the leap flag: 3-22
    // for the leap second month, 2-20 for the ordinary one.
    QTest::newRow("leap month") << 2023 << 2 << 1 << true << true << QDate(2023, 3, 22);
    QTest::newRow("same month, not leap") << 2023 << 2 << 1 << true << false << QDate(2023, 2, 20);
    QTest::newRow("last day of the leap month")
        << 2023 << 2 << 29 << true << true << QDate(2023, 4, 19);
    QTest::newRow("new year") << 2024 << 1 << 1 << true << false << QDate(2024, 2, 10);
    // Refused: the leap month has 29 days, 2024 has no leap second month, and month 13, day 0 and
    // years before 1900 are out of range.
    QTest::newRow("day 30 of a 29-day month") << 2023 << 2 << 30 << true << true << QDate();
    QTest::newRow("leap month the year lacks") << 2024 << 2 << 1 << true << true << QDate();
    QTest::newRow("month 13") << 2024 << 13 << 1 << true << false << QDate();
    QTest::newRow("day 0") << 2024 << 1 << 0 << true << false << QDate();
    QTest::newRow("lunar year before the table") << 1899 << 6 << 1 << true << false << QDate();
    QTest::newRow("solar numbers") << 2024 << 2 << 29 << false << false << QDate(2024, 2, 29);
    QTest::newRow("impossible solar day") << 2023 << 2 << 29 << false << false << QDate();
}

void TestLunarControls::settingByNumbers()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, lunar);
    QFETCH(bool, leap);
    QFETCH(QDate, expected);

    LunarDateBox box(m_clock);
    // Starting from a known date makes a refused call visible as an unchanged date.
    QVERIFY(box.setSolar(2000, 1, 1));
    QSignalSpy changed(&box, &LunarDateBox::dateChanged);

    QCOMPARE(box.setDate(year, month, day, lunar, leap), expected.isValid());
    if (!expected.isValid()) {
        QCOMPARE(box.date(), QDate(2000, 1, 1));
        QCOMPARE(changed.count(), 0);
        return;
    }
    QCOMPARE(box.date(), expected);
    QCOMPARE(changed.count(), 1);
    // The view is switched to match the lunar flag so the getters read back the numbers that were
    // set.
    box.setView(lunar ? 0 : 1);
    QCOMPARE(QList<int>({box.year(), box.month(), box.day()}), QList<int>({year, month, day}));
    QCOMPARE(box.isLunar(), lunar);
    QCOMPARE(box.isLeapMonth(), leap);
}

void TestLunarControls::copyingBetweenBoxesKeepsTheDay()
{
    LunarDateBox source(m_clock);
    LunarDateBox target(m_clock);
    target.setView(1);
    // 1900-01-01 lies before the table, so the source reports solar numbers with isLunar false and
    // the copy still lands on the same day.
    for (const QDate& day : {QDate(2023, 3, 22), QDate(2023, 2, 20), QDate(1900, 1, 1)}) {
        QVERIFY(source.setDate(day));
        // The target is in solar view, yet lunar numbers with the leap flag are still turned into
        // the right solar date.
        QVERIFY(target.setDate(source.year(), source.month(), source.day(), source.isLunar(),
                               source.isLeapMonth()));
        QCOMPARE(target.date(), day);
    }
}

void TestLunarControls::refusedSolarDatesKeepTheValue()
{
    LunarDateBox box(m_clock);
    QVERIFY(box.setSolar(2024, 2, 10));
    // An invalid date, a 30 February and a year outside range are each refused and leave
    // 2024-02-10 in place.
    QVERIFY(!box.setDate(QDate()));
    QVERIFY(!box.setSolar(2024, 2, 30));
    QVERIFY(!box.setSolar(1700, 1, 1)); // before the entry's first day
    QCOMPARE(box.date(), QDate(2024, 2, 10));
}

void TestLunarControls::popupPicksADay()
{
    LunarDateBox box(m_clock);
    box.show();
    QSignalSpy changed(&box, &LunarDateBox::dateChanged);
    LunarMonthSheet* sheet = box.popupSheet();

    // The drop button opens the popup on the box's date, month and view.
    QTest::mouseClick(box.findChild<QToolButton*>(QStringLiteral("dropButton")), Qt::LeftButton);
    QVERIFY(box.isPopupVisible());
    QCOMPARE(sheet->selectedDate(), QDate(2026, 12, 13));
    QCOMPARE(sheet->monthShown(), 12);
    QCOMPARE(sheet->view(), 0);

    // Picking a day closes the popup, sets the date and emits dateChanged exactly once.
    clickDay(*sheet, 15);
    QVERIFY(!box.isPopupVisible());
    QCOMPARE(box.date(), QDate(2026, 12, 15));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box.text(), lunarDateBoxText(QDate(2026, 12, 15), 0));
}

void TestLunarControls::popupOpensFromKeyboardAndFollowsView()
{
    LunarDateBox box(m_clock);
    box.show();
    box.setView(1);
    QVERIFY(box.setSolar(2023, 3, 22));
    auto* edit = box.findChild<QDateEdit*>(QStringLiteral("dateEdit"));
    QVERIFY(edit);

    // F4 and Alt+Down both open the popup, and Escape closes it without changing the date.
    QTest::keyClick(edit, Qt::Key_F4);
    QVERIFY(box.isPopupVisible());
    // The popup takes the box's current view each time it opens.
    QCOMPARE(box.popupSheet()->view(), 1);
    QCOMPARE(box.popupSheet()->selectedDate(), QDate(2023, 3, 22));
    QTest::keyClick(box.popupSheet(), Qt::Key_Escape);
    QVERIFY(!box.isPopupVisible());
    QCOMPARE(box.date(), QDate(2023, 3, 22));

    box.setView(0);
    QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(box.isPopupVisible());
    QCOMPARE(box.popupSheet()->view(), 0);
    QCOMPARE(box.popupSheet()->cellLunarText(QDate(2023, 3, 22)), QStringLiteral("闰二月"));
    box.hidePopup();
}

void TestLunarControls::sheetTextAndPaintingFollowView()
{
    LunarMonthSheet sheet(m_clock);
    QVERIFY(sheet.setShownDate(2024, 2, 10));
    QCOMPARE(sheet.view(), 0);
    QCOMPARE(sheet.cellLunarText(QDate(2024, 2, 10)), QStringLiteral("正月"));
    QCOMPARE(sheet.cellLunarText(QDate(2024, 2, 20)), QStringLiteral("十一"));
    // Size and picture in lunar view are kept to compare against the solar view.
    const QSize lunarSize = sheet.sizeHint();
    const QImage lunarPicture = sheet.grab().toImage();

    sheet.setView(1);
    QCOMPARE(sheet.cellLunarText(QDate(2024, 2, 10)), QString());
    // The second line of text needs taller cells.
    QVERIFY(sheet.sizeHint().height() < lunarSize.height());
    // Resized back to the lunar size so the grabs differ only in content, not size.
    sheet.resize(lunarSize);
    QVERIFY(sheet.grab().toImage() != lunarPicture);

    sheet.setView(5); // only 1 means the solar view
    QCOMPARE(sheet.view(), 0);
    QCOMPARE(sheet.cellLunarText(QDate(2024, 2, 10)), QStringLiteral("正月"));
}

void TestLunarControls::sheetUsesClockToday()
{
    // 23:59 makes sure the sheet takes the clock's date part, not a rounded time.
    FixedClock clock(QDateTime(QDate(2024, 2, 10), QTime(23, 59)));
    LunarMonthSheet sheet(clock);
    QCOMPARE(sheet.today(), QDate(2024, 2, 10));
    QCOMPARE(sheet.selectedDate(), QDate(2024, 2, 10));

    QVERIFY(sheet.setShownDate(2020, 5, 5));
    QCOMPARE(QList<int>({sheet.yearShown(), sheet.monthShown()}), QList<int>({2020, 5}));
    // A 30 February is refused and the selection stays on 2020-05-05.
    QVERIFY(!sheet.setShownDate(2020, 2, 30));
    QCOMPARE(sheet.selectedDate(), QDate(2020, 5, 5));

    // goToToday reads the clock again instead of keeping the date from construction.
    clock.set(QDateTime(QDate(2024, 2, 11), QTime(0, 1)));
    sheet.goToToday();
    QCOMPARE(sheet.selectedDate(), QDate(2024, 2, 11));
    QCOMPARE(QList<int>({sheet.yearShown(), sheet.monthShown()}), QList<int>({2024, 2}));
}

void TestLunarControls::caption_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("caption");
    // Sunday is written with 天 after the weekday marker.
    QTest::newRow("sunday") << QDate(2026, 12, 13) << "今天:丙午年冬月初五 2026年12月13日星期:天";
    QTest::newRow("saturday, new year")
        << QDate(2024, 2, 10) << "今天:甲辰年正月初一 2024年2月10日星期:六";
    QTest::newRow("monday, leap month")
        << QDate(2023, 3, 27) << "今天:癸卯年闰二月初六 2023年3月27日星期:一";
    // Outside the table the lunar part is empty and the space after the colon stays.
    QTest::newRow("outside the table") << QDate(2200, 1, 1) << "今天: 2200年1月1日星期:三";
}

void TestLunarControls::caption()
{
    QFETCH(QDate, today);
    QFETCH(QString, caption);
    QCOMPARE(lunarCalendarCaption(today), caption);

    // The window's title is the caption for the clock's day, and it opens with that day selected.
    FixedClock clock(QDateTime(today, QTime(8, 0)));
    LunarCalendarWindow window(clock, 0);
    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(window.sheet()->selectedDate(), today);
}

void TestLunarControls::windowStartsInSettingView_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<bool>("ticked");
    // Only setting 1 ticks the solar box; 0 and 2 both start in lunar view.
    QTest::newRow("lunar") << 0 << false;
    QTest::newRow("solar") << 1 << true;
    QTest::newRow("other values are lunar") << 2 << false;
}

void TestLunarControls::windowStartsInSettingView()
{
    QFETCH(int, setting);
    QFETCH(bool, ticked);
    LunarCalendarWindow window(m_clock, setting);
    QCOMPARE(window.solarCheck()->text(), QStringLiteral("阳历"));
    QCOMPARE(window.solarCheck()->isChecked(), ticked);
    QCOMPARE(window.sheet()->view(), ticked ? 1 : 0);
    QCOMPARE(window.sheet()->selectedDate(), m_clock.today());
}

void TestLunarControls::solarCheckSwitchesViewOnly()
{
    LunarCalendarWindow window(m_clock, 0);
    window.show();
    QVERIFY(window.setShownDate(2023, 3, 22));

    // A left click toggles the view each time and keeps the selected day.
    QTest::mouseClick(window.solarCheck(), Qt::LeftButton);
    QVERIFY(window.solarCheck()->isChecked());
    QCOMPARE(window.sheet()->view(), 1);
    QCOMPARE(window.sheet()->selectedDate(), QDate(2023, 3, 22));

    QTest::mouseClick(window.solarCheck(), Qt::LeftButton);
    QCOMPARE(window.sheet()->view(), 0);
    QCOMPARE(window.sheet()->cellLunarText(QDate(2023, 3, 22)), QStringLiteral("闰二月"));
}

void TestLunarControls::rightClickReturnsToToday()
{
    LunarCalendarWindow window(m_clock, 1);
    window.show();
    QVERIFY(window.setShownDate(2020, 5, 5));
    QVERIFY(!window.setShownDate(2020, 5, 32));
    QCOMPARE(window.sheet()->selectedDate(), QDate(2020, 5, 5));

    // A right click on the check box jumps back to the clock's today, 2026-12 here, without
    // toggling the box.
    QTest::mouseClick(window.solarCheck(), Qt::RightButton);
    QCOMPARE(window.sheet()->selectedDate(), m_clock.today());
    QCOMPARE(QList<int>({window.sheet()->yearShown(), window.sheet()->monthShown()}),
             QList<int>({2026, 12}));
    // The right click leaves the view alone.
    QVERIFY(window.solarCheck()->isChecked());
    QCOMPARE(window.sheet()->view(), 1);
}

void TestLunarControls::sheetStaysCentredOnResize()
{
    LunarCalendarWindow window(m_clock, 0);
    window.show();
    // The minimum size hint is included so the layout is checked at its tightest as well.
    for (const QSize& size : {QSize(900, 700), QSize(600, 800), window.minimumSizeHint()}) {
        window.resize(size);
        window.layout()->activate();
        const QRect sheet = window.sheet()->geometry();
        const QRect check = window.solarCheck()->geometry();
        QVERIFY2(qAbs(sheet.center().x() - window.rect().center().x()) <= 1,
                 qPrintable(QStringLiteral("%1 wide").arg(size.width())));
        // bottom() is inclusive, so height - 1 - bottom is the space below the check box; it must
        // match the space above the sheet within a pixel.
        QVERIFY(qAbs(sheet.top() - (window.height() - 1 - check.bottom())) <= 1);
        QVERIFY(check.top() > sheet.bottom());
        // The check box sits just under the sheet, at most 4 pixels below, and lines up with its
        // left edge.
        QVERIFY(check.top() - sheet.bottom() <= 4);
        QCOMPARE(check.left(), sheet.left());
        // The sheet is held at its size hint instead of stretching with the window.
        QCOMPARE(window.sheet()->size(), window.sheet()->sizeHint());
    }
}

void TestLunarControls::openingReadsSettingAndReusesWindow()
{
    test::TempDatabase data;
    QWidget owner;
    LunarCalendarWindow* first = openLunarCalendarWindow(data.db, data.clock, &owner);
    QVERIFY(first->isVisible());
    QVERIFY(first->isWindow());
    QVERIFY(!first->solarCheck()->isChecked());
    // Reading back 0 instead of the default 9 shows a stored value of 0 for the lunar-box view.
    QCOMPARE(intSetting(data.db, settingkeys::lunarBoxView, SettingAccess::Read, 9), 0);

    QVERIFY(first->setShownDate(2020, 1, 1));
    // A second open returns the same window and moves its selection back to today.
    QCOMPARE(openLunarCalendarWindow(data.db, data.clock, &owner), first);
    QCOMPARE(first->sheet()->selectedDate(), data.clock.today());

    QPointer<LunarCalendarWindow> closed(first);
    // Closing deletes the window once deferred deletes run, so the next open builds a new one.
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed.isNull());

    // With the setting now 1, the new window opens in solar view.
    intSetting(data.db, settingkeys::lunarBoxView, SettingAccess::Write, 1);
    LunarCalendarWindow* second = openLunarCalendarWindow(data.db, data.clock, &owner);
    QVERIFY(second->solarCheck()->isChecked());
    QCOMPARE(second->sheet()->view(), 1);
    second->close();
}

void TestLunarControls::outOfRangeDatesDoNotCrash()
{
    LunarDateBox box(m_clock);
    box.show();
    // These dates lie outside the table, out to 1752-09-14 and 9999-12-31, yet are still accepted.
    // They show as plain ISO dates with solar getters.
    for (const QDate& day :
         {QDate(1900, 1, 1), QDate(2101, 1, 29), QDate(1752, 9, 14), QDate(9999, 12, 31)}) {
        QVERIFY(box.setDate(day));
        QCOMPARE(box.text(), day.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(QList<int>({box.year(), box.month(), box.day()}),
                 QList<int>({day.year(), day.month(), day.day()}));
        QVERIFY(!box.isLunar());
        box.showPopup();
        // The sheet paints month grids that run past both ends of the table.
        QVERIFY(!box.popupSheet()->grab().isNull()); // paints days on both sides of the table
        box.hidePopup();
    }

    LunarCalendarWindow window(m_clock, 0);
    for (const QDate& day : {QDate(1900, 1, 15), QDate(2101, 1, 15)}) {
        // Window months at both edges of the table must paint as well.
        QVERIFY(window.setShownDate(day));
        QVERIFY(!window.grab().isNull());
    }
}

void TestLunarControls::screenshotsAreWritten()
{
    QTemporaryDir dir;
    // The shots folder does not exist beforehand, so the function has to create it.
    const QString folder = dir.filePath(QStringLiteral("shots"));
    saveLunarControlScreenshots(folder, m_clock);
    const QImage box(folder + QStringLiteral("/lunar-date-box.png"));
    QVERIFY(!box.isNull());
    // The picture holds the dropped-down sheet as well as the box.
    QVERIFY(box.height() > LunarMonthSheet(m_clock).sizeHint().height());
    for (const char* name : {"lunar-calendar-window.png", "lunar-calendar-window-solar.png"})
        QVERIFY(!QImage(folder + QLatin1Char('/') + QLatin1String(name)).isNull());
}

// QTEST_MAIN creates the QApplication the widgets need. The moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLunarControls)
#include "tst_lunarcontrols.moc"
