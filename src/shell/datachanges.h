#pragma once

#include <QObject>
#include <QString>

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
    // The settings that travel with the data were saved (options window).
    void settingsChanged();
    // A generation name was renamed, in the list and in every member.
    void generationRenamed(const QString& from, const QString& to);
    // An item, merchant or member name was renamed in the ledger column `column`.
    void ledgerWordRenamed(const QString& column, const QString& from, const QString& to);
};

} // namespace tessaly
