/*
 * Implements the prompter with Qt's standard modal dialogs. Each dialog is parented to the
 * program's active window and blocks until the user answers. The prompter's icons and button sets
 * map onto message box values, and the clicked button comes back as a Prompter answer. Cancelling
 * an input or font dialog gives an empty optional. Button texts are set directly, so they match
 * the words the messages name whether or not translations load.
 */
#include "shell/qtprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tessaly {

namespace {

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Prompter::Buttons buttons)
{
    switch (buttons) {
    case Prompter::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompter::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompter::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompter::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum; a box then still has a button to close it.
    return QMessageBox::Ok;
}

QWidget* parentWindow()
{
    // May be null when no window of the program is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

// The messages say "点【是(Y)】…": the buttons carry those words whether or
// not Qt's own translations were found.
void giveChineseButtonTexts(QMessageBox& box)
{
    // Literal UTF-8 texts, converted to QString below; & marks the accelerator letter.
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Yes, "是(&Y)"},
        {QMessageBox::No, "否(&N)"},
        {QMessageBox::Cancel, "取消"},
        {QMessageBox::Ok, "确定"}};
    for (const auto& [which, text] : texts)
        if (QAbstractButton* button = box.button(which))
            button->setText(QString::fromUtf8(text));
}

void giveChineseButtonTexts(QInputDialog& dialog)
{
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
}

} // namespace

void QtPrompter::message(Icon icon, const QString& caption, const QString& text)
{
    // A message has one OK button, whatever icon it carries.
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parentWindow());
    giveChineseButtonTexts(box);
    box.exec();
}

Prompter::Answer QtPrompter::question(Icon icon, const QString& caption, const QString& text,
                                      Buttons buttons)
{
    QMessageBox box(boxIcon(icon), caption, text, boxButtons(buttons), parentWindow());
    giveChineseButtonTexts(box);
    // exec returns the clicked standard button. Escape or closing the window falls to the default
    // branch and counts as Cancel, as Cancel itself does.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> QtPrompter::textInput(const QString& caption, const QString& label,
                                             const QString& initial, bool masked)
{
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    // Masked input hides the typed characters, as a password field does.
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(initial);
    giveChineseButtonTexts(dialog);
    // A rejected dialog gives no value, while an accepted empty field gives an empty string, so
    // callers can tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<double> QtPrompter::numberInput(const QString& caption, const QString& label,
                                              double initial, int decimals)
{
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::DoubleInput);
    // Amounts up to ±10¹² are accepted, with as many decimal places as the caller asked for.
    dialog.setDoubleRange(-1e12, 1e12);
    dialog.setDoubleDecimals(decimals);
    dialog.setDoubleValue(initial);
    giveChineseButtonTexts(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.doubleValue();
}

QString QtPrompter::openFile(const QString& caption, const QString& folder, const QString& filter)
{
    // The file dialogs return an empty string when cancelled, which is the Prompter's cancel
    // result for paths.
    return QFileDialog::getOpenFileName(parentWindow(), caption, folder, filter);
}

QString QtPrompter::saveFile(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), caption, folder, filter);
}

QString QtPrompter::chooseFolder(const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(parentWindow(), caption, folder);
}

std::optional<QFont> QtPrompter::chooseFont(const QString& caption, const QFont& initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parentWindow(), caption);
    // ok is false when the user cancelled, and the returned font is then dropped.
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

} // namespace tessaly
