/*
 * Wraps the 投资商业 page menu as a two-way book choice. The check state of 投资收益 is the only state:
 * book() reads it, choose() checks one of the two items, and bookChanged fires on each toggle of
 * 投资收益. Any state other than 投资收益 checked reads as Business.
 */
#include "finance/investmentbookmenu.h"

#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"

#include <QAction>

namespace tessaly::finance {

InvestmentBookMenu::InvestmentBookMenu(QWidget* parent)
    : QObject(parent), m_menu(pagemenus::investmentBooks(parent))
{
    for (const char* name : {"投资收益", "商业记账"})
        m_menu->setHandler(QString::fromUtf8(name), [] {});
    connect(m_menu->item(QStringLiteral("投资收益")), &QAction::toggled, this,
            &InvestmentBookMenu::bookChanged);
}

InvestmentBook InvestmentBookMenu::book() const
{
    return m_menu->item(QStringLiteral("投资收益"))->isChecked() ? InvestmentBook::Income
                                                                 : InvestmentBook::Business;
}

void InvestmentBookMenu::choose(InvestmentBook book)
{
    m_menu
        ->item(book == InvestmentBook::Income ? QStringLiteral("投资收益")
                                              : QStringLiteral("商业记账"))
        ->setChecked(true);
}

} // namespace tessaly::finance
