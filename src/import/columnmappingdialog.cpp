/*
 * Lets the user build a ColumnMapping for a file's first rows and watch its effect. The preview
 * table's row 0 holds one field box per file column and row 1 the chosen header's texts. The rows
 * below show data rows as mapRow turns them into ledger cells, each with a verdict. On opening,
 * the dialog applies a saved mapping whose fingerprint matches the row it names as its header, or
 * else the first header guess that passes missing(). After that, every control change rebuilds the
 * preview from mapping(). acceptMapping closes the dialog only when the mapping is complete and,
 * if it has a name, saved.
 */
#include "import/columnmappingdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tessaly::importing {

namespace {

// Preview columns: the row and its verdict, the file's columns (with the field
// boxes above them), then what the ledger row becomes.
const QStringList kLeadCaptions = {QStringLiteral("行"), QStringLiteral("判断")};
// Paired one to one, in order, with kPreviewCells.
const QStringList kResultCaptions = {QStringLiteral("→类型"), QStringLiteral("→日期"),
                                     QStringLiteral("→金额"), QStringLiteral("→类别"),
                                     QStringLiteral("→账户"), QStringLiteral("→商家"),
                                     QStringLiteral("→备注")};
// Number of lead columns; the field boxes start at column kLead.
const int kLead = 2;
// Where those come from in the finance grid's cells.
const int kPreviewCells[] = {0, 1, 7, 2, 5, 9, 10};

} // namespace

