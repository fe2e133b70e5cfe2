#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QString>

namespace tessaly {

class Clock;

// Values of the setting 农历框视图: anything but 1 means the lunar view.
namespace lunarview {
constexpr int lunar = 0;
constexpr int solar = 1;
inline int normalized(int view)
{
    return view == solar ? solar : lunar;
}
} // namespace lunarview

// The lunar text under a solar day: the day name (初二, 廿五), or the month name
// (正月, 闰二月) on the first day of a month. Empty outside the lunar table.
QString lunarCellText(const QDate& date);

// A month sheet that writes the lunar day under each solar day (lunar view) or
// stays a plain solar calendar (solar view). Weekends keep their colour and
// today, taken from the Clock, is framed in both views.
class LunarMonthSheet : public QCalendarWidget
{
    Q_OBJECT

public:
    // The clock must outlive the sheet.
    explicit LunarMonthSheet(const Clock& clock, QWidget* parent = nullptr);

    void setView(int view);
    int view() const { return m_view; }

    // Selects the day and turns to its month; false for an impossible day or
    // one outside the sheet's date range.
    bool setShownDate(int year, int month, int day);
    bool setShownDate(const QDate& date);
    // Selects today as the Clock gives it (QCalendarWidget::showToday would
    // read the system clock instead).
    void goToToday();
    QDate today() const;

    // The text painted under the day in the current view (empty in the solar view).
    QString cellLunarText(const QDate& date) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    void paintLunarCell(QPainter* painter, const QRect& rect, const QDate& date) const;
    void markToday(QPainter* painter, const QRect& rect, const QDate& date) const;
    QColor dayColor(const QDate& date, bool selected) const;
    bool isDimmed(const QDate& date) const;
    int headerCellWidth() const;
    QFont lunarFont() const;

    const Clock& m_clock;
    int m_view = lunarview::lunar;
};

} // namespace tessaly
