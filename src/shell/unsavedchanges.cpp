/*
 * Detects unsaved edits by comparing a list of "objectName=value" entries taken from the form's
 * boxes. markClean stores that list, and hasChanges compares a fresh one against it. save() wraps
 * the caller's save function and turns the registered controls off while it runs. mayDiscard and
 * the window's event filter ask the user before a close, and the static functions gather every
 * guard under the top-level windows for the exit question.
 */
#include "shell/unsavedchanges.h"

#include "shell/datetyping.h"
#include "shell/prompter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace tessaly {

namespace {

// A box inside another input (a combo box's or date box's line, a list's cell
// editor, the year of a date box's month sheet) is read through that input.
bool isPartOfAnother(const QWidget* box, const QWidget* form)
{
    // The walk stops at the form, so only containers inside it count. For example, the line edit
    // inside a combo box is skipped because the combo box reports the text itself.
    for (const QWidget* up = box->parentWidget(); up && up != form; up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QAbstractItemView*>(up) ||
            qobject_cast<const QCalendarWidget*>(up))
            return true;
    }
    return false;
}

std::optional<QString> valueOf(const QWidget* box)
{
    // The first matching type decides. A rich text box is compared as HTML, so a change of
    // formatting also counts.
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->toHtml();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(box))
        return spin->text();
    // Check and radio buttons give "1" or "0". Any other widget, a push button for example, has no
    // value and is left out.
    if (qobject_cast<const QCheckBox*>(box) || qobject_cast<const QRadioButton*>(box))
        return static_cast<const QAbstractButton*>(box)->isChecked() ? QStringLiteral("1")
                                                                     : QStringLiteral("0");
    return std::nullopt;
}

QString unsavedQuestion(const QString& what)
{
    return QStringLiteral("【%1】已经修改，尚未保存。\n要保存修改吗？\n\n"
                          "是：保存；否：放弃修改；取消：继续编辑。")
        .arg(what);
}

} // namespace

UnsavedChanges::UnsavedChanges(QWidget* form, Prompter& prompter, std::function<bool()> save,
                               Scope scope)
    : QObject(form), m_form(form), m_prompter(prompter), m_save(std::move(save))
{
    setObjectName(QStringLiteral("unsavedChanges"));
    // A Page guard watches no window, so it only comes into play at exit.
    if (scope == Scope::Window) {
        m_window = form->window();
        m_window->installEventFilter(this);
    }
    // The first clean state is whatever the boxes hold now, so a form filled later must call
    // markClean.
    refuseImpossibleDates(form, prompter);
    m_clean = snapshot();
}

void UnsavedChanges::addSaveControl(QAbstractButton* button)
{
    m_buttons << button;
}

void UnsavedChanges::addSaveControl(QAction* action)
{
    m_actions << action;
}

QStringList UnsavedChanges::snapshot() const
{
    QStringList values;
    const QList<QWidget*> boxes = m_form->findChildren<QWidget*>();
    for (const QWidget* box : boxes) {
        if (m_ignored.contains(const_cast<QWidget*>(box)) || isPartOfAnother(box, m_form))
            continue;
        // A line edit named 名称 holding abc gives "名称=abc". Entries follow findChildren order, so a
        // box added or removed since markClean also counts as a change.
        if (const auto value = valueOf(box))
            values << box->objectName() + QLatin1Char('=') + *value;
    }
    return values;
}

void UnsavedChanges::markClean()
{
    m_clean = snapshot();
    // Cleared so that after a reload or discard the next click saves again; save() sets it once
    // more after its own markClean.
    m_savedAsShown = false;
}

bool UnsavedChanges::hasChanges() const
{
    // A form that is not editing has no changes, whatever its boxes hold.
    if (m_editing && !m_editing())
        return false;
    return snapshot() != m_clean;
}

QString UnsavedChanges::description() const
{
    if (m_description)
        return m_description();
    const QString title = m_form->window()->windowTitle();
    return title.isEmpty() ? QStringLiteral("当前记录") : title;
}

