#include "shell/columnwidthlimit.h"

#include "store/textwidth.h"

#include <QLineEdit>

namespace tessaly {

ColumnWidthValidator::ColumnWidthValidator(int width, QObject* parent)
    : QValidator(parent), m_width(width)
{}

QValidator::State ColumnWidthValidator::validate(QString& input, int&) const
{
    // A column without a width (not a text column) sets no limit.
    return m_width <= 0 || textwidth::characters(input) <= m_width ? Acceptable : Invalid;
}

void limitToColumn(QLineEdit* edit, const QString& table, const QString& column)
{
    edit->setValidator(new ColumnWidthValidator(textwidth::of(table, column), edit));
}

} // namespace tessaly
