/*
 * A modal dialog that adds a household member or edits one, and can step through the caller's list
 * while editing. The constructor builds the widgets, then wraps save() in an UnsavedChanges guard
 * that every save, step and close goes through. After that it either proposes a free number or
 * loads the requested member. readFields gathers the form into MemberFields, and save hands them
 * to addMember or updateMember, then reports the outcome and emits saved and membersChanged.
 * Picking a relation proposes the generation, sex and kinship term. A click on the picture picks a
 * file when adding and opens the photo window when editing.
 */
#include "genealogy/memberwindow.h"
#include "shell/saveshortcut.h"

#include "genealogy/kinshipterms.h"
#include "genealogy/memberform.h"
#include "genealogy/memberpanel.h"
#include "genealogy/outcome.h"
#include "genealogy/personfields.h"
#include "genealogy/photofiles.h"
#include "genealogy/photoview.h"
#include "genealogy/photowindow.h"
#include "genealogy/picturedrop.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/columnwidthlimit.h"
#include "shell/datachanges.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/prompter.h"
#include "shell/unsavedchanges.h"
#include "shell/waitcursor.h"
#include "store/clock.h"
#include "store/condition.h"
#include "store/database.h"
#include "store/tables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

#include <array>

namespace tessaly::genealogy {

namespace {

// The object name doubles as the form label for the phone rows, so it must be set here.
QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// Besides blocking input, the background changes so a locked number looks locked; loadMember and
// the constructor use this for m_number.
void setReadOnlyLook(QLineEdit* edit, bool readOnly)
{
    edit->setReadOnly(readOnly);
    edit->setStyleSheet(readOnly ? QStringLiteral("background:#d4d0c8")
                                 : QStringLiteral("background:white"));
}

} // namespace

// buildControls must run first: the unsaved-changes guard needs m_continue and m_save. markClean
// comes last, so the proposed number or the loaded values count as the clean state rather than as
// edits.
MemberWindow::MemberWindow(AppContext& context, const MemberWindowRequest& request, QWidget* parent)
    : QDialog(parent), m_context(context), m_request(request)
{
    setObjectName(QStringLiteral("成员窗口"));
    setModal(true);
    buildControls();
    m_unsaved = new UnsavedChanges(this, context.prompter, [this] { return save(); });
    m_unsaved->ignore(m_continue);
    m_unsaved->addSaveControl(m_save);
    // While this window is open the family window behind it takes no drops, so
    // a picture file is dropped here.
    auto* drop = new PictureDrop(this);
    connect(drop, &PictureDrop::fileDropped, this, [this](const QString& path, const QPoint& at) {
        // A file that is not a photo only shows a balloon, offset from the drop point, and the
        // current photo is kept.
        if (!isPhotoFile(path))
            return showBalloon(photoTypeBalloon(), at, QPoint(10, -10));
        takePhoto(path);
    });
    m_code->setText(request.code);
    m_continue->setVisible(request.adding);
    m_previous->setVisible(!request.adding);
    m_next->setVisible(!request.adding);
    // The relation label names the household head unless the number is locked. proposeNumber fills
    // in a free number, and recomputeAge shows the age for the still empty birthday.
    if (request.adding) {
        setWindowTitle(QStringLiteral("新增家庭成员"));
        m_relationLabel->setText(
            request.numberLocked ? relationCaptionWithoutHousehold()
                                 : relationCaption(householdHeadName(context.db, request.code)));
        setReadOnlyLook(m_number, request.numberLocked);
        proposeNumber();
        recomputeAge();
    } else {
        setWindowTitle(QStringLiteral("修改家庭成员"));
        loadMember(request.code, request.number);
    }
    updateNavigation();
    m_unsaved->markClean();
}

// Builds all widgets, lays them out, ties text fields to their members-table columns and wires the
// signals; the constructor fills the values afterwards.
void MemberWindow::buildControls()
{
    const int view = lunarBoxView(m_context.db);
    m_code = lineEdit(QStringLiteral("家庭编号"), this);
    m_code->setReadOnly(true);
    m_number = lineEdit(QStringLiteral("编号"), this);
    // Accepts zero to two digits, so the field may be empty while typing.
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), m_number));
    m_name = lineEdit(QStringLiteral("姓名"), this);
    m_relation = new QComboBox(this);
    m_relation->setObjectName(QStringLiteral("关系"));
    m_relation->setEditable(true);
    m_relation->addItems(relationChoices());
    // No relation is preselected; an index of -1 leaves the box blank, and the sex box does the
    // same below.
    m_relation->setCurrentIndex(-1);
    m_relationLabel = new QLabel(relationCaptionWithoutHousehold(), this);
    m_sex = new QComboBox(this);
    m_sex->setObjectName(QStringLiteral("性别"));
    m_sex->addItems({kMale, kFemale});
    m_sex->setCurrentIndex(-1);
    m_birthday = new DateTimeFields(m_context.clock, view, this);
    // A birthday nobody typed is unknown, not today.
    m_birthday->setOptional();
    m_birthdayText = lineEdit(QStringLiteral("生日文本"), this);
    m_birthdayText->setReadOnly(true);
    m_age = lineEdit(QStringLiteral("年龄"), this);
    m_age->setReadOnly(true);
    m_generation = new QComboBox(this);
    m_generation->setObjectName(QStringLiteral("辈份"));
    // Generation names come from the session, starting at the household head's generation from the
    // request.
    fillGenerationCombo(m_generation, m_context.session.generationNames, m_request.startOrdinal);
    m_ordinal = lineEdit(QStringLiteral("排名"), this);
    m_ordinal->setReadOnly(true);
    m_ordinal->setMaximumWidth(40);
    m_kinship = new QComboBox(this);
    m_kinship->setObjectName(QStringLiteral("称呼"));
    m_kinship->setEditable(true);
    m_kinship->addItems(kinshipTermsWithoutMe(QString()));
    m_kinship->setCurrentIndex(-1);
    const QString phoneNames[4] = {QStringLiteral("电话"), QStringLiteral("手机"),
                                   QStringLiteral("QQ"), QStringLiteral("E-mail")};
    for (int i = 0; i < 4; ++i)
        m_phones[i] = lineEdit(phoneNames[i], this);
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("备注"));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("相片"));
    m_picture->setFixedSize(120, 150);
    m_picture->setPixmap(noPictureImage());
    m_picture->installEventFilter(this);
    m_photoPath = lineEdit(QStringLiteral("相片路径"), this);
    m_photoPath->setReadOnly(true);
    m_viewPicture = new QLabel(QStringLiteral("<a href=\"#\">查看大图</a>"), this);
    m_viewPicture->setObjectName(QStringLiteral("查看大图"));
    connect(m_viewPicture, &QLabel::linkActivated, this, &MemberWindow::viewPicture);
    m_continue = new QCheckBox(QStringLiteral("继续新增"), this);
    m_continue->setObjectName(QStringLiteral("继续新增"));
    m_save = new QPushButton(QStringLiteral("保存"), this);
    m_save->setObjectName(QStringLiteral("保存"));
    addSaveShortcut(this, m_save);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("取消"));
    m_previous = new QPushButton(QStringLiteral("上一位"), this);
    m_previous->setObjectName(QStringLiteral("上一位"));
    m_next = new QPushButton(QStringLiteral("下一位"), this);
    m_next->setObjectName(QStringLiteral("下一位"));
    // No button becomes the default, so Enter is left to keyPressEvent instead of pressing a
    // button.
    for (QPushButton* b : {m_save, m_cancel, m_previous, m_next})
        b->setAutoDefault(false);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("状态栏"));

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    codeRow->addWidget(new QLabel(QStringLiteral("."), this));
    codeRow->addWidget(m_number);
    auto* generationRow = new QHBoxLayout;
    generationRow->addWidget(m_generation, 1);
    generationRow->addWidget(m_ordinal);
    auto* ageRow = new QHBoxLayout;
    ageRow->addWidget(m_age);
    ageRow->addWidget(new QLabel(QStringLiteral("岁"), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("编号"), codeRow);
    form->addRow(QStringLiteral("*姓名"), m_name);
    form->addRow(m_relationLabel, m_relation);
    form->addRow(QStringLiteral("*性别"), m_sex);
    form->addRow(QStringLiteral("生日"), m_birthday);
    form->addRow(QString(), m_birthdayText);
    form->addRow(QStringLiteral("年龄"), ageRow);
    form->addRow(QStringLiteral("*辈份"), generationRow);
    form->addRow(QStringLiteral("称呼"), m_kinship);
    for (int i = 0; i < 4; ++i)
        form->addRow(m_phones[i]->objectName(), m_phones[i]);
    form->addRow(QStringLiteral("备注"), m_remark);
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(m_picture);
    pictureColumn->addWidget(m_viewPicture);
    pictureColumn->addWidget(m_photoPath);
    pictureColumn->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(form, 1);
    body->addLayout(pictureColumn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_continue);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    // The click goes through the guard, which was given save() as its callback in the constructor.
    connect(m_save, &QPushButton::clicked, this, [this] { m_unsaved->save(); });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    namespace members = table::members;
    limitToColumn(m_name, members::name, members::person);
    limitToColumn(m_relation, members::name, members::relation);
    limitToColumn(m_kinship, members::name, members::kinship);
    const std::array<const members::Column*, 4> phoneColumns{&members::phone1, &members::phone2,
                                                             &members::phone3, &members::phone4};
    for (int i = 0; i < 4; ++i)
        limitToColumn(m_phones[i], members::name, phoneColumns[i]->name);
    limitToColumn(m_remark, members::name, members::remark);
    connect(m_previous, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { step(1); });
    connect(m_relation, &QComboBox::textActivated, this, &MemberWindow::onRelationChosen);
    // A relation typed by hand proposes the rest when the relation box is left
    // with the sex still empty.
    m_relation->installEventFilter(this);
    connect(m_generation, &QComboBox::activated, this, &MemberWindow::onGenerationOrSex);
    connect(m_sex, &QComboBox::activated, this, &MemberWindow::onGenerationOrSex);
    connect(m_birthday, &DateTimeFields::dateChanged, this, &MemberWindow::recomputeAge);
}

