/*
 * Loads the rows of one query into a Qt table model and formats them only when a view asks. fill()
 * prepares the statement and settles each column's kind from the caller's options, the declared
 * type, or the first non-null loaded value. It then loads a GridTable and swaps the table and
 * columns in during one model reset. data() derives text, colours, alignment and pictures from
 * each column's kind and caption, the optional GridStyle and the clock, and caches two-line lunar
 * date text per day. A 合计 row after the data rows is added, refreshed or dropped through
 * applyTotals after each in-place edit, and a failed query leaves a single failure row across the
 * previous columns.
 */
#include "shell/grid/gridmodel.h"

#include "shell/grid/gridcolours.h"
#include "shell/grid/gridprogress.h"
#include "store/clock.h"
#include "store/condition.h"
#include "store/database.h"
#include "store/lunarcalendar.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>

namespace tessaly {

namespace {

const QString kFailureText = QStringLiteral("读取数据失败！");
const QString kGrandTotal = QStringLiteral("总合计");
const QString kTotals = QStringLiteral("合计");
// Passwords show as a fixed mask: not even their length is given away.
const QString kPasswordMask = QStringLiteral("******");

// Maps the storage tag of a loaded value to a column kind, for columns whose kind neither the
// options nor the declared type fixed; Null and Text tags both give Text.
ColumnKind kindOfTag(GridTable::Tag tag)
{
    switch (tag) {
    case GridTable::Tag::Integer:
        return ColumnKind::Integer;
    case GridTable::Tag::Real:
        return ColumnKind::Double;
    case GridTable::Tag::Date:
        return ColumnKind::DateTime;
    case GridTable::Tag::Blob:
        return ColumnKind::Picture;
    case GridTable::Tag::Null:
    case GridTable::Tag::Text:
        break;
    }
    return ColumnKind::Text;
}

// Alignment is wrapped as a plain int in the QVariant for every alignment role this model answers.
QVariant alignmentValue(Qt::Alignment a)
{
    return QVariant(int(a.toInt()));
}

} // namespace

QFont gridFont(double pointSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// Forwards the condition's SQL text and bound values unchanged to the main overload.
bool GridModel::fill(Database& db, const Condition& statement, const GridOptions& options)
{
    return fill(db, statement.sql(), statement.values(), options);
}

bool GridModel::fill(Database& db, const QString& sql, const QVariantList& params,
                     const GridOptions& options)
{
    // The elapsed time goes to the sink's finished() on both the success and the failure path.
    QElapsedTimer timer;
    timer.start();
    // The settings are stored before the query runs, so even a failed fill keeps the new SQL for
    // lastSql() and the new options.
    m_sql = sql;
    m_clock = &db.clock();
    m_noTotals = options.noTotals;
    m_fixedColumns = options.fixedColumns;
    m_grandTotalBackground = options.grandTotalBackground;
    m_style = options.style;
    ProgressSink* sink = options.progress;

    Statement st = db.prepare(sql, params);
    QList<Column> columns;
    GridTable table;
    int rows = 0;
    ProgressPacer pacer;
    // A statement that failed to prepare skips loading; the check after the loop covers both
    // prepare errors and errors raised while stepping.
    if (st.ok()) {
        columns = columnsOf(st, options);
        // Marks the columns GridTable should try to read as dates: those known as DateTime and
        // those still unknown, so that finishColumns can find a Date tag among the values of an
        // unknown column.
        std::vector<bool> parseDates;
        for (const Column& c : columns)
            parseDates.push_back(!c.kindKnown || c.kind == ColumnKind::DateTime);
        table.reset(int(columns.size()), std::move(parseDates));
        // Progress is checked only on rows 256, 512, 768 and so on, and reported only when the
        // pacer says it is due, with 0 as the second figure.
        while (st.next()) {
            table.appendRow(st);
            ++rows;
            // The clock is read every few hundred rows.
            if (sink && rows % 256 == 0 && pacer.due())
                sink->progress(rows, 0);
        }
    }
    // setFailed keeps the previous columns and empties the table; the sink is told 0 rows.
    if (!st.ok()) {
        setFailed(st.error());
        if (sink)
            sink->finished(0, timer.elapsed());
        return false;
    }
    // finishColumns reads the tags of loaded values, so loading must be finished first.
    table.finishLoading();
    finishColumns(columns, table);

    // Table, columns and caches are swapped between begin and end of one reset, so views never
    // pair new columns with old rows; totals are computed last because computeTotals reads
    // m_table, m_columns and m_failed.
    beginResetModel();
    m_table = std::move(table);
    m_columns = std::move(columns);
    m_failed = false;
    m_error.clear();
    m_dateTexts.clear();
    m_pictures.reset(&db, options.photoFolder);
    m_totals = computeTotals();
    endResetModel();
    if (sink)
        sink->finished(rows, timer.elapsed());
    return true;
}

QList<GridModel::Column> GridModel::columnsOf(const Statement& st, const GridOptions& options) const
{
    const int count = st.columnCount();
    // With rebuildColumns off and the same column count as the previous filling, the old Column
    // list is reused whole, including kinds, decimals and edited headers, without comparing names;
    // a query with 0 columns always gets a fresh list.
    if (!options.rebuildColumns && count == m_columns.size() && count > 0)
        return m_columns;
    QList<Column> columns;
    for (int i = 0; i < count; ++i) {
        Column c;
        c.caption = st.columnName(i);
        c.header = c.caption;
        // The caller's kinds map wins over the declared type; an empty result leaves the kind to
        // be guessed from the values in finishColumns.
        std::optional<ColumnKind> kind =
            options.kinds.contains(c.caption)
                ? options.kinds.value(c.caption)
                : gridcolumns::kindFromDeclaredType(st.declaredType(i));
        // Computed or not, a 相 片 column of names shows pictures.
        if ((!kind || kind == ColumnKind::Text) && gridcolumns::isPictureCaption(c.caption))
            kind = ColumnKind::Picture;
        // An unknown kind is stored as Text for now, and its decimals are worked out again once
        // finishColumns settles the kind.
        c.kindKnown = kind.has_value();
        c.kind = kind.value_or(ColumnKind::Text);
        c.decimals = gridcolumns::decimals(c.caption, c.kind, options.fourDecimalUnitPrice);
        if (options.alignments.contains(c.caption))
            c.chosenAlignment = options.alignments.value(c.caption);
        columns.append(c);
    }
    return columns;
}

void GridModel::finishColumns(QList<Column>& columns, const GridTable& table) const
{
    for (int col = 0; col < columns.size(); ++col) {
        Column& c = columns[col];
        // The first non-null value decides the kind; a column with no non-null value keeps Text.
        // Decimals are then recomputed with the four-decimal unit price flag passed as false.
        if (!c.kindKnown) {
            for (int row = 0; row < table.rowCount(); ++row) {
                if (!table.isNull(row, col)) {
                    c.kind = kindOfTag(table.tag(row, col));
                    break;
                }
            }
            c.kindKnown = true;
            c.decimals = gridcolumns::decimals(c.caption, c.kind, false);
        }
        // An alignment chosen by the caller overrides the rule based on caption and kind.
        c.alignment = c.chosenAlignment.value_or(gridcolumns::gridAlignment(c.caption, c.kind));
        c.plainDate = gridcolumns::isPlainDateCaption(c.caption);
        // Only the exact caption 密码 masks its text.
        c.password = c.caption == u"密码";
    }
}

// The columns of the previous filling stay, so the red row spans the same grid.
void GridModel::setFailed(const QString& error)
{
    // m_columns is left untouched, so columnCount() still reports the old width and the failure
    // row spans it.
    beginResetModel();
    m_failed = true;
    m_error = error;
    m_table.reset(0, {});
    m_totals.reset();
    endResetModel();
}

// ---- columns and raw values ----

QString GridModel::caption(int column) const
{
    // Each column accessor answers out-of-range indexes with a neutral default instead of
    // asserting.
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).caption : QString();
}

int GridModel::columnOf(const QString& caption) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).caption == caption)
            return i;
    }
    return -1;
}

