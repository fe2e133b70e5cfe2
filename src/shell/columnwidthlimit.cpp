/*
 * Holds edit boxes to the width of the TEXT column they are saved into, using textwidth to find
 * the width and count characters. Line edits and editable combo boxes get a validator that rejects
 * any longer text. Multi-line boxes instead put back the last text that fit after each change.
 */
#include "shell/columnwidthlimit.h"

#include "store/textwidth.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

#include <memory>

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

void limitToColumn(QComboBox* box, const QString& table, const QString& column)
{
    if (box->lineEdit())
        limitToColumn(box->lineEdit(), table, column);
}

void limitToColumn(QPlainTextEdit* edit, const QString& table, const QString& column)
{
    const int width = textwidth::of(table, column);
    if (width <= 0)
        return;
    auto kept = std::make_shared<QString>(edit->toPlainText());
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, width, kept] {
        const QString text = edit->toPlainText();
        if (textwidth::characters(text) <= width) {
            *kept = text;
            return;
        }
        // Example: kept text of 10 characters, a 5-character paste that overflows leaves the
        // cursor at 15. 15 minus the 5 added puts it at 10, capped at the kept length.
        const int position =
            qMax(0, edit->textCursor().position() - int(text.size() - kept->size()));
        // Keeps setPlainText from firing this handler again.
        const QSignalBlocker quiet(edit);
        edit->setPlainText(*kept);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(qMin(position, int(kept->size())));
        edit->setTextCursor(cursor);
    });
}

} // namespace tessaly
