/*
 * Presents a prepared statement as a SheetSource that reads rows one at a time. The constructor
 * steps the statement once, so that computed columns can take their kind from the first value, and
 * it builds the column list by the grid's rules. `nextRow` hands out that pre-fetched row first
 * and only then steps further. `cell` turns each value into a number, a date or text by its
 * column's kind.
 */
#include "export/querysheetsource.h"

#include "shell/grid/gridcolumns.h"

#include <QDateTime>

namespace tessaly::exporting {

namespace {

// Width used when the grid's rules give no positive width.
constexpr int kDefaultWidth = 80;

CellKind cellKindOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Double:
    case ColumnKind::Currency:
    case ColumnKind::YesNo:
        // Yes/no columns are written as numbers, not as text.
        return CellKind::Number;
    case ColumnKind::DateTime:
        return CellKind::Date;
    default:
        return CellKind::Text;
    }
}

// A computed column takes the kind of its first value.
ColumnKind kindOfValue(const QVariant& value)
{
    // Only integer and double values make a numeric kind. A null or text first value makes the
    // column Text.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return ColumnKind::Integer;
    case QMetaType::Double:
        return ColumnKind::Double;
    default:
        return ColumnKind::Text;
    }
}

} // namespace

// For example, "2024-05-01 08:30:00" gives that moment in UTC. "2024-02-30 00:00:00" is invalid
// because QDate rejects the day, and a non-digit makes `number` return -1, which makes the date or
// time invalid too. Position 10 is not checked.
QDateTime parseStoredDateTime(const QString& text)
{
    // Fixed positions of "YYYY-MM-DD HH:MM:SS": a million cells parse in no time,
    // and UTC keeps time zone rules out of a plain calendar value.
    if (text.size() != 19 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-') ||
        text.at(13) != QLatin1Char(':') || text.at(16) != QLatin1Char(':'))
        return {};
    auto number = [&text](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const int digit = text.at(i).unicode() - '0';
            if (digit < 0 || digit > 9)
                return -1;
            value = value * 10 + digit;
        }
        return value;
    };
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time, Qt::UTC);
}

QuerySheetSource::QuerySheetSource(Statement statement) : m_statement(std::move(statement))
{
    // A failed statement leaves the column list empty, and `nextRow` then returns false at once.
    if (!m_statement.ok())
        return;
    // Stepping once tells the computed columns' kinds before the header is written.
    m_haveFirstRow = m_statement.next();
    for (int i = 0; i < m_statement.columnCount(); ++i) {
        const QString caption = m_statement.columnName(i);
        ColumnKind kind = ColumnKind::Text;
        // A declared column type wins, and the first row's value is consulted only when the type
        // is not recognised.
        if (auto declared = gridcolumns::kindFromDeclaredType(m_statement.declaredType(i)))
            kind = *declared;
        else if (m_haveFirstRow)
            kind = kindOfValue(m_statement.value(i));
        SheetColumn column;
        column.caption = caption;
        column.kind = cellKindOf(kind);
        // Only Double and Currency columns carry decimals; integers and yes/no values show none.
        column.decimals = kind == ColumnKind::Double || kind == ColumnKind::Currency
                              ? gridcolumns::decimals(caption, kind, false)
                              : 0;
        const int width = gridcolumns::columnWidth(caption, kind, kDefaultWidth, false);
        column.widthPixels = width > 0 ? width : kDefaultWidth;
        m_columns << column;
        m_yesNo << (kind == ColumnKind::YesNo);
    }
}

bool QuerySheetSource::nextRow(QVariantList& cells)
{
    if (!m_statement.ok())
        return false;
    // After the first call each call steps the statement; the first call must not step, or the row
    // read in the constructor would be skipped.
    if (m_firstRowRead && !m_statement.next())
        return false;
    if (!m_firstRowRead) {
        m_firstRowRead = true;
        // An empty result set ends on the very first call.
        if (!m_haveFirstRow)
            return false;
    }
    cells.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        cells[i] = cell(i);
    return true;
}

QVariant QuerySheetSource::cell(int column) const
{
    // A SQL null becomes an invalid QVariant, which is an empty cell.
    if (m_statement.isNull(column))
        return {};
    const SheetColumn& c = m_columns.at(column);
    switch (c.kind) {
    case CellKind::Number: {
        const QVariant value = m_statement.value(column);
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
            return value;
        // Numeric values of any other type, such as text stored in a number column, are passed on
        // as text.
        return value.toString();
    }
    case CellKind::Date: {
        const QString text = m_statement.text(column);
        const QDateTime at = parseStoredDateTime(text);
        // A date text in another shape stays as text instead of becoming an empty cell.
        return at.isValid() ? QVariant(at) : QVariant(text);
    }
    case CellKind::Text:
        break;
    }
    const QVariant value = m_statement.value(column);
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(%1 字节)").arg(value.toByteArray().size());
    return value.toString();
}

} // namespace tessaly::exporting
