/*
 * Fills a second database in a temporary folder with demo data, exports it as a GEDCOM file, and
 * pictures the family import window previewing that file. It returns false when opening,
 * generating or exporting fails.
 */
#include "app/desktop/exchangescreenshots.h"

#include "app/desktop/screenshots.h"

#include "demo/demodata.h"
#include "exchange/familyimportwindow.h"
#include "export/gedcomwriter.h"
#include "shell/appcontext.h"
#include "shell/frame/mainwindow.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"

#include <QTemporaryDir>

namespace tessaly {

bool saveExchangeScreenshots(AppContext& context, MainWindow& window, const QString& folder)
{
    // Another family's tree: the demo of another seed, so that most people are new.
    QTemporaryDir scratch;
    // other is declared after scratch, so it is destroyed first. The database is closed before the
    // temporary folder and its files are removed.
    Database other(context.clock);
    if (!openDatabaseFile(other, scratch.filePath(QStringLiteral("other.QXdata")),
                          MissingFile::Create)
             .ok())
        return false;
    DemoOptions options;
    options.seed = 7;
    DemoSummary summary;
    QString error;
    const QString path = scratch.filePath(QStringLiteral("亲戚家谱.ged"));
    if (!generateDemoData(other, options, summary, error) ||
        !exporting::exportGedcom(other, path, context.clock.now()).ok)
        return false;
    exchange::FamilyImportWindow import(context, &window);
    import.preview(path);
    return saveWidgetPicture(import, folder, QStringLiteral("import-family"));
}

} // namespace tessaly
