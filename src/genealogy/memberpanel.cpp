/*
 * Holds the shared pieces of the family, member and event forms: a date-and-time field row, and
 * helpers that fill and read generation and kinship drop-downs, read stored date-times and show
 * outcomes. DateTimeFields combines a lunar date box with hour and minute drop-downs, and
 * setOptional can add a check box in front of them. Picking a date or time ticks that box, but
 * setValue raises m_setting so that loading a value does not tick it. The free functions hold no
 * state; each works directly on the combo box or database it is given.
 */
#include "genealogy/memberpanel.h"

#include "genealogy/generationlist.h"
#include "genealogy/kinshipterms.h"
#include "genealogy/outcome.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/prompter.h"
#include "store/datetimetext.h"
#include "store/dbsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace tessaly::genealogy {

namespace {

// Builds an unselected drop-down of zero-padded numbers from 0 to count - 1, so an item's index
// equals its number; for example, index 5 reads "05".
QComboBox* numberCombo(int count, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    for (int n = 0; n < count; ++n)
        combo->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    // Nothing is selected at first; value() reads the resulting index -1 as 0.
    combo->setCurrentIndex(-1);
    return combo;
}

} // namespace

DateTimeFields::DateTimeFields(const Clock& clock, int view, QWidget* parent) : QWidget(parent)
{
    m_date = new LunarDateBox(clock, this);
    m_date->setObjectName(QStringLiteral("日期框"));
    m_date->setView(view);
    m_hour = numberCombo(24, this);
    m_hour->setObjectName(QStringLiteral("时"));
    m_minute = numberCombo(60, this);
    m_minute->setObjectName(QStringLiteral("分"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_date, 1);
    row->addWidget(new QLabel(QStringLiteral("时间"), this));
    row->addWidget(m_hour);
    row->addWidget(new QLabel(QStringLiteral("时"), this));
    row->addWidget(m_minute);
    row->addWidget(new QLabel(QStringLiteral("分"), this));
    // Forwards the date box's own change so listeners see a single dateChanged signal from this
    // widget.
    connect(m_date, &LunarDateBox::dateChanged, this, &DateTimeFields::dateChanged);
    // Choosing a date or time fills an optional date in.
    const auto chosen = [this] {
        // Skipped while setValue is loading, so a loaded date does not count as filled in by the
        // user.
        if (m_filled && !m_setting)
            m_filled->setChecked(true);
    };
    connect(m_date, &LunarDateBox::dateChanged, this, chosen);
    connect(m_hour, &QComboBox::activated, this, chosen);
    connect(m_minute, &QComboBox::activated, this, chosen);
}

// Calling this again does nothing, so the check box is added at most once.
void DateTimeFields::setOptional()
{
    if (m_filled)
        return;
    m_filled = new QCheckBox(QStringLiteral("已填"), this);
    m_filled->setObjectName(QStringLiteral("已填日期"));
    m_filled->setToolTip(QStringLiteral("不勾选表示日期不详"));
    // Goes in slot 0, left of the date box. The cast relies on the layout being the QHBoxLayout
    // built in the constructor.
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, m_filled);
    connect(m_filled, &QCheckBox::toggled, this, &DateTimeFields::dateChanged);
}

bool DateTimeFields::isFilled() const
{
    // A date that is not optional always counts as filled.
    return !m_filled || m_filled->isChecked();
}

QDateTime DateTimeFields::value() const
{
    if (!isFilled())
        return {};
    // An hour or minute left unselected has index -1, which is clamped to 0. With the date chosen
    // and neither time chosen, this gives midnight.
    const int h = qMax(0, m_hour->currentIndex());
    const int m = qMax(0, m_minute->currentIndex());
    return QDateTime(m_date->date(), QTime(h, m));
}

void DateTimeFields::setValue(const QDateTime& when)
{
    m_setting = true;
    // An invalid value leaves the date box and both drop-downs showing what they showed before.
    if (when.isValid()) {
        m_date->setDate(when.date());
        m_hour->setCurrentIndex(when.time().hour());
        m_minute->setCurrentIndex(when.time().minute());
    }
    m_setting = false;
    // Runs after m_setting is cleared, so the toggle still emits dateChanged.
    if (m_filled)
        m_filled->setChecked(when.isValid());
}

int lunarBoxView(Database& db)
{
    // Reads the stored view setting, or 0 when it is missing.
    return intSetting(db, settingkeys::lunarBoxView, SettingAccess::Read, 0);
}

QDateTime storedDateTimeOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    // Any cell that is not already a QDateTime is read as text. Text that does not parse gives an
    // invalid QDateTime.
    const auto civil = datetimetext::parse(value.toString());
    if (!civil)
        return {};
    return QDateTime(QDate(civil->year, civil->month, civil->day),
                     QTime(civil->hour, civil->minute, civil->second));
}

void fillGenerationCombo(QComboBox* combo, const QStringList& names, int startOrdinal)
{
    GenerationList list;
    // With an empty list, the GenerationList keeps its own names.
    if (!names.isEmpty())
        list.setNames(names);
    combo->clear();
    for (const GenerationChoice& choice : fillGenerationChoices(list, startOrdinal))
        combo->addItem(choice.name, choice.ordinal);
    // Left unselected, so selectedOrdinal() gives 0 until the user picks an item.
    combo->setCurrentIndex(-1);
}

void showGeneration(QComboBox* combo, const QString& name)
{
    // An empty name clears the selection. A name not in the list also gives index -1, but an
    // editable combo still shows it as text.
    const int index = name.isEmpty() ? -1 : combo->findText(name);
    combo->setCurrentIndex(index);
    if (combo->isEditable())
        combo->setEditText(name);
}

int selectedOrdinal(const QComboBox* combo)
{
    // With no selection the result is 0, whatever text an editable combo shows.
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

void refillKinship(Database& db, QComboBox* combo, int ordinal, const QString& sex)
{
    const auto terms = kinshipTerms(db, ordinal, sex);
    // When no terms can be found, the combo keeps its items and text.
    if (!terms)
        return;
    // refillKeepingText decides whether the current text survives against the new proposals; the
    // combo is then rebuilt with no item selected.
    const ComboRefill refill = refillKeepingText(*terms, combo->currentText());
    combo->clear();
    combo->addItems(refill.items);
    combo->setCurrentIndex(-1);
    combo->setEditText(refill.text);
}

void showOutcome(Prompter& prompter, const Outcome& outcome)
{
    switch (outcome.kind) {
    // Status-only outcomes pop up nothing.
    case MessageKind::None:
        return;
    case MessageKind::Information:
        prompter.information(outcome.caption, outcome.message);
        return;
    case MessageKind::Warning:
        prompter.warning(outcome.caption, outcome.message);
        return;
    case MessageKind::Error:
        prompter.error(outcome.caption, outcome.message);
        return;
    }
}

} // namespace tessaly::genealogy
