/*
 * Wraps CalculatorEngine in a modal dialog tied to a target number field. Every button and
 * accepted key goes through press(), which updates the engine; refresh() then copies the engine's
 * entry and operator into the boxes. When = closes the window, a nonzero result goes into the
 * target, and done() also writes it back on any other way of closing. openCalculator runs the
 * dialog and returns the last value written.
 */
#include "shell/tools/calculatorwindow.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

CalculatorWindow::CalculatorWindow(QLineEdit* target, QWidget* parent)
    : QDialog(parent), m_target(target)
{
    setObjectName(QStringLiteral("计算器"));
    setWindowTitle(QStringLiteral("计算器"));
    auto* layout = new QVBoxLayout(this);
    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("输入框"));
    m_entry->setAlignment(Qt::AlignRight);
    m_entry->setReadOnly(true);
    // The filter moves focus away from the result box and turns Backspace on this box into 退格.
    m_entry->installEventFilter(this);
    m_result = new QLineEdit(this);
    m_result->setObjectName(QStringLiteral("结果框"));
    m_result->setAlignment(Qt::AlignRight);
    m_result->setReadOnly(true);
    m_result->installEventFilter(this);
    m_operator = new QLabel(this);
    m_operator->setObjectName(QStringLiteral("运算符"));
    // Both displays share one column; the operator has its own beside the result.
    m_operator->setMinimumWidth(m_operator->fontMetrics().horizontalAdvance(QLatin1Char('*')) * 2);
    m_operator->setAlignment(Qt::AlignCenter);
    auto* displays = new QGridLayout;
    displays->addWidget(m_entry, 0, 1);
    displays->addWidget(m_operator, 1, 0);
    displays->addWidget(m_result, 1, 1);
    displays->setColumnStretch(1, 1);
    layout->addLayout(displays);
    buildButtons();
    refresh();
    m_entry->setFocus();
}

void CalculatorWindow::buildButtons()
{
    // A nullptr marks the empty last cell, which the loop skips.
    static const char* const keys[5][4] = {{"7", "8", "9", "/"},
                                           {"4", "5", "6", "*"},
                                           {"1", "2", "3", "-"},
                                           {"0", ".", "=", "+"},
                                           {"清零", "退格", "关闭", nullptr}};
    auto* grid = new QGridLayout;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (!keys[row][column])
                continue;
            const QString key = QString::fromUtf8(keys[row][column]);
            auto* button = new QPushButton(key, this);
            button->setObjectName(QStringLiteral("按钮_") + key);
            // With no focus and no auto-default, keys stay with the entry box, and Enter reaches
            // keyPressEvent instead of clicking a button.
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(button, row, column);
        }
    }
    // The constructor put a QVBoxLayout on the dialog before calling here, so this cast holds.
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void CalculatorWindow::press(const QString& key)
{
    if (key == QLatin1String("=")) {
        const bool write = m_engine.equals();
        refresh();
        if (write) {
            // accept() hands Accepted to done(), which then writes nothing more, so the value goes
            // back only once.
            writeBack(m_engine.valueToWriteBack());
            accept();
        }
        return;
    }
    if (key == QStringLiteral("清零")) {
        m_engine.clear();
        if (m_target)
            m_target->setText(QStringLiteral("0"));
    } else if (key == QStringLiteral("退格")) {
        m_engine.backspace();
    } else if (key == QStringLiteral("关闭")) {
        reject();
        return;
    } else if (key.size() == 1 && QStringLiteral("+-*/").contains(key)) {
        m_engine.setOperator(key.at(0));
    } else {
        // Any other key is a digit or the point.
        m_engine.input(key.at(0));
    }
    refresh();
}

void CalculatorWindow::refresh()
{
    m_entry->setText(m_engine.entry());
    m_result->setText(m_engine.entry());
    m_operator->setText(m_engine.pendingOperator());
}

void CalculatorWindow::writeBack(const QString& value)
{
    if (value.isEmpty() || !m_target)
        return;
    m_target->setText(value);
    m_written = value;
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        press(QStringLiteral("="));
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        press(QStringLiteral("退格"));
        return;
    }
    // Only single characters from this list reach press(). Any other key goes to QDialog, where
    // Esc rejects the dialog and so still writes the value back through done().
    if (text.size() == 1 && QStringLiteral("0123456789.+-*/=").contains(text)) {
        press(text);
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The result box only mirrors; typing always goes to the entry box.
    if (watched == m_result && event->type() == QEvent::FocusIn)
        m_entry->setFocus();
    // A read-only box still takes Backspace for itself; here it means 退格.
    if (watched == m_entry && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        // Consuming the event stops the box from also handling the key itself.
        press(QStringLiteral("退格"));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CalculatorWindow::done(int result)
{
    // However the window closes, a value other than 0 goes back to the field.
    if (result != QDialog::Accepted)
        writeBack(m_engine.valueToWriteBack());
    QDialog::done(result);
}

QString openCalculator(QLineEdit* target, QWidget* parent)
{
    CalculatorWindow window(target, parent);
    window.exec();
    // The window lives on the stack, so its written value is read after exec() returns and before
    // the window is destroyed.
    return window.writtenBack();
}

} // namespace tessaly
