#pragma once

#include <QString>

namespace tessaly::genealogy {

// The box a window shows for an outcome.
enum class MessageKind { None, Information, Warning, Error };

// The field a refused save puts the focus on.
enum class Field { None, Name, Relation, Sex, Generation, Number };

// What an action of the genealogy logic tells its window: success or failure,
// and the message (with caption and box) to show, if any; a message with kind
// None is a status-bar text. The logic never shows anything itself.
struct Outcome
{
    bool ok = false;
    MessageKind kind = MessageKind::None;
    QString caption;
    QString message;
    Field focus = Field::None;

    static Outcome success() { return {true, MessageKind::None, {}, {}, Field::None}; }
    static Outcome success(const QString& message)
    {
        return {true, MessageKind::Information, defaultCaption(), message, Field::None};
    }
    // A refused save: information box, focus on the field.
    static Outcome refused(const QString& message, Field focus)
    {
        return {false, MessageKind::Information, defaultCaption(), message, focus};
    }
    static Outcome failed(const QString& message, const QString& caption = defaultCaption())
    {
        return {false, MessageKind::Error, caption, message, Field::None};
    }
    // A failed write names its cause (the store's words) below the message.
    static Outcome failedBecause(const QString& message, const QString& cause)
    {
        return failed(cause.isEmpty() ? message : message + QStringLiteral("\n原因：") + cause);
    }
    static QString defaultCaption() { return QStringLiteral("温馨提示"); }
};

} // namespace tessaly::genealogy