// Keys other than Return and Enter, such as Escape, keep the QDialog behaviour.
void MemberWindow::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter)
        return QDialog::keyPressEvent(event);
    // Enter saves only from 保存; elsewhere it moves to the next field.
    if (focusWidget() == m_save)
        m_unsaved->save();
    else
        focusNextChild();
}

void MemberWindow::setNavigator(Navigator move, CanMove canMove)
{
    m_move = std::move(move);
    m_canMove = std::move(canMove);
    updateNavigation();
}

void MemberWindow::updateNavigation()
{
    // Without a navigator both buttons stay disabled; they are checked again after every step.
    m_previous->setEnabled(m_canMove && m_canMove(-1));
    m_next->setEnabled(m_canMove && m_canMove(1));
}

// mayDiscard lets the user deal with pending edits first, and if it refuses nothing moves. When
// the navigator returns no member the form stays as it was, but the buttons are still refreshed
// and the form is marked clean.
void MemberWindow::step(int delta)
{
    if (!m_move || !m_unsaved->mayDiscard())
        return;
    if (const auto place = m_move(delta))
        loadMember(place->code, place->number);
    updateNavigation();
    m_unsaved->markClean();
}

// When no record is found, the form keeps what it shows. m_original keeps the loaded code, number
// and name, so a later update can find the row even after the number is edited.
void MemberWindow::loadMember(const QString& code, const QString& number)
{
    const auto record = findMember(m_context.db, code, number);
    if (!record)
        return;
    const MemberFields& f = record->fields;
    m_original = {f.code, f.number, f.name};
    m_code->setText(f.code);
    m_number->setText(f.number);
    // The household head's number, or any number in a locked request, cannot be edited; save reads
    // this read-only state as the editable flag.
    setReadOnlyLook(m_number, f.number == kHeadNumber || m_request.numberLocked);
    m_name->setText(f.name);
    m_sex->setCurrentIndex(m_sex->findText(f.sex));
    m_relation->setCurrentIndex(m_relation->findText(f.relation));
    // setEditText follows findText, so a relation that is not in the list still shows as typed.
    m_relation->setEditText(f.relation);
    m_birthday->setValue(f.birthday);
    m_birthdayText->setText(dateTimeText(f.birthday));
    // The death date is stored before the age is computed, because ageEndDay reads it on the next
    // line.
    m_deathDate = record->deathDate;
    m_age->setText(ageText(f.birthday.date(), ageEndDay()));
    showGeneration(m_generation, f.generation);
    m_ordinal->setText(QString::number(f.ordinal));
    m_kinship->setEditText(f.kinship);
    const QString phones[4] = {f.phone1, f.phone2, f.phone3, f.phone4};
    for (int i = 0; i < 4; ++i)
        m_phones[i]->setText(phones[i]);
    m_remark->setPlainText(f.remark);
    m_photoPath->setText(f.photo);
    m_status->showMessage(f.photo);
    // Only a real photo sets m_hasPicture; viewPicture refuses to open without it.
    m_hasPicture = showPhoto(m_picture, f.photo) == PictureState::Photo;
    m_relationLabel->setText(relationCaption(householdHeadName(m_context.db, f.code)));
}

