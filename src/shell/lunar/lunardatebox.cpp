/*
 * Implements the lunar date box. A QDateEdit holds the solar date and is the only store of it. A
 * label beside it shows the lunar text, and a drop button opens a popup frame holding a
 * LunarMonthSheet. dateInView, lunarDateText and lunarDateBoxText turn a date into numbers or text
 * for a view, and the box's year()/month()/day() readers go through dateInView on each call, so
 * nothing lunar is cached. A typed change or a day picked from the sheet goes through the edit's
 * dateChanged, which refreshes the label before the box re-emits. showPopup copies the view, range
 * and date into the sheet each time it opens.
 */
#include "shell/lunar/lunardatebox.h"

#include "shell/datachanges.h"
#include "shell/lunar/lunarmonthsheet.h"
#include "store/clock.h"
#include "store/dbsettings.h"
#include "store/lunarcalendar.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

namespace {

// The edit's display format and the solar half of the box text share this pattern, so text()
// matches what the edit shows.
const QString kSolarFormat = QStringLiteral("yyyy-MM-dd");
// Reserves room for the longest lunar text so the box keeps its width.
const QString kWidestLunarDate = QStringLiteral("甲子年闰冬月廿九");

// F4 or Alt+Down drops the sheet down, as in a combo box; every other key reaches the edit.
bool opensPopup(const QKeyEvent& key)
{
    return key.key() == Qt::Key_F4 ||
           (key.key() == Qt::Key_Down && key.modifiers().testFlag(Qt::AltModifier));
}

} // namespace

DateInView dateInView(const QDate& date, int view)
{
    // The solar numbers, with lunar false, come back both in the solar view and when
    // lunar::fromSolar gives no value. The result can therefore be passed straight to
    // LunarDateBox::setDate(year, month, day, lunar, leap).
    if (lunarview::normalized(view) == lunarview::lunar) {
        if (const auto day = lunar::fromSolar(date))
            return {day->year, day->month, day->day, true, day->leap};
    }
    return {date.year(), date.month(), date.day(), false, false};
}

QString lunarDateText(const QDate& date)
{
    // A date the table cannot convert yields an empty string, which lunarDateBoxText reads as
    // "show the solar date alone".
    if (!lunar::fromSolar(date))
        return {};
    return lunar::format(date, QStringLiteral("%Y年%M%D"));
}

QString lunarDateBoxText(const QDate& date, int view)
{
    const QString solar = date.toString(kSolarFormat);
    if (lunarview::normalized(view) == lunarview::solar)
        return solar;
    const QString lunarText = lunarDateText(date);
    // Outside the lunar table the lunar view falls back to "2024-02-10" with no trailing space.
    return lunarText.isEmpty() ? solar : solar + QLatin1Char(' ') + lunarText;
}

LunarDateBox::LunarDateBox(const Clock& clock, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("农历日期框"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // Starts on the clock's today rather than the system date.
    m_edit = new QDateEdit(clock.today(), this);
    m_edit->setObjectName(QStringLiteral("dateEdit"));
    m_edit->setDisplayFormat(kSolarFormat);
    m_edit->setFrame(false);
    // No spin arrows: the drop button and the popup sheet take their place.
    m_edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_edit->installEventFilter(this);

    m_lunarLabel = new QLabel(this);
    m_lunarLabel->setObjectName(QStringLiteral("lunarText"));
    // The label never shrinks below the widest lunar text plus 4 pixels, so the drop button does
    // not move as the text changes.
    m_lunarLabel->setMinimumWidth(fontMetrics().horizontalAdvance(kWidestLunarDate) + 4);

    m_dropButton = new QToolButton(this);
    m_dropButton->setObjectName(QStringLiteral("dropButton"));
    m_dropButton->setArrowType(Qt::DownArrow);
    m_dropButton->setAutoRaise(true);
    m_dropButton->setFocusPolicy(Qt::NoFocus);
    m_dropButton->setToolTip(QStringLiteral("选择日期"));
    // A click on the button while the sheet is open only closes it.
    m_dropButton->setAttribute(Qt::WA_NoMouseReplay);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_edit);
    layout->addWidget(m_lunarLabel, 1);
    layout->addWidget(m_dropButton);
    // Focus given to the frame goes on to the edit.
    setFocusProxy(m_edit);
    // A click anywhere on the box (the lunar text takes most of it) gets it ready for typing.
    setFocusPolicy(Qt::StrongFocus);
    m_lunarLabel->installEventFilter(this);
    // The spin box's own line edit takes the clicks.
    m_editLine = m_edit->findChild<QLineEdit*>();
    // If findChild finds no line edit, clicks on the edit get no section selection.
    if (m_editLine)
        m_editLine->installEventFilter(this);

    // m_sheet must exist before setView or showPopup runs, because both dereference it.
    buildPopup(clock);
    // The label is refreshed before the signal goes out, so a listener that reads text() or the
    // label already sees the new lunar text.
    connect(m_edit, &QDateEdit::dateChanged, this, [this](QDate changed) {
        showLunarText();
        emit dateChanged(changed);
    });
    connect(m_dropButton, &QToolButton::clicked, this, &LunarDateBox::showPopup);
    // Fills the label for the starting date, since dateChanged only fires on later changes.
    showLunarText();
}

