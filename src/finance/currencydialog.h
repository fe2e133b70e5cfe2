#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tessaly {

struct AppContext;

namespace finance {

// "设置币种": the list of currencies with add, save and delete.
class CurrencyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CurrencyDialog(AppContext& context, QWidget* parent = nullptr);

    void addCurrency();
    void saveCurrency();
    // Removes the selected currency, or drops the row being added.
    void deleteCurrency();

private:
    void reload();
    void showSelected();
    void endAdding(int selectRow);
    bool isAdding() const;

    AppContext& m_context;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_symbol = nullptr;
    QLineEdit* m_rate = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_delete = nullptr;
};

void showCurrencyEditor(AppContext& context, QWidget* parent);

} // namespace finance
} // namespace tessaly
