/*
 * Modal dialog that registers or clears one life event of a member. It gathers the date, place and
 * tick state into an EventRequest for registerEvent, shows the outcome and keeps the result for
 * the caller through result(). The save button goes through UnsavedChanges, which calls back into
 * save(). The dialog is accepted only after a successful registration.
 */
#include "genealogy/eventwindow.h"

#include "genealogy/memberpanel.h"
#include "shell/appcontext.h"
#include "shell/prompter.h"
#include "shell/unsavedchanges.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly::genealogy {

EventWindow::EventWindow(AppContext& context, EventKind kind, const EventMember& member,
                         QWidget* parent)
    : QDialog(parent), m_context(context), m_kind(kind), m_member(member)
{
    setObjectName(QStringLiteral("事件窗口"));
    setModal(true);
    const EventTexts texts = eventTexts(kind);
    setWindowTitle(eventWindowCaption(kind, member.name));
    // The date field is built from the application clock and a lunar view read from the database.
    m_when = new DateTimeFields(context.clock, lunarBoxView(context.db), this);
    m_place = new QPlainTextEdit(this);
    m_place->setObjectName(QStringLiteral("地址"));
    m_place->setPlainText(member.place);
    m_tick = new QCheckBox(texts.tickCaption, this);
    m_tick->setObjectName(QStringLiteral("登记"));
    // Ticked by default, so saving registers the event unless the user unticks it.
    m_tick->setChecked(true);
    // Says whether he already heads a household; only the marriage needs it.
    m_heads = new QCheckBox(this);
    m_heads->setObjectName(QStringLiteral("已是户主"));
    m_heads->hide();
    // For any kind other than marriage, && stops before isHouseholdHead, so the database is not
    // queried.
    m_heads->setChecked(kind == EventKind::Marriage &&
                        isHouseholdHead(context.db, member.code, member.number, member.name));
    // An empty or unreadable date cell leaves m_when as it was built.
    const QDateTime when = storedDateTimeOf(member.date);
    if (when.isValid())
        m_when->setValue(when);

    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("保存"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("取消"));
    auto* form = new QFormLayout;
    form->addRow(texts.dateLabel, m_when);
    form->addRow(texts.placeLabel, m_place);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_tick);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The lambda lets m_unsaved call this dialog's save(). The button below is wired to
    // m_unsaved's save, so the button and the unsaved-changes route run the same code.
    m_unsaved = new UnsavedChanges(this, context.prompter, [this] { return this->save(); });
    m_unsaved->addSaveControl(save);
    connect(save, &QPushButton::clicked, m_unsaved, &UnsavedChanges::save);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

bool EventWindow::ticked() const
{
    return m_tick->isChecked();
}

QString EventWindow::place() const
{
    return m_place->toPlainText();
}

bool EventWindow::save()
{
    EventRequest request;
    request.kind = m_kind;
    request.code = m_member.code;
    request.number = m_member.number;
    request.name = m_member.name;
    request.when = m_when->value();
    request.ticked = ticked();
    request.place = place();
    const EventRegistered registered = registerEvent(m_context.db, request);
    // The outcome is shown whether or not it succeeded.
    showOutcome(m_context.prompter, registered.outcome);
    if (!registered.outcome.ok)
        return false;
    // A failed household founding is reported on its own but does not keep the dialog open,
    // because the event itself was registered.
    if (registered.foundingTried && !registered.founding.ok)
        showOutcome(m_context.prompter, registered.founding);
    // m_result is written only on success, so result() keeps the last successful save.
    m_result = registered;
    accept();
    return true;
}

} // namespace tessaly::genealogy
