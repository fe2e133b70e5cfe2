#pragma once

#include "export/sheetsource.h"
#include "store/statement.h"

#include <optional>

namespace tessaly::exporting {

// The rows of a prepared statement, streamed: a million rows never sit in
// memory. Column kinds come from the declared types of plain columns and, for
// computed ones, from the first row; decimals and widths follow the grid's rules
// for the same captions.
class QuerySheetSource : public SheetSource
{
public:
    explicit QuerySheetSource(Statement statement);

    QList<SheetColumn> columns() const override { return m_columns; }
    qint64 rowCount() const override { return -1; }
    bool nextRow(QVariantList& cells) override;
    QString error() const override { return m_statement.error(); }

private:
    QVariant cell(int column) const;

    Statement m_statement;
    QList<SheetColumn> m_columns;
    QList<bool> m_yesNo;
    bool m_firstRowRead = false;
    bool m_haveFirstRow = false;
};

} // namespace tessaly::exporting
