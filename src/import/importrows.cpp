/*
 * Turns an import request into treated rows for the caller's row callback, and a false from that
 * callback stops reading. Under the standard finance layout, QIF and OFX files are picked by
 * suffix and go to their own readers. Every other file is read as a sheet whose rows pass through
 * RowFeed. RowFeed looks for an Alipay or WeChat bill header in the first rows of a finance sheet,
 * drops description and blank rows of mapped layouts, and passes each surviving row through
 * treatRow. The Calls2 layout first needs a year from the file name, which is filled into the
 * request.
 */
#include "import/importrows.h"

#include "import/billlayouts.h"
#include "import/ofxreader.h"
#include "import/qifreader.h"
#include "import/sheetreader.h"
#include "store/outputtarget.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace tessaly::importing {

namespace {

// Only the two bill layouts have a bill source; every other layout has none.
std::optional<BillSource> billOfLayout(SourceLayout layout)
{
    if (layout == SourceLayout::Alipay)
        return BillSource::Alipay;
    if (layout == SourceLayout::Wechat)
        return BillSource::Wechat;
    return std::nullopt;
}

SourceLayout layoutOfBill(BillSource source)
{
    // Any source other than Alipay maps to the WeChat layout.
    return source == BillSource::Alipay ? SourceLayout::Alipay : SourceLayout::Wechat;
}

// Hands the sheet's rows on through the layout; a bill's rows through its table.
class RowFeed
{
public:
    RowFeed(const ImportRequest& request, const ImportRowCallbacks& callbacks)
        : m_request(request), m_callbacks(callbacks), m_kind(kindOfLayout(request.layout.layout))
    {
        // A layout chosen as a bill starts its table at once; the standard finance layout instead
        // searches its first rows for a bill header.
        if (const auto bill = billOfLayout(request.layout.layout))
            m_bill.emplace(*bill);
        m_lookingForBill = request.layout.layout == SourceLayout::Finance;
    }

    // Returns false to stop the reader. While searching, each row is tested as a bill header, and
    // rows before one are held back. Once kBillHeaderLookAhead rows are held without a header, all
    // of them go on as ordinary rows and the search ends for good.
    bool take(qint64 number, const QStringList& cells)
    {
        if (m_lookingForBill) {
            if (const auto source = billHeaderSource(cells)) {
                // The lines above were the bill's description.
                m_waiting.clear();
                // The header row itself then falls through to the bill table below, like every
                // later row.
                m_lookingForBill = false;
                m_bill.emplace(*source);
                if (m_callbacks.recognised)
                    m_callbacks.recognised(layoutOfBill(*source));
            } else {
                m_waiting.append({number, cells});
                if (m_waiting.size() < kBillHeaderLookAhead)
                    return true;
                return flushWaiting();
            }
        }
        if (m_bill)
            return takeBillRow(number, cells);
        if (m_request.layout.layout == SourceLayout::Mapped)
            return takeMappedRow(number, cells);
        return handOn(number, layOutRow(cells, m_request.layout));
    }

    // The end of the sheet: rows held back while looking for a header go on.
    void finish()
    {
        // A sheet shorter than the look-ahead, with no header found, still has its held rows
        // handed on; whether the callback asked to stop no longer matters here.
        if (m_lookingForBill)
            flushWaiting();
    }

    // True when a bill table exists but never reported finding its header.
    bool billWithoutHeader() const { return m_bill && !m_bill->foundHeader(); }
    const std::optional<BillTable>& bill() const { return m_bill; }

private:
    bool flushWaiting()
    {
        m_lookingForBill = false;
        // The search ends before the rows go out, and the list is emptied even if handOn stops
        // partway, so nothing is handed on twice.
        const QList<QPair<qint64, QStringList>> waiting = std::move(m_waiting);
        m_waiting.clear();
        for (const auto& [number, cells] : waiting) {
            // Held rows keep their order and their original sheet numbers.
            if (!handOn(number, layOutRow(cells, m_request.layout)))
                return false;
        }
        return true;
    }

    bool takeBillRow(qint64 number, const QStringList& cells)
    {
        const BillTable::Outcome outcome = m_bill->take(cells);
        // Outside and Header rows are dropped silently. Only Skipped rows are reported, with their
        // reason, and none of these outcomes stops reading.
        switch (outcome.kind) {
        case BillTable::Outcome::Entry:
            return handOn(number, outcome.cells);
        case BillTable::Outcome::Skipped:
            if (m_callbacks.skipped)
                m_callbacks.skipped(number, outcome.reason);
            return true;
        case BillTable::Outcome::Outside:
        case BillTable::Outcome::Header:
            break;
        }
        return true;
    }

    // The rows down to the header are the file's own description.
    bool takeMappedRow(qint64 number, const QStringList& cells)
    {
        // Rows numbered up to headerRow, the header included, are dropped: with headerRow 3, rows
        // 1 to 3 go.
        if (number <= m_request.layout.mapping.headerRow)
            return true;
        // A row whose cells are all blank after trimming, or that has no cells at all, is dropped
        // without a report.
        bool empty = true;
        for (const QString& cell : cells)
            empty = empty && cell.trimmed().isEmpty();
        if (empty)
            return true;
        const MappedRow mapped = mapRow(m_request.layout.mapping, cells);
        // The mapping's refusal travels with the row, which is still handed on so that the caller
        // can show it.
        return handOn(number, mapped.cells, mapped.refusal);
    }

