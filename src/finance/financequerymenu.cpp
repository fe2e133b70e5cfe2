#include "finance/financequerymenu.h"

#include "search/searchconditions.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"

#include <QActionGroup>

namespace tessaly::finance {

FinanceQueryMenu::FinanceQueryMenu(QWidget* parent)
    : QObject(parent), m_menu(pagemenus::financeQuery(parent, pagemenus::QueryFields::Finance))
{
    auto* group = new QActionGroup(this);
    for (int i = 0; i <= int(SearchField::Remark); ++i) {
        const QString name = itemOfSearchField(SearchField(i));
        QAction* item = m_menu->item(name);
        if (!item)
            continue;
        item->setCheckable(true);
        group->addAction(item);
        // Ticking a search field is all these items do.
        m_menu->setHandler(name, [] {});
    }
    tick(SearchField::All);
}

SearchField FinanceQueryMenu::tickedField() const
{
    for (int i = 0; i <= int(SearchField::Remark); ++i) {
        const QAction* item = m_menu->item(itemOfSearchField(SearchField(i)));
        if (item && item->isChecked())
            return SearchField(i);
    }
    return SearchField::All;
}

void FinanceQueryMenu::tick(SearchField field)
{
    if (QAction* item = m_menu->item(itemOfSearchField(field)))
        item->setChecked(true);
}

search::SearchInput FinanceQueryMenu::searchInput(const QString& text) const
{
    search::SearchInput input;
    input.text = text;
    input.field = int(tickedField());
    return input;
}

Condition FinanceQueryMenu::searchPrefix(const QString& text) const
{
    if (text.isEmpty() || text == u"0")
        return {};
    return search::textClause(search::SearchPage::Statistics, searchInput(text));
}

} // namespace tessaly::finance
