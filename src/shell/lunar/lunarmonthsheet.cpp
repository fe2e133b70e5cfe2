/*
 * Implements the month sheet, a QCalendarWidget that paints every cell itself in the lunar view
 * and uses the base painting in the solar view. In both views today is framed afterwards. Today
 * comes from the Clock, both for the starting selection and for the frame. The lunar view needs
 * more room per cell, so the size hints grow with the view, and setView calls updateGeometry so
 * the enclosing layout picks up the new size. cellText serves both the painting and lunarCellText,
 * so the painted text and the text callers read are the same.
 */
#include "shell/lunar/lunarmonthsheet.h"

#include "store/clock.h"
#include "store/lunarcalendar.h"

#include <QLocale>
#include <QPainter>
#include <QTextCharFormat>

#include <algorithm>

namespace tessaly {

namespace {

// The longest text a cell can carry under its day number.
const QString kWidestLunarText = QStringLiteral("闰冬月");
// kWeekRows is the six week rows the calendar lays out. kCellPadding is added to each row's height
// and to each side of the widest lunar text.
constexpr int kCellPadding = 4;
constexpr int kWeekRows = 6;
const QColor kMonthStartColor(0, 118, 108);
const QColor kTodayFrameColor(230, 126, 34);

QString cellText(const LunarDate& day)
{
    // The first day of a lunar month shows the month name instead of a day name, such as 正月, or
    // 闰二月 for a leap month.
    return day.day == 1 ? lunar::monthName(day.month, day.leap) : lunar::dayName(day.day);
}

} // namespace

QString lunarCellText(const QDate& date)
{
    const auto day = lunar::fromSolar(date);
    return day ? cellText(*day) : QString();
}

LunarMonthSheet::LunarMonthSheet(const Clock& clock, QWidget* parent)
    : QCalendarWidget(parent), m_clock(clock)
{
    // The Chinese locale gives Chinese weekday names and titles. Weeks start on Sunday, and the
    // week-number column is dropped.
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // Selects the clock's today instead of the system date the base widget starts on.
    setSelectedDate(m_clock.today());
}

void LunarMonthSheet::setView(int view)
{
    view = lunarview::normalized(view);
    // An unchanged view, after normalizing, does nothing, so the repeated setView from showPopup
    // causes no relayout.
    if (view == m_view)
        return;
    m_view = view;
    // updateGeometry lets the layout ask for the new size hint, and updateCells repaints through
    // the other painting path.
    updateGeometry();
    updateCells();
}

bool LunarMonthSheet::setShownDate(int year, int month, int day)
{
    return setShownDate(QDate(year, month, day));
}

bool LunarMonthSheet::setShownDate(const QDate& date)
{
    if (!date.isValid() || date < minimumDate() || date > maximumDate())
        return false;
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
    return true;
}

void LunarMonthSheet::goToToday()
{
    // If today lies outside the sheet's range, setShownDate refuses it and nothing moves.
    setShownDate(today());
}

QDate LunarMonthSheet::today() const
{
    return m_clock.today();
}

QString LunarMonthSheet::cellLunarText(const QDate& date) const
{
    return m_view == lunarview::lunar ? lunarCellText(date) : QString();
}

QSize LunarMonthSheet::minimumSizeHint() const
{
    QSize size = QCalendarWidget::minimumSizeHint();
    int cellWidth = headerCellWidth();
    if (m_view == lunarview::lunar) {
        const QFontMetrics small(lunarFont());
        // Example: weekday names 24 pixels wide give cells 36 wide. In the lunar view a small font
        // 14 high adds 6 × 18 = 108 to the height. If 闰冬月 is 42 wide, each cell needs 42 + 8 = 50,
        // so the width is at least 350.
        size.rheight() += kWeekRows * (small.height() + kCellPadding);
        cellWidth =
            std::max(cellWidth, small.horizontalAdvance(kWidestLunarText) + 2 * kCellPadding);
    }
    size.setWidth(std::max(size.width(), 7 * cellWidth));
    return size;
}

QSize LunarMonthSheet::sizeHint() const
{
    // The preferred size equals the minimum, so the popup's adjustSize fits the sheet exactly.
    return minimumSizeHint();
}

void LunarMonthSheet::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    // The solar view keeps the calendar's own cell look, with only the today frame drawn on top.
    if (m_view == lunarview::solar)
        QCalendarWidget::paintCell(painter, rect, date);
    else
        paintLunarCell(painter, rect, date);
    markToday(painter, rect, date);
}

