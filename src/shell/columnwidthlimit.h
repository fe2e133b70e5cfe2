#pragma once

#include <QValidator>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tessaly {

// Takes a text only while it fits a TEXT(n) column, counting characters as the
// column's check does. QLineEdit's own maximum length counts UTF-16 units: it
// takes half as many emoji as the column holds and, at the limit, cuts an emoji
// in half (the lone half is then stored as "?").
class ColumnWidthValidator : public QValidator
{
    Q_OBJECT
public:
    ColumnWidthValidator(int width, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    int m_width;
};

// Limits an edit box to the width of the column it is saved into.
void limitToColumn(QLineEdit* edit, const QString& table, const QString& column);
// The text of an editable box; a fixed list needs no limit.
void limitToColumn(QComboBox* box, const QString& table, const QString& column);
// A multi-line box refuses what goes past the width (typed or pasted) and keeps
// the text it had.
void limitToColumn(QPlainTextEdit* edit, const QString& table, const QString& column);

} // namespace tessaly
