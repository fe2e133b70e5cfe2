#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

class QCheckBox;

namespace tessaly {

class Clock;
class Database;
class LunarMonthSheet;

// "今天:丙午年冬月初五 2026年12月13日星期:天"; the lunar part stays empty
// outside the lunar table.
QString lunarCalendarCaption(const QDate& today);

// The lunar month calendar ("04.农历表"): a month sheet centred in the window,
// the check box "阳历" under it switching between the solar (ticked) and the
// lunar view, a right click on the check box returning to today.
class LunarCalendarWindow : public QWidget
{
    Q_OBJECT

public:
    // `view` is the setting 农历框视图; the clock must outlive the window.
    LunarCalendarWindow(const Clock& clock, int view, QWidget* parent = nullptr);

    // False for an impossible day; the sheet stays where it was.
    bool setShownDate(int year, int month, int day);
    bool setShownDate(const QDate& date);
    void returnToToday();

    LunarMonthSheet* sheet() const { return m_sheet; }
    QCheckBox* solarCheck() const { return m_solarCheck; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showCaption();

    const Clock& m_clock;
    LunarMonthSheet* m_sheet = nullptr;
    QCheckBox* m_solarCheck = nullptr;
};

// Shows the window without blocking, in the view of the setting 农历框视图.
// A window already open under `parent` is brought back to today instead of
// opening a second one. The window deletes itself when closed.
LunarCalendarWindow* openLunarCalendarWindow(Database& db, const Clock& clock, QWidget* parent);

// Writes lunar-date-box.png (the box with its sheet dropped down) and
// lunar-calendar-window.png / lunar-calendar-window-solar.png into the folder.
void saveLunarControlScreenshots(const QString& folder, const Clock& clock);

} // namespace tessaly
