#pragma once

#include <QDate>
#include <QObject>
#include <QStringList>

class QDateTimeEdit;
class QWidget;

namespace tessaly {

class Prompter;

// A date typed into a date box from its year on, digit by digit ("20250230")
// or with separators ("2025-2-3"), is read as the person meant it. A day that
// does not exist (2025-02-30, 2025-02-29, month 13) is refused with a message
// and the box keeps its date; left alone, the box would roll the typing into
// another section or clip the day to the month's end.
class DateTyping : public QObject
{
    Q_OBJECT

public:
    DateTyping(QDateTimeEdit* box, Prompter& prompter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool typeDigit(QChar digit);
    bool typeSeparator();
    void showTypedSoFar();
    // True when the typed date was taken.
    bool finish();
    bool atYearStart() const;
    void reset() { m_parts.clear(); }

    QDateTimeEdit* m_box;
    Prompter& m_prompter;
    QStringList m_parts; // year, month, day as typed; empty while not typing
    QDate m_before;
};

// Every date box of the form, now present, reads typed dates that way.
void refuseImpossibleDates(QWidget* form, Prompter& prompter);

} // namespace tessaly
