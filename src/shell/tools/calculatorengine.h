#pragma once

#include <QString>

namespace tessaly {

// The pocket calculator's rules, without widgets: one pending operation, no
// precedence ("2 + 3 + 4 =" gives 7: the first addition is dropped).
class CalculatorEngine
{
public:
    const QString& entry() const { return m_entry; }
    const QString& pendingOperator() const { return m_operator; }

    void input(QChar digitOrPoint);
    void setOperator(QChar op); // + - * /
    // Carries out the pending operation. Returns true when the result should
    // go to the target field and the window close.
    bool equals();
    void backspace();
    void clear();
    // The value to hand back when the window closes; empty when it is 0.
    QString valueToWriteBack() const;

    static QString divideByZeroText() { return QStringLiteral("除数不能为零"); }

private:
    QString m_entry = QStringLiteral("0");
    QString m_firstOperand;
    QString m_operator;
    bool m_startNewNumber = false;
};

} // namespace tessaly
