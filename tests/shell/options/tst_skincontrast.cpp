/*
 * Checks that skins keep text readable. For each named skin, at normal brightness and darkened by
 * 80, it renders a menu item, an unselected drop-down row and a status-bar label, then measures
 * the contrast of the grabbed pixels against 4.5. A second case checks that setReadableTextColour
 * keeps fixed blue and red label colours readable across skin changes and restores the skin's own
 * text colour when given an invalid colour. cleanup returns to skin 0 after every case and data
 * row.
 */
#include "shell/options/appearance.h"
#include "shell/options/skinsettings.h"
#include "shell/options/skinthemes.h"
#include "shell/readabletext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

using namespace tessaly;

namespace {

// The contrast of a piece of a rendered widget: its most common colour is the
// background, the colour that stands out most from it is the glyphs' core.
double renderedContrast(const QImage& piece)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < piece.height(); ++y)
        for (int x = 0; x < piece.width(); ++x)
            ++counts[piece.pixel(x, y)];
    // The colour with the highest pixel count is taken as the background; when counts tie, the one
    // the hash yields first wins.
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // Starting at 1.0 makes a one-colour piece report 1, which then fails the 4.5 check.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, skinthemes::contrastRatio(QColor(it.key()), QColor(background)));
    return best;
}

// Large bold text, so that the glyphs have cores of the full text colour.
QFont testFont()
{
    QFont font = QApplication::font();
    font.setPointSize(16);
    font.setBold(true);
    return font;
}

void useSkin(int skinId, int hue = 0, int saturation = 0, int brightness = 0)
{
    SkinSettings settings;
    settings.skinId = skinId;
    settings.hue = hue;
    settings.saturation = saturation;
    settings.brightness = brightness;
    applyAppearance(settings);
}

} // namespace

class TestSkinContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { useSkin(0); }
    void menusListsAndStatusBarsRead_data();
    void menusListsAndStatusBarsRead();
    void meaningfulTextColoursFollowTheSkin();
};

void TestSkinContrast::menusListsAndStatusBarsRead_data()
{
    QTest::addColumn<int>("skinId");
    QTest::addColumn<int>("brightness");
    const QStringList names = skinthemes::skinNames();
    // Starting at id 1 leaves skin 0, the plain look, out of the table; each skin gets a normal
    // row and a row darkened by 80.
    for (int id = 1; id < names.size(); ++id) {
        QTest::newRow(names.at(id).toUtf8().constData()) << id << 0;
        QTest::newRow((names.at(id) + QStringLiteral(" 暗")).toUtf8().constData()) << id << -80;
    }
}

void TestSkinContrast::menusListsAndStatusBarsRead()
{
    QFETCH(int, skinId);
    QFETCH(int, brightness);
    useSkin(skinId, 0, 0, brightness);

    // A pop-up menu: the middle of its first item, away from the frame.
    QMenu menu;
    menu.setFont(testFont());
    QAction* item = menu.addAction(QStringLiteral("保存设置退出"));
    menu.addAction(QStringLiteral("删除记录"));
    menu.popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // Insetting the item's rectangle keeps the menu frame and separators out of the colour count.
    const QRect itemArea = menu.actionGeometry(item).adjusted(4, 2, -4, -2);
    const double menuRatio = renderedContrast(menu.grab(itemArea).toImage());
    menu.hide();
    QVERIFY2(menuRatio >= 4.5, qPrintable(QStringLiteral("menu %1").arg(menuRatio)));

    // A drop-down list, on a row that is not selected.
    QMainWindow window;
    auto* box = new QComboBox(&window);
    box->setFont(testFont());
    box->addItems({QStringLiteral("收入"), QStringLiteral("支出"), QStringLiteral("转账")});
    window.setCentralWidget(box);
    auto* pane = new QLabel(QStringLiteral("查询合计"), &window);
    pane->setFont(testFont());
    window.statusBar()->addWidget(pane);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->showPopup();
    QAbstractItemView* list = box->view();
    QTRY_VERIFY(list->isVisible());
    // Row 2 is measured because the popup highlights the current row, which is row 0 after
    // addItems.
    const QRect row = list->visualRect(list->model()->index(2, 0)).adjusted(4, 1, -4, -1);
    const double listRatio = renderedContrast(list->viewport()->grab(row).toImage());
    box->hidePopup();
    QVERIFY2(listRatio >= 4.5, qPrintable(QStringLiteral("list %1").arg(listRatio)));

    const double paneRatio = renderedContrast(pane->grab().toImage());
    QVERIFY2(paneRatio >= 4.5, qPrintable(QStringLiteral("status bar %1").arg(paneRatio)));
}

// The clock's blue and the reminders' red on 中国红 and on the plain look, and
// after each change of skin.
void TestSkinContrast::meaningfulTextColoursFollowTheSkin()
{
    QWidget window;
    auto* clock = new QLabel(QStringLiteral("农历"), &window);
    auto* reminder = new QLabel(QStringLiteral("今天生日"), &window);
    // Blue and red are the wanted colours; the function may adjust them to stay readable on the
    // window's background.
    setReadableTextColour(clock, QColor(0, 0, 255));
    setReadableTextColour(reminder, QColor(255, 0, 0));
    const auto check = [&](const char* where) {
        for (QLabel* l : {clock, reminder}) {
            const QColor text = l->palette().color(QPalette::WindowText);
            const QColor back = window.palette().color(QPalette::Window);
            QVERIFY2(skinthemes::contrastRatio(text, back) >= 4.5,
                     qPrintable(QString::fromUtf8(where) + QLatin1Char(' ') + text.name() +
                                QStringLiteral(" on ") + back.name()));
        }
    };
    check("plain");
    useSkin(13); // 中国红
    check("中国红");
    // On the red skin the colours keep their hues: 240 for blue and 0 for red.
    QCOMPARE(clock->palette().color(QPalette::WindowText).hslHue(), 240);
    QCOMPARE(reminder->palette().color(QPalette::WindowText).hslHue(), 0);
    useSkin(15, 0, 0, -100); // a dark skin made darker
    check("Darkroyale");
    useSkin(0);
    check("plain again");
    // Back to the skin's own text.
    setReadableTextColour(reminder, QColor());
    QCOMPARE(reminder->palette().color(QPalette::WindowText),
             window.palette().color(QPalette::WindowText));
}

QTEST_MAIN(TestSkinContrast)
#include "tst_skincontrast.moc"
