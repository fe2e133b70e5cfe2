/*
 * Builds the household detail form and moves data between it and the household list. Beside the
 * editable name, sex, birthday, generation, kinship, address, four phones and remark sit the
 * read-only code, age and ordinal, plus a generation text and a photo path that start hidden, and
 * a picture that can be clicked. showRow copies a list row into the widgets; fields() and
 * rowValues() read them back for saving and for rewriting that row. Choosing a generation sets the
 * generation text and ordinal and refills the kinship terms, choosing a sex refills only the
 * terms, and a new birthday recomputes the age.
 */
#include "genealogy/householdpanel.h"

#include "genealogy/kinshipterms.h"
#include "genealogy/memberlists.h"
#include "genealogy/memberpanel.h"
#include "genealogy/outcome.h"
#include "genealogy/personfields.h"
#include "genealogy/photoview.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/columnwidthlimit.h"
#include "shell/grid/gridmodel.h"
#include "shell/lunar/lunardatebox.h"
#include "store/clock.h"
#include "store/tables.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <array>

namespace tessaly::genealogy {

namespace {

// Every line edit of the panel comes from here, named after its field and read-only only when
// asked.
QLineEdit* lineEdit(const QString& name, QWidget* parent, bool readOnly = false)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

} // namespace

HouseholdPanel::HouseholdPanel(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    m_code = lineEdit(QStringLiteral("家庭编号"), this, true);
    m_name = lineEdit(QStringLiteral("家庭姓名"), this);
    m_sex = new QComboBox(this);
    m_sex->setObjectName(QStringLiteral("家庭性别"));
    m_sex->addItems({kMale, kFemale});
    // Index -1 leaves the sex blank, so currentText() is empty until one is chosen or shown, and
    // validation refuses it.
    m_sex->setCurrentIndex(-1);
    // Created in the order they are seen, which is the order Tab follows:
    // the age shares the sex's row, above the birthday.
    m_age = lineEdit(QStringLiteral("家庭年龄"), this, true);
    m_birthday = new DateTimeFields(context.clock, lunarBoxView(context.db), this);
    m_birthday->setObjectName(QStringLiteral("家庭生日"));
    m_generation = new QComboBox(this);
    m_generation->setObjectName(QStringLiteral("家庭辈份"));
    fillGenerationCombo(m_generation, context.session.generationNames, 1);
    m_generationText = lineEdit(QStringLiteral("家庭辈份文本"), this, true);
    m_ordinal = lineEdit(QStringLiteral("家庭排名"), this, true);
    m_ordinal->setMaximumWidth(40);
    m_kinship = new QComboBox(this);
    m_kinship->setObjectName(QStringLiteral("家庭称呼"));
    m_kinship->setEditable(true);
    m_kinship->addItems(kinshipTermsWithoutMe(QString()));
    // The combo is editable, so any kinship term may be typed; with index -1 it starts with empty
    // text.
    m_kinship->setCurrentIndex(-1);
    m_address = lineEdit(QStringLiteral("家住址"), this);
    for (int i = 0; i < 4; ++i)
        m_phones[i] = lineEdit(QStringLiteral("家庭电话%1").arg(i + 1), this);
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("家庭备注"));
    m_remark->setMaximumHeight(60);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("家庭相片"));
    m_picture->setFixedSize(120, 150);
    m_picture->setPixmap(noPictureImage());
    // The panel filters the picture's events so that a mouse release on it becomes pictureClicked.
    m_picture->installEventFilter(this);
    m_photoPath = lineEdit(QStringLiteral("家庭相片路径"), this, true);

    // The stored generation text shows only where the list has no such name;
    // the path of the photo is the picture's tip.
    m_generationText->hide();
    m_photoPath->hide();
    namespace households = table::households;
    // Each editable text field is tied to its own column of the households table.
    limitToColumn(m_name, households::name, households::person);
    limitToColumn(m_kinship, households::name, households::kinship);
    limitToColumn(m_address, households::name, households::address);
    // The columns are kept in the same order as m_phones, so m_phones[i] belongs to column
    // phone(i+1).
    const std::array<const households::Column*, 4> phoneColumns{
        &households::phone1, &households::phone2, &households::phone3, &households::phone4};
    for (int i = 0; i < 4; ++i)
        limitToColumn(m_phones[i], households::name, phoneColumns[i]->name);
    limitToColumn(m_remark, households::name, households::remark);
    auto* generation = new QVBoxLayout;
    auto* generationRow = new QHBoxLayout;
    generationRow->addWidget(m_generation, 1);
    generationRow->addSpacing(6);
    generationRow->addWidget(new QLabel(QStringLiteral("辈序"), this));
    generationRow->addWidget(m_ordinal);
    generation->addLayout(generationRow);
    // The generation text sits under the combo row and is shown only by showRow when the stored
    // name differs from the combo.
    generation->addWidget(m_generationText);
    // Short fields share a row so that the member list below keeps its room.
    const auto pair = [this](QWidget* first, const QString& caption, QWidget* second,
                             const QString& unit = QString()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        // Both fields get stretch 1, so they split the row evenly while the caption and unit
        // labels keep their natural width.
        row->addWidget(first, 1);
        row->addWidget(new QLabel(caption, this));
        row->addWidget(second, 1);
        if (!unit.isEmpty())
            row->addWidget(new QLabel(unit, this));
        return row;
    };
    auto* form = new QFormLayout;
    form->setVerticalSpacing(4);
    form->addRow(QStringLiteral("编号"), m_code);
    form->addRow(QStringLiteral("*姓名"), m_name);
    form->addRow(QStringLiteral("*性别"),
                 pair(m_sex, QStringLiteral("年龄"), m_age, QStringLiteral("岁")));
    form->addRow(QStringLiteral("生日"), m_birthday);
    form->addRow(QStringLiteral("*辈份"), generation);
    form->addRow(QStringLiteral("称呼"), m_kinship);
    form->addRow(QStringLiteral("家住址"), m_address);
    form->addRow(QStringLiteral("电话1"), pair(m_phones[0], QStringLiteral("电话2"), m_phones[1]));
    form->addRow(QStringLiteral("电话3"), pair(m_phones[2], QStringLiteral("电话4"), m_phones[3]));
    form->addRow(QStringLiteral("备注"), m_remark);
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(m_picture);
    pictureColumn->addWidget(m_photoPath);
    pictureColumn->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the form stretches, so the picture column keeps the 120 by 150 picture at its fixed
    // size.
    layout->addLayout(form, 1);
    layout->addLayout(pictureColumn);

    // activated fires only on a user's choice, not on setCurrentIndex, so showRow filling the
    // combo does not reset the ordinal or the terms.
    connect(m_generation, &QComboBox::activated, this, &HouseholdPanel::onGenerationChosen);
    // A sex changes the address terms only; the generation stays as it is.
    connect(m_sex, &QComboBox::activated, this, [this] {
        // The ordinal already shown is reused; the generation is not read again.
        refillKinship(m_context.db, m_kinship, m_ordinal->text().toInt(), m_sex->currentText());
    });
    // showRow blocks this signal while it sets a stored birthday, so the age read from the list is
    // kept there.
    connect(m_birthday, &DateTimeFields::dateChanged, this, &HouseholdPanel::recomputeAge);
}

