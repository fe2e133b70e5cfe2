#pragma once

#include "shell/options/optionspage.h"

#include <QMap>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QLineEdit;

namespace tessaly {

// Page 通用设置: the ledger entry defaults (three sub-pages of six boxes), the
// photo folder, the two calendar check boxes and the page shown after login.
class GeneralPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit GeneralPage(AppContext& context, QWidget* parent = nullptr);

    void reload() override;
    // Writes everything but the first page (written when chosen); false when
    // refused or failed, after saying why.
    bool save();
    void chooseFolder();

    // Box n = entry kind × 100 + field.
    QComboBox* defaultBox(int number) const { return m_boxes.value(number); }
    QLineEdit* photoFolder() const { return m_folder; }
    QCheckBox* solarView() const { return m_solarView; }
    QCheckBox* lunarAnniversaries() const { return m_lunarReminders; }
    QComboBox* firstPage() const { return m_firstPage; }
    QSpinBox* reminderDays() const { return m_reminderDays; }

private:
    QWidget* buildDefaults();
    void fillBox(int number, const QStringList& items);
    void fillSubcategories(int entryKind);

    QMap<int, QComboBox*> m_boxes;
    QLineEdit* m_folder = nullptr;
    QCheckBox* m_solarView = nullptr;
    QCheckBox* m_lunarReminders = nullptr;
    QComboBox* m_firstPage = nullptr;
    QSpinBox* m_reminderDays = nullptr;
};

} // namespace tessaly