void LunarMonthSheet::paintLunarCell(QPainter* painter, const QRect& rect, const QDate& date) const
{
    painter->save();
    const bool selected = date == selectedDate();
    // The selection is filled by hand because the base painting is skipped in this view.
    if (selected)
        painter->fillRect(rect, palette().brush(QPalette::Highlight));

    const QFont small = lunarFont();
    const QFontMetrics numberMetrics(font());
    const QFontMetrics lunarMetrics(small);
    // The number and the lunar line are centred as a pair. Example: a 40-pixel cell with a
    // 17-pixel number and a 14-pixel lunar line starts (40-31)/2 = 4 from the top.
    const int top =
        rect.top() + (rect.height() - numberMetrics.height() - lunarMetrics.height()) / 2;
    const QRect numberRect(rect.left(), top, rect.width(), numberMetrics.height());
    const QRect lunarRect(rect.left(), numberRect.bottom() + 1, rect.width(),
                          lunarMetrics.height());

    const QColor dayPen = dayColor(date, selected);
    painter->setFont(font());
    painter->setPen(dayPen);
    painter->drawText(numberRect, Qt::AlignCenter, QString::number(date.day()));

    // Days outside the lunar table get only their number.
    if (const auto day = lunar::fromSolar(date)) {
        QColor lunarPen = palette().color(QPalette::PlaceholderText);
        // Lunar text is placeholder grey. It takes the day's colour when the day is selected or
        // dimmed, and kMonthStartColor on the first day of a lunar month.
        if (selected || isDimmed(date))
            lunarPen = dayPen;
        else if (day->day == 1)
            lunarPen = kMonthStartColor;
        painter->setFont(small);
        painter->setPen(lunarPen);
        painter->drawText(lunarRect, Qt::AlignCenter, cellText(*day));
    }
    // Restoring keeps the font and pen changes from reaching markToday or the next cell.
    painter->restore();
}

void LunarMonthSheet::markToday(QPainter* painter, const QRect& rect, const QDate& date) const
{
    if (date != today())
        return;
    painter->save();
    painter->setPen(QPen(kTodayFrameColor, 2));
    painter->setBrush(Qt::NoBrush);
    // Shrunk by 1 so the 2-pixel pen stays inside the cell.
    painter->drawRect(rect.adjusted(1, 1, -1, -1));
    painter->restore();
}

QColor LunarMonthSheet::dayColor(const QDate& date, bool selected) const
{
    // Selection wins over dimming, and dimming wins over the weekday format, so a weekend day of a
    // neighbouring month is greyed.
    if (selected)
        return palette().color(QPalette::HighlightedText);
    if (isDimmed(date))
        return palette().color(QPalette::Disabled, QPalette::Text);
    const QBrush weekday =
        weekdayTextFormat(static_cast<Qt::DayOfWeek>(date.dayOfWeek())).foreground();
    // A weekday with no format set has a NoBrush foreground and falls back to the palette text.
    if (weekday.style() != Qt::NoBrush)
        return weekday.color();
    return palette().color(QPalette::Text);
}

// The base size leaves the weekday names (周一) touching each other.
int LunarMonthSheet::headerCellWidth() const
{
    int widest = 0;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        widest = std::max(
            widest, fontMetrics().horizontalAdvance(locale().dayName(day, QLocale::ShortFormat)));
    // Half again the widest name: a 20-pixel name gives cells 30 wide, 210 for the week.
    return widest * 3 / 2;
}

// Days of the neighbouring months and days out of range are greyed.
bool LunarMonthSheet::isDimmed(const QDate& date) const
{
    const bool shownMonth = date.year() == yearShown() && date.month() == monthShown();
    return !shownMonth || date < minimumDate() || date > maximumDate();
}

QFont LunarMonthSheet::lunarFont() const
{
    QFont small = font();
    // A font set in pixels has no point size, so its pixel size is scaled instead and never drops
    // below 1. For example, 13 px becomes 11.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.85);
    else
        small.setPixelSize(std::max(1, small.pixelSize() * 85 / 100));
    return small;
}

} // namespace tessaly
