#include "genealogy/familyconditions.h"

#include "genealogy/familycodes.h"

namespace tessaly::genealogy {

Condition startsWith(const QString& column, const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return Condition(column + QStringLiteral(" like ? escape '\\'"),
                     {QVariant(escaped + QLatin1Char('%'))});
}

Condition firstGenerationHouseholds()
{
    return Condition(QStringLiteral("len(编号)=?"), {kFirstGenerationCodeLength});
}

Condition childHouseholdsOf(const QString& code)
{
    return startsWith(QStringLiteral("编号"), code)
        .andWith(Condition(QStringLiteral("len(编号)=?"), {int(code.size()) + 3}));
}

Condition membersOf(const QString& code)
{
    return Condition::equals(QStringLiteral("父编号"), code);
}

Condition branchMembersOf(const QString& code)
{
    return startsWith(QStringLiteral("父编号"), code);
}

Condition memberAt(const QString& code, const QString& number)
{
    return Condition::equals(QStringLiteral("父编号"), code)
        .andWith(Condition::equals(QStringLiteral("编号"), number));
}

} // namespace tessaly::genealogy
