#include "shell/grid/gridcolours.h"

namespace tessaly::gridcolours {

std::optional<QColor> kindColour(ColumnKind kind)
{
    if (kind == ColumnKind::Double)
        return kDouble;
    if (kind == ColumnKind::Currency)
        return kCurrency;
    return std::nullopt;
}

QColor dateColour(const QDate& day, const QDate& today)
{
    if (day > today)
        return kLater;
    return day == today ? kToday : kEarlier;
}

std::optional<QColor> transactionRowColour(const QString& transactionType)
{
    if (transactionType == u"收入")
        return QColor(255, 0, 0);
    if (transactionType == u"支出")
        return QColor(0, 128, 0);
    if (transactionType == u"余额变更")
        return QColor(255, 0, 255);
    return std::nullopt;
}

std::optional<QColor> typeRowColour(const QString& type)
{
    if (type == u"主叫" || type == u"现金")
        return QColor(0, 0, 255);
    if (type == u"债务")
        return QColor(255, 0, 0);
    if (type == u"债权")
        return QColor(0, 128, 0);
    return std::nullopt;
}

QColor deceasedColour(const QString& sex)
{
    return sex == u"男" ? kDeceasedMan : kDeceasedOther;
}

} // namespace tessaly::gridcolours
