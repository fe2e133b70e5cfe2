/*
 * Checks the window fitting and placement code. fittedInto clamps a wanted frame into a screen
 * area less its margins, and WindowPlacement reads and writes the "x,y,width,height,maximised"
 * text kept in settings. Real windows are then shown to see three things: fitting installed on the
 * application shrinks a tall dialog, storeMainWindowPlacement and restoreMainWindowPlacement bring
 * the main window back, and extra tool strip buttons leave its size alone.
 */
#include "appfixture.h"

#include "app/pages/pagesetup.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/frame/windowplacement.h"
#include "shell/mainpage.h"
#include "shell/pageorder.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

using namespace tessaly;

Q_DECLARE_METATYPE(QMargins)

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fittedIntoTheFreeArea_data();
    void fittedIntoTheFreeArea();
    void placementText_data();
    void placementText();
    void aTallDialogShrinksToTheScreen();
    void mainWindowComesBackWhereItWasLeft();
    void mainWindowKeepsItsWidthWhenPagesAskForMore();

private:
    // The primary screen's area left for windows; the shown-window tests compare frame geometry
    // with it rather than with fixed numbers.
    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

void TestWindowPlacement::initTestCase()
{
    // Test mode points QStandardPaths at test locations, so nothing here reads or writes the
    // user's own files.
    QStandardPaths::setTestModeEnabled(true);
    // Installed once for the whole application before any window is shown;
    // aTallDialogShrinksToTheScreen depends on it being in place.
    installWindowFitting(*qApp);
}

// With area 1366×738 and margins 4,30,4,4 the free area runs x 4 to 1362 and y 30 to 734, so 1358
// by 704. A frame inside it stays; 760 high is cut to 704 and moved down to y 30; 1500 wide
// becomes 1358 and moves left to x 4; a frame above and left of it moves to 4,30 with its size
// kept.
void TestWindowPlacement::fittedIntoTheFreeArea_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("fitted");
    QTest::newRow("fits") << QRect(50, 50, 980, 653) << QRect(50, 50, 980, 653);
    QTest::newRow("the family window's 760") << QRect(100, 0, 900, 760) << QRect(100, 30, 900, 704);
    QTest::newRow("too wide and off to the right")
        << QRect(900, 40, 1500, 500) << QRect(4, 40, 1358, 500);
    QTest::newRow("left above the screen") << QRect(-300, -200, 400, 300) << QRect(4, 30, 400, 300);
}

void TestWindowPlacement::fittedIntoTheFreeArea()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, fitted);
    QCOMPARE(fittedInto(wanted, QRect(0, 0, 1366, 738), QMargins(4, 30, 4, 4)), fitted);
}

// The text is x, y, width, height and a 0 or 1 maximised flag: five parts, each a number, are
// needed, and a 20×10 size is refused. Negative positions, as a maximised frame has, are accepted.
void TestWindowPlacement::placementText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QRect>("normal");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << "50,60,980,653,0" << true << QRect(50, 60, 980, 653) << false;
    QTest::newRow("maximised") << "-8,-8,1200,700,1" << true << QRect(-8, -8, 1200, 700) << true;
    QTest::newRow("empty") << "" << false << QRect() << false;
    QTest::newRow("missing part") << "50,60,980,653" << false << QRect() << false;
    QTest::newRow("not a number") << "50,x,980,653,0" << false << QRect() << false;
    QTest::newRow("too small to find") << "50,60,20,10,0" << false << QRect() << false;
}

void TestWindowPlacement::placementText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QRect, normal);
    QFETCH(bool, maximised);
    const std::optional<WindowPlacement> read = WindowPlacement::fromText(text);
    QCOMPARE(read.has_value(), valid);
    if (!valid)
        return;
    QCOMPARE(read->normal, normal);
    QCOMPARE(read->maximised, maximised);
    // Writing what was read must give the same text back, so stored settings round-trip unchanged.
    QCOMPARE(read->toText(), text);
}

void TestWindowPlacement::aTallDialogShrinksToTheScreen()
{
    QDialog dialog;
    // 160 pixels taller than the screen's free area, so the fitting must cut the height while
    // leaving the width of 700 alone.
    dialog.resize(700, available().height() + 160);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(dialog.frameGeometry().height() <= available().height(),
             qPrintable(QString::number(dialog.frameGeometry().height())));
    QCOMPARE(dialog.width(), 700);
    QVERIFY(available().contains(dialog.frameGeometry().topLeft()));
}

// Size, position and maximised state between two runs; a screen lower than
// 650 pixels (the offscreen screen is) shows it maximised.
void TestWindowPlacement::mainWindowComesBackWhereItWasLeft()
{
    test::AppFixture fixture;
    fixture.session.loginState = loginstate::succeeded;
    {
        MainWindow first(fixture.context);
        first.setGeometry(20, 40, 700, 500);
        storeMainWindowPlacement(first, fixture.settings);
    }
    // The stored text follows the placement format: geometry 20,40,700,500 and 0 for not
    // maximised.
    QCOMPARE(fixture.settings.read(kMainWindowPlacement), QStringLiteral("20,40,700,500,0"));
    MainWindow next(fixture.context);
    restoreMainWindowPlacement(next, fixture.settings);
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    // normalGeometry is compared rather than geometry because on a small screen the window comes
    // back maximised but keeps its normal size.
    QCOMPARE(next.normalGeometry().size(), QSize(700, 500));
    // Where the window system's frame allows.
    QVERIFY((next.normalGeometry().topLeft() - QPoint(20, 40)).manhattanLength() <= 6);
    // kSmallScreenHeight decides the maximised state on restore, so this check follows whatever
    // screen the test runs on.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().height() < kSmallScreenHeight,
             next.isMaximized());
    // Left maximised, it comes back maximised, with its normal size kept.
    storeMainWindowPlacement(next, fixture.settings);
    const std::optional<WindowPlacement> kept =
        WindowPlacement::fromText(fixture.settings.read(kMainWindowPlacement));
    QVERIFY(kept);
    QCOMPARE(kept->normal.size(), QSize(700, 500));
    QCOMPARE(kept->maximised, next.isMaximized());
}

// Editing a diary entry shows two more tool strip buttons; the window stays
// as wide as the user made it.
void TestWindowPlacement::mainWindowKeepsItsWidthWhenPagesAskForMore()
{
    test::AppFixture fixture;
    fixture.session.loginState = loginstate::succeeded;
    MainWindow window(fixture.context);
    installPages(fixture.context, window, {});
    window.resize(700, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Every tab of the page widget found by that object name is made current in turn;
    // processEvents lets pending layout requests run before the width is checked.
    for (int page = 0; page < window.findChild<QTabWidget*>(QStringLiteral("高级选择夹1"))->count();
         ++page) {
        window.setCurrentPage(page);
        QApplication::processEvents();
        QCOMPARE(window.width(), 700);
    }
    // Showing the two extra buttons raises the tool strip's wanted width; the window must keep 700
    // by 500 rather than grow.
    window.toolStrip()->saveDiaryButton()->show();
    window.toolStrip()->cancelDiaryButton()->show();
    QApplication::processEvents();
    QCOMPARE(window.size(), QSize(700, 500));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
