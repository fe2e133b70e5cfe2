/*
 * Keeps the calculator's state as strings: the number being typed, a stored first operand and a
 * pending operator. A flag makes the next digit start a fresh number, after the shown one has
 * moved into the first operand. setOperator and equals work through one operation at a time, left
 * to right.
 */
#include "shell/tools/calculatorengine.h"

namespace tessaly {

namespace {

double number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text that is not a number, such as the divide-by-zero message, counts as 0.
    return ok ? value : 0.0;
}

QString general(double value)
{
    // General number form: no exponent for ordinary amounts, no trailing zeros.
    QString text = QString::number(value, 'g', 15);
    // 0 * -5 gives negative zero, which would otherwise show as "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace

void CalculatorEngine::input(QChar c)
{
    // After an operator or =, the shown number becomes the first operand and typing starts over.
    if (m_startNewNumber) {
        m_firstOperand = m_entry;
        m_entry.clear();
        m_startNewNumber = false;
    }
    if (c == QLatin1Char('.')) {
        if (m_entry.contains(QLatin1Char('.')))
            return;
        // A point typed into an empty entry gives "0.". A digit typed over a lone "0" replaces it,
        // so "0" then "5" gives "5".
        if (m_entry.isEmpty())
            m_entry = QStringLiteral("0");
    } else if (m_entry == QLatin1String("0")) {
        m_entry.clear();
    }
    m_entry += c;
}

void CalculatorEngine::setOperator(QChar op)
{
    // A second operator first carries out the pending operation: 2 + 3 + 4 = is
    // 9; dropping the first addition would give 7.
    if (!m_firstOperand.isEmpty() && !m_operator.isEmpty() && !m_startNewNumber)
        equals();
    m_operator = QString(op);
    m_startNewNumber = true;
}

bool CalculatorEngine::equals()
{
    if (!m_firstOperand.isEmpty() && !m_operator.isEmpty()) {
        const double a = number(m_firstOperand);
        const double b = number(m_entry);
        if (m_operator == QLatin1String("/") && b == 0.0) {
            m_entry = divideByZeroText();
            m_startNewNumber = true;
            return false;
        }
        double result = 0.0;
        switch (m_operator.at(0).toLatin1()) {
        case '+':
            result = a + b;
            break;
        case '-':
            result = a - b;
            break;
        case '*':
            result = a * b;
            break;
        default:
            result = a / b;
            break;
        }
        m_entry = general(result);
        m_firstOperand.clear();
        m_operator.clear();
    }
    m_startNewNumber = true;
    // With no pending operation, = only ends the entry. In either case a nonzero value asks for
    // write-back and 0 does not.
    return number(m_entry) != 0.0;
}

void CalculatorEngine::backspace()
{
    m_entry.chop(1);
    if (m_entry.isEmpty())
        m_entry = QStringLiteral("0");
}

void CalculatorEngine::clear()
{
    m_entry = QStringLiteral("0");
    m_operator.clear();
    m_firstOperand.clear();
    m_startNewNumber = false;
}

QString CalculatorEngine::valueToWriteBack() const
{
    bool ok = false;
    const double value = m_entry.toDouble(&ok);
    return ok && value != 0.0 ? m_entry : QString();
}

} // namespace tessaly
