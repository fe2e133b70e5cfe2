/*
 * Maps one source row onto the grid for each layout and names the layouts for display and lookup.
 * layOutRow picks a builder for each layout, and most builders fetch columns through sourceCell.
 * sourceCell shifts one column right when a serial column is skipped and gives empty text beyond
 * the row's end. Layouts whose rows are arranged elsewhere are copied here column for column.
 */
#include "import/sourcelayouts.h"

#include "calls/callcharges.h"

#include <QFileInfo>

#include <cmath>

namespace tessaly::importing {

namespace {

// Returns exactly `columns` cells, left empty where the source row is shorter.
QStringList identity(const QStringList& source, int columns, bool serialColumn)
{
    QStringList cells;
    cells.reserve(columns);
    for (int j = 1; j <= columns; ++j)
        cells << sourceCell(source, j, serialColumn);
    return cells;
}

// A bill's time without the year ("09-01 18:48:49") takes the file's year.
QString completedStart(const QString& text, const QString& year)
{
    // A 19-character text counts as complete. Other text containing a colon gets the year in
    // front, so "09-01 18:48:49" with "2014" gives "2014-09-01 18:48:49". Text without a colon is
    // left as it is.
    if (text.size() != 19 && text.contains(QLatin1Char(':')))
        return year + QLatin1Char('-') + text;
    return text;
}

QStringList callsFormat2(const QStringList& source, const LayoutOptions& o)
{
    auto cell = [&](int j) { return sourceCell(source, j, o.serialColumn); };
    // The charge columns are fixed, whatever the serial column does.
    const double charge = calls::numberOfText(sourceCell(source, 9, false)) +
                          calls::numberOfText(sourceCell(source, 10, false));
    // Grid order: source columns 2, 3 and 4, the completed start time from column 1, columns 5 and
    // 6, the summed charge, and an empty price for treatRow to fill.
    return {cell(2),
            cell(3),
            cell(4),
            completedStart(cell(1), o.year),
            cell(5),
            cell(6),
            calls::plainNumberText(charge),
            QString()};
}

QStringList superFinance(const QStringList& source)
{
    auto cell = [&](int j) { return sourceCell(source, j, false); };
    QStringList cells(12);
    // Only the date before the first space is kept: "2014-09-01 12:30" gives "2014-09-01".
    cells[1] = cell(1).section(QLatin1Char(' '), 0, 0);
    cells[6] = cell(2);
    bool ok = false;
    const double amount = cell(3).trimmed().toDouble(&ok);
    // An amount that parses is stored without its sign; otherwise the raw text is kept.
    cells[7] = ok ? calls::plainNumberText(std::fabs(amount)) : cell(3);
    // "消费" becomes an expense; any other type text is kept as it stands.
    cells[0] = cell(4) == QStringLiteral("消费") ? QStringLiteral("支出") : cell(4);
    cells[2] = cell(5);
    cells[5] = cell(6);
    cells[9] = cell(8);
    cells[10] = cell(9);
    return cells;
}

} // namespace

ImportKind kindOfLayout(SourceLayout layout)
{
    switch (layout) {
    case SourceLayout::Calls1:
    case SourceLayout::Calls2:
        return ImportKind::Calls;
    case SourceLayout::Finance:
    case SourceLayout::SuperFinance:
    case SourceLayout::Alipay:
    case SourceLayout::Wechat:
    case SourceLayout::Qif:
    case SourceLayout::Ofx:
    case SourceLayout::Mapped:
        return ImportKind::Finance;
    case SourceLayout::Investments:
        break;
    }
    return ImportKind::Investments;
}

QString layoutName(SourceLayout layout)
{
    switch (layout) {
    case SourceLayout::Calls1:
        return QStringLiteral("通讯格式1");
    case SourceLayout::Calls2:
        return QStringLiteral("通讯格式2");
    case SourceLayout::Finance:
        return QStringLiteral("随手记");
    case SourceLayout::SuperFinance:
        return QStringLiteral("超级理财");
    case SourceLayout::Alipay:
        return QStringLiteral("支付宝");
    case SourceLayout::Wechat:
        return QStringLiteral("微信");
    case SourceLayout::Qif:
        return QStringLiteral("QIF");
    case SourceLayout::Ofx:
        return QStringLiteral("OFX");
    case SourceLayout::Mapped:
        return QStringLiteral("自定义列");
    case SourceLayout::Investments:
        break;
    }
    return QStringLiteral("投资记录");
}

std::optional<SourceLayout> layoutNamed(const QString& name)
{
    // Investments and Mapped are not in this list, so their names never resolve.
    for (SourceLayout l : {SourceLayout::Calls1, SourceLayout::Calls2, SourceLayout::Finance,
                           SourceLayout::SuperFinance, SourceLayout::Alipay, SourceLayout::Wechat,
                           SourceLayout::Qif, SourceLayout::Ofx}) {
        if (layoutName(l) == name)
            return l;
    }
    return std::nullopt;
}

QString columnLetters(int column)
{
    QString letters;
    // Works in base 26 with no zero digit. For 28: n-1 = 27 and 27 % 26 = 1 gives "B", then n = 1
    // gives "A", so "AB". Zero or a negative column gives empty text.
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString sourceCell(const QStringList& row, int column, bool serialColumn)
{
    const int index = column - 1 + (serialColumn ? 1 : 0);
    return index >= 0 && index < row.size() ? row.at(index) : QString();
}

std::optional<QString> yearOfFileName(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    if (name.size() < 4)
        return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        // isDigit alone would accept digits of other scripts; the bound keeps only 0 to 9.
        if (!name.at(i).isDigit() || name.at(i).unicode() > u'9')
            return std::nullopt;
    }
    return name.left(4);
}

QStringList layOutRow(const QStringList& source, const LayoutOptions& options)
{
    switch (options.layout) {
    case SourceLayout::Calls1: {
        QStringList cells = identity(source, 7, options.serialColumn);
        cells << QString();
        return cells;
    }
    case SourceLayout::Calls2:
        return callsFormat2(source, options);
    case SourceLayout::Finance:
    case SourceLayout::Alipay: // laid out by their header (BillTable), not here
    case SourceLayout::Wechat:
    case SourceLayout::Qif: // read by their own readers
    case SourceLayout::Ofx:
        return identity(source, 12, options.serialColumn);
    case SourceLayout::Mapped:
        return mapRow(options.mapping, source).cells;
    case SourceLayout::SuperFinance:
        return superFinance(source);
    case SourceLayout::Investments:
        break;
    }
    QStringList cells = identity(source, 7, options.serialColumn);
    // An empty account cell takes options.account, which may itself be empty.
    if (cells.at(0).isEmpty())
        cells[0] = options.account;
    return cells;
}

} // namespace tessaly::importing
