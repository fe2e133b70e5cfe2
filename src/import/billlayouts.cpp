/*
 * Recognises the header row of the two apps' bill exports by its column names and turns each table
 * row after it into the finance grid's twelve cells. billHeaderSource tells which source a header
 * row belongs to. BillTable::take is fed the file's rows in order and treats them as outside until
 * a header of its own source arrives. It then keeps that header's field-to-column map in m_columns
 * and passes each non-blank row to entry, until a row whose first cell starts with dashes ends the
 * table. entry picks the 收入/支出 type, skips rows that count as neither or whose status is closed or
 * failed, and fills the cells.
 */
#include "import/billlayouts.h"

#include "import/moneytext.h"
#include "import/spreadsheetdates.h"

#include <cmath>

namespace tessaly::importing {

namespace {

// Each field by its name in the current exports and in older ones.
struct FieldNames
{
    // The internal field key that headerColumns stores and field() asks for.
    const char16_t* field;
    // Header texts compared exactly with a header cell after cleaned().
    QList<const char16_t*> names;
};

const QList<FieldNames>& fieldNames()
{
    // Built on the first call and shared by every later call.
    static const QList<FieldNames> names = {
        {u"时间", {u"交易时间", u"交易创建时间", u"付款时间", u"创建时间"}},
        {u"分类", {u"交易分类", u"交易类型", u"类型"}},
        {u"对方", {u"交易对方"}},
        {u"说明", {u"商品说明", u"商品名称", u"商品"}},
        {u"收支", {u"收/支"}},
        {u"金额", {u"金额", u"金额(元)"}},
        {u"方式", {u"收/付款方式", u"支付方式"}},
        {u"状态", {u"交易状态", u"当前状态"}},
        {u"单号", {u"交易订单号", u"交易号", u"交易单号"}},
    };
    return names;
}

// Header cells and values come with trailing tabs and blanks, and full-width
// brackets in older exports.
QString cleaned(const QString& text)
{
    return halfWidth(text).trimmed();
}

// When two cells name the same field, the leftmost one is kept, because a field already in the map
// is passed over.
QHash<QString, int> headerColumns(const QStringList& row)
{
    QHash<QString, int> columns;
    for (int c = 0; c < row.size(); ++c) {
        const QString cell = cleaned(row.at(c));
        for (const FieldNames& f : fieldNames()) {
            const QString field = QString::fromUtf16(f.field);
            if (columns.contains(field))
                continue;
            for (const char16_t* name : f.names) {
                if (cell == QString::fromUtf16(name)) {
                    columns.insert(field, c);
                    break;
                }
            }
        }
    }
    return columns;
}

// Compares after cleaned(), so a marker cell with trailing tabs still counts.
bool hasCell(const QStringList& row, const QString& name)
{
    for (const QString& cell : row) {
        if (cleaned(cell) == name)
            return true;
    }
    return false;
}

// "/" is how the apps leave a cell empty.
QString valueOf(const QString& text)
{
    const QString value = cleaned(text);
    return value == QStringLiteral("/") ? QString() : value;
}

// Upper bound on the note's length, applied by noteWithOrder.
constexpr int kNoteWidth = 250;

QString noteWithOrder(const QString& description, const QString& order)
{
    if (order.isEmpty())
        return description.left(kNoteWidth);
    const QString suffix = QStringLiteral("单号:") + order;
    if (description.isEmpty())
        return suffix.left(kNoteWidth);
    // The description is cut so that it, a blank and the suffix fit the width. An order of 20
    // characters gives a 23-character suffix, leaving 250 − 23 − 1 = 226 characters of
    // description.
    return description.left(qMax(0, int(kNoteWidth - suffix.size() - 1))) + QLatin1Char(' ') +
           suffix;
}

} // namespace

QString billSourceName(BillSource source)
{
    return source == BillSource::Alipay ? QStringLiteral("支付宝") : QStringLiteral("微信");
}

std::optional<BillSource> billHeaderSource(const QStringList& row)
{
    // Time, amount and 收/支 must all be mapped before any app marker is looked at.
    const QHash<QString, int> columns = headerColumns(row);
    if (!columns.contains(QStringLiteral("时间")) || !columns.contains(QStringLiteral("金额")) ||
        !columns.contains(QStringLiteral("收支")))
        return std::nullopt;
    // These markers are tested first, so a header carrying markers of both apps is taken as
    // BillSource::Wechat.
    if (hasCell(row, QStringLiteral("当前状态")) || hasCell(row, QStringLiteral("支付方式")) ||
        hasCell(row, QStringLiteral("交易单号")) || hasCell(row, QStringLiteral("商品")))
        return BillSource::Wechat;
    if (hasCell(row, QStringLiteral("交易状态")) || hasCell(row, QStringLiteral("商品说明")) ||
        hasCell(row, QStringLiteral("商品名称")))
        return BillSource::Alipay;
    return std::nullopt;
}

QString BillTable::field(const QStringList& row, const QString& name) const
{
    const int column = m_columns.value(name, -1);
    // A field the header lacks, or a row too short to reach its column, gives an empty text.
    return column >= 0 ? valueOf(row.value(column)) : QString();
}

BillTable::Outcome BillTable::take(const QStringList& row)
{
    Outcome outcome;
    // After the closing dashes every row is outside, even a later header.
    if (m_ended)
        return outcome;
    if (!foundHeader()) {
        // A row that is another source's header, or no header at all, stays outside; nullopt never
        // equals m_source.
        if (billHeaderSource(row) == m_source) {
            m_columns = headerColumns(row);
            outcome.kind = Outcome::Header;
        }
        return outcome;
    }
    const QString first = cleaned(row.value(0));
    if (first.startsWith(QStringLiteral("---"))) {
        m_ended = true;
        return outcome;
    }
    // A row whose cells are all blank after cleaning is outside but does not end the table.
    bool empty = true;
    for (const QString& cell : row)
        empty = empty && cleaned(cell).isEmpty();
    if (empty)
        return outcome;
    return entry(row);
}

BillTable::Outcome BillTable::entry(const QStringList& row) const
{
    Outcome outcome;
    const QString direction = field(row, QStringLiteral("收支"));
    const QString status = field(row, QStringLiteral("状态"));
    const QString description = field(row, QStringLiteral("说明"));
    QString type;
    if (direction == QStringLiteral("支出") || direction == QStringLiteral("收入"))
        type = direction;
    // 支付宝 lists a refund outside 收/支; money coming back is an income.
    const bool refund =
        status.contains(QStringLiteral("退款")) || description.startsWith(QStringLiteral("退款"));
    // Only for BillSource::Alipay; a refund row from the other source without 收/支 is skipped.
    if (type.isEmpty() && refund && m_source == BillSource::Alipay)
        type = QStringLiteral("收入");
    if (type.isEmpty()) {
        outcome.kind = Outcome::Skipped;
        // An empty 收/支 text is reported as 不计收支 as well.
        outcome.reason = direction.isEmpty() || direction == QStringLiteral("不计收支")
                             ? QStringLiteral("不计收支")
                             : QStringLiteral("收/支“%1”既不是收入也不是支出").arg(direction);
        return outcome;
    }
    // Tested only once the type is known, so a failed row of neither kind is reported as 不计收支.
    if (status.contains(QStringLiteral("关闭")) || status.contains(QStringLiteral("失败"))) {
        outcome.kind = Outcome::Skipped;
        outcome.reason = status;
        return outcome;
    }
    const QString when = field(row, QStringLiteral("时间"));
    const QString amountText = field(row, QStringLiteral("金额"));
    const auto amount = parseAmount(amountText);
    QString account = field(row, QStringLiteral("方式"));
    if (account.isEmpty())
        account = billSourceName(m_source);
    // Twelve grid cells; indices 3, 4, 8 and 11 stay empty.
    QStringList cells(12);
    cells[0] = type;
    // An unreadable time is kept as written.
    cells[1] = parseDateTime(when).value_or(when);
    cells[2] = field(row, QStringLiteral("分类"));
    cells[5] = account;
    cells[6] = QStringLiteral("人民币");
    // The sign is dropped because cells[0] carries the direction: −12.50 becomes the text of 12.5.
    // An unreadable amount is kept as written.
    cells[7] = amount ? numberCellText(std::fabs(*amount)) : amountText;
    cells[9] = field(row, QStringLiteral("对方"));
    cells[10] = noteWithOrder(description, field(row, QStringLiteral("单号")));
    outcome.kind = Outcome::Entry;
    outcome.cells = cells;
    return outcome;
}

} // namespace tessaly::importing
