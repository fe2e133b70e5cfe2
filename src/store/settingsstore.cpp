/*
 * Keeps per-computer and per-user preferences in an INI file through QSettings, addressed by
 * registry-style paths of backslash-separated keys. A named value becomes a path through pathOf,
 * under the application key or the user's sub-key. That path then goes to readNumber or readText,
 * which fall back to the value's default when the key is absent. Every write goes straight to
 * sync, which first tightens the file's permissions and then flushes, so each write's result
 * reports whether the file was stored.
 */
#include "store/settingsstore.h"

#include "store/privatefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace tessaly {

namespace appvalues {
NumberValue shadowParameter(int n)
{
    // The name is "Aero" followed by n, so 3 gives "Aero3"; the default is 0.
    return {QStringLiteral("Aero%1").arg(n), 0};
}
} // namespace appvalues

namespace {

QString settingsKey(const QString& path)
{
    QString key = path;
    // QSettings nests groups on '/', so the registry-style path becomes nested INI groups.
    return key.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

QString SettingsStore::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Orvane/Tessaly.ini");
}

QString SettingsStore::applicationKey()
{
    return QStringLiteral("Software\\Microsoft\\Orvane\\《Tessaly系统》");
}

QString SettingsStore::userKey(const QString& user)
{
    return applicationKey() + QLatin1Char('\\') + user;
}

SettingsStore::SettingsStore(const QString& file)
    : m_file(file), m_settings(std::make_unique<QSettings>(file, QSettings::IniFormat))
{}

SettingsStore::~SettingsStore() = default;

int SettingsStore::readNumber(const QString& path, int defaultValue) const
{
    const QVariant v = m_settings->value(settingsKey(path));
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    // An absent key, or a value that does not read as an integer, gives the default.
    if (!v.isValid() || !ok)
        return defaultValue;
    // Keeps the low 32 bits and reads them as signed, so a stored 4294967295 comes back as -1.
    return static_cast<qint32>(static_cast<quint32>(n)); // as a 32-bit registry number
}

QString SettingsStore::readText(const QString& path, const QString& defaultValue) const
{
    const QVariant v = m_settings->value(settingsKey(path));
    return v.isValid() ? v.toString() : defaultValue;
}

bool SettingsStore::sync()
{
    // The file holds the database path and the users' names: its owner's only.
    // Created here before the first write, it keeps its mode when rewritten.
    const QFileInfo file(m_file);
    if (!file.exists()) {
        privatefiles::makeFolders(file.absolutePath());
        privatefiles::createFile(m_file);
    } else if (file.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadUser | QFileDevice::WriteUser)) {
        // Any bit beyond owner or user read and write, such as read for group or others, resets
        // the mode to owner read and write only.
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool SettingsStore::writeNumber(const QString& path, int value)
{
    m_settings->setValue(settingsKey(path), value);
    // Each write is flushed at once, so a failure shows in this call's result rather than in a
    // later one.
    return sync();
}

bool SettingsStore::writeText(const QString& path, const QString& value)
{
    m_settings->setValue(settingsKey(path), value);
    return sync();
}

QString SettingsStore::pathOf(const QString& name, const QString& user)
{
    // With name "SkinID" and user "u1" this gives the user key, '\', "u1", '\', "SkinID"; with no
    // user it gives the application key, '\', "SkinID".
    return (user.isEmpty() ? applicationKey() : userKey(user)) + QLatin1Char('\\') + name;
}

int SettingsStore::read(const NumberValue& value, const QString& user) const
{
    return readNumber(pathOf(value.name, user), value.defaultValue);
}

QString SettingsStore::read(const TextValue& value, const QString& user) const
{
    return readText(pathOf(value.name, user), value.defaultValue);
}

bool SettingsStore::write(const NumberValue& value, int number, const QString& user)
{
    return writeNumber(pathOf(value.name, user), number);
}

bool SettingsStore::write(const TextValue& value, const QString& text, const QString& user)
{
    return writeText(pathOf(value.name, user), text);
}

} // namespace tessaly