    bool handOn(qint64 number, const QStringList& cells, const QString& refusal = {})
    {
        // Each row is treated against the request's last record time, and the refusal passed in,
        // empty by default, is then set on the treated row.
        ImportRow row = treatRow(m_kind, cells, m_request.lastRecordTime);
        row.refusal = refusal;
        return m_callbacks.row ? m_callbacks.row(number, std::move(row)) : true;
    }

    // Both are held by reference, so the request and callbacks must outlive the feed; in
    // readImportRows they do.
    const ImportRequest& m_request;
    const ImportRowCallbacks& m_callbacks;
    ImportKind m_kind;
    std::optional<BillTable> m_bill;
    bool m_lookingForBill = false;
    QList<QPair<qint64, QStringList>> m_waiting;
};

// A QIF file's records go straight to the rows; its account is the file's name
// until an !Account block names one.
SheetReadResult readQifRows(const ImportRequest& request, const ImportRowCallbacks& callbacks)
{
    SheetReadResult refused;
    // The checks run in order: source problem, opening, then size. An empty file and one above
    // kLargestSheetFile are refused before any parsing.
    if (const QString problem = inputSourceProblem(request.path); !problem.isEmpty()) {
        refused.error = problem;
        return refused;
    }
    QFile file(request.path);
    if (!file.open(QIODevice::ReadOnly)) {
        refused.error = QStringLiteral("无法打开文件：%1").arg(QFileInfo(request.path).fileName());
        return refused;
    }
    if (file.size() == 0 || file.size() > kLargestSheetFile) {
        refused.error = file.size() == 0 ? QStringLiteral("文件是空的，没有可以导入的数据。")
                                         : QStringLiteral("文件太大，请分成几个文件。");
        return refused;
    }
    QifCallbacks qif;
    // Each QIF record is treated as a finance row. No row count is reported ahead for QIF, unlike
    // for sheets.
    qif.row = [&](qint64 line, const QStringList& cells) {
        ImportRow row = treatRow(ImportKind::Finance, cells, request.lastRecordTime);
        return callbacks.row ? callbacks.row(line, std::move(row)) : true;
    };
    qif.skipped = callbacks.skipped;
    // The base name keeps every suffix but the last: cash.2014.qif gives cash.2014.
    return readQif(file, QFileInfo(request.path).completeBaseName(), qif);
}

bool hasSuffix(const QString& path, const char* suffix)
{
    // Case does not matter, so a.QIF and a.qif both match.
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// The standard finance layout takes QIF and OFX files by their names.
SourceLayout layoutOfFile(const ImportRequest& request)
{
    const SourceLayout layout = request.layout.layout;
    // Any other chosen layout is kept, even for a file named .qif.
    if (layout != SourceLayout::Finance)
        return layout;
    if (hasSuffix(request.path, ".qif"))
        return SourceLayout::Qif;
    if (hasSuffix(request.path, ".ofx") || hasSuffix(request.path, ".qfx"))
        return SourceLayout::Ofx;
    return layout;
}

} // namespace

SheetReadResult readImportRows(ImportRequest request, const ImportRowCallbacks& callbacks)
{
    if (request.layout.layout == SourceLayout::Calls2) {
        // The request is taken by value so that the year found here can be filled into it before
        // reading.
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
    switch (layoutOfFile(request)) {
    case SourceLayout::Qif:
        return readQifRows(request, callbacks);
    case SourceLayout::Ofx:
        // OFX records are treated as finance rows, like QIF; only the row callback reaches
        // readOfx.
        return readOfx(request.path, [&](qint64 number, const QStringList& cells) {
            ImportRow row = treatRow(ImportKind::Finance, cells, request.lastRecordTime);
            return callbacks.row ? callbacks.row(number, std::move(row)) : true;
        });
    default:
        break;
    }
    RowFeed feed(request, callbacks);
    SheetCallbacks sheet;
    sheet.usedRows = callbacks.usedRows;
    // feed lives in this frame and so outlives readSheet, which calls back into it.
    sheet.row = [&](qint64 number, const QStringList& cells) { return feed.take(number, cells); };
    SheetReadResult result = readSheet(request.path, sheet);
    // Held rows go on only when reading finished unstopped; after an error or a stop by the caller
    // they are dropped.
    if (result.ok && !result.stopped)
        feed.finish();
    // A file whose bill table never reported its header is refused even though reading itself
    // succeeded.
    if (result.ok && feed.billWithoutHeader()) {
        result.ok = false;
        result.error = QStringLiteral("文件里没有找到%1账单的表头（交易时间、收/支、金额），"
                                      "它不是%1导出的账单。")
                           .arg(billSourceName(feed.bill()->source()));
    }
    return result;
}

} // namespace tessaly::importing
