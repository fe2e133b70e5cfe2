#pragma once

#include "appfixture.h"
#include "familyfixture.h"

#include "app/pages/pagesetup.h"
#include "shell/frame/mainwindow.h"
#include "shell/pageorder.h"

#include <QTest>

namespace tessaly::test {

// The main window with all its pages over a small family:
// L-001 张大 (第01辈) with 王芳 (wife) and 张二 (son); L-002 李四 (第01辈).
struct PagesFixture
{
    PagesFixture() : window(fixture.context), family(fixture.db())
    {
        fixture.session.loginState = loginstate::succeeded;
        fixture.session.generationNames = {QStringLiteral("第01辈"), QStringLiteral("第02辈")};
        family.addHousehold(Family::head(QStringLiteral("张大")));
        family.addMember(Family::member("L-001", "02", QStringLiteral("王芳"), "妻子", "女"));
        family.addMember(Family::member("L-001", "03", QStringLiteral("张二"), "儿子"));
        family.addHousehold(Family::head(QStringLiteral("李四")));
        installPages(fixture.context, window,
                     [](const GridView&, const QString&, int, QWidget*) {});
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the main window did not show");
    }

    template <typename P> P* page(Page which) { return static_cast<P*>(window.page(int(which))); }

    AppFixture fixture;
    MainWindow window;
    Family family;
};

} // namespace tessaly::test
