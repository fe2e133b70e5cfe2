#pragma once

#include "genealogy/lifeevents.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QPlainTextEdit;

namespace tessaly {
struct AppContext;
class UnsavedChanges;
namespace genealogy {

class DateTimeFields;

// The member an event is registered for, as the member list row holds him.
struct EventMember
{
    QString code;
    QString number;
    QString name;
    QVariant date; // the event's date cell
    QString place;
};

// 成家 / 外嫁 / 去世 of one member: registered when ticked, cleared when not.
class EventWindow : public QDialog
{
    Q_OBJECT

public:
    EventWindow(AppContext& context, EventKind kind, const EventMember& member,
                QWidget* parent = nullptr);

    // True when the event is registered (the window then closes).
    bool save();
    // What the last successful save wrote.
    const EventRegistered& result() const { return m_result; }
    bool ticked() const;
    QString place() const;

private:
    AppContext& m_context;
    EventKind m_kind;
    EventMember m_member;
    EventRegistered m_result;
    UnsavedChanges* m_unsaved = nullptr;
    DateTimeFields* m_when = nullptr;
    QPlainTextEdit* m_place = nullptr;
    QCheckBox* m_tick = nullptr;
    QCheckBox* m_heads = nullptr;
};

} // namespace genealogy
} // namespace tessaly
