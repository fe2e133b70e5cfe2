/*
 * A modal editor of the 币种 table: a list of currencies above three fields that mirror the selected
 * row. Adding is a mode rather than a separate form. A blank row is appended, the 删除 button turns
 * into 取消 and 新增 is disabled until the row is saved or dropped; endAdding restores both buttons.
 * All writes go through the currencystore functions, and the notices they return are shown here.
 */
#include "finance/currencydialog.h"

#include "finance/currencystore.h"
#include "finance/ledgerwindownotice.h"
#include "finance/moneytext.h"
#include "shell/appcontext.h"
#include "shell/columnwidthlimit.h"
#include "shell/prompter.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaly::finance {

namespace {

const QString kCurrencies = QStringLiteral("币种");

} // namespace

CurrencyDialog::CurrencyDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("币种窗口"));
    setWindowTitle(QStringLiteral("设置币种"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("超级列表框_币种"));
    m_list->setHeaderLabels(
        {QStringLiteral("币  种"), QStringLiteral("符号"), QStringLiteral("汇率")});
    m_list->setRootIsDecorated(false);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("编辑框1"));
    limitToColumn(m_name, kCurrencies, kCurrencies);
    m_symbol = new QLineEdit(this);
    m_symbol->setObjectName(QStringLiteral("编辑框2"));
    limitToColumn(m_symbol, kCurrencies, QStringLiteral("符号"));
    m_rate = new QLineEdit(this);
    m_rate->setObjectName(QStringLiteral("编辑框3"));

    // Each button gets an object name of 按钮_ plus its caption, and auto-default is off so that
    // Enter does not click it.
    const auto button = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("按钮_") + text);
        b->setAutoDefault(false);
        return b;
    };
    m_add = button(QStringLiteral("新增"));
    m_save = button(QStringLiteral("保存"));
    m_delete = button(QStringLiteral("删除"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_add);
    bar->addWidget(m_save);
    bar->addWidget(m_delete);
    bar->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("币种名"), m_name);
    form->addRow(QStringLiteral("符号"), m_symbol);
    form->addRow(QStringLiteral("人民币汇率"), m_rate);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_list, 1);
    layout->addLayout(form);

    connect(m_add, &QPushButton::clicked, this, &CurrencyDialog::addCurrency);
    connect(m_save, &QPushButton::clicked, this, &CurrencyDialog::saveCurrency);
    connect(m_delete, &QPushButton::clicked, this, &CurrencyDialog::deleteCurrency);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CurrencyDialog::showSelected);
    reload();
}

namespace {

// A rate keeps every digit it was given: a row is saved back as it is shown.
QString rateText(double rate)
{
    // Uses 15 significant digits: 6.8912 shows as "6.8912" and 0.1 as "0.1". Saving reads the
    // field text back, so an unedited row is rewritten with the value it showed.
    return QString::number(rate, 'g', 15);
}

} // namespace

void CurrencyDialog::reload()
{
    m_list->clear();
    for (const Currency& c : currencies(m_context.db))
        m_list->addTopLevelItem(new QTreeWidgetItem({c.name, c.symbol, rateText(c.rate)}));
}

// The adding mode is kept only as the delete button's caption, which addCurrency sets and
// endAdding resets.
bool CurrencyDialog::isAdding() const
{
    return m_delete->text() == QStringLiteral("取消");
}

void CurrencyDialog::showSelected()
{
    const QTreeWidgetItem* item = m_list->currentItem();
    // With no current item all three fields are emptied.
    m_name->setText(item ? item->text(0) : QString());
    m_symbol->setText(item ? item->text(1) : QString());
    m_rate->setText(item ? item->text(2) : QString());
}

void CurrencyDialog::addCurrency()
{
    auto* item = new QTreeWidgetItem(QStringList{QString(), QString(), QString()});
    m_list->addTopLevelItem(item);
    // Making the blank row current fires currentItemChanged, so showSelected runs for it before
    // the buttons change.
    m_list->setCurrentItem(item);
    m_delete->setText(QStringLiteral("取消"));
    m_add->setEnabled(false);
    m_name->clear();
    m_name->setFocus();
}

void CurrencyDialog::endAdding(int selectRow)
{
    m_add->setEnabled(true);
    m_delete->setText(QStringLiteral("删除"));
    const int count = m_list->topLevelItemCount();
    // The row index is clamped to the list: after dropping a blank fourth row from four, row 3
    // becomes 2. An empty list selects nothing.
    if (count > 0)
        m_list->setCurrentItem(m_list->topLevelItem(std::clamp(selectRow, 0, count - 1)));
    m_list->setFocus();
    showSelected();
}

void CurrencyDialog::saveCurrency()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) {
        m_context.prompter.warning(defaultCaption(),
                                   QStringLiteral("请选择要%1的记录。").arg(m_save->text()));
        return;
    }
    // Read before anything changes, since endAdding resets the caption that isAdding reads.
    const bool adding = isAdding();
    const int row = m_list->indexOfTopLevelItem(item);
    const Currency currency{m_name->text().trimmed(), m_symbol->text(),
                            amountFromText(m_rate->text())};
    const CurrencySaved saved =
        finance::saveCurrency(m_context.db, currency, adding ? QString() : item->text(0));
    // A failed save keeps the adding mode and the typed fields so they can be corrected.
    if (!saved.ok) {
        showNotice(m_context.prompter, saved.notice);
        m_name->setFocus();
        return;
    }
    if (adding) {
        // After an insert the whole list is reloaded from the table; an edit only rewrites the
        // current row's texts, formatting the rate as reload does.
        reload();
    } else {
        item->setText(0, currency.name);
        item->setText(1, currency.symbol);
        item->setText(2, rateText(currency.rate));
    }
    endAdding(row);
}

void CurrencyDialog::deleteCurrency()
{
    QTreeWidgetItem* item = m_list->currentItem();
    // In adding mode the blank row is dropped without touching the database.
    if (isAdding()) {
        const int row = m_list->indexOfTopLevelItem(item);
        delete item;
        m_name->clear();
        m_symbol->clear();
        m_rate->clear();
        endAdding(row);
        return;
    }
    if (!item)
        return;
    const QString name = item->text(0);
    // showNotice returns the answer to the question; a no ends here.
    if (!showNotice(m_context.prompter, deleteCurrencyQuestion(name)))
        return;
    const CurrencySaved deleted = finance::deleteCurrency(m_context.db, name);
    // The result notice is shown on success and failure alike.
    showNotice(m_context.prompter, deleted.notice);
    if (!deleted.ok)
        return;
    const int row = m_list->indexOfTopLevelItem(item);
    delete item;
    endAdding(row);
}

void showCurrencyEditor(AppContext& context, QWidget* parent)
{
    CurrencyDialog dialog(context, parent);
    dialog.exec();
}

} // namespace tessaly::finance
