#pragma once

#include "shell/prompter.h"

#include <QGuiApplication>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QVariant>

namespace tessaly::test {

// Records every prompt (kind, icon, caption, text) and answers from a queue.
// Queue entries: a Prompter::Answer for questions, a QString for input boxes and
// file/folder dialogs, an invalid QVariant for "cancel" of an input box or dialog.
// A prompt that finds the queue empty is recorded as unanswered and cancelled.
class ScriptedPrompter final : public Prompter
{
public:
    struct Shown
    {
        QString kind; // "message", "question", "input", "open", "save", "folder", "font"
        Icon icon = Icon::Information;
        QString caption;
        QString text; // for a save dialog: the folder or file it proposes
        // A prompt must never show under the wait cursor.
        bool waitCursor = QGuiApplication::overrideCursor() != nullptr;
    };

    void answer(Answer a) { m_answers.enqueue(QVariant::fromValue(int(a))); }
    void answerText(const QString& text) { m_answers.enqueue(text); }
    void answerCancel() { m_answers.enqueue(QVariant()); }

    const QList<Shown>& shown() const { return m_shown; }
    const Shown& last() const { return m_shown.last(); }
    QStringList texts() const;
    int unanswered() const { return m_unanswered; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear()
    {
        m_shown.clear();
        m_answers.clear();
        m_unanswered = 0;
    }

    void message(Icon icon, const QString& caption, const QString& text) override;
    Answer question(Icon icon, const QString& caption, const QString& text,
                    Buttons buttons) override;
    std::optional<QString> textInput(const QString& caption, const QString& label,
                                     const QString& initial, bool masked) override;
    std::optional<double> numberInput(const QString& caption, const QString& label, double initial,
                                      int decimals) override;
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& folder) override;
    std::optional<QFont> chooseFont(const QString& caption, const QFont& initial) override;

private:
    std::optional<QVariant> next();

    QList<Shown> m_shown;
    QQueue<QVariant> m_answers;
    int m_unanswered = 0;
};

} // namespace tessaly::test
