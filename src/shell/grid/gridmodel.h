#pragma once

#include "shell/grid/gridoptions.h"
#include "shell/grid/gridpictures.h"
#include "shell/grid/gridtable.h"
#include "shell/grid/gridtotals.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace tessaly {

class Clock;
class Condition;
class Database;
class Statement;

// Text sizes of the grid in points, in the proportion 18 : 23 : 36 of the old
// grid's own units: normal rows, tall rows, the failure row.
inline constexpr double kGridPointSize = 9.0;
inline constexpr double kTallGridPointSize = 11.5;
inline constexpr double kFailurePointSize = 18.0;
// Arial, falling back on the system's sans face where Arial is missing.
QFont gridFont(double pointSize);

// The rows of one query, as the grid shows them. Raw values are kept; display
// text, colours and alignment are worked out in data() from the caption and kind
// of each column and from the page's GridStyle, so only the visible cells are
// ever formatted. Lunar date text and pictures are cached.
//
// Rows 0 … dataRowCount()-1 are the query's rows; a 合计 row may follow. The
// vertical header is the grid's row-number column ("行").
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        // The stored value (dates as canonical text); invalid for the 合计 row.
        RawValueRole = Qt::UserRole + 1,
        // int(ColumnKind) of the column.
        KindRole,
    };

    explicit GridModel(QObject* parent = nullptr);

    // Runs the query and replaces the rows in one pass. False when it failed:
    // the model then holds the single "读取数据失败！" row.
    bool fill(Database& db, const QString& sql, const QVariantList& params,
              const GridOptions& options);
    bool fill(Database& db, const Condition& statement, const GridOptions& options);

    bool failed() const { return m_failed; }
    // The single failure row, as after a query that failed with `error`.
    void setFailed(const QString& error);
    const QString& lastError() const { return m_error; }
    const QString& lastSql() const { return m_sql; }

    int dataRowCount() const { return m_failed ? 0 : m_table.rowCount(); }
    bool hasTotalsRow() const { return m_totals.has_value(); }
    // The row index of 合计, or -1.
    int totalsRow() const { return m_totals ? m_table.rowCount() : -1; }
    bool isDataRow(int row) const { return !m_failed && row >= 0 && row < m_table.rowCount(); }

    // The query's field name (the header may have been changed since).
    QString caption(int column) const;
    int columnOf(const QString& caption) const;
    ColumnKind kind(int column) const;
    // Decimals a number column shows.
    int decimals(int column) const;
    bool isTwoLineDateColumn(int column) const;
    bool isPictureColumn(int column) const;
    Qt::Alignment columnAlignment(int column) const;

    QVariant rawValue(int row, int column) const;
    QVariant rawValue(int row, const QString& caption) const;
    // First data row whose column `caption` holds `value`, or -1.
    int findRow(const QString& caption, const QVariant& value) const;

    // Column 1 of the 合计 row shows the row count while the row numbers show,
    // "合计" otherwise.
    void setRowNumbersShown(bool shown);

    // In-place changes after a save; the 合计 row follows each of them. Values
    // are given in column order; missing ones are empty.
    int appendDataRow(const QVariantList& values); // above the 合计 row; its index
    bool insertDataRow(int row, const QVariantList& values);
    bool updateDataRow(int row, const QVariantList& values);
    bool setRawValue(int row, int column, const QVariant& value);
    bool removeDataRow(int row);
    // The same with the rows of a query that has the grid's columns (typically
    // the grid's own query narrowed to the saved record). Count added, or -1.
    int appendFromQuery(Database& db, const QString& sql, const QVariantList& params = {});
    bool updateFromQuery(int row, Database& db, const QString& sql,
                         const QVariantList& params = {});
    // Adds, refreshes or drops the 合计 row by the rules of a filling.
    void recomputeTotals();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    friend class GridRow;

    struct Column
    {
        QString caption;
        QString header;
        ColumnKind kind = ColumnKind::Text;
        bool kindKnown = false;
        int decimals = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
        std::optional<Qt::Alignment> chosenAlignment; // the caller's, over the rules
        bool plainDate = false;
        bool password = false;
    };
    QList<Column> columnsOf(const Statement& st, const GridOptions& options) const;
    void finishColumns(QList<Column>& columns, const GridTable& table) const;
    std::optional<TotalsRow> computeTotals() const;
    void applyTotals(std::optional<TotalsRow> totals);
    bool readRow(Statement& st, QVariantList& values) const;

    QString displayText(int row, int column) const;
    QString numberText(int row, int column) const;
    QString dateText(int row, int column) const;
    const QString& twoLineDate(const QDate& day) const;
    QVariant foreground(int row, int column) const;
    QVariant background(int row, int column) const;
    Qt::Alignment alignment(int row, int column) const;
    QVariant decoration(int row, int column) const;
    QVariant totalsData(int column, int role) const;
    bool isGrandTotalRow(int row) const;
    QVariant verticalHeader(int section, int role) const;

    GridTable m_table;
    QList<Column> m_columns;
    bool m_failed = false;
    QString m_error;
    QString m_sql;
    bool m_noTotals = false;
    bool m_rowNumbersShown = true;
    int m_fixedColumns = 1;
    QColor m_grandTotalBackground;
    std::optional<TotalsRow> m_totals;
    const Clock* m_clock = nullptr;
    std::shared_ptr<const GridStyle> m_style;

    mutable QHash<qint64, QString> m_dateTexts;
    mutable GridPictures m_pictures;
};

} // namespace tessaly
