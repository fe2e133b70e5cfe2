#pragma once

#include <QObject>

namespace tessaly {

// Announces that stored data changed, so that open windows and the home page
// summary can follow without knowing who changed it.
class DataChanges : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // Family members were added, edited, deleted or registered an event.
    void membersChanged();
    // Ledger rows were written or deleted.
    void ledgerChanged();
    // Accounts were added, renamed, hidden or deleted.
    void accountsChanged();
    // Calls were written, renamed or deleted.
    void callsChanged();
    // Investment or business records were written or deleted.
    void investmentsChanged();
};

} // namespace tessaly
