#include "import/importrows.h"

#include "import/sheetreader.h"

namespace tessaly::importing {

SheetReadResult readImportRows(ImportRequest request, const ImportRowCallbacks& callbacks)
{
    if (request.layout.layout == SourceLayout::Calls2) {
        const auto year = yearOfFileName(request.path);
        if (!year) {
            SheetReadResult refused;
            refused.error =
                QStringLiteral("通讯格式2的文件名必须以年份开头（例如 2014-09账单.xls），"
                               "才能补全通话时间里缺少的年份。");
            return refused;
        }
        request.layout.year = *year;
    }
    const ImportKind kind = kindOfLayout(request.layout.layout);
    SheetCallbacks sheet;
    sheet.usedRows = callbacks.usedRows;
    sheet.row = [&](qint64 number, const QStringList& cells) {
        ImportRow row = treatRow(kind, layOutRow(cells, request.layout), request.lastRecordTime);
        return callbacks.row ? callbacks.row(number, std::move(row)) : true;
    };
    return readSheet(request.path, sheet);
}

} // namespace tessaly::importing
