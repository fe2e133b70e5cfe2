/*
 * Implements Prompter without dialogs. message, question, textInput and numberInput write
 * "[caption] text" to stderr. Each request returns its no-choice value: No or Cancel, nullopt, or
 * an empty string.
 */
#include "app/desktop/headlessprompter.h"

#include <cstdio>

namespace tessaly {

namespace {
void print(const QString& caption, const QString& text)
{
    std::fprintf(stderr, "[%s] %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
}
} // namespace

void HeadlessPrompter::message(Icon, const QString& caption, const QString& text)
{
    print(caption, text);
}

Prompter::Answer HeadlessPrompter::question(Icon, const QString& caption, const QString& text,
                                            Buttons buttons)
{
    print(caption, text);
    // A YesNo question gets No. Any other button set gets Cancel.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<QString> HeadlessPrompter::textInput(const QString& caption, const QString& label,
                                                   const QString&, bool)
{
    print(caption, label);
    return std::nullopt;
}

std::optional<double> HeadlessPrompter::numberInput(const QString& caption, const QString& label,
                                                    double, int)
{
    print(caption, label);
    return std::nullopt;
}

// The file, folder and font requests print nothing and return no choice.
QString HeadlessPrompter::openFile(const QString&, const QString&, const QString&)
{
    return {};
}

QString HeadlessPrompter::saveFile(const QString&, const QString&, const QString&)
{
    return {};
}

QString HeadlessPrompter::chooseFolder(const QString&, const QString&)
{
    return {};
}

std::optional<QFont> HeadlessPrompter::chooseFont(const QString&, const QFont&)
{
    return std::nullopt;
}

} // namespace tessaly