ColumnKind GridModel::kind(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).kind : ColumnKind::Text;
}

int GridModel::decimals(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).decimals : 0;
}

bool GridModel::isTwoLineDateColumn(int column) const
{
    // kind() returns Text for an index out of range, so m_columns.at() is reached only for a valid
    // column.
    return kind(column) == ColumnKind::DateTime && !m_columns.at(column).plainDate;
}

bool GridModel::isPictureColumn(int column) const
{
    return kind(column) == ColumnKind::Picture;
}

Qt::Alignment GridModel::columnAlignment(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns.at(column).alignment
                                                    : Qt::AlignLeft;
}

QVariant GridModel::rawValue(int row, int column) const
{
    // An unknown caption gives -1 from columnOf, which fails this check, so rawValue(row, caption)
    // then returns an empty QVariant.
    if (!isDataRow(row) || column < 0 || column >= m_table.columnCount())
        return {};
    return m_table.value(row, column);
}

QVariant GridModel::rawValue(int row, const QString& caption) const
{
    return rawValue(row, columnOf(caption));
}

int GridModel::findRow(const QString& caption, const QVariant& value) const
{
    const int column = columnOf(caption);
    if (column < 0)
        return -1;
    // Linear scan over the data rows only, so the 合计 row is never matched.
    for (int row = 0; row < dataRowCount(); ++row) {
        if (m_table.value(row, column) == value)
            return row;
    }
    return -1;
}

