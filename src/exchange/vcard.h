#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {
class Database;
}

namespace tessaly::exchange {

// A contact as the address book keeps it.
struct VCardContact
{
    QString name;
    QString occupation;
    QString relation;
    QString mobile;
    QString mobile2;
    QString phone;
    QString qq;
    QString weChat;
    QString email;
    QString birthday; // yyyy-MM-dd or --MM-dd, as the card gives it
    QString remark;
};

// Reads every card of a vCard 2.1, 3.0 or 4.0 file: folded lines,
// QUOTED-PRINTABLE and CHARSET as phones write them.
QList<VCardContact> parseVCards(const QByteArray& bytes);

// The cards as one vCard 3.0 file in UTF-8, lines folded at 75 bytes.
QByteArray vCardText(const QList<VCardContact>& contacts);

struct ContactImportResult
{
    bool ok = false;
    QString error;
    int added = 0;
    QStringList present; // names matched by name and phone, not added again
};

// Adds the file's cards to the address book in one transaction; a card whose
// name and a phone (or, without phones, the name alone) match a present
// contact is reported, not added.
ContactImportResult importContactFile(Database& db, const QString& path);

struct ContactExportResult
{
    bool ok = false;
    QString error;
    int contacts = 0;
};

enum class CardSource { AddressBook, FamilyMembers };

// The address book's present contacts, or the living family members with a
// phone or a birthday, as a vCard file (readable by its owner only).
ContactExportResult exportContacts(Database& db, const QString& path, CardSource source);

} // namespace tessaly::exchange