// Name and relation are trimmed. The ordinal comes from the read-only ordinal field, and toInt
// gives 0 if it holds no number.
MemberFields MemberWindow::readFields() const
{
    MemberFields f;
    f.code = m_code->text();
    f.number = m_number->text();
    f.name = m_name->text().trimmed();
    f.relation = m_relation->currentText().trimmed();
    f.sex = m_sex->currentText();
    f.birthday = m_birthday->value();
    f.generation = m_generation->currentText();
    f.ordinal = m_ordinal->text().toInt();
    f.kinship = m_kinship->currentText();
    f.phone1 = m_phones[0]->text();
    f.phone2 = m_phones[1]->text();
    f.phone3 = m_phones[2]->text();
    f.phone4 = m_phones[3]->text();
    f.photo = m_photoPath->text();
    f.remark = m_remark->toPlainText();
    return f;
}

// The relation caption and the session's separator line go to addMember and updateMember for the
// messages they build.
MemberMessages MemberWindow::messages() const
{
    return {m_relationLabel->text(), m_context.session.separatorLine};
}

// Field::None, or any field without a widget here, leaves the focus where it is.
void MemberWindow::focusField(Field field)
{
    QWidget* target = nullptr;
    switch (field) {
    case Field::Name:
        target = m_name;
        break;
    case Field::Relation:
        target = m_relation;
        break;
    case Field::Sex:
        target = m_sex;
        break;
    case Field::Generation:
        target = m_generation;
        break;
    case Field::Number:
        target = m_number;
        break;
    case Field::None:
        break;
    }
    if (target)
        target->setFocus();
}

