#pragma once

#include "shell/tools/calculatorengine.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tessaly {

// The pocket calculator that fills a number field of another window.
class CalculatorWindow : public QDialog
{
    Q_OBJECT

public:
    explicit CalculatorWindow(QLineEdit* target, QWidget* parent = nullptr);

    // The last value written into the target field (empty when none).
    const QString& writtenBack() const { return m_written; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildButtons();
    void press(const QString& key);
    void refresh(); // the boxes from the engine
    void writeBack(const QString& value);

    CalculatorEngine m_engine;
    QLineEdit* m_target;
    QLineEdit* m_entry = nullptr;
    QLineEdit* m_result = nullptr;
    QLabel* m_operator = nullptr;
    QString m_written;
};

// Opens the calculator modally for a number field; returns the last value
// written back into it.
QString openCalculator(QLineEdit* target, QWidget* parent = nullptr);

} // namespace tessaly