HouseholdFields HouseholdPanel::fields() const
{
    HouseholdFields f;
    f.name = name();
    f.sex = m_sex->currentText();
    f.birthday = m_birthday->value();
    // The generation comes from the text field, not the combo, so a stored name that the list
    // lacks is saved back unchanged.
    f.generation = m_generationText->text();
    f.ordinal = ordinal();
    f.kinship = kinship();
    f.address = m_address->text();
    f.phone1 = m_phones[0]->text();
    f.phone2 = m_phones[1]->text();
    f.phone3 = m_phones[2]->text();
    f.phone4 = m_phones[3]->text();
    f.photo = photoPath();
    f.remark = m_remark->toPlainText();
    return f;
}

QString HouseholdPanel::code() const
{
    return m_code->text();
}

void HouseholdPanel::setCode(const QString& code)
{
    m_code->setText(code);
}

QString HouseholdPanel::name() const
{
    // Trimmed, so a name of only spaces reads as empty and is refused by validation.
    return m_name->text().trimmed();
}

QString HouseholdPanel::kinship() const
{
    return m_kinship->currentText();
}

int HouseholdPanel::ordinal() const
{
    // Empty or non-numeric text gives 0.
    return m_ordinal->text().toInt();
}

QString HouseholdPanel::photoPath() const
{
    return m_photoPath->text();
}