ColumnMappingDialog::ColumnMappingDialog(Database& db, const QString& fileName,
                                         QList<QStringList> rows, QWidget* parent)
    : QDialog(parent), m_db(db), m_rows(std::move(rows))
{
    setWindowTitle(QStringLiteral("按列导入财务记录 — %1").arg(fileName));
    resize(900, 560);
    // The widest row decides the column count, so every cell of any row has a box above it.
    for (const QStringList& row : std::as_const(m_rows))
        m_columns = qMax(m_columns, int(row.size()));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* firstLine = new QHBoxLayout;
    m_headerRow = new QSpinBox(this);
    m_headerRow->setObjectName(QStringLiteral("表头行"));
    // The header row is 1-based and limited to the rows given; with no rows the range is still
    // 1..1.
    m_headerRow->setRange(1, qMax(1, int(m_rows.size())));
    m_dateOrder = new QComboBox(this);
    m_dateOrder->setObjectName(QStringLiteral("日期顺序"));
    // Each item's data is the DateOrder value that mapping() reads back.
    m_dateOrder->addItem(QStringLiteral("年月日（2024/3/5）"), int(DateOrder::YearFirst));
    m_dateOrder->addItem(QStringLiteral("日月年（5/3/2024）"), int(DateOrder::DayFirst));
    m_dateOrder->addItem(QStringLiteral("月日年（3/5/2024）"), int(DateOrder::MonthFirst));
    m_account = new QLineEdit(this);
    m_account->setObjectName(QStringLiteral("默认账户"));
    m_account->setPlaceholderText(QStringLiteral("没有账户列时记入的账户"));
    firstLine->addWidget(new QLabel(QStringLiteral("表头在第"), this));
    firstLine->addWidget(m_headerRow);
    firstLine->addWidget(new QLabel(QStringLiteral("行"), this));
    firstLine->addSpacing(16);
    firstLine->addWidget(new QLabel(QStringLiteral("日期顺序"), this));
    firstLine->addWidget(m_dateOrder);
    firstLine->addSpacing(16);
    firstLine->addWidget(new QLabel(QStringLiteral("账户"), this));
    firstLine->addWidget(m_account, 1);
    layout->addLayout(firstLine);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("方案提示"));
    layout->addWidget(m_note);

    m_preview = new QTableWidget(this);
    m_preview->setObjectName(QStringLiteral("预览"));
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->verticalHeader()->hide();
    layout->addWidget(m_preview, 1);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("方案名称"));
    m_name->setPlaceholderText(
        QStringLiteral("填上名称就保存这个方案，下次同样表头的文件自动套用"));
    form->addRow(QStringLiteral("方案名称"), m_name);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* read =
        buttons->addButton(QStringLiteral("读入列表"), QDialogButtonBox::AcceptRole);
    read->setObjectName(QStringLiteral("按钮_读入"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(read, &QPushButton::clicked, this, &ColumnMappingDialog::acceptMapping);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Must run before any applyMapping, which sets the boxes in m_fields.
    rebuildColumns();
    // A saved mapping made for a header among the first rows is offered first.
    for (int r = 0; r < m_rows.size() && m_offered.isEmpty(); ++r) {
        if (const auto saved = mappingForHeader(m_db, m_rows.at(r));
            saved && saved->headerRow == r + 1) {
            applyMapping(*saved);
            m_offered = saved->name;
        }
    }
    if (m_offered.isEmpty()) {
        // Else the first row that the guess can read as a header.
        for (int r = 0; r < m_rows.size(); ++r) {
            // If no row yields a complete guess, every box stays at its first item, Ignore, and
            // the header row stays at 1.
            const ColumnMapping guess = guessMapping(m_rows.at(r), r + 1);
            if (guess.missing().isEmpty()) {
                applyMapping(guess);
                break;
            }
        }
        m_note->setText(
            QStringLiteral("请为每一列选择它在收支记录里的意思；下面的预览随时显示结果。"));
    } else {
        m_note->setText(QStringLiteral("已套用保存的方案“%1”。").arg(m_offered));
    }
    // Connected only after the opening mapping is set. Changing the header row replaces all column
    // choices with a fresh guess from the new header, dropping a saved or hand-made mapping.
    connect(m_headerRow, &QSpinBox::valueChanged, this,
            [this] { applyMapping(guessMapping(headerCells(), m_headerRow->value())); });
    // Date order, account and each field box only refresh the preview, without a new guess.
    connect(m_dateOrder, &QComboBox::currentIndexChanged, this,
            &ColumnMappingDialog::refreshPreview);
    connect(m_account, &QLineEdit::textChanged, this, &ColumnMappingDialog::refreshPreview);
    refreshPreview();
}

QComboBox* ColumnMappingDialog::fieldBox(int column) const
{
    // nullptr for a column outside the boxes.
    return m_fields.value(column);
}

QStringList ColumnMappingDialog::headerCells() const
{
    // Empty when the spin box points past the given rows.
    return m_rows.value(m_headerRow->value() - 1);
}

void ColumnMappingDialog::rebuildColumns()
{
    // One row of field boxes above the file's columns.
    m_fields.clear();
    // clear() also drops the header labels, so they are set again below.
    m_preview->clear();
    QStringList captions = kLeadCaptions;
    for (int c = 0; c < m_columns; ++c)
        captions << QStringLiteral("第%1列").arg(c + 1);
    captions += kResultCaptions;
    // Columns: the two lead columns, one per file column, then the seven result columns.
    m_preview->setColumnCount(int(captions.size()));
    m_preview->setHorizontalHeaderLabels(captions);
    m_preview->setRowCount(1);
    for (int c = 0; c < m_columns; ++c) {
        auto* box = new QComboBox(m_preview);
        box->setObjectName(QStringLiteral("列_%1").arg(c + 1));
        for (LedgerField f : allFields())
            box->addItem(fieldName(f), int(f));
        connect(box, &QComboBox::currentIndexChanged, this, &ColumnMappingDialog::refreshPreview);
        m_preview->setCellWidget(0, kLead + c, box);
        m_preview->setColumnWidth(kLead + c, 100);
        m_fields << box;
    }
    m_preview->setColumnWidth(0, 40);
    m_preview->setColumnWidth(1, 130);
    // kLead + m_columns is the first result column, →类型, so one further is →日期.
    m_preview->setColumnWidth(kLead + m_columns + 1, 140); // the date
}

void ColumnMappingDialog::applyMapping(const ColumnMapping& mapping)
{
    // Signals are blocked while controls are set. Otherwise a header row change would replace this
    // mapping with a guess and each box change would redraw the preview; the single refresh at the
    // end does it once.
    const QSignalBlocker blockRow(m_headerRow);
    m_headerRow->setValue(mapping.headerRow);
    for (int c = 0; c < m_fields.size(); ++c) {
        const QSignalBlocker block(m_fields.at(c));
        // Columns the mapping does not cover become Ignore.
        const LedgerField f = mapping.fields.value(c, LedgerField::Ignore);
        m_fields.at(c)->setCurrentIndex(m_fields.at(c)->findData(int(f)));
    }
    {
        const QSignalBlocker block(m_dateOrder);
        m_dateOrder->setCurrentIndex(m_dateOrder->findData(int(mapping.dateOrder)));
    }
    // An empty account or name leaves what the user typed, so a guess, which has neither, does not
    // wipe them.
    if (!mapping.account.isEmpty()) {
        const QSignalBlocker block(m_account);
        m_account->setText(mapping.account);
    }
    if (!mapping.name.isEmpty())
        m_name->setText(mapping.name);
    refreshPreview();
}

ColumnMapping ColumnMappingDialog::mapping() const
{
    ColumnMapping m;
    m.name = m_name->text().trimmed();
    m.headerRow = m_headerRow->value();
    for (const QComboBox* box : m_fields)
        m.fields << LedgerField(box->currentData().toInt());
    m.dateOrder = DateOrder(m_dateOrder->currentData().toInt());
    m.account = m_account->text().trimmed();
    return m;
}

void ColumnMappingDialog::refreshPreview()
{
    const ColumnMapping m = mapping();
    // Example: header row 3 starts the data at index 3, which is the file's row 4.
    const int first = m.headerRow; // rows after the header, 0-based index
    // At most kPreviewRows data rows, and none when the header is the last row.
    const int shown = int(qMin<qsizetype>(kPreviewRows, qMax<qsizetype>(0, m_rows.size() - first)));
    // Row 0 keeps the field boxes, row 1 the header, then the data rows.
    m_preview->setRowCount(1 + shown + 1);
    // Each call puts a new item in the cell, replacing the one left there by the previous refresh.
    auto set = [this](int row, int column, const QString& text, const QColor& colour = {}) {
        auto* item = new QTableWidgetItem(text);
        if (colour.isValid())
            item->setForeground(colour);
        m_preview->setItem(row, column, item);
    };
    set(0, 1, QStringLiteral("各列的意思 →"));
    const QStringList header = headerCells();
    for (int c = 0; c < m_columns; ++c)
        set(1, kLead + c, header.value(c), Qt::darkGray);
    set(1, 1, QStringLiteral("表头（第%1行）").arg(m.headerRow));
    const QString missing = m.missing();
    for (int i = 0; i < shown; ++i) {
        const QStringList& source = m_rows.at(first + i);
        const int row = 2 + i;
        set(row, 0, QString::number(first + i + 1));
        const MappedRow mapped = mapRow(m, source);
        // A gap in the whole mapping outranks a row's own refusal, so every row shows the same
        // message until a date and an amount are mapped.
        const QString verdict = !missing.isEmpty()         ? missing
                                : mapped.refusal.isEmpty() ? QStringLiteral("可以导入")
                                                           : mapped.refusal;
        const bool fits = missing.isEmpty() && mapped.refusal.isEmpty();
        set(row, 1, verdict, fits ? QColor(Qt::darkGreen) : QColor(Qt::red));
        for (int c = 0; c < m_columns; ++c)
            set(row, kLead + c, source.value(c), Qt::darkGray);
        // The seven result columns take their text from kPreviewCells.
        for (int k = 0; k < 7; ++k)
            set(row, kLead + m_columns + k, mapped.cells.value(kPreviewCells[k]));
    }
}

void ColumnMappingDialog::acceptMapping()
{
    const ColumnMapping m = mapping();
    // The dialog stays open and shows what is missing.
    if (const QString missing = m.missing(); !missing.isEmpty()) {
        m_note->setText(missing);
        return;
    }
    // Only a named mapping is saved, with the fingerprint of the header row chosen now.
    if (!m.name.isEmpty() && !saveMapping(m_db, m, headerCells())) {
        m_note->setText(
            QStringLiteral("方案“%1”保存失败：名称里不能有“|”，列也不能太多。").arg(m.name));
        return;
    }
    // Reached only when nothing is missing and any save has succeeded.
    accept();
}

} // namespace tessaly::importing