void LunarDateBox::buildPopup(const Clock& clock)
{
    // Qt::Popup makes the frame a top-level window that closes on a click outside it. Its parent
    // is the box, so it lives as long as the box.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("lunarPopup"));
    m_popup->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    m_sheet = new LunarMonthSheet(clock, m_popup);
    m_sheet->setObjectName(QStringLiteral("popupSheet"));
    layout->addWidget(m_sheet);
    // clicked is a mouse pick and activated is Enter or a double click on a day; either one closes
    // the popup and takes the day.
    connect(m_sheet, &QCalendarWidget::clicked, this, &LunarDateBox::pickFromSheet);
    connect(m_sheet, &QCalendarWidget::activated, this, &LunarDateBox::pickFromSheet);
}

QDate LunarDateBox::date() const
{
    return m_edit->date();
}

bool LunarDateBox::setDate(const QDate& date)
{
    // An invalid date (QDate(2023, 2, 29)) or one outside the edit's range returns false before
    // the edit is touched.
    if (!date.isValid() || date < m_edit->minimumDate() || date > m_edit->maximumDate())
        return false;
    m_edit->setDate(date);
    return true;
}

bool LunarDateBox::setSolar(int year, int month, int day)
{
    // QDate is invalid for an impossible day such as 2023-02-30, and setDate then refuses it.
    return setDate(QDate(year, month, day));
}

bool LunarDateBox::setDate(int year, int month, int day, bool lunar, bool leapMonth)
{
    if (!lunar)
        return setSolar(year, month, day);
    // An empty result from lunar::toSolar returns false without touching the edit.
    const auto solar = lunar::toSolar(LunarDate{year, month, day, leapMonth});
    return solar && setDate(*solar);
}

int LunarDateBox::year() const
{
    // Each reader recomputes from the stored solar date in the current view. In the lunar view, a
    // date outside the table comes back as solar numbers with isLunar() false.
    return dateInView(date(), m_view).year;
}

int LunarDateBox::month() const
{
    return dateInView(date(), m_view).month;
}

int LunarDateBox::day() const
{
    return dateInView(date(), m_view).day;
}

bool LunarDateBox::isLunar() const
{
    return dateInView(date(), m_view).lunar;
}

bool LunarDateBox::isLeapMonth() const
{
    return dateInView(date(), m_view).leapMonth;
}

void LunarDateBox::setView(int view)
{
    // Any value other than 1 becomes the lunar view, so setView(7) acts as 0. The sheet is updated
    // too, so an open popup matches the box.
    m_view = lunarview::normalized(view);
    m_lunarLabel->setVisible(m_view == lunarview::lunar);
    m_sheet->setView(m_view);
    showLunarText();
}

QString LunarDateBox::text() const
{
    return lunarDateBoxText(date(), m_view);
}

