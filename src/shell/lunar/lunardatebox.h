#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tessaly {

class Clock;
class Database;
class DataChanges;
class LunarMonthSheet;

// A date read in the calendar of a view: lunar numbers in the lunar view, solar
// numbers in the solar view and for days outside the lunar table.
struct DateInView
{
    int year = 0;
    int month = 0;
    int day = 0;
    bool lunar = false;
    bool leapMonth = false;
};
DateInView dateInView(const QDate& date, int view);

// "%Y年%M%D" of the date, empty outside the lunar table.
QString lunarDateText(const QDate& date);
// What the box shows: "2024-02-10 甲辰年正月初一" in the lunar view, the solar
// date alone in the solar view or when the lunar text is empty.
QString lunarDateBoxText(const QDate& date, int view);

// 农历日期框: a date entry that shows the solar date with its lunar date and
// drops down a month sheet with the lunar days. View 0 lunar, 1 solar
// (setting 农历框视图).
class LunarDateBox : public QFrame
{
    Q_OBJECT

public:
    // The clock (today's mark on the sheet) must outlive the box.
    explicit LunarDateBox(const Clock& clock, QWidget* parent = nullptr);

    QDate date() const;
    // The setters refuse impossible days and days outside the box's range: the
    // value stays and they return false.
    bool setDate(const QDate& date);
    bool setSolar(int year, int month, int day);
    // With `lunar` the numbers are a lunar date (`leapMonth` for a 闰 month), as
    // read back from another box by year()/month()/day()/isLunar()/isLeapMonth().
    bool setDate(int year, int month, int day, bool lunar, bool leapMonth = false);

    int year() const;
    int month() const;
    int day() const;
    bool isLunar() const;
    bool isLeapMonth() const;

    void setView(int view);
    int view() const { return m_view; }

    // The solar date and lunar text as shown.
    QString text() const;

    void showPopup();
    void hidePopup();
    bool isPopupVisible() const;
    LunarMonthSheet* popupSheet() const { return m_sheet; }

signals:
    void dateChanged(QDate date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildPopup(const Clock& clock);
    void showLunarText();
    void pickFromSheet(QDate date);
    void selectSectionForTyping(QDateTimeEdit::Section section);
    QPoint popupPosition(const QSize& popupSize) const;

    QDateEdit* m_edit = nullptr;
    QLineEdit* m_editLine = nullptr;
    QLabel* m_lunarLabel = nullptr;
    QToolButton* m_dropButton = nullptr;
    QFrame* m_popup = nullptr;
    LunarMonthSheet* m_sheet = nullptr;
    int m_view = 0;
};

// Gives the box the view of the setting 农历框视图 now and again whenever the
// options are saved.
void followLunarBoxView(LunarDateBox& box, Database& db, DataChanges& changes);

} // namespace tessaly
