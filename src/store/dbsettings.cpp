#include "store/dbsettings.h"

#include "store/database.h"

#include <QDir>

namespace tessaly {

namespace {

constexpr int kSettingKind = 10000;

// Returns the row number of the key, adding the row with the given default first
// when it is missing; 0 when neither worked.
qint64 settingRow(Database& db, const QString& key, const QString& valueColumn,
                  const QVariant& initial, QVariant& stored)
{
    Statement st = db.prepare(
        QStringLiteral("select 记录顺序, %1 from 辈份表 where 功能=? and 辈份=? order by 记录顺序")
            .arg(valueColumn),
        {kSettingKind, key});
    if (st.next()) {
        stored = st.value(1);
        return st.integer(0);
    }
    if (!st.ok())
        return 0;
    if (!db.insertRow(QStringLiteral("辈份表"),
                      {QStringLiteral("辈份"), QStringLiteral("功能"), valueColumn},
                      {key, kSettingKind, initial}))
        return 0;
    stored = initial;
    return db.lastInsertId();
}

QVariant setting(Database& db, const QString& key, const QString& valueColumn, SettingAccess access,
                 const QVariant& value)
{
    QVariant stored;
    const qint64 row = settingRow(db, key, valueColumn, value, stored);
    if (access == SettingAccess::Write) {
        if (row > 0 && stored != value)
            db.updateRows(QStringLiteral("辈份表"), {{valueColumn, value}},
                          Condition::equals(QStringLiteral("记录顺序"), row));
        return value;
    }
    return row > 0 ? stored : value;
}

} // namespace

int intSetting(Database& db, const QString& key, SettingAccess access, int value)
{
    const QVariant v = setting(db, key, QStringLiteral("排名"), access, value);
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : value;
}

QString textSetting(Database& db, const QString& key, SettingAccess access, const QString& value)
{
    const QString text = setting(db, key, QStringLiteral("子类别"), access, value).toString();
    if (access == SettingAccess::Read && key == settingkeys::photoFolder && !text.isEmpty() &&
        !QDir(text).exists())
        QDir().mkpath(text);
    return text;
}

} // namespace tessaly
