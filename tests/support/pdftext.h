#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tessaly::test {

// The text of a PDF (of one page when `page` > 0), laid out as printed.
inline QString pdfText(const QString& pdf, int page = 0)
{
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << QStringLiteral("-layout") << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // The embedded CJK font maps some glyphs back to their Kangxi radical twins
    // (⽀ for 支); compatibility normalisation gives the ideographs back.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

} // namespace tessaly::test