void LunarDateBox::showLunarText()
{
    // The label is cleared in the solar view as well as hidden.
    m_lunarLabel->setText(m_view == lunarview::lunar ? lunarDateText(date()) : QString());
}

void LunarDateBox::showPopup()
{
    // The sheet is brought in line with the box each time it opens: view, range and current date.
    // Changes made while it was closed are therefore picked up.
    m_sheet->setView(m_view);
    m_sheet->setDateRange(m_edit->minimumDate(), m_edit->maximumDate());
    m_sheet->setShownDate(date());
    // Activating the layout first lets adjustSize use the sheet's size hint for the current view,
    // which is taller in the lunar view.
    m_popup->layout()->activate();
    m_popup->adjustSize();
    // The size must be known before placing, since popupPosition uses the popup's height to decide
    // whether to flip it above the box.
    m_popup->move(popupPosition(m_popup->size()));
    m_popup->show();
    // Focus on the sheet lets the arrow keys and Enter pick a day at once.
    m_sheet->setFocus();
}

void LunarDateBox::hidePopup()
{
    m_popup->hide();
}

bool LunarDateBox::isPopupVisible() const
{
    return m_popup->isVisible();
}

void LunarDateBox::pickFromSheet(QDate picked)
{
    // The popup is hidden before the date is set, so listeners of dateChanged see it closed. Focus
    // then returns to the edit for more typing.
    hidePopup();
    setDate(picked);
    m_edit->setFocus();
}

// Below the box, or above it when the screen ends first; never past the sides.
QPoint LunarDateBox::popupPosition(const QSize& popupSize) const
{
    const QPoint below = mapToGlobal(QPoint(0, height()));
    const QScreen* where = screen();
    // Without a screen the popup goes straight below the box, unclamped.
    if (!where)
        return below;
    const QRect free = where->availableGeometry();
    // x is clamped into [left, right+1-width]. The max keeps the lower bound valid when the popup
    // is wider than the screen.
    const int x = std::clamp(below.x(), free.left(),
                             std::max(free.left(), free.right() + 1 - popupSize.width()));
    int y = below.y();
    const int above = mapToGlobal(QPoint(0, 0)).y() - popupSize.height();
    // Example: the box is at global y 700 and 24 high, the popup is 260 tall, and the free area
    // runs from 0 to 767. Below gives 724, and 724+260 > 768. Above gives 700-260 = 440 ≥ 0, so
    // the popup opens at 440.
    if (y + popupSize.height() > free.bottom() + 1 && above >= free.top())
        y = above;
    return {x, y};
}

void followLunarBoxView(LunarDateBox& box, Database& db, DataChanges& changes)
{
    // box and db are captured by reference, so db must outlive the connection. The connection ends
    // with the box, since the box is its context object.
    const auto apply = [&box, &db] {
        // A missing setting reads as 0, the lunar view.
        box.setView(intSetting(db, settingkeys::lunarBoxView, SettingAccess::Read, 0));
    };
    apply();
    QObject::connect(&changes, &DataChanges::settingsChanged, &box, apply);
}

// After one click the part of the date under the pointer is selected, so the
// digits typed next replace it instead of being refused by a full section.
void LunarDateBox::selectSectionForTyping(QDateTimeEdit::Section section)
{
    m_edit->setFocus(Qt::MouseFocusReason);
    if (section != QDateTimeEdit::NoSection)
        m_edit->setSelectedSection(section);
}

bool LunarDateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress &&
        opensPopup(*static_cast<QKeyEvent*>(event))) {
        showPopup();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A click on the lunar label selects the year, like a click on the bare frame.
        if (watched == m_lunarLabel)
            selectSectionForTyping(QDateTimeEdit::YearSection);
        else if (watched == m_editLine && !m_editLine->hasSelectedText())
            selectSectionForTyping(m_edit->currentSection());
    }
    // Apart from the popup keys nothing is swallowed, so the edit and the label still handle their
    // own clicks.
    return QFrame::eventFilter(watched, event);
}

void LunarDateBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selectSectionForTyping(QDateTimeEdit::YearSection);
    QFrame::mouseReleaseEvent(event);
}

} // namespace tessaly
