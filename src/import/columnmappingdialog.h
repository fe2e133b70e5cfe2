#pragma once

#include "import/columnmapping.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace tessaly {
class Database;
}

namespace tessaly::importing {

// Maps the columns of any sheet onto the ledger: the header row, each column's
// field, the date order and the account; a preview of the first rows shows what
// each would become. A mapping saved under a name is offered again when a file
// with the same header comes.
class ColumnMappingDialog : public QDialog
{
    Q_OBJECT

public:
    // `rows` are the file's first rows, as read.
    ColumnMappingDialog(Database& db, const QString& fileName, QList<QStringList> rows,
                        QWidget* parent = nullptr);

    // The mapping as set in the controls (its name from the name box).
    ColumnMapping mapping() const;
    // The saved mapping that was applied when the dialog opened, if any.
    QString offeredMapping() const { return m_offered; }

    QSpinBox* headerRowBox() const { return m_headerRow; }
    QComboBox* fieldBox(int column) const;
    QComboBox* dateOrderBox() const { return m_dateOrder; }
    QLineEdit* accountEdit() const { return m_account; }
    QLineEdit* nameEdit() const { return m_name; }
    QTableWidget* preview() const { return m_preview; }

    // Checks the mapping, saves it when it has a name, and closes the dialog.
    void acceptMapping();

    static constexpr int kPreviewRows = 20;

private:
    void applyMapping(const ColumnMapping& mapping);
    void rebuildColumns();
    void refreshPreview();
    QStringList headerCells() const;

    Database& m_db;
    QList<QStringList> m_rows;
    int m_columns = 0;
    QString m_offered;
    QSpinBox* m_headerRow = nullptr;
    QComboBox* m_dateOrder = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_note = nullptr;
    QTableWidget* m_preview = nullptr;
    QList<QComboBox*> m_fields;
};

} // namespace tessaly::importing
