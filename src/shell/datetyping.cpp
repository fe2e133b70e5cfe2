#include "shell/datetyping.h"

#include "shell/prompter.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

namespace tessaly {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.') ||
           c == QLatin1Char(' ');
}

// A part is complete when it has all its digits, or when no further digit
// could follow (month 2 to 9, day 4 to 9), as the box itself moves on.
bool isComplete(int part, const QString& digits)
{
    if (part == 0)
        return digits.size() == 4;
    const int firstMax = part == 1 ? 1 : 3;
    return digits.size() == 2 || (digits.size() == 1 && digits.at(0).digitValue() > firstMax);
}

// The year, month and day in the order the box shows them.
bool showsYearMonthDay(const QDateTimeEdit* box)
{
    return box->sectionCount() >= 3 && box->sectionAt(0) == QDateTimeEdit::YearSection &&
           box->sectionAt(1) == QDateTimeEdit::MonthSection &&
           box->sectionAt(2) == QDateTimeEdit::DaySection;
}

} // namespace

DateTyping::DateTyping(QDateTimeEdit* box, Prompter& prompter)
    : QObject(box), m_box(box), m_prompter(prompter)
{
    box->installEventFilter(this);
    // A click lands on the box's line edit: it starts the typing afresh.
    if (auto* line = box->findChild<QLineEdit*>())
        line->installEventFilter(this);
}

bool DateTyping::atYearStart() const
{
    if (m_box->currentSection() != QDateTimeEdit::YearSection)
        return false;
    const auto* line = m_box->findChild<QLineEdit*>();
    return !line || line->cursorPosition() == 0 || line->selectionStart() == 0;
}

bool DateTyping::typeDigit(QChar digit)
{
    if (m_parts.isEmpty()) {
        if (!atYearStart())
            return false;
        m_before = m_box->date();
        m_parts << QString();
    }
    const int part = int(m_parts.size()) - 1;
    m_parts.last() += digit;
    if (!isComplete(part, m_parts.last()))
        return false;
    if ((part == 1 && (m_parts.at(1).toInt() < 1 || m_parts.at(1).toInt() > 12)) || part == 2) {
        finish();
        return true;
    }
    showTypedSoFar();
    return true;
}

// The box shows the parts typed so far and selects the next one; left to
// itself it may stay in a full section or clip the day.
void DateTyping::showTypedSoFar()
{
    const int year = m_parts.at(0).toInt();
    const int month = m_parts.size() > 1 ? m_parts.at(1).toInt() : m_before.month();
    const QDate first(year, month, 1);
    const QDate shown(year, month, qMin(m_before.day(), first.daysInMonth()));
    if (shown >= m_box->minimumDate() && shown <= m_box->maximumDate())
        m_box->setDate(shown);
    m_parts << QString();
    const auto next = m_box->sectionAt(int(m_parts.size()) - 1);
    m_box->setCurrentSection(next);
    m_box->setSelectedSection(next);
}

bool DateTyping::typeSeparator()
{
    if (m_parts.isEmpty())
        return false;
    // A separator ends the part being typed; after a part the box completed
    // by itself it only stands between the parts.
    if (!m_parts.last().isEmpty()) {
        if (m_parts.size() == 3 || (m_parts.size() == 2 && m_parts.at(1).toInt() < 1))
            finish();
        else
            showTypedSoFar();
    }
    return true;
}

bool DateTyping::finish()
{
    const QString day = m_parts.value(2);
    const QDate typed(m_parts.at(0).toInt(), m_parts.at(1).toInt(), day.toInt());
    QString text =
        m_parts.at(0) + QLatin1Char('-') + m_parts.at(1).rightJustified(2, QLatin1Char('0'));
    if (!day.isEmpty())
        text += QLatin1Char('-') + day.rightJustified(2, QLatin1Char('0'));
    const QDate before = m_before;
    reset();
    if (typed.isValid() && typed >= m_box->minimumDate() && typed <= m_box->maximumDate()) {
        m_box->setDate(typed);
        const bool more = m_box->sectionCount() > 3;
        m_box->setCurrentSection(more ? m_box->sectionAt(3) : QDateTimeEdit::DaySection);
        m_box->setSelectedSection(more ? m_box->sectionAt(3) : QDateTimeEdit::DaySection);
        return true;
    }
    m_box->setDate(before);
    m_prompter.information(defaultCaption(),
                           QStringLiteral("您输入的日期【%1】不存在，请重新输入。").arg(text));
    m_box->setFocus();
    m_box->setCurrentSection(QDateTimeEdit::YearSection);
    m_box->setSelectedSection(QDateTimeEdit::YearSection);
    return false;
}

bool DateTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box) {
        if (event->type() == QEvent::MouseButtonPress)
            reset();
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128)
            return typeDigit(text.at(0));
        if (plain && text.size() == 1 && isSeparator(text.at(0)))
            return typeSeparator();
        // Leaving the box ends a day typed with fewer digits than it may have.
        const bool leaving = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                             key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (leaving && m_parts.size() == 3 && !m_parts.last().isEmpty())
            return !finish();
        if (key->key() != Qt::Key_Shift)
            reset();
        break;
    }
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
        reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void refuseImpossibleDates(QWidget* form, Prompter& prompter)
{
    const QList<QDateTimeEdit*> boxes = form->findChildren<QDateTimeEdit*>();
    for (QDateTimeEdit* box : boxes) {
        if (showsYearMonthDay(box) && !box->findChild<DateTyping*>())
            new DateTyping(box, prompter);
    }
}

} // namespace tessaly
