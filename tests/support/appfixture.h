#pragma once

#include "scriptedprompter.h"
#include "testsupport.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "store/settingsstore.h"

namespace tessaly::test {

// A whole application context for window tests: fresh database, private settings
// file, scripted prompter, fixed clock, a session with the default generations.
class AppFixture
{
public:
    AppFixture();

    TempDatabase data;
    SettingsStore settings;
    ScriptedPrompter prompter;
    AppSession session;
    DataChanges changes;
    AppContext context;

    Database& db() { return data.db; }
};

} // namespace tessaly::test
