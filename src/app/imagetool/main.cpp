// Build-time helper, never installed:
//   imagetool icons DIR APP_ID SIZE...   the program's icon as DIR/<n>x<n>/apps/APP_ID.png
//                                        for each size, and DIR/scalable/apps/APP_ID.svg
//   imagetool shrink IN OUT WIDTH        a screenshot scaled to WIDTH pixels for the README or
//                                        the manual; OUT ending in .jpg is written as JPEG

#include "shell/frame/icons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

using namespace tessaly;

namespace {

// Prints the message, with the tool's name, to standard error and returns 1, the exit status of
// every failure.
int fail(const QString& text)
{
    std::fprintf(stderr, "imagetool: %s\n", text.toUtf8().constData());
    return 1;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // The folder is created first; if mkpath fails, that shows up as a failed open.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write or a failed flush counts as failure, not only a failed open.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

bool savePng(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QImageWriter writer(path, "png");
    writer.setQuality(0); // smallest file; PNG stays lossless
    return writer.write(image);
}

// JPEG keeps the many pictures of the manual small; text stays readable at 80.
bool saveShrunk(const QImage& image, const QString& path)
{
    // Any path not ending in .jpg, in any letter case, is saved as PNG; ".jpeg" is too.
    if (!path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return savePng(image, path);
    QDir().mkpath(QFileInfo(path).path());
    QImageWriter writer(path, "jpeg");
    writer.setQuality(80);
    writer.setOptimizedWrite(true);
    return writer.write(image);
}

int writeIcons(const QStringList& args)
{
    // A folder, an id and at least one size are needed.
    if (args.size() < 3)
        return fail(QStringLiteral("icons DIR APP_ID SIZE..."));
    const QDir folder(args.at(0));
    const QString name = args.at(1) + QStringLiteral(".png");
    const QByteArray svg = icons::appIconDrawing();
    QSvgRenderer renderer(svg);
    // The drawing is checked once before anything is written, so a broken drawing leaves no files
    // behind.
    if (!renderer.isValid())
        return fail(QStringLiteral("the program's icon drawing is missing or broken"));
    // The SVG bytes are written unchanged under scalable/apps, before any PNG.
    if (!writeFile(folder.filePath(QStringLiteral("scalable/apps/%1.svg").arg(args.at(1))), svg))
        return fail(QStringLiteral("cannot write the scalable icon into %1").arg(folder.path()));
    for (const QString& text : args.mid(2)) {
        bool ok = false;
        const int size = text.toInt(&ok);
        // Only sizes from 8 to 1024 are accepted. A bad size stops the run, but the files for
        // earlier sizes are already written.
        if (!ok || size < 8 || size > 1024)
            return fail(QStringLiteral("not an icon size: %1").arg(text));
        // A transparent, premultiplied canvas, so the rendering keeps the icon's transparent
        // parts; render fills the whole square.
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // The painter is ended before saving, so all drawing is finished.
        painter.end();
        // For example, size 48 gives DIR/48x48/apps/APP_ID.png.
        const QString path = folder.filePath(QStringLiteral("%1x%1/apps/").arg(size) + name);
        if (!savePng(image, path))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    return 0;
}

int shrink(const QStringList& args)
{
    if (args.size() != 3)
        return fail(QStringLiteral("shrink IN OUT WIDTH"));
    const QImage source(args.at(0));
    if (source.isNull())
        return fail(QStringLiteral("cannot read %1").arg(args.at(0)));
    bool ok = false;
    const int width = args.at(2).toInt(&ok);
    // Widths under 16, or text that is not a number, are refused.
    if (!ok || width < 16)
        return fail(QStringLiteral("not a width: %1").arg(args.at(2)));
    // Only wider images are scaled down; narrower ones keep their size, so the tool never enlarges
    // a picture.
    QImage image =
        source.width() > width ? source.scaledToWidth(width, Qt::SmoothTransformation) : source;
    // Windows have no transparent parts; dropping the alpha channel saves a quarter.
    image = image.convertToFormat(QImage::Format_RGB888);
    if (!saveShrunk(image, args.at(1)))
        return fail(QStringLiteral("cannot write %1").arg(args.at(1)));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must run before QGuiApplication is built. Without a platform set, offscreen is used so the
    // tool runs without a display; a platform set explicitly is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // The first argument picks the command, and the rest are passed to it.
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("icons"))
        return writeIcons(args);
    if (command == QLatin1String("shrink"))
        return shrink(args);
    return fail(QStringLiteral("usage: imagetool icons DIR APP_ID SIZE... | shrink IN OUT WIDTH"));
}
