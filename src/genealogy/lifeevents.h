#pragma once

#include "genealogy/outcome.h"
#include "store/tables.h"

#include <QDateTime>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// The events recorded on a member's own row. Marrying out uses the marriage
// columns and founds no household.
enum class EventKind { Marriage = 0, MarryingOut = 1, Death = 2 };

struct EventColumns
{
    table::members::Column flag;
    table::members::Column date;
    table::members::Column place;
    table::members::Column lunar;
};
EventColumns eventColumns(EventKind kind);

// Captions of the event window and the family window, by kind.
struct EventTexts
{
    QString dateLabel;
    QString placeLabel;
    QString tickCaption;
    QString buttonCaption; // member toolbar
    QString word;
};
EventTexts eventTexts(EventKind kind);
// "【张二】成家操作"
QString eventWindowCaption(EventKind kind, const QString& name);
// Asked before an event that is already registered is registered again.
QString alreadyRegisteredQuestion(EventKind kind, const QString& name);

// The member already heads a household: his household carries his name, or he
// holds the head's number.
bool isHouseholdHead(Database& db, const QString& code, const QString& number, const QString& name);

struct EventRequest
{
    EventKind kind = EventKind::Marriage;
    QString code;   // 父编号 of the member
    QString number; // 编号 of the member
    QString name;
    QDateTime when; // date box, hour and minute
    bool ticked = true;
    QString place;
};

struct EventRegistered
{
    Outcome outcome;  // 登记成功 / 登记失败
    QString dateText; // the date as stored; empty when cleared
    // A ticked marriage of a member who heads no household founds one.
    bool foundingTried = false;
    Outcome founding;    // its failure message, when it failed
    QString foundedCode; // the new household, when founded
};

// Registers (ticked) or clears (unticked) the event on the member's row; a
// ticked marriage of a member who is no head then founds his household.
EventRegistered registerEvent(Database& db, const EventRequest& request);

struct HouseholdFounded
{
    Outcome outcome;
    QString code;
};
// The household of a marrying member: the household row and the member moved
// in as its head "01" together, his growth records with him. When it fails,
// nothing of it is written.
HouseholdFounded foundHousehold(Database& db, const QString& code, const QString& number,
                                const QString& place, const QString& dateText);

} // namespace tessaly::genealogy
