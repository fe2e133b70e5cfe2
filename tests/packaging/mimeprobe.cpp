// Prints the MIME type the freedesktop database (as found through XDG_DATA_DIRS)
// gives each file named on the command line, one per line.

#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QMimeDatabase types;
    for (const QString& path : app.arguments().mid(1))
        std::printf("%s\n", qPrintable(types.mimeTypeForFile(path).name()));
    return 0;
}
