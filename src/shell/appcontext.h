#pragma once

namespace tessaly {

class Database;
class SettingsStore;
class Prompter;
class Clock;
class DataChanges;
struct AppSession;

// The one object handed to every window. No other globals.
struct AppContext
{
    Database& db;
    SettingsStore& settings;
    Prompter& prompter;
    const Clock& clock;
    AppSession& session;
    DataChanges& changes;
};

} // namespace tessaly
