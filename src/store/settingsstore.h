#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace tessaly {

struct NumberValue
{
    QString name;
    int defaultValue = 0;
};

struct TextValue
{
    QString name;
    QString defaultValue;
};

// Values under the application key, shared by every user of this computer.
namespace appvalues {
inline const NumberValue allowSecondInstance{QStringLiteral("系统双开"), 0};
inline const TextValue databasePath{QStringLiteral("TSData"), QString()};
// Days between the copies made at start-up; 0 copies at every start.
inline const NumberValue backupDays{QStringLiteral("备份间隔天数"), 1};
// A file the background page check found damaged: checked before it opens the
// next time, so the restore can be offered.
inline const TextValue damagedFile{QStringLiteral("损坏的数据库"), QString()};
inline const NumberValue usersChecked{QStringLiteral("A_YHSL"), 0};
inline const NumberValue lastLoginIndex{QStringLiteral("登录ID"), 0};
inline const NumberValue diaryFontColor{QStringLiteral("Fonts_Y"), 12607488};
inline const NumberValue diaryFontSize{QStringLiteral("Fonts_D"), 12};
inline const TextValue diaryFontName{QStringLiteral("Fonts_N"), QStringLiteral("Arial")};
inline const NumberValue diaryFontBold{QStringLiteral("Fonts_J"), 0};
inline const NumberValue skinId{QStringLiteral("SkinID"), 4};
inline const NumberValue skinHue{QStringLiteral("SDID"), 0};
inline const NumberValue skinSaturation{QStringLiteral("BHDID"), 0};
inline const NumberValue skinBrightness{QStringLiteral("LDID"), 0};
inline const NumberValue menuTransparency{QStringLiteral("CDTMID"), 0};
inline const NumberValue shadowEffect{QStringLiteral("Aero特效"), 0};
NumberValue shadowParameter(int n); // Aero1 … Aero7
} // namespace appvalues

// Values under the user's own sub-key.
namespace uservalues {
inline const NumberValue firstPage{QStringLiteral("系统首页"), 0};
inline const NumberValue sideBarIconStyle{QStringLiteral("图标_卷帘"), 2};
inline const NumberValue diaryIcons{QStringLiteral("图标_日记"), 0};
inline const NumberValue memberIcons{QStringLiteral("图标_成员"), 0};
inline const NumberValue investmentField{QStringLiteral("投资字段"), 0};
inline const NumberValue investmentStatisticsField{QStringLiteral("投资字段1"), 0};
// The search box's earlier texts, one per line.
inline const TextValue searchHistory{QStringLiteral("查询历史"), QString()};
} // namespace uservalues

// Per-computer and per-user preferences in an INI file in the user's config
// folder, laid out like the old registry key: the application key, and under it
// one sub-key per login name. Reading never creates a value; numbers are 32-bit.
class SettingsStore
{
public:
    // The default file lives in the user's config folder (tests get a private
    // one through QStandardPaths' test mode).
    static QString defaultFile();
    static QString applicationKey();
    static QString userKey(const QString& user);

    explicit SettingsStore(const QString& file = defaultFile());
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A value addressed by its path: key, "\" and value name.
    int readNumber(const QString& path, int defaultValue) const;
    QString readText(const QString& path, const QString& defaultValue) const;
    bool writeNumber(const QString& path, int value);
    bool writeText(const QString& path, const QString& value);

    // The same for the named values; an empty user means the application key.
    int read(const NumberValue& value, const QString& user = {}) const;
    QString read(const TextValue& value, const QString& user = {}) const;
    bool write(const NumberValue& value, int number, const QString& user = {});
    bool write(const TextValue& value, const QString& text, const QString& user = {});

    const QString& file() const { return m_file; }

private:
    static QString pathOf(const QString& name, const QString& user);
    bool sync();

    QString m_file;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tessaly
