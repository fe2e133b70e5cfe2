/*
 * Builds the fixture: a settings file inside the temporary database's directory, a context bound
 * to the members, and a session with path, user and generation names.
 */
#include "appfixture.h"

namespace tessaly::test {

AppFixture::AppFixture()
    : settings(data.dir.filePath(QStringLiteral("settings.ini"))), context{data.db,  settings,
                                                                           prompter, data.clock,
                                                                           session,  changes}
{
    session.databasePath = data.path;
    session.localAddress = QStringLiteral("192.168.1.20");
    session.userName = QStringLiteral("系统管理员");
    // Two-digit numbering: 1 gives 第01辈.
    for (int n = 1; n <= 20; ++n)
        session.generationNames << QStringLiteral("第%1辈").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace tessaly::test
