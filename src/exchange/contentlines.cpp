/*
 * Builds the escaped, folded, CRLF-ended content lines used by the vCard and iCalendar writers. It
 * also writes an export file whole, with owner-only permissions.
 */
#include "exchange/contentlines.h"

#include "store/outputtarget.h"

#include <QSaveFile>

#include <sys/stat.h>

namespace tessaly::exchange {

QString escapedText(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        // A carriage return is dropped rather than escaped, so a CRLF in the value becomes a
        // single \n.
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(','))
            out += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c != QLatin1Char('\r'))
            out += c;
    }
    return out;
}

void appendFolded(QByteArray& out, const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    qsizetype start = 0;
    int limit = 75;
    // The first line carries 75 bytes. Each continuation carries 74 after its leading space, also
    // 75.
    while (bytes.size() - start > limit) {
        qsizetype cut = start + limit;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so the fold falls before a
        // character, never inside it.
        while (cut > start && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        out += bytes.mid(start, cut - start) + "\r\n ";
        start = cut;
        limit = 74; // the leading space counts
    }
    out += bytes.mid(start) + "\r\n";
}

QString writeExportFile(const QString& path, const QByteArray& bytes)
{
    if (const QString problem = outputTargetProblem(path); !problem.isEmpty())
        return problem;
    QSaveFile file(path);
    // Owner-only mode is set on the temporary file before any bytes go in. The file replaces the
    // target only on commit, after every step has succeeded.
    if (!file.open(QIODevice::WriteOnly) || ::fchmod(file.handle(), 0600) != 0 ||
        file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("无法写入文件“%1”（%2），导出失败！").arg(path, file.errorString());
    return {};
}

} // namespace tessaly::exchange
