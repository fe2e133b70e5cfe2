/*
 * Reads and writes named settings kept as rows of the lookup table. settingRow finds the key's row
 * or inserts it with a default, and setting then either returns what is stored or overwrites it.
 * intSetting and textSetting each pick their value column and convert the result.
 */
#include "store/dbsettings.h"

#include "store/database.h"

#include <QDir>

namespace tessaly {

namespace {

namespace lookup = table::lookup;

// Returns the row number of the key, adding the row with the given default first
// when it is missing; 0 when neither worked.
qint64 settingRow(Database& db, const QString& key, const lookup::Column& valueColumn,
                  const QVariant& initial, QVariant& stored)
{
    // When one key has several rows, ordering by id makes the lowest id the one read and updated.
    Statement st =
        db.prepare(QStringLiteral("select %1, %2 from %3 where %4=? and %5=? order by %1")
                       .arg(lookup::id, valueColumn, lookup::name, lookup::kind, lookup::label),
                   {int(LookupKind::Setting), key});
    if (st.next()) {
        stored = st.value(1);
        return st.integer(0);
    }
    // A failed query returns 0 instead of inserting, so a read error does not add a second row for
    // the key.
    if (!st.ok())
        return 0;
    Row<lookup::Table> row;
    row.set(lookup::label, key)
        .set(lookup::kind, int(LookupKind::Setting))
        .set(valueColumn, initial);
    if (!db.insertRow(row))
        return 0;
    stored = initial;
    return db.lastInsertId();
}

QVariant setting(Database& db, const QString& key, const lookup::Column& valueColumn,
                 SettingAccess access, const QVariant& value)
{
    QVariant stored;
    const qint64 row = settingRow(db, key, valueColumn, value, stored);
    if (access == SettingAccess::Write) {
        // A row inserted just now already holds `value`, so only an existing row with a different
        // stored value is updated.
        if (row > 0 && stored != value)
            db.updateRows(Row<lookup::Table>().set(valueColumn, value),
                          Condition::equals(lookup::id, row));
        return value;
    }
    // When no row could be found or created, the caller's default is returned.
    return row > 0 ? stored : value;
}

} // namespace

int intSetting(Database& db, const QString& key, SettingAccess access, int value)
{
    const QVariant v = setting(db, key, lookup::rank, access, value);
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : value;
}

QString textSetting(Database& db, const QString& key, SettingAccess access, const QString& value)
{
    const QString text = setting(db, key, lookup::subcategory, access, value).toString();
    // Reading the photo folder setting also creates that folder when it is named but missing.
    if (access == SettingAccess::Read && key == settingkeys::photoFolder && !text.isEmpty() &&
        !QDir(text).exists())
        QDir().mkpath(text);
    return text;
}

} // namespace tessaly
