#pragma once

#include "shell/prompter.h"

namespace tessaly {

// For runs without a person (screenshots): messages go to stderr, every question
// is cancelled and every dialog left without a choice.
class HeadlessPrompter final : public Prompter
{
public:
    void message(Icon icon, const QString& caption, const QString& text) override;
    Answer question(Icon icon, const QString& caption, const QString& text,
                    Buttons buttons) override;
    std::optional<QString> textInput(const QString& caption, const QString& label,
                                     const QString& initial, bool masked) override;
    std::optional<double> numberInput(const QString& caption, const QString& label, double initial,
                                      int decimals) override;
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& folder) override;
    std::optional<QFont> chooseFont(const QString& caption, const QFont& initial) override;
};

} // namespace tessaly
