#include "shell/qtprompter.h"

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
    return QMessageBox::Ok;
}

QWidget* parentWindow()
{
    return QApplication::activeWindow();
}

} // namespace

void QtPrompter::message(Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parentWindow());
    box.exec();
}

Prompter::Answer QtPrompter::question(Icon icon, const QString& caption, const QString& text,
                                      Buttons buttons)
{
    QMessageBox box(boxIcon(icon), caption, text, boxButtons(buttons), parentWindow());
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
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentWindow(), caption, label,
                              masked ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

std::optional<double> QtPrompter::numberInput(const QString& caption, const QString& label,
                                              double initial, int decimals)
{
    bool ok = false;
    const double value = QInputDialog::getDouble(parentWindow(), caption, label, initial, -1e12,
                                                 1e12, decimals, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString QtPrompter::openFile(const QString& caption, const QString& folder, const QString& filter)
{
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
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

} // namespace tessaly
