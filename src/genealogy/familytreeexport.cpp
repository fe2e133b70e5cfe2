/*
 * Runs the GEDCOM export from the window. It proposes a dated file in the documents folder and
 * lets the user choose the path. It then writes through exportGedcom under a wait cursor and
 * reports either the error or the counts of people and families written.
 */
#include "genealogy/familytreeexport.h"

#include "export/gedcomwriter.h"
#include "shell/appcontext.h"
#include "shell/prompter.h"
#include "shell/waitcursor.h"
#include "store/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tessaly::genealogy {

void exportFamilyTree(AppContext& context)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString proposed = QDir(folder).filePath(
        QStringLiteral("家族 %1.ged")
            .arg(context.clock.today().toString(QStringLiteral("yyyy-MM-dd"))));
    QString path = context.prompter.saveFile(QStringLiteral("导出GEDCOM"), proposed,
                                             QStringLiteral("GEDCOM 文件 (*.ged)"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    // ".ged" is added only when the name has no suffix at all; any other suffix is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".ged");
    exporting::GedcomExportResult result;
    {
        // The cursor lives only inside this block, so it is restored before any message box
        // appears.
        WaitCursor wait;
        result = exporting::exportGedcom(context.db, path, context.clock.now());
    }
    if (!result.ok) {
        context.prompter.error(defaultCaption(), result.error);
        return;
    }
    context.prompter.information(defaultCaption(),
                                 QStringLiteral("导出成功！共 %1 人、%2 个家庭，已写入“%3”。")
                                     .arg(result.people)
                                     .arg(result.families)
                                     .arg(QDir::toNativeSeparators(path)));
}

} // namespace tessaly::genealogy
