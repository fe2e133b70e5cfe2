/*
 * A window holding a LunarMonthSheet and a 阳历 check box that switches the sheet between the solar
 * and lunar views. Its title gives today's lunar and solar date and weekday, taken from the Clock
 * each time it is shown. Right-clicking the check box returns the sheet to today.
 * openLunarCalendarWindow reuses a window that is already a direct child of the parent, or creates
 * a self-deleting one with the view stored in the settings. The screenshot helpers render the date
 * box with its popup, and the window in both views, to PNG files.
 */
#include "shell/lunar/lunarcalendarwindow.h"

#include "shell/lunar/lunardatebox.h"
#include "shell/lunar/lunarmonthsheet.h"
#include "store/clock.h"
#include "store/dbsettings.h"
#include "store/lunarcalendar.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

namespace {

QString solarCaptionDate(const QDate& date)
{
    // Numbers are not padded, so 2024-03-05 gives "2024年3月5日".
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

// The box in a host window with its sheet dropped down, as one picture.
QImage dateBoxWithPopup(const Clock& clock)
{
    // The host lives on the stack and owns the layout and box, so all of them go away when the
    // function returns.
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* box = new LunarDateBox(clock, &host);
    layout->addWidget(box);
    layout->addStretch();
    host.show();
    box->showPopup();

    // Both pictures are grabbed before the popup is hidden. The popup's top-level window is
    // grabbed separately and placed at its offset from the host.
    const QPixmap boxPicture = host.grab();
    QWidget* popup = box->popupSheet()->window();
    const QPixmap popupPicture = popup->grab();
    const QPoint offset = popup->pos() - host.pos();
    box->hidePopup();

    // The canvas covers both pictures. For example, a 200x30 box with a 300x250 popup at offset
    // (0, 30) gives 300x280.
    const QSize size(std::max(boxPicture.width(), offset.x() + popupPicture.width()),
                     std::max(boxPicture.height(), offset.y() + popupPicture.height()));
    QImage picture(size, QImage::Format_ARGB32);
    // Areas that neither picture covers take the window colour, not transparency.
    picture.fill(host.palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, boxPicture);
    painter.drawPixmap(offset, popupPicture);
    return picture;
}

QImage calendarWindowPicture(const Clock& clock, int view)
{
    LunarCalendarWindow window(clock, view);
    // The window is shown so that the grab sees real geometry.
    window.show();
    // A little larger than needed, to show the sheet centred.
    window.resize(window.sizeHint() + QSize(80, 60));
    // Activating the layout applies the resize before the grab.
    window.layout()->activate();
    return window.grab().toImage();
}

} // namespace

QString lunarCalendarCaption(const QDate& today)
{
    // Builds "今天:", the lunar text, a space, the solar date, then "星期:" and the weekday, with no
    // space before "星期:".
    return QStringLiteral("今天:") + lunarDateText(today) + QLatin1Char(' ') +
           solarCaptionDate(today) + QStringLiteral("星期:") + lunar::weekdayName(today);
}

LunarCalendarWindow::LunarCalendarWindow(const Clock& clock, int view, QWidget* parent)
    : QWidget(parent, Qt::Window), m_clock(clock)
{
    setObjectName(QStringLiteral("农历表"));
    // The check box starts ticked only when the normalized view is the solar one.
    const bool solar = lunarview::normalized(view) == lunarview::solar;

    m_sheet = new LunarMonthSheet(clock, this);
    m_sheet->setObjectName(QStringLiteral("lunarSheet"));
    m_sheet->setView(view);
    m_sheet->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_solarCheck = new QCheckBox(QStringLiteral("阳历"), this);
    m_solarCheck->setObjectName(QStringLiteral("solarCheck"));
    m_solarCheck->setChecked(solar);
    m_solarCheck->setToolTip(QStringLiteral("右击回到今天"));
    m_solarCheck->installEventFilter(this);
    // Toggling changes only the view, not the month shown.
    connect(m_solarCheck, &QCheckBox::toggled, this, [this](bool checked) {
        m_sheet->setView(checked ? lunarview::solar : lunarview::lunar);
    });

    // Stretch on every side keeps the sheet centred; the check box rides on
    // the sheet's bottom edge.
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(m_sheet);
    column->addWidget(m_solarCheck, 0, Qt::AlignLeft);
    auto* grid = new QGridLayout(this);
    grid->addLayout(column, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    // Runs last, once the sheet exists, so a new window opens on today with its title set.
    returnToToday();
}

bool LunarCalendarWindow::setShownDate(int year, int month, int day)
{
    return m_sheet->setShownDate(year, month, day);
}

bool LunarCalendarWindow::setShownDate(const QDate& date)
{
    return m_sheet->setShownDate(date);
}

void LunarCalendarWindow::returnToToday()
{
    m_sheet->goToToday();
    showCaption();
}

void LunarCalendarWindow::showCaption()
{
    setWindowTitle(lunarCalendarCaption(m_clock.today()));
}

bool LunarCalendarWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A right press is consumed, so it returns to today without toggling the box.
    if (watched == m_solarCheck && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        returnToToday();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The window may stay open past midnight.
void LunarCalendarWindow::showEvent(QShowEvent* event)
{
    showCaption();
    QWidget::showEvent(event);
}

LunarCalendarWindow* openLunarCalendarWindow(Database& db, const Clock& clock, QWidget* parent)
{
    if (parent) {
        // Only direct children are searched, so a window opened under a different parent is not
        // found and a second one is created.
        if (auto* open =
                parent->findChild<LunarCalendarWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
            open->returnToToday();
            open->show();
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    // The stored view is read with 0 as the default.
    const int view = intSetting(db, settingkeys::lunarBoxView, SettingAccess::Read, 0);
    auto* window = new LunarCalendarWindow(clock, view, parent);
    // Closing destroys the window, so the next call creates a fresh one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

void saveLunarControlScreenshots(const QString& folder, const Clock& clock)
{
    // mkpath creates the folder and any missing parents before the three files are written into
    // it.
    QDir().mkpath(folder);
    const QDir dir(folder);
    dateBoxWithPopup(clock).save(dir.filePath(QStringLiteral("lunar-date-box.png")));
    calendarWindowPicture(clock, lunarview::lunar)
        .save(dir.filePath(QStringLiteral("lunar-calendar-window.png")));
    calendarWindowPicture(clock, lunarview::solar)
        .save(dir.filePath(QStringLiteral("lunar-calendar-window-solar.png")));
}

} // namespace tessaly
