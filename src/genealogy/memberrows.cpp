#include "genealogy/memberrows.h"

#include "genealogy/personfields.h"
#include "store/database.h"

namespace tessaly::genealogy {

bool insertMemberRow(Database& db, const MemberFields& f, const QString& number, bool married)
{
    return db.insertRow(QStringLiteral("家庭成员"),
                        {QStringLiteral("农历生日"), QStringLiteral("姓名"), QStringLiteral("性别"),
                         QStringLiteral("生日"), QStringLiteral("辈份"), QStringLiteral("辈份排名"),
                         QStringLiteral("关系"), QStringLiteral("称呼"), QStringLiteral("电话1"),
                         QStringLiteral("电话2"), QStringLiteral("电话3"), QStringLiteral("电话4"),
                         QStringLiteral("相片"), QStringLiteral("备注"), QStringLiteral("父编号"),
                         QStringLiteral("编号"), QStringLiteral("去世"), QStringLiteral("成家")},
                        {lunarMonthDayText(f.birthday), f.name, f.sex, storedDateTime(f.birthday),
                         f.generation, f.ordinal, f.relation, f.kinship, f.phone1, f.phone2,
                         f.phone3, f.phone4, f.photo, f.remark, f.code, number, kNo,
                         married ? kYes : kNo});
}

} // namespace tessaly::genealogy
