#pragma once

#include <QString>

namespace tessaly {

class Database;

// Settings that travel with the family's data: rows of kind 10000 in 辈份表,
// key in 辈份, integer in 排名, text in 子类别.
enum class SettingAccess { Read, Write };

// Read returns the stored value and creates a missing key with `value` as its
// default; Write stores `value` (creating the key when needed).
int intSetting(Database& db, const QString& key, SettingAccess access, int value);
QString textSetting(Database& db, const QString& key, SettingAccess access, const QString& value);

// Setting keys used across the program.
namespace settingkeys {
inline const QString lunarBoxView = QStringLiteral("农历框视图");
inline const QString lunarAnniversaries = QStringLiteral("成家农历提醒");
inline const QString photoFolder = QStringLiteral("相片路径");
inline const QString growthRowHeight = QStringLiteral("相片记事行高");
inline const QString hiddenAccountFilter = QStringLiteral("财务账户隐藏");
inline const QString balancesStale = QStringLiteral("更新余额");
inline const QString reminderDays = QStringLiteral("近期提醒天数");
} // namespace settingkeys

// The days after today whose anniversaries the home page lists.
inline constexpr int kDefaultReminderDays = 7;
inline constexpr int kMaxReminderDays = 60;

} // namespace tessaly
