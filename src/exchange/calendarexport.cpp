/*
 * Runs the birthday calendar export from the menu. It asks where to save, offering a dated name in
 * Documents, writes the file with exportBirthdayCalendar under a wait cursor, and reports the
 * event count or the error through the prompter.
 */
#include "exchange/calendarexport.h"

#include "exchange/birthdaycalendar.h"
#include "shell/appcontext.h"
#include "shell/prompter.h"
#include "shell/waitcursor.h"
#include "store/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly::exchange {

namespace {

// This sets how many years of lunar days are expanded, and the success message repeats it.
constexpr int kCalendarYears = 5;

} // namespace

void exportCalendarFile(AppContext& context)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = context.prompter.saveFile(
        QStringLiteral("导出生日日历"),
        QDir(folder).filePath(
            QStringLiteral("家庭生日 %1.ics")
                .arg(context.clock.today().toString(QStringLiteral("yyyy-MM-dd")))),
        QStringLiteral("iCalendar 日历 (*.ics)"));
    if (path.isEmpty())
        return;
    // .ics is added only when the chosen name has no suffix; a name with another suffix is kept as
    // it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ics");
    CalendarExportResult result;
    {
        WaitCursor wait;
        result = exportBirthdayCalendar(context.db, path, context.clock.now(), kCalendarYears);
    }
    if (!result.ok) {
        context.prompter.error(defaultCaption(), result.error);
        return;
    }
    context.prompter.information(
        defaultCaption(),
        QStringLiteral("导出成功！共 %1 个日程（农历的日子展开为今后 %2 年），已写入“%3”。"
                       "可以导入手机或电脑的日历。")
            .arg(result.events)
            .arg(kCalendarYears)
            .arg(QDir::toNativeSeparators(path)));
}

} // namespace tessaly::exchange
