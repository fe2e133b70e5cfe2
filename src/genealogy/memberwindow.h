#pragma once

#include "genealogy/members.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace tessaly {
struct AppContext;
class UnsavedChanges;
namespace genealogy {

class DateTimeFields;
enum class Field;

struct MemberWindowRequest
{
    bool adding = true;
    int startOrdinal = 1;      // the household head's generation
    QString code;              // the household
    QString number;            // edit: the member loaded first
    QString householdKinship;  // 称呼 of the household in the family window
    bool numberLocked = false; // browsing, or no family window
};

// A member's place in a list: household code and number.
struct MemberPlace
{
    QString code;
    QString number;
};

// 新增家庭成员 / 修改家庭成员.
class MemberWindow : public QDialog
{
    Q_OBJECT

public:
    MemberWindow(AppContext& context, const MemberWindowRequest& request,
                 QWidget* parent = nullptr);

    // "上一位"/"下一位": moves the caller's selection by the step and returns
    // the member selected then; empty when there is none.
    using Navigator = std::function<std::optional<MemberPlace>(int step)>;
    using CanMove = std::function<bool(int step)>;
    void setNavigator(Navigator move, CanMove canMove);

    // A dropped picture file becomes the member's photo.
    void takePhoto(const QString& path);

    // True when the member is saved.
    bool save();
    // Add mode with "继续新增" ticked: the window stays for the next member.
    bool continuesAdding() const;

signals:
    void saved(const QString& code, const QString& number, bool added);

private:
    void buildControls();
    void loadMember(const QString& code, const QString& number);
    void step(int delta);
    void updateNavigation();
    MemberFields readFields() const;
    MemberMessages messages() const;
    void focusField(Field field);
    void clearForNext();
    void proposeNumber();
    void onRelationChosen();
    void onGenerationOrSex();
    void recomputeAge();
    // Today, or the day of death of a deceased member.
    QDate ageEndDay() const;
    void choosePhoto();
    void viewPicture();
    void openPhotoWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    AppContext& m_context;
    MemberWindowRequest m_request;
    MemberOriginal m_original;
    Navigator m_move;
    CanMove m_canMove;
    bool m_hasPicture = false;

    UnsavedChanges* m_unsaved = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_relationLabel = nullptr;
    QComboBox* m_relation = nullptr;
    QComboBox* m_sex = nullptr;
    DateTimeFields* m_birthday = nullptr;
    QLineEdit* m_birthdayText = nullptr;
    QLineEdit* m_age = nullptr;
    QDate m_deathDate;
    QComboBox* m_generation = nullptr;
    QLineEdit* m_ordinal = nullptr;
    QComboBox* m_kinship = nullptr;
    QLineEdit* m_phones[4] = {};
    QPlainTextEdit* m_remark = nullptr;
    QLabel* m_picture = nullptr;
    QLineEdit* m_photoPath = nullptr;
    QLabel* m_viewPicture = nullptr;
    QCheckBox* m_continue = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QStatusBar* m_status = nullptr;
};

} // namespace genealogy
} // namespace tessaly
