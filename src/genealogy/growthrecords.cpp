/*
 * Reads and writes the growth records of family members and builds the queries that list them. Add
 * and update share recordRow, which normalises height and weight to numbers; add also stamps the
 * recorded time and update stamps the modified time. Two query builders serve the two grids: the
 * growth window lists records newest first, while page 2's panel lists them oldest first with
 * date, height and weight folded into one cell. loadGrowthPerson fetches a member's key, name,
 * pictures and age by 记录顺序. The row height of the growth lists is a stored setting that is never
 * below 50.
 */
#include "genealogy/growthrecords.h"

#include "store/database.h"
#include "store/dbsettings.h"
#include "store/sqlbuilders.h"
#include "store/tablerow.h"
#include "store/tables.h"

namespace tessaly::genealogy {

namespace growth = table::growth;

namespace {

// Shared by add and update. Height and weight pass through normalisedNumber before the double
// conversion, so text that is not a number is stored as 0.
Row<growth::Table> recordRow(const GrowthFields& fields)
{
    Row<growth::Table> row;
    row.set(growth::memberKey, fields.memberKey)
        .set(growth::date, fields.date)
        .set(growth::height, normalisedNumber(fields.height).toDouble())
        .set(growth::weight, normalisedNumber(fields.weight).toDouble())
        .set(growth::photo, fields.photo)
        .set(growth::remark, fields.note);
    return row;
}

Condition recordCondition(qint64 id)
{
    return Condition::equals(growth::id, id);
}

} // namespace

QString normalisedNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // 15 significant digits drop trailing zeros, for example " 172.50 " gives "172.5". Text that
    // does not parse, or parses to an infinite or NaN value, gives "0".
    return ok && std::isfinite(value) ? QString::number(value, 'g', 15) : QStringLiteral("0");
}

qint64 addGrowthRecord(Database& db, const GrowthFields& fields)
{
    Row<growth::Table> row = recordRow(fields);
    // The recorded time is set only on insert; updates set the modified time instead.
    row.set(growth::recorded, db.nowText());
    // Returns 0 when the insert fails, which callers treat as failure.
    return db.insertRow(row) ? db.lastInsertId() : 0;
}

bool updateGrowthRecord(Database& db, qint64 id, const GrowthFields& fields)
{
    Row<growth::Table> row = recordRow(fields);
    row.set(growth::modified, db.nowText());
    // The update is limited to the single row with this 记录顺序.
    return db.updateRows(row, recordCondition(id));
}

bool deleteGrowthRecord(Database& db, qint64 id)
{
    return db.deleteRows(growth::name, recordCondition(id));
}

QString growthSaveFailedMessage()
{
    return QStringLiteral("新增成长历程操作失败！");
}

Condition growthRecordQuery(const QString& memberKey)
{
    // 记录顺序 comes first, so column 0 is the id the window reads; the remaining columns are the ones
    // the window's layout shows or hides.
    return Condition(QStringLiteral("select 记录顺序,日期,身高,体重,相片 as [相 片],备注 as 图文件 "
                                    "from 家庭_成长历程 where 编号=? order by 日期 desc"),
                     {memberKey});
}

Condition growthSummaryQuery(const QString& memberKey)
{
    // The date cell holds the date, height and weight on four lines.
    return Condition(
        QStringLiteral(
            "select 记录顺序,substr(日期,1,4)||'年'||substr(日期,6,2)||'月'||char(13,10)||"
            "'          '||substr(日期,9,2)||'日'||char(13,10)||'身高:'||printf('%g',"
            "ifnull(身高,0))||' cm'||char(13,10)||'体重:'||printf('%g',ifnull(体重,0))||' kg' as "
            "日期,相片 as [相 片],备注 as 成长记事 from 家庭_成长历程 where 编号=? order by "
            "家庭_成长历程.日期,记录顺序"),
        {memberKey});
}

GrowthPerson loadGrowthPerson(Database& db, qint64 id)
{
    // The age expression brings its own bound values. It precedes the where clause in the SQL, so
    // its values go before the id.
    const Condition age =
        dateDiff(DateUnit::Years, QStringLiteral("生日"), QStringLiteral("Now()"));
    QVariantList values = age.values();
    values << id;
    const QueryResult r =
        db.query(QStringLiteral("select 父编号||'.'||编号,姓名,相片,头像,") + age.sql() +
                     QStringLiteral(" from 家庭成员 where 记录顺序=?"),
                 values);
    // A failed read or a missing person gives a default GrowthPerson with found false and an empty
    // key.
    if (!r.ok || r.rowCount() == 0)
        return {};
    // The key is 父编号 and 编号 joined with a dot, the form the growth table's 编号 column is queried
    // with.
    return {true,
            r.value(0, 0).toString(),
            r.value(0, 1).toString(),
            r.value(0, 2).toString(),
            r.value(0, 3).toByteArray(),
            r.value(0, 4)};
}

QString growthGroupCaption(const GrowthPerson& person)
{
    return QStringLiteral("【") + person.name + QStringLiteral("】成长历程，现年:") +
           person.age.toString() + QStringLiteral("岁");
}

int growthRowHeight(Database& db)
{
    // A missing setting defaults to 50, and a stored value below 50 is raised to 50 on read.
    return qMax(kMinGrowthRowHeight, intSetting(db, settingkeys::growthRowHeight,
                                                SettingAccess::Read, kMinGrowthRowHeight));
}

int setGrowthRowHeight(Database& db, int height)
{
    // For example, a request of 30 stores and returns 50.
    const int stored = qMax(kMinGrowthRowHeight, height);
    intSetting(db, settingkeys::growthRowHeight, SettingAccess::Write, stored);
    return stored;
}

QSize pictureViewSize(const QSize& picture)
{
    // For example, a 1200×300 picture gives an 850×300 view, and a 100×100 picture gives 320×250.
    return {qBound(320, picture.width(), 850), qBound(250, picture.height(), 550)};
}

} // namespace tessaly::genealogy