// Off while a save runs. Afterwards the controls that were on come on again,
// unless the form has left editing (its window then decides).
void UnsavedChanges::setSaveControlsEnabled(bool enabled)
{
    // Editing ended during the save, so the controls stay off and the list is dropped.
    if (enabled && m_editing && !m_editing()) {
        m_switchedOff.clear();
        return;
    }
    if (!enabled) {
        // Only controls that were on before the save are recorded, so one that was already off
        // stays off afterwards.
        m_switchedOff.clear();
        for (const auto& button : std::as_const(m_buttons)) {
            if (button && button->isEnabled())
                m_switchedOff << button.data();
        }
        for (const auto& action : std::as_const(m_actions)) {
            if (action && action->isEnabled())
                m_switchedOff << action.data();
        }
    }
    for (const auto& button : std::as_const(m_buttons)) {
        if (button && m_switchedOff.contains(button.data()))
            button->setEnabled(enabled);
    }
    for (const auto& action : std::as_const(m_actions)) {
        if (action && m_switchedOff.contains(action.data()))
            action->setEnabled(enabled);
    }
    if (enabled)
        m_switchedOff.clear();
}

bool UnsavedChanges::save()
{
    // A click that arrives while a save runs does nothing and reports that nothing was saved.
    if (m_saving)
        return false;
    // A second click on a form that was just saved and not touched since.
    if (m_savedAsShown && !hasChanges())
        return true;
    m_saving = true;
    // m_save may close the form and delete this guard with it; in that case no member may be
    // touched.
    QPointer<QObject> alive(this);
    setSaveControlsEnabled(false);
    const bool saved = m_save();
    if (!alive)
        return saved;
    setSaveControlsEnabled(true);
    m_saving = false;
    // A failed save keeps the old clean state, so the form still counts as changed.
    if (saved) {
        markClean();
        m_savedAsShown = true;
    }
    return saved;
}

bool UnsavedChanges::mayDiscard()
{
    // While a save runs the answer is false; with nothing changed it is true and no question is
    // asked.
    if (m_saving || !hasChanges())
        return !m_saving;
    switch (m_prompter.question(Prompter::Icon::Question, defaultCaption(),
                                unsavedQuestion(description()), Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes:
        return save();
    case Prompter::Answer::No:
        // Giving the changes up marks the form clean, so the exit question does not list it again.
        markClean();
        return true;
    default:
        return false;
    }
}

bool UnsavedChanges::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        const bool escape = event->type() == QEvent::KeyPress &&
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
                            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
        if ((escape || event->type() == QEvent::Close) && !mayDiscard()) {
            // Ignoring and consuming the event keeps the window open; for Esc it also keeps a
            // dialog from rejecting.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

UnsavedChanges* UnsavedChanges::of(QWidget* window)
{
    // Only direct children are searched, so a guard on a form nested deeper in the window is not
    // returned.
    return window ? window->findChild<UnsavedChanges*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QList<UnsavedChanges*> UnsavedChanges::pendingChanges()
{
    QList<UnsavedChanges*> pending;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        const QList<UnsavedChanges*> guards = window->findChildren<UnsavedChanges*>();
        for (UnsavedChanges* guard : guards) {
            // Guards whose window is hidden are skipped, and the contains check keeps any guard
            // from being listed twice.
            if (!pending.contains(guard) && guard->m_form->window()->isVisible() &&
                guard->hasChanges())
                pending << guard;
        }
    }
    return pending;
}

bool UnsavedChanges::mayExit(Prompter& prompter, const QString& caption)
{
    const QList<UnsavedChanges*> pending = pendingChanges();
    if (pending.isEmpty())
        return true;
    QStringList names;
    for (const UnsavedChanges* guard : pending)
        names << QStringLiteral("  【%1】").arg(guard->description());
    const QString text = QStringLiteral("以下内容已经修改，尚未保存：\n%1\n\n要保存后再退出吗？\n"
                                        "是：保存并退出；否：不保存，退出；取消：继续编辑。")
                             .arg(names.join(QLatin1Char('\n')));
    switch (prompter.question(Prompter::Icon::Question, caption, text,
                              Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes:
        // Forms are saved in order until one fails. Then the program stays open, the forms saved
        // before it stay saved, and the later ones are not saved.
        for (UnsavedChanges* guard : pending) {
            if (!guard->save())
                return false;
        }
        return true;
    case Prompter::Answer::No:
        for (UnsavedChanges* guard : pending)
            guard->markClean();
        return true;
    default:
        return false;
    }
}

} // namespace tessaly