void GridModel::setRowNumbersShown(bool shown)
{
    if (m_rowNumbersShown == shown)
        return;
    m_rowNumbersShown = shown;
    // The conditions for having a totals row do not depend on this flag, so only an existing row
    // needs its texts redone.
    if (m_totals)
        recomputeTotals();
}

// ---- totals ----

std::optional<TotalsRow> GridModel::computeTotals() const
{
    // No 合计 row after a failure, when totals are turned off, or with fewer than two rows; a single
    // data row therefore has none.
    if (m_failed || m_noTotals || m_table.rowCount() < 2)
        return std::nullopt;
    QList<TotalsColumn> columns;
    for (const Column& c : m_columns)
        columns.append({c.header, c.kind, c.decimals});
    return computeTotalsRow(m_table, columns, m_rowNumbersShown);
}

void GridModel::applyTotals(std::optional<TotalsRow> totals)
{
    const bool had = m_totals.has_value();
    const bool has = totals.has_value();
    // The 合计 row always sits at index m_table.rowCount(), directly after the data rows. Callers
    // must have finished changing the table before calling, so this index is the final one.
    const int row = m_table.rowCount();
    // Four cases: the row disappears, it appears, it is replaced with a dataChanged, or it was
    // absent and stays absent with nothing emitted.
    if (had && !has) {
        beginRemoveRows({}, row, row);
        m_totals.reset();
        endRemoveRows();
    } else if (!had && has) {
        beginInsertRows({}, row, row);
        m_totals = std::move(totals);
        endInsertRows();
    } else if (has) {
        m_totals = std::move(totals);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    // The 份 colour and the 总金额 alignment come and go with the row.
    if (had != has && rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::ForegroundRole, Qt::TextAlignmentRole});
}

void GridModel::recomputeTotals()
{
    applyTotals(computeTotals());
}

// ---- in-place changes ----

int GridModel::appendDataRow(const QVariantList& values)
{
    // Appending at dataRowCount() places the row above the 合计 row, which moves down by one.
    const int row = dataRowCount();
    return insertDataRow(row, values) ? row : -1;
}

bool GridModel::insertDataRow(int row, const QVariantList& values)
{
    // row may equal the data row count, which appends; inserting into a failed or column-less
    // model is refused.
    if (m_failed || row < 0 || row > m_table.rowCount() || m_columns.isEmpty())
        return false;
    beginInsertRows({}, row, row);
    m_table.insertRow(row, values);
    endInsertRows();
    // Every row from the new one down shifts number, so the vertical header is refreshed to the
    // end, including the 合计 row.
    emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
    recomputeTotals();
    return true;
}

