#pragma once

#include "genealogy/households.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace tessaly {
struct AppContext;
class GridModel;
namespace genealogy {

class DateTimeFields;
enum class Field;

// The detail fields of the selected household beside the household list.
class HouseholdPanel : public QWidget
{
    Q_OBJECT

public:
    explicit HouseholdPanel(AppContext& context, QWidget* parent = nullptr);

    HouseholdFields fields() const;
    QString code() const;
    void setCode(const QString& code);
    QString name() const;
    QString kinship() const;
    int ordinal() const;
    QString photoPath() const;

    // Fills the fields from a row of the household list.
    void showRow(const GridModel& list, int row, bool browsing);
    // No household selected.
    void clearSelection();
    void setPhoto(const QString& path);
    void recomputeAge();
    void focusField(Field field);
    void focusName();
    // The household list's cells 0 to 13 as the fields hold them.
    QVariantList rowValues() const;

signals:
    void pictureClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onGenerationChosen();

    AppContext& m_context;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_sex = nullptr;
    DateTimeFields* m_birthday = nullptr;
    QLineEdit* m_age = nullptr;
    QComboBox* m_generation = nullptr;
    QLineEdit* m_generationText = nullptr;
    QLineEdit* m_ordinal = nullptr;
    QComboBox* m_kinship = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_phones[4] = {};
    QPlainTextEdit* m_remark = nullptr;
    QLabel* m_picture = nullptr;
    QLineEdit* m_photoPath = nullptr;
};

} // namespace genealogy
} // namespace tessaly