void HouseholdPanel::showRow(const GridModel& list, int row, bool browsing)
{
    const auto cell = [&](int column) { return list.rawValue(row, column).toString(); };
    m_name->setText(cell(HouseholdName));
    // findText returns -1 for a sex not in the combo, which leaves the combo blank.
    m_sex->setCurrentIndex(m_sex->findText(cell(HouseholdSex)));
    m_age->setText(cell(HouseholdAge));
    m_generationText->setText(cell(HouseholdGeneration));
    showGeneration(m_generation, cell(HouseholdGeneration));
    // For example, a stored generation that is not in the list leaves the combo's text different
    // from it, so the stored text is shown under the combo.
    m_generationText->setVisible(m_generation->currentText() != m_generationText->text());
    m_ordinal->setText(cell(HouseholdOrdinal));
    m_kinship->setEditText(cell(HouseholdKinship));
    m_address->setText(cell(HouseholdAddress));
    for (int i = 0; i < 4; ++i)
        m_phones[i]->setText(cell(HouseholdPhone1 + i));
    m_remark->setPlainText(cell(HouseholdRemark));
    m_code->setText(cell(HouseholdCode));
    const QDateTime birthday = storedDateTimeOf(list.rawValue(row, HouseholdBirthday));
    // An invalid stored birthday leaves the birthday fields as they were.
    if (birthday.isValid()) {
        const QSignalBlocker block(m_birthday);
        m_birthday->setValue(birthday);
    }
    m_photoPath->setText(cell(HouseholdPhoto));
    m_picture->setToolTip(photoPath());
    // Whatever showPhoto leaves on the picture stays when not browsing; while browsing, any result
    // other than a photo is replaced with the no-picture image.
    if (showPhoto(m_picture, photoPath()) != PictureState::Photo && browsing)
        m_picture->setPixmap(noPictureImage());
}

void HouseholdPanel::clearSelection()
{
    // Only the name, code and photo path are cleared; the other fields keep what the last row put
    // there.
    m_name->clear();
    m_code->clear();
    m_photoPath->clear();
}

void HouseholdPanel::setPhoto(const QString& path)
{
    // The path, the tip and the shown picture change together; nothing is written to the database
    // here.
    m_photoPath->setText(path);
    m_picture->setToolTip(path);
    showPhoto(m_picture, path);
}

void HouseholdPanel::recomputeAge()
{
    // The age is the whole years from the date part of the birthday to the clock's today.
    m_age->setText(
        QString::number(wholeYears(m_birthday->dateBox()->date(), m_context.clock.today())));
}

void HouseholdPanel::focusField(Field field)
{
    // Field::Name and any other value not tested here put the focus on the name.
    if (field == Field::Sex)
        m_sex->setFocus();
    else if (field == Field::Generation)
        m_generation->setFocus();
    else
        m_name->setFocus();
}

void HouseholdPanel::focusName()
{
    m_name->clear();
    m_name->setFocus();
}

// Values in the order name, sex, birthday text, age, generation, ordinal, kinship, address, phones
// 1 to 4, photo, remark and code; the age is taken as shown, since fields() does not carry one.
QVariantList HouseholdPanel::rowValues() const
{
    const HouseholdFields f = fields();
    return {f.name,        f.sex,        dateTimeText(f.birthday),
            m_age->text(), f.generation, f.ordinal,
            f.kinship,     f.address,    f.phone1,
            f.phone2,      f.phone3,     f.phone4,
            f.photo,       f.remark,     code()};
}

void HouseholdPanel::onGenerationChosen()
{
    // With no generation chosen the text becomes empty; it is hidden because it now matches the
    // combo.
    m_generationText->setText(m_generation->currentIndex() < 0 ? QString()
                                                               : m_generation->currentText());
    m_generationText->hide();
    const int ordinal = selectedOrdinal(m_generation);
    m_ordinal->setText(QString::number(ordinal));
    // The kinship terms are refilled from the new ordinal and the current sex.
    refillKinship(m_context.db, m_kinship, ordinal, m_sex->currentText());
}

bool HouseholdPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The release is consumed by returning true; every other event, on any object, goes to the
    // base filter.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        emit pictureClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly::genealogy