bool GridModel::updateDataRow(int row, const QVariantList& values)
{
    if (!isDataRow(row))
        return false;
    m_table.setRow(row, values);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
    recomputeTotals();
    return true;
}

bool GridModel::setRawValue(int row, int column, const QVariant& value)
{
    if (!isDataRow(row) || column < 0 || column >= m_table.columnCount())
        return false;
    m_table.setValue(row, column, value);
    // Row colours and the row-number cell may follow from any one value.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
    recomputeTotals();
    return true;
}

bool GridModel::removeDataRow(int row)
{
    if (!isDataRow(row))
        return false;
    beginRemoveRows({}, row, row);
    m_table.removeRow(row);
    endRemoveRows();
    // The rows below renumber; the check still holds for removing the last data row when a 合计 row
    // follows it.
    if (row < rowCount())
        emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
    recomputeTotals();
    return true;
}

// values is cleared only after a successful step, so at the end of the rows it keeps the last row
// read.
bool GridModel::readRow(Statement& st, QVariantList& values) const
{
    if (!st.next())
        return false;
    values.clear();
    for (int c = 0; c < st.columnCount(); ++c)
        values.append(st.value(c));
    return true;
}

int GridModel::appendFromQuery(Database& db, const QString& sql, const QVariantList& params)
{
    Statement st = db.prepare(sql, params);
    // Only the column count must match the grid; names are not compared.
    if (!st.ok() || m_failed || st.columnCount() != m_columns.size())
        return -1;
    int added = 0;
    QVariantList values;
    while (readRow(st, values)) {
        appendDataRow(values);
        ++added;
    }
    // A stepping error returns -1, but rows already appended stay in the model.
    return st.ok() ? added : -1;
}

bool GridModel::updateFromQuery(int row, Database& db, const QString& sql,
                                const QVariantList& params)
{
    Statement st = db.prepare(sql, params);
    QVariantList values;
    // Only the first row of the query is used; a query with no rows leaves the row unchanged and
    // returns false.
    if (!st.ok() || !isDataRow(row) || st.columnCount() != m_columns.size() || !readRow(st, values))
        return false;
    return updateDataRow(row, values);
}

// ---- presentation ----

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table; a failed model has exactly one row.
    if (parent.isValid())
        return 0;
    if (m_failed)
        return 1;
    return m_table.rowCount() + (m_totals ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // A failure with no columns loaded still gets one column so the failure text has a cell.
    return m_failed ? qMax(1, int(m_columns.size())) : int(m_columns.size());
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    // Cells are selectable but never editable through the view.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    // The failure row shows its text only in column 0; all its cells share the colour, the large
    // font and centred alignment.
    if (m_failed) {
        switch (role) {
        case Qt::DisplayRole:
            return c == 0 ? QVariant(kFailureText) : QVariant();
        case Qt::ForegroundRole:
            return gridcolours::kFailure;
        case Qt::FontRole:
            return gridFont(kFailurePointSize);
        case Qt::TextAlignmentRole:
            return alignmentValue(Qt::AlignCenter);
        default:
            return {};
        }
    }
    // This index exists only while m_totals is set, since rowCount() adds the row only then.
    if (r == m_table.rowCount())
        return totalsData(c, role);
    switch (role) {
    case Qt::DisplayRole:
        // The style's cell text, when it gives any, replaces the kind-based text.
        if (m_style) {
            if (auto text = m_style->cellText(GridRow(*this, r), c))
                return *text;
        }
        return displayText(r, c);
    case Qt::EditRole:
    case RawValueRole:
        return m_table.value(r, c);
    case KindRole:
        return int(m_columns.at(c).kind);
    case Qt::ForegroundRole:
        return foreground(r, c);
    case Qt::BackgroundRole:
        return background(r, c);
    case Qt::TextAlignmentRole:
        return alignmentValue(alignment(r, c));
    case Qt::CheckStateRole:
        if (m_columns.at(c).kind != ColumnKind::YesNo)
            return {};
        // A non-zero number is checked; a null or non-numeric value is unchecked. displayText
        // returns nothing for YesNo, so only the check box shows.
        return m_table.number(r, c).value_or(0) != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        return decoration(r, c);
    default:
        return {};
    }
}

