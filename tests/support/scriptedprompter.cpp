/*
 * Stands in for the user's dialogs in tests. Each prompt method first appends a Shown record of
 * its kind, icon, caption and text. Every method except message then takes one entry from the
 * answer queue through next(). A missing or invalid entry becomes that prompt's cancel result, so
 * answers must be queued in the order the prompts will appear.
 */
#include "scriptedprompter.h"

namespace tessaly::test {

QStringList ScriptedPrompter::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.text;
    return out;
}

// Answers go out first in, first out; an empty queue is counted in m_unanswered and yields
// nullopt, which every caller maps to its cancel result.
std::optional<QVariant> ScriptedPrompter::next()
{
    if (m_answers.isEmpty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    return m_answers.dequeue();
}

void ScriptedPrompter::message(Icon icon, const QString& caption, const QString& text)
{
    // Messages take no answer, so they never draw from the queue.
    m_shown.append({QStringLiteral("message"), icon, caption, text});
}

Prompter::Answer ScriptedPrompter::question(Icon icon, const QString& caption, const QString& text,
                                            Buttons)
{
    m_shown.append({QStringLiteral("question"), icon, caption, text});
    const auto a = next();
    // answer() queues the enum as an int, which toInt turns back into an Answer.
    return a && a->isValid() ? Answer(a->toInt()) : Answer::Cancel;
}

std::optional<QString> ScriptedPrompter::textInput(const QString& caption, const QString& label,
                                                   const QString&, bool)
{
    m_shown.append({QStringLiteral("input"), Icon::Question, caption, label});
    const auto a = next();
    return a && a->isValid() ? std::optional<QString>(a->toString()) : std::nullopt;
}

std::optional<double> ScriptedPrompter::numberInput(const QString& caption, const QString& label,
                                                    double, int)
{
    m_shown.append({QStringLiteral("input"), Icon::Question, caption, label});
    const auto a = next();
    return a && a->isValid() ? std::optional<double>(a->toDouble()) : std::nullopt;
}

QString ScriptedPrompter::openFile(const QString& caption, const QString&, const QString&)
{
    m_shown.append({QStringLiteral("open"), Icon::Question, caption, QString()});
    const auto a = next();
    return a && a->isValid() ? a->toString() : QString();
}

QString ScriptedPrompter::saveFile(const QString& caption, const QString& folder, const QString&)
{
    // Unlike the other dialogs, the proposed folder is recorded as the text.
    m_shown.append({QStringLiteral("save"), Icon::Question, caption, folder});
    const auto a = next();
    return a && a->isValid() ? a->toString() : QString();
}

QString ScriptedPrompter::chooseFolder(const QString& caption, const QString&)
{
    m_shown.append({QStringLiteral("folder"), Icon::Question, caption, QString()});
    const auto a = next();
    return a && a->isValid() ? a->toString() : QString();
}

std::optional<QFont> ScriptedPrompter::chooseFont(const QString& caption, const QFont& initial)
{
    m_shown.append({QStringLiteral("font"), Icon::Question, caption, QString()});
    const auto a = next();
    // The queued value itself is ignored: any valid entry accepts the initial font unchanged.
    return a && a->isValid() ? std::optional<QFont>(initial) : std::nullopt;
}

} // namespace tessaly::test
