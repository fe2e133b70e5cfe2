#pragma once

#include "import/importkinds.h"
#include "import/rowtreatment.h"

#include <QAbstractTableModel>
#include <QList>

namespace tessaly::importing {

// The import window's rows: column 0 the row title, then the kind's columns,
// every cell text, the row's text in its colour. Rows arrive in batches so a
// large file does not repaint the grid row by row.
class ImportGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ImportGridModel(ImportKind kind, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void clear();
    void appendRows(QList<ImportRow> rows, QList<QString> titles);
    void removeRowAt(int row);

    const ImportRow& rowAt(int row) const { return m_rows.at(row); }
    // Rows that hold data: every row but the files' column titles.
    int dataRowCount() const;
    const QString& titleAt(int row) const { return m_titles.at(row); }
    // After a save: the row's counter and colour.
    void markRow(int row, const QString& title, RowColour colour);

    static QColor colourOf(RowColour colour);

private:
    ImportKind m_kind;
    QList<ImportRow> m_rows;
    QList<QString> m_titles;
};

} // namespace tessaly::importing
