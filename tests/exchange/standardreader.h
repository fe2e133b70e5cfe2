#pragma once

#include <QProcess>
#include <QString>

namespace tessaly::test {

// Reads an iCalendar or vCard file with python3-vobject, a reader other
// programs use; prints one line per event or card. Empty output and the error
// text when it refuses the file.
struct ReaderOutput
{
    bool ok = false;
    QString out;
    QString err;
};

inline ReaderOutput readWithVobject(const QString& path)
{
    const char* const script = R"(
import sys, vobject
text = open(sys.argv[1], encoding='utf-8', newline='').read()
for component in vobject.readComponents(text, validate=True):
    if component.name == 'VCALENDAR':
        for event in component.vevent_list:
            rule = event.rrule.value if hasattr(event, 'rrule') else ''
            print(event.dtstart.value.isoformat(), event.summary.value, rule, sep='|')
    else:
        phones = ','.join(t.value for t in getattr(component, 'tel_list', []))
        print(component.fn.value, phones, sep='|')
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), path});
    ReaderOutput result;
    if (!python.waitForFinished(60000)) {
        result.err =
            QStringLiteral("/usr/bin/python3 did not finish (is python3-vobject installed?)");
        return result;
    }
    result.out = QString::fromUtf8(python.readAllStandardOutput());
    result.err = QString::fromUtf8(python.readAllStandardError());
    result.ok = python.exitCode() == 0;
    return result;
}

} // namespace tessaly::test
