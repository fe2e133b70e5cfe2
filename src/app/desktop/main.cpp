/*
 * Entry point of the desktop program. It parses the options, builds the shared objects into an
 * AppContext, opens the database, logs in, and installs the pages. It then either runs the event
 * loop or, when --screenshots is given, saves pictures and returns. Scripted runs use the headless
 * prompter, skip the single-instance claim, and log in from --user and --password. They also skip
 * window fitting, window placement and backups.
 */
#include "app/desktop/headlessprompter.h"
#include "app/desktop/screenshots.h"
#include "app/pages/pagesetup.h"
#include "finance/financewindows.h"
#include "home/homepage.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/chinesetranslations.h"
#include "shell/datachanges.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/windowplacement.h"
#include "shell/options/appearance.h"
#include "shell/options/optionswindow.h"
#include "shell/qtprompter.h"
#include "shell/startup/localaddress.h"
#include "shell/startup/singleinstance.h"
#include "shell/startup/startup.h"
#include "shell/startup/startupsafeguard.h"
#include "shell/users/loginwindow.h"
#include "shell/users/userstore.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/passworddigest.h"
#include "store/settingsstore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPointer>
#include <QScreen>

#include <cstdio>

using namespace tessaly;

namespace {

// Holds the raw option values; an empty string means the option was not given.
struct Options
{
    QString database;
    QString screenshots;
    QString user;
    QString password;
};

Options parseOptions(const QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tessaly 家庭档案"));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("数据库文件。"),
                                QStringLiteral("PATH"));
    const QCommandLineOption shots(QStringLiteral("screenshots"),
                                   QStringLiteral("登录后把每个窗口存成 PNG，然后退出。"),
                                   QStringLiteral("DIR"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("用户名（与 --screenshots 一起用）。"),
                                  QStringLiteral("NAME"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("密码。"),
                                      QStringLiteral("PW"));
    parser.addOptions({db, shots, user, password});
    // A file opened from the file manager arrives as the one argument.
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("要打开的数据库文件。"),
                                 QStringLiteral("[FILE]"));
    // process prints help or a parse error and exits the program itself when needed.
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    QString database = parser.value(db);
    // --db takes precedence over a positional file. With several positional files, only the first
    // is used: "tessaly a.QXdata b.QXdata" opens a.QXdata.
    if (database.isEmpty() && !files.isEmpty())
        database = files.first();
    return {database, parser.value(shots), parser.value(user), parser.value(password)};
}

// Logs in as the given user without the dialog (screenshots, scripted runs).
bool logInDirectly(AppContext& context, const QString& user, const QString& password)
{
    // logIn gives an empty optional for a wrong name or password, and the session is then left
    // untouched. On success, the session fields are set as they would be after the login window.
    const auto found = userstore::logIn(context.db, user, password);
    if (!found)
        return false;
    context.session.userName = found->name;
    context.session.passwordDigest = found->digest;
    context.session.relation = found->relation;
    context.session.permission = found->permission;
    context.session.loginState = loginstate::succeeded;
    return true;
}

// Prints the message with the program prefix and returns exit status 1.
int fail(const QString& text)
{
    std::fprintf(stderr, "tessaly: %s\n", text.toUtf8().constData());
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setDesktopFileName(QStringLiteral(TESSALY_APP_ID));
    installChineseTranslations(app);
    const Options options = parseOptions(app);
    // A screenshot folder alone makes the run scripted, whether or not a user is given.
    const bool scripted = !options.screenshots.isEmpty();

    SystemClock clock;
    SettingsStore settings;
    QtPrompter dialogs;
    HeadlessPrompter headless;
    // The choice holds for the whole run. Everything that prompts through context gets the
    // headless prompter in scripted runs.
    Prompter& prompter = scripted ? static_cast<Prompter&>(headless) : dialogs;
    AppSession session;
    Database db(clock);
    DataChanges changes;
    AppContext context{db, settings, prompter, clock, session, changes};
    // The chosen skin before the first window shows.
    applyStoredAppearance(settings);

    // QPointer becomes null once the MainWindow is gone. The show handler can be called before the
    // window exists or after it is destroyed, and then returns false.
    QPointer<MainWindow> window;
    SingleInstance instance(session.title);
    // The single-instance claim is made only when the run is not scripted and allowSecondInstance
    // reads 0.
    if (!scripted && settings.read(appvalues::allowSecondInstance) == 0) {
        instance.setShowHandler([&window] { return window && window->comeForward(); });
        switch (instance.claim()) {
        // Another instance is running, so this one exits with 0: either at once, or after telling
        // the user when that instance did not come forward.
        case SingleInstance::Claim::OtherCameForward:
            return 0;
        case SingleInstance::Claim::OtherStuck:
            prompter.information(defaultCaption(), session.title + QStringLiteral(" 已经运行了。"));
            return 0;
        case SingleInstance::Claim::First:
            break;
        }
    }

    session.localAddress = localAddress();
    Startup startup(context);
    startup.setDatabaseOverride(options.database);
    if (!startup.openDatabase())
        return 1;

    if (scripted) {
        if (!logInDirectly(context, options.user, options.password))
            return fail(QStringLiteral("用户名或密码不对。"));
    } else if (runLoginWindow(context) != LoginOutcome::LoggedIn) {
        return 0;
    }
    // The callback opens the options window at its Generations page. Startup decides when, or
    // whether, it runs.
    startup.afterLogin([&context] {
        finance::showOptionsWindow(context, nullptr, nullptr, OptionsWindow::Generations);
    });

    MainWindow main(context);
    // From here on, a second launch can bring this window forward.
    window = &main;
    const home::HomePage* home = installPages(context, main);
    main.setCurrentPage(firstPage(context, home->hasReminders()));
    int status = 0;
    if (scripted) {
        // The status is 1 when saveScreenshots reports a failed picture; the program ends without
        // entering the event loop.
        status = saveScreenshots(context, main, options.screenshots) ? 0 : 1;
    } else {
        // The end-program request stops the event loop with 0. The placement is then stored and
        // the session finished below.
        QObject::connect(&main, &MainWindow::endProgramRequested, &app,
                         [] { QApplication::exit(0); });
        // Scripted runs keep the windows' own sizes, whatever the screen.
        installWindowFitting(app);
        restoreMainWindowPlacement(main, settings);
        main.show();
        // Scripted runs (screenshots, tests) keep no backups.
        StartupSafeguard safeguard(context);
        if (startup.wantsBackup())
            safeguard.start(startup.pageCheckPending());
        status = app.exec();
        storeMainWindowPlacement(main, settings);
    }
    // Runs after both paths, scripted or not, before main returns.
    finishSession(context);
    return status;
}
