#pragma once

#include "finance/flowquery.h"
#include "search/searchinput.h"

#include <QObject>

namespace tessaly {
class PageMenu;
}

namespace tessaly::finance {

// "收支查询", shared by the flow and statistics pages: which field the search
// box looks in (one item ticked at a time, "综合查询" at first).
class FinanceQueryMenu : public QObject
{
    Q_OBJECT

public:
    explicit FinanceQueryMenu(QWidget* parent);

    PageMenu* menu() const { return m_menu; }
    SearchField tickedField() const;
    void tick(SearchField field);
    // The search box's hint for the ticked field ("在【类别】中查询"); empty
    // while all fields are searched.
    QString searchHint() const;

signals:
    // Another field was ticked, by the user or by a statistics grouping.
    void fieldChanged();

public:
    // The ticked field's condition on `text`, put in front of a drill; empty
    // for no text or "0". Also while conditions are typed by hand.
    Condition searchPrefix(const QString& text) const;
    // `text` with the ticked field, for the search.
    search::SearchInput searchInput(const QString& text) const;

private:
    PageMenu* m_menu;
};

} // namespace tessaly::finance
