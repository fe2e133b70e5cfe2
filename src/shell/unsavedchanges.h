#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAction;
class QWidget;

namespace tessaly {

class Prompter;

// Keeps what was typed into a form from being thrown away without a word, and
// makes one click on 保存 one save.
//
// The form's input boxes are compared with how they stood when the form was
// last loaded or saved (markClean). A window form asks before it closes with
// changes — Esc, the close button, and every button that closes through
// QWidget::close() — and offers to save them. save() is what the form's save
// buttons run: they are off while it runs, and a form unchanged since its last
// save is not saved a second time. The exit question finds every form with
// changes through pendingChanges(). The form's date boxes refuse impossible
// typed dates (DateTyping).
class UnsavedChanges : public QObject
{
    Q_OBJECT

public:
    // Where the form lives: in a window of its own, which must not close over
    // it, or on a page of the main window, which asks at exit only.
    enum class Scope { Window, Page };

    // `save` writes the form and says whether it did; the guard becomes a
    // child of `form`, which must already sit in its window.
    UnsavedChanges(QWidget* form, Prompter& prompter, std::function<bool()> save,
                   Scope scope = Scope::Window);

    // For a form that edits in place: changes count only while it edits.
    void setEditingCheck(std::function<bool()> editing) { m_editing = std::move(editing); }
    // What the questions call the form; the window title by default.
    void setDescription(std::function<QString()> description)
    {
        m_description = std::move(description);
    }
    // Boxes whose value is no part of the record (a query box, a view switch).
    void ignore(QWidget* box) { m_ignored.insert(box); }
    // Buttons and actions that save: off while a save runs.
    void addSaveControl(QAbstractButton* button);
    void addSaveControl(QAction* action);

    // The form as it stands is the stored record.
    void markClean();
    bool hasChanges() const;
    QString description() const;

    // One save per click: nothing while a save runs or when nothing changed
    // since the last save; true when the form is saved.
    bool save();
    // Asks what to do with the changes, if there are any: true when the form
    // may be discarded (saved, or the changes given up).
    bool mayDiscard();

    // The guard of a window whose form is the window itself; null without one.
    static UnsavedChanges* of(QWidget* window);
    // The forms under the program's windows that hold changes.
    static QList<UnsavedChanges*> pendingChanges();
    // The exit question when forms hold changes: names them and offers to save
    // them. True when the program may end (at once when nothing is unsaved).
    static bool mayExit(Prompter& prompter, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList snapshot() const;
    void setSaveControlsEnabled(bool enabled);

    QWidget* m_form;
    QWidget* m_window = nullptr; // watched for Esc and close
    Prompter& m_prompter;
    std::function<bool()> m_save;
    std::function<bool()> m_editing;
    std::function<QString()> m_description;
    QSet<QWidget*> m_ignored;
    QList<QPointer<QAbstractButton>> m_buttons;
    QList<QPointer<QAction>> m_actions;
    QList<QObject*> m_switchedOff;
    QStringList m_clean;
    bool m_saving = false;
    bool m_savedAsShown = false;
};

} // namespace tessaly
