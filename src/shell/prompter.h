#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace tessaly {

// Every message box, question, input box and file, folder or font dialog of the
// program goes through a Prompter, so that tests can read what was shown and
// answer in place of a person.
class Prompter
{
public:
    enum class Icon { Information, Warning, Error, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;

    virtual void message(Icon icon, const QString& caption, const QString& text) = 0;
    virtual Answer question(Icon icon, const QString& caption, const QString& text,
                            Buttons buttons) = 0;
    // Empty when cancelled.
    virtual std::optional<QString> textInput(const QString& caption, const QString& label,
                                             const QString& initial = {}, bool masked = false) = 0;
    virtual std::optional<double> numberInput(const QString& caption, const QString& label,
                                              double initial, int decimals) = 0;
    // Empty text when cancelled.
    virtual QString openFile(const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    virtual QString chooseFolder(const QString& caption, const QString& folder) = 0;
    virtual std::optional<QFont> chooseFont(const QString& caption, const QFont& initial) = 0;

    void information(const QString& caption, const QString& text)
    {
        message(Icon::Information, caption, text);
    }
    void warning(const QString& caption, const QString& text)
    {
        message(Icon::Warning, caption, text);
    }
    void error(const QString& caption, const QString& text) { message(Icon::Error, caption, text); }
    bool confirm(const QString& caption, const QString& text)
    {
        return question(Icon::Question, caption, text, Buttons::OkCancel) == Answer::Ok;
    }
};

// The caption most messages carry.
inline QString defaultCaption()
{
    return QStringLiteral("温馨提示");
}

// For a command whose window is not part of this build yet.
inline void showNotYetAvailable(Prompter& prompter)
{
    prompter.information(defaultCaption(), QStringLiteral("功能尚未完成"));
}

} // namespace tessaly
