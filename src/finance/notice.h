#pragma once

#include <QString>

namespace tessaly::finance {

// A message the window shows after a finance operation; the logic only describes it.
struct Notice
{
    enum class Icon { Information, Warning, Error, Question };

    Icon icon = Icon::Information;
    QString caption;
    QString text;

    bool isEmpty() const { return text.isEmpty(); }

    static QString defaultCaption() { return QStringLiteral("温馨提示"); }
    static Notice information(const QString& text, const QString& caption = defaultCaption())
    {
        return {Icon::Information, caption, text};
    }
    static Notice warning(const QString& text, const QString& caption = defaultCaption())
    {
        return {Icon::Warning, caption, text};
    }
    static Notice error(const QString& text, const QString& caption = defaultCaption())
    {
        return {Icon::Error, caption, text};
    }
    // A question with OK and Cancel.
    static Notice question(const QString& text, const QString& caption = defaultCaption())
    {
        return {Icon::Question, caption, text};
    }
};

} // namespace tessaly::finance