// The age and birthday text are refreshed before the outcome is known, even when the save fails.
// Returning false keeps the guard from treating the form as saved.
bool MemberWindow::save()
{
    const MemberFields fields = readFields();
    recomputeAge();
    m_birthdayText->setText(dateTimeText(fields.birthday));
    if (m_request.adding) {
        // The wait cursor lives only inside the lambda, so it is gone before the outcome dialog
        // appears.
        const MemberAdded added = [&] {
            const WaitCursor wait;
            return addMember(m_context.db, fields, messages());
        }();
        showOutcome(m_context.prompter, added.outcome);
        if (!added.outcome.ok) {
            focusField(added.outcome.focus);
            return false;
        }
        m_status->showMessage(QStringLiteral("新增操作成功！"));
        // The number emitted is the one addMember returns, which can differ from the one shown in
        // the form.
        emit saved(fields.code, added.number, true);
        emit m_context.changes.membersChanged();
        // With 继续新增 ticked, the window stays open and is cleared for the next member; otherwise it
        // closes as accepted.
        if (!m_continue->isChecked())
            accept();
        else
            clearForNext();
        return true;
    }
    // Read from the widget's read-only state, set in loadMember or the constructor.
    const bool editable = !m_number->isReadOnly();
    const MemberUpdated updated = [&] {
        const WaitCursor wait;
        return updateMember(m_context.db, m_original, fields, messages(), editable);
    }();
    showOutcome(m_context.prompter, updated.outcome);
    if (!updated.outcome.ok) {
        focusField(updated.outcome.focus);
        return false;
    }
    m_status->showMessage(QStringLiteral("修改操作成功！"));
    // The saved number becomes the new original, so the next save in this window finds the row
    // again.
    m_original = {fields.code, updated.number, fields.name};
    m_number->setText(updated.number);
    emit saved(fields.code, updated.number, false);
    emit m_context.changes.membersChanged();
    m_name->setFocus();
    return true;
}

bool MemberWindow::continuesAdding() const
{
    return m_request.adding && m_continue->isChecked();
}

