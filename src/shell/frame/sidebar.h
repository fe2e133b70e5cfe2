#pragma once

#include "shell/frame/commands.h"

#include <QToolBox>

class QListWidget;

namespace tessaly {

// The outlook-style side bar: one page of icon items per command group.
class SideBar : public QToolBox
{
    Q_OBJECT

public:
    // Icon styles kept per user: 0 small icons in a list, 1 large icons,
    // 2 large icons with their captions.
    enum Style { SmallIcons = 0, LargeIcons = 1, LargeIconsWithText = 2 };

    explicit SideBar(QWidget* parent = nullptr);

    void setIconStyle(int style);
    int iconStyle() const { return m_style; }
    // The item of the investment book follows the book chosen on page 9.
    void setInvestmentBookCaption(const QString& caption);

signals:
    void commandRequested(const tessaly::CommandItem& item);
    void iconStyleChosen(int style);

private:
    QListWidget* buildGroup(const CommandGroup& group, int index);
    void showStyleMenu(const QPoint& at, QWidget* source);

    QList<QListWidget*> m_lists;
    int m_style = LargeIconsWithText;
};

} // namespace tessaly