QString GridModel::displayText(int row, int column) const
{
    // A null value shows empty whatever the kind, and the password mask applies only to Text and
    // Memo columns.
    if (m_table.isNull(row, column))
        return {};
    const Column& c = m_columns.at(column);
    switch (c.kind) {
    case ColumnKind::YesNo:
    case ColumnKind::Picture:
        return {};
    case ColumnKind::Integer:
    case ColumnKind::Double:
    case ColumnKind::Currency:
        return numberText(row, column);
    case ColumnKind::DateTime:
        return dateText(row, column);
    case ColumnKind::Text:
    case ColumnKind::Memo:
        break;
    }
    if (c.password)
        return kPasswordMask;
    return m_table.value(row, column).toString();
}

QString GridModel::numberText(int row, int column) const
{
    const Column& c = m_columns.at(column);
    // Formatting follows the stored tag as well as the kind: an Integer column holding the real
    // 3.5 shows "3.5", while a two-decimal Double column holding the integer 3 shows "3.00".
    // Values tagged as text are shown as stored.
    switch (m_table.tag(row, column)) {
    case GridTable::Tag::Integer:
        if (c.kind == ColumnKind::Integer)
            return QString::number(m_table.integer(row, column));
        return QString::number(m_table.real(row, column), 'f', c.decimals);
    case GridTable::Tag::Real:
        if (c.kind == ColumnKind::Integer)
            return QString::number(m_table.real(row, column), 'g', 15);
        return QString::number(m_table.real(row, column), 'f', c.decimals);
    default:
        return m_table.value(row, column).toString();
    }
}

QString GridModel::dateText(int row, int column) const
{
    const QDate day = m_table.date(row, column);
    // A value that does not read as a date is shown as stored; plain-date captions get one line as
    // yyyy-MM-dd.
    if (!day.isValid())
        return m_table.value(row, column).toString();
    if (m_columns.at(column).plainDate)
        return day.toString(QStringLiteral("yyyy-MM-dd"));
    return twoLineDate(day);
}

const QString& GridModel::twoLineDate(const QDate& day) const
{
    // Cached by Julian day, so each distinct day is formatted once; the lunar part in parentheses
    // follows the day line only when lunar::format returns text.
    const qint64 key = day.toJulianDay();
    auto found = m_dateTexts.constFind(key);
    if (found != m_dateTexts.constEnd())
        return *found;
    const QString lunarText = lunar::format(day, QStringLiteral("%Y年%M%D"));
    QString text = QStringLiteral("%1年%2月\n%3日").arg(day.year()).arg(day.month()).arg(day.day());
    if (!lunarText.isEmpty())
        text += QLatin1Char('(') + lunarText + QLatin1Char(')');
    return *m_dateTexts.insert(key, text);
}

bool GridModel::isGrandTotalRow(int row) const
{
    // A data row counts as a grand total row when any of its text cells equals 总合计; each call
    // scans the whole row.
    for (int c = 0; c < m_table.columnCount(); ++c) {
        if (m_table.tag(row, c) == GridTable::Tag::Text && m_table.text(row, c) == kGrandTotal)
            return true;
    }
    return false;
}

QVariant GridModel::foreground(int row, int column) const
{
    // Precedence: share columns of the 合计 row first, then the style's row colour, its cell colour,
    // the date colour measured against today, and finally the kind's colour.
    if (m_totals && m_totals->share.at(column))
        return gridcolours::kShareColumn;
    if (m_style) {
        const GridRow values(*this, row);
        if (const auto colour = m_style->rowColour(values))
            return *colour;
        if (const auto colour = m_style->cellColour(values, column))
            return *colour;
    }
    const ColumnKind kind = m_columns.at(column).kind;
    if (kind == ColumnKind::DateTime && m_clock) {
        const QDate day = m_table.date(row, column);
        if (day.isValid())
            return gridcolours::dateColour(day, m_clock->today());
    }
    if (const auto colour = gridcolours::kindColour(kind))
        return *colour;
    return {};
}

