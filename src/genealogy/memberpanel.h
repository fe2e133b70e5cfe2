#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;

namespace tessaly {

class Clock;
class Database;
class LunarDateBox;
class Prompter;

namespace genealogy {

struct Outcome;

// A person's date with its hour and minute drop-downs, as the family, member
// and event windows show it.
class DateTimeFields : public QWidget
{
    Q_OBJECT

public:
    DateTimeFields(const Clock& clock, int view, QWidget* parent = nullptr);

    // No hour or minute chosen counts as "00". Invalid while an optional date
    // is not filled in.
    QDateTime value() const;
    // An invalid value leaves an optional date unfilled (and the others as they are).
    void setValue(const QDateTime& when);

    // The date may stay unknown: a check box 已填 says whether it is filled in.
    // It starts unticked and ticks itself as soon as a date or time is chosen.
    void setOptional();
    bool isFilled() const;

    LunarDateBox* dateBox() const { return m_date; }
    QCheckBox* filledBox() const { return m_filled; }
    QComboBox* hour() const { return m_hour; }
    QComboBox* minute() const { return m_minute; }

signals:
    void dateChanged();

private:
    LunarDateBox* m_date = nullptr;
    QComboBox* m_hour = nullptr;
    QComboBox* m_minute = nullptr;
    QCheckBox* m_filled = nullptr;
    bool m_setting = false;
};

// The view of every lunar date box (setting 农历框视图).
int lunarBoxView(Database& db);

// A stored date-time cell; invalid when empty or not a date.
QDateTime storedDateTimeOf(const QVariant& value);

// The generation drop-down from `startOrdinal` on; item data is the ordinal.
void fillGenerationCombo(QComboBox* combo, const QStringList& names, int startOrdinal);
// Selects the item of that name, or shows the name as text when it is missing.
void showGeneration(QComboBox* combo, const QString& name);
int selectedOrdinal(const QComboBox* combo);

// Refills 称呼 with the proposals relative to "me", keeping a text that stays valid.
void refillKinship(Database& db, QComboBox* combo, int ordinal, const QString& sex);

// Shows an outcome's message through the prompter (status texts are not shown).
void showOutcome(Prompter& prompter, const Outcome& outcome);

} // namespace genealogy
} // namespace tessaly
