#pragma once

#include "shell/grid/gridmodel.h"
#include "shell/grid/gridoptions.h"

#include <QList>
#include <QTableView>

namespace tessaly {

class Condition;
class Database;

// The grid every list of the program is poured into: a query's fields become
// the columns, their captions and kinds decide widths, formats and colours. The
// vertical header is the row-number column headed "行".
class GridView : public QTableView
{
    Q_OBJECT

public:
    // Row and header heights in pixels.
    static constexpr int kRowHeight = 26;
    static constexpr int kHeaderHeight = 30;
    static constexpr int kFailureRowHeight = 50;
    static constexpr int kNotesRowHeight = 98; // a 成长记事 column
    static constexpr int kRowNumberWidth = 45;

    explicit GridView(QWidget* parent = nullptr);

    GridModel* gridModel() const { return m_model; }

    // Runs the query and shows its rows with the layout its fields call for.
    // False when the query failed (the grid then shows "读取数据失败！").
    bool fillGrid(Database& db, const QString& sql, const QVariantList& params = {},
                  const GridOptions& options = {});
    bool fillGrid(Database& db, const Condition& statement, const GridOptions& options = {});

    // Merged cells; kept so that printing merges the same cells.
    struct Merge
    {
        int row = 0;
        int column = 0;
        int rowSpan = 1;
        int columnSpan = 1;
    };
    void mergeCells(int row, int column, int rowSpan, int columnSpan);
    const QList<Merge>& merges() const { return m_merges; }

    // The failure row of a query that was refused before it ran.
    void showRefusedQuery(const QString& reason);

    bool isTallRows() const { return m_tallRows; }
    // The selected data row, or -1 (the 合计 row is not a data row).
    int currentDataRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A query that found nothing says so in the empty grid.
    void paintEvent(QPaintEvent* event) override;

private:
    struct ColumnLayout
    {
        int width = 0;
        bool hidden = false;
    };
    QList<ColumnLayout> currentLayout() const;
    void restoreLayout(const QList<ColumnLayout>& layout);
    void layOutColumns(const GridOptions& options);
    void applyEqualWidths();
    void applyRows(const GridOptions& options);
    void showFailure();
    int rowHeightFor(const GridOptions& options) const;
    int twoLineHeight() const;
    bool paintCorner(QWidget* corner);

    GridModel* m_model = nullptr;
    QWidget* m_corner = nullptr;
    QList<Merge> m_merges;
    QList<ColumnLayout> m_layout;
    bool m_tallRows = false;
};

} // namespace tessaly
