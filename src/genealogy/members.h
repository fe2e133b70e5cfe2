#pragma once

#include "genealogy/outcome.h"
#include "store/condition.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// The fields of the member window.
struct MemberFields
{
    QString code;   // 父编号, the owning household
    QString number; // 编号 as typed
    QString name;
    QString relation;
    QString sex;
    QDateTime birthday; // date box, hour and minute; seconds are dropped
    QString generation;
    int ordinal = 0;
    QString kinship; // 称呼
    QString phone1;  // 电话
    QString phone2;  // 手机
    QString phone3;  // QQ
    QString phone4;  // E-mail
    QString photo;
    QString remark;
};

// A stored member, as the member window loads it.
struct MemberRecord
{
    qint64 id = 0; // 记录顺序
    MemberFields fields;
    // The day of death of a deceased member, when it is known; the age stops there.
    QDate deathDate;
};

// Texts the member window's messages need besides the fields.
struct MemberMessages
{
    QString relationCaption; // "*与【张大】的关系"
    QString separatorLine;
};

// Member numbers are stored as two digits "01" … "99" (a number of any other
// width breaks the code of every household the member founds): "1" → "01";
// empty, "00", non-digits and numbers above 99 give nothing.
std::optional<QString> normalizedMemberNumber(const QString& typed);

// Name, relation, sex, a generation for a man; and the number when it is checked.
Outcome validateMember(const MemberFields& fields, const MemberMessages& texts, bool checkNumber);

struct MemberAdded
{
    Outcome outcome;
    qint64 id = 0;
    QString number;       // as stored
    bool married = false; // 成家 set because of the relation
};
// Checks, inserts, and names the member's call records; all or nothing.
MemberAdded addMember(Database& db, const MemberFields& fields, const MemberMessages& texts);

// The keys of the member as loaded: the edit finds the row by them.
struct MemberOriginal
{
    QString code;
    QString number;
    QString name;
};

struct MemberUpdated
{
    Outcome outcome;
    QString number;                // as stored; the new "old number" of the window
    bool householdRenamed = false; // the member heads the household and its row followed
};
// Checks and updates the member; growth records follow a changed number, the
// household row follows its head, call records take the name. All or nothing.
// The head keeps "01"; a number that is not editable keeps its stored value.
MemberUpdated updateMember(Database& db, const MemberOriginal& original, const MemberFields& fields,
                           const MemberMessages& texts, bool numberEditable);

// Deletes the member and the growth records under its key. A household the
// member founded stays.
Outcome deleteMember(Database& db, const QString& code, const QString& number, const QString& name);

// The first two-digit number from `from` on that no member of the household
// uses and under which no growth records remain.
inline constexpr int kLastMemberNumber = 99;
QString freeMemberNumber(Database& db, const QString& code, int from);

std::optional<MemberRecord> loadMember(Database& db, const Condition& condition);
std::optional<MemberRecord> findMember(Database& db, const QString& code, const QString& number);
std::optional<MemberRecord> findMemberById(Database& db, qint64 id);

} // namespace tessaly::genealogy