QVariant GridModel::background(int row, int column) const
{
    // A grand total row without a chosen background takes the palette's window colour.
    if (isGrandTotalRow(row)) {
        return m_grandTotalBackground.isValid()
                   ? m_grandTotalBackground
                   : QGuiApplication::palette().color(QPalette::Window);
    }
    // With the default of one fixed column nothing is shaded; with three, columns 0 and 1 are.
    if (column < m_fixedColumns - 1)
        return gridcolours::kFixedCells;
    return {};
}

Qt::Alignment GridModel::alignment(int row, int column) const
{
    Qt::Alignment horizontal = m_columns.at(column).alignment;
    // The right alignment that the totals ask for a column applies to its data cells as well as to
    // the 合计 row.
    if (m_totals && m_totals->rightAlign.at(column))
        horizontal = Qt::AlignRight;
    if (m_table.tag(row, column) == GridTable::Tag::Text &&
        m_table.text(row, column) == kGrandTotal)
        horizontal = Qt::AlignRight;
    return horizontal | Qt::AlignVCenter;
}

QVariant GridModel::decoration(int row, int column) const
{
    if (m_columns.at(column).kind != ColumnKind::Picture)
        return {};
    // A blob is decoded directly; otherwise the value is a file name, and the style may name a
    // stored picture for the row.
    if (m_table.tag(row, column) == GridTable::Tag::Blob)
        return m_pictures.fromBlob(m_table.blob(row, column));
    std::optional<StoredPicture> stored;
    if (m_style)
        stored = m_style->storedPicture(GridRow(*this, row));
    const QString name = m_table.value(row, column).toString();
    // An empty name with no stored picture shows nothing, and so does a picture that failed to
    // load.
    if (name.trimmed().isEmpty() && !stored)
        return {};
    const QPixmap picture = m_pictures.fromFile(name, stored);
    return picture.isNull() ? QVariant() : QVariant(picture);
}

QVariant GridModel::totalsData(int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        // Reached only while m_totals is set, because the row index exists only then.
        return m_totals->texts.at(column);
    case Qt::BackgroundRole:
        return gridcolours::kTotalsRow;
    case Qt::ForegroundRole:
        return m_totals->share.at(column) ? QVariant(gridcolours::kShareColumn) : QVariant();
    case Qt::TextAlignmentRole: {
        const Qt::Alignment h =
            m_totals->rightAlign.at(column) ? Qt::AlignRight : m_columns.at(column).alignment;
        return alignmentValue(h | Qt::AlignVCenter);
    }
    case KindRole:
        return int(m_columns.at(column).kind);
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return verticalHeader(section, role);
    // Every column title is centred, including titles of sections past the last column.
    if (role == Qt::TextAlignmentRole)
        return alignmentValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole || section < 0 || section >= m_columns.size())
        return {};
    // The header may differ from the query's caption after setHeaderData.
    return m_columns.at(section).header;
}

QVariant GridModel::verticalHeader(int section, int role) const
{
    // A failed model shows no row numbers; the numbers start at 1, and the last section reads 合计
    // when that row exists.
    if (m_failed || section < 0 || section >= rowCount())
        return {};
    const bool totals = section == m_table.rowCount();
    switch (role) {
    case Qt::DisplayRole:
        return totals ? kTotals : QString::number(section + 1);
    case Qt::TextAlignmentRole:
        return alignmentValue(Qt::AlignCenter);
    case Qt::ForegroundRole:
        if (!totals && m_style) {
            if (const auto colour = m_style->rowNumberColour(GridRow(*this, section)))
                return *colour;
        }
        return {};
    case Qt::BackgroundRole:
        if (totals)
            return gridcolours::kTotalsRow;
        if (m_style) {
            if (const auto colour = m_style->rowNumberBackground(GridRow(*this, section)))
                return *colour;
        }
        return {};
    default:
        return {};
    }
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                              int role)
{
    // Only the horizontal title text changes; the caption stays, so columnOf and findRow still
    // match the query's field name. computeTotals reads the header, so the 合计 row shows the new
    // title only at its next recompute.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size() ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    m_columns[section].header = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

} // namespace tessaly
