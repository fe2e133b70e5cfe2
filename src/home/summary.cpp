#include "home/summary.h"

#include "store/database.h"
#include "store/dateranges.h"

namespace tessaly::home {

namespace {

QDate dateOf(const QString& stored)
{
    return QDate::fromString(stored.left(10), Qt::ISODate);
}

// max, min and count of a date column. Each is a statement of its own so that
// the engine answers it without a pass over the rows: the ends are the first and
// last entries of the column's index, count(*) adds up the entries of the
// table's pages, and the null dates (which count(column) leaves out) lie at the
// front of the index.
RecordSpan recordSpan(Database& db, const QString& table, const QString& column)
{
    const QueryResult r = db.query(QStringLiteral("select (select max(%2) from %1),"
                                                  "(select min(%2) from %1),"
                                                  "(select count(*) from %1)-"
                                                  "(select count(*) from %1 where %2 is null)")
                                       .arg(table, column));
    RecordSpan span;
    if (!r.ok || r.rows.isEmpty() || r.value(0, 0).isNull())
        return span;
    span.last = r.value(0, 0).toString();
    span.first = r.value(0, 1).toString();
    span.count = r.value(0, 2).toLongLong();
    return span;
}

QString spanCaption(const QString& label, const QString& unit, const RecordSpan& span)
{
    return label + QString::number(span.count) + unit +
           spanText(dateOf(span.last), dateOf(span.first));
}

} // namespace

Condition monthFiguresStatement(const QDate& today, int monthsBack)
{
    const QDate month = QDate(today.year(), today.month(), 1).addMonths(-monthsBack);
    // The year term lets the engine read the year index, which holds the type
    // and amount: no row of the table is touched.
    const Condition range =
        Condition(QStringLiteral("CAST(substr(日期,1,4) AS INTEGER)=?"), {month.year()})
            .andWith(dateranges::inMonth(QStringLiteral("日期"), month.year(), month.month()));
    return Condition(QStringLiteral("select sum(case when 交易类型='收入' then 金额 end),"
                                    "sum(case when 交易类型='支出' then 金额 end) from 财务_明细 "
                                    "where ") +
                         range.sql(),
                     range.values());
}

MonthFigures monthFigures(Database& db, const QDate& today, int monthsBack)
{
    const QueryResult r = db.query(monthFiguresStatement(today, monthsBack));
    MonthFigures figures;
    if (!r.ok || r.rows.isEmpty())
        return figures;
    figures.ok = true;
    figures.income = r.value(0, 0).toDouble();
    figures.expense = r.value(0, 1).toDouble();
    return figures;
}

RecordSpan callSpan(Database& db)
{
    return recordSpan(db, QStringLiteral("家庭_通话明细"), QStringLiteral("开始时间"));
}

RecordSpan ledgerSpan(Database& db)
{
    return recordSpan(db, QStringLiteral("财务_明细"), QStringLiteral("日期"));
}

QString spanText(const QDate& later, const QDate& earlier)
{
    const int months =
        (later.year() * 12 + later.month()) - (earlier.year() * 12 + earlier.month()) + 1;
    if (months <= 12)
        return QStringLiteral("【共%1个月】").arg(months);
    const auto twoDigits = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    return QStringLiteral("【共") + twoDigits(months / 12) + QStringLiteral("年") +
           twoDigits(months % 12) + QStringLiteral("个月】");
}

QString callSpanCaption(const RecordSpan& span)
{
    return spanCaption(QStringLiteral("通话记录:"), QStringLiteral("条→"), span);
}

QString ledgerSpanCaption(const RecordSpan& span)
{
    return spanCaption(QStringLiteral("收支记录:"), QStringLiteral("笔→"), span);
}

} // namespace tessaly::home