// Generation, ordinal and household code carry over to the next member. The birthday becomes a
// null QDateTime, which the optional field shows as unknown. A new free number is then proposed.
void MemberWindow::clearForNext()
{
    m_name->clear();
    m_sex->setCurrentIndex(-1);
    m_photoPath->clear();
    for (QLineEdit* phone : m_phones)
        phone->clear();
    m_relation->setCurrentIndex(-1);
    m_relation->setEditText(QString());
    m_kinship->setEditText(QString());
    m_hasPicture = false;
    m_picture->setPixmap(noPictureImage());
    m_birthday->setValue(QDateTime());
    proposeNumber();
    m_name->setFocus();
}

// Example: a household with 3 rows whose 父编号 is its code passes 4 to freeMemberNumber as the
// starting point.
void MemberWindow::proposeNumber()
{
    // The new member's row counts with the household's listed members.
    const qint64 listed =
        m_context.db.countRows(QStringLiteral("编号"), QStringLiteral("家庭成员"),
                               Condition::equals(QStringLiteral("父编号"), m_request.code));
    m_number->setText(freeMemberNumber(m_context.db, m_request.code, int(listed) + 1));
}

// relationEffect maps the relation, seen from the household's kinship term, to a generation index,
// a sex and a kinship term. An index past the end of the generation list leaves the generation
// unchanged. The kinship text is cleared before onGenerationOrSex refills its list.
void MemberWindow::onRelationChosen()
{
    const RelationEffect effect =
        relationEffect(m_relation->currentText(), m_request.householdKinship);
    m_kinship->setEditText(QString());
    if (effect.generationIndex < m_generation->count())
        m_generation->setCurrentIndex(effect.generationIndex);
    m_sex->setCurrentIndex(m_sex->findText(effect.sex));
    onGenerationOrSex();
    // The refill would drop a proposal it does not list, so it comes last.
    if (!effect.kinship.isEmpty())
        m_kinship->setEditText(effect.kinship);
}

// The ordinal shown follows the selected generation, and the kinship choices are rebuilt for that
// ordinal and the current sex.
void MemberWindow::onGenerationOrSex()
{
    const int ordinal = selectedOrdinal(m_generation);
    m_ordinal->setText(QString::number(ordinal));
    refillKinship(m_context.db, m_kinship, ordinal, m_sex->currentText());
}

void MemberWindow::recomputeAge()
{
    m_age->setText(ageText(m_birthday->value().date(), ageEndDay()));
}

QDate MemberWindow::ageEndDay() const
{
    return m_deathDate.isValid() ? m_deathDate : m_context.clock.today();
}

void MemberWindow::takePhoto(const QString& path)
{
    m_photoPath->setText(path);
    m_status->showMessage(path);
    m_hasPicture = showPhoto(m_picture, path) == PictureState::Photo;
}

// The dialog title carries the member's name and starts from the current path; a cancelled dialog
// returns an empty path, which keeps the photo.
void MemberWindow::choosePhoto()
{
    const QString name = m_name->text().trimmed();
    const QString path =
        m_context.prompter.openFile(photoDialogTitle(name), m_photoPath->text(), photoFileFilter());
    if (!path.isEmpty())
        takePhoto(path);
}

// Uses the code and number as loaded, not as typed, so it shows the stored member row.
void MemberWindow::openPhotoWindow()
{
    // This member only; a chosen file becomes the photo shown here.
    PhotoWindowRequest request;
    request.condition = Condition::equals(table::members::householdCode, m_original.code)
                            .andWith(Condition::equals(table::members::number, m_original.number));
    request.singleMember = true;
    request.photoChosen = [this](const QString& path) { takePhoto(path); };
    PhotoWindow::open(m_context, std::move(request), this);
}

// The large view gets the pixmap already on the label together with the path and the trimmed name.
void MemberWindow::viewPicture()
{
    if (!m_hasPicture)
        return showOutcome(m_context.prompter, noPictureYet());
    PhotoView view(m_photoPath->text(), m_name->text().trimmed(), m_picture->pixmap(), this);
    view.exec();
}

// A release on the picture is consumed here.
bool MemberWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        if (m_request.adding)
            choosePhoto();
        else
            openPhotoWindow();
        return true;
    }
    // Runs only when the sex is still empty, so a sex chosen earlier is not overwritten when focus
    // leaves the box; the event still goes on to QDialog.
    if (watched == m_relation && event->type() == QEvent::FocusOut &&
        m_sex->currentText().isEmpty() && !m_relation->currentText().isEmpty())
        onRelationChosen();
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaly::genealogy
