#pragma once

#include "finance/investmentrecords.h"

#include <QObject>

class QWidget;

namespace tessaly {
class PageMenu;
}

namespace tessaly::finance {

// The book chosen in the menu "投资商业" (投资收益 or 商业记账), shared by the
// investment pages and kept for the run of the program.
class InvestmentBookMenu : public QObject
{
    Q_OBJECT

public:
    explicit InvestmentBookMenu(QWidget* parent);

    PageMenu* menu() const { return m_menu; }
    InvestmentBook book() const;
    QString caption() const { return bookWord(book()); }
    void choose(InvestmentBook book);

signals:
    void bookChanged();

private:
    PageMenu* m_menu;
};

} // namespace tessaly::finance
