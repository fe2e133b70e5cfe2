/*
 * Builds the 收支查询 page menu and turns its search-field items into one exclusive tick group,
 * emitting fieldChanged whenever an item becomes ticked. The ticked item is found by scanning the
 * SearchField values from 0 to Remark, falling back to All. The search hint, the SearchInput and
 * the drill prefix are all derived from that one ticked field.
 */
#include "finance/financequerymenu.h"

#include "search/searchconditions.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"

#include <QAction>
#include <QActionGroup>
#include <QRegularExpression>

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
        // Within an exclusive group, toggled fires for both the item losing its tick and the one
        // gaining it. Reacting only to the gain gives one signal per change.
        connect(item, &QAction::toggled, this, [this](bool ticked) {
            if (ticked)
                emit fieldChanged();
        });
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

QString FinanceQueryMenu::searchHint() const
{
    const SearchField field = tickedField();
    const QAction* item = m_menu->item(itemOfSearchField(field));
    if (field == SearchField::All || !item)
        return {};
    // "02.类别" → 类别
    QString name = item->text();
    // The pattern drops a leading alphanumeric prefix with its dot, and the next line drops the
    // mnemonic marker. For example, "02.类别" becomes "类别", which gives "在【类别】中查询".
    name.remove(QRegularExpression(QStringLiteral("^[0-9A-Za-z]+\\.")));
    name.remove(QLatin1Char('&'));
    return QStringLiteral("在【%1】中查询").arg(name);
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
    // The clause is built for the statistics search page, with the ticked field as an int.
    return search::textClause(search::SearchPage::Statistics, searchInput(text));
}

} // namespace tessaly::finance
