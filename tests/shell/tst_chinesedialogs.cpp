/*
 * Installs Qt's Chinese translations into the application and checks that Qt's standard buttons,
 * QtPrompter's message and input boxes, and Qt's own file dialog all show Chinese texts. Modal
 * dialogs block inside the call that opens them, so whenShown is called first. It queues a
 * zero-delay timer that fires from the dialog's own event loop, lets a callback inspect the active
 * modal dialog, and then clicks the button with the given text so the blocked call can return its
 * answer.
 */
#include "shell/chinesetranslations.h"
#include "shell/qtprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace tessaly;

namespace {

QStringList buttonTexts(const QWidget& dialog)
{
    // Only buttons with text count, and sorting makes the list independent of the order the style
    // lays the buttons out in.
    QStringList texts;
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (!b->text().isEmpty())
            texts << b->text();
    texts.sort();
    return texts;
}

// Runs `look` on the dialog the next call opens, then closes it with the
// button whose text is `press`.
void whenShown(std::function<void(QWidget&)> look, const QString& press)
{
    // A zero timeout runs the lambda on the next pass of an event loop, which is the modal
    // dialog's loop once the following call opens it.
    QTimer::singleShot(0, [look = std::move(look), press] {
        QWidget* dialog = QApplication::activeModalWidget();
        // QVERIFY and QFAIL inside a lambda only return from the lambda; the failure is still
        // recorded for the test.
        QVERIFY(dialog);
        look(*dialog);
        // The first button whose text equals press exactly, mnemonic marker included, is clicked.
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (b->text() == press) {
                b->click();
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no button ") + press));
    });
}

} // namespace

class TestChineseDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void qtsOwnTextsAreChinese_data();
    void qtsOwnTextsAreChinese();
    void questionButtonsSayWhatTheMessagesAsk_data();
    void questionButtonsSayWhatTheMessagesAsk();
    void inputBoxesAreChinese();
    void fileDialogIsChinese();
};

void TestChineseDialogs::initTestCase()
{
    // Test mode keeps QStandardPaths away from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // Whatever the machine's locale: the tests run under LANG=C as well.
    QVERIFY2(installChineseTranslations(*qApp), "Qt's zh_CN catalogue was not found");
}

void TestChineseDialogs::qtsOwnTextsAreChinese_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok") << int(QDialogButtonBox::Ok) << QStringLiteral("确定");
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("取消");
    QTest::newRow("close") << int(QDialogButtonBox::Close) << QStringLiteral("关闭");
    QTest::newRow("save") << int(QDialogButtonBox::Save) << QStringLiteral("保存");
}

void TestChineseDialogs::qtsOwnTextsAreChinese()
{
    QFETCH(int, button);
    QFETCH(QString, text);
    const QDialogButtonBox box{QDialogButtonBox::StandardButtons(button)};
    // startsWith lets a text that carries a trailing shortcut marker still match.
    QVERIFY(box.button(QDialogButtonBox::StandardButton(button))->text().startsWith(text));
    // Installing the translations also makes the default locale Chinese.
    QCOMPARE(QLocale().language(), QLocale::Chinese);
}

void TestChineseDialogs::questionButtonsSayWhatTheMessagesAsk_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    using B = Prompter::Buttons;
    using A = Prompter::Answer;
    // Each row gives the Prompter button set, the sorted texts the box must show, the text to
    // press and the answer that press must give.
    QTest::newRow("yes no") << int(B::YesNo)
                            << QStringList{QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}
                            << QStringLiteral("是(&Y)") << int(A::Yes);
    QTest::newRow("yes no cancel")
        << int(B::YesNoCancel)
        << QStringList{QStringLiteral("取消"), QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}
        << QStringLiteral("否(&N)") << int(A::No);
    QTest::newRow("ok cancel") << int(B::OkCancel)
                               << QStringList{QStringLiteral("取消"), QStringLiteral("确定")}
                               << QStringLiteral("取消") << int(A::Cancel);
    QTest::newRow("ok") << int(B::Ok) << QStringList{QStringLiteral("确定")}
                        << QStringLiteral("确定") << int(A::Ok);
}

void TestChineseDialogs::questionButtonsSayWhatTheMessagesAsk()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, texts);
    QFETCH(QString, press);
    QFETCH(int, answer);
    QStringList seen;
    // seen is filled inside the dialog's event loop, before question returns.
    whenShown([&seen](QWidget& box) { seen = buttonTexts(box); }, press);
    QtPrompter prompter;
    const Prompter::Answer got =
        prompter.question(Prompter::Icon::Question, QStringLiteral("温馨提示"),
                          QStringLiteral("点【是(Y)】保存"), Prompter::Buttons(buttons));
    QCOMPARE(seen, texts);
    QCOMPARE(int(got), answer);
}

void TestChineseDialogs::inputBoxesAreChinese()
{
    QStringList seen;
    // Accepting with 确定 returns the default text 餐饮 unchanged.
    whenShown([&seen](QWidget& box) { seen = buttonTexts(box); }, QStringLiteral("确定"));
    QtPrompter prompter;
    const std::optional<QString> text =
        prompter.textInput(QStringLiteral("新增"), QStringLiteral("名称"), QStringLiteral("餐饮"),
                           false);
    QCOMPARE(seen, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
    QCOMPARE(text, std::optional<QString>(QStringLiteral("餐饮")));

    // Cancelling a number input gives an empty optional.
    whenShown([](QWidget&) {}, QStringLiteral("取消"));
    QVERIFY(!prompter.numberInput(QStringLiteral("金额"), QStringLiteral("金额"), 1.5, 2));
}

// Qt's own file dialog (what desktops without a native one show).
void TestChineseDialogs::fileDialogIsChinese()
{
    // DontUseNativeDialog forces Qt's own widgets, which are the ones the translations reach. Save
    // mode makes the accept button a save button, which may carry a shortcut marker.
    QFileDialog dialog(nullptr, QStringLiteral("打开"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The buttons exist as soon as the dialog is built, so it is never shown.
    const QStringList texts = buttonTexts(dialog);
    QVERIFY2(texts.contains(QStringLiteral("取消")), qPrintable(texts.join(QLatin1Char(','))));
    QVERIFY2(texts.contains(QStringLiteral("保存(&S)")) || texts.contains(QStringLiteral("保存")),
             qPrintable(texts.join(QLatin1Char(','))));
}

QTEST_MAIN(TestChineseDialogs)
#include "tst_chinesedialogs.moc"
