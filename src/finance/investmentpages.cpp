#include "finance/investmentpages.h"

#include "shell/appcontext.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/pagemenu.h"
#include "shell/frame/pagemenus.h"
#include "shell/frame/placeholderpage.h"
#include "shell/frame/sidebar.h"
#include "store/database.h"

#include <QAction>

namespace tessaly::finance {

namespace {

// The book chosen in "投资商业": 投资收益 (功能 0) or 商业记账 (功能 1).
class InvestmentBook : public QObject
{
public:
    explicit InvestmentBook(QWidget* parent)
        : QObject(parent), m_menu(pagemenus::investmentBooks(parent))
    {}

    PageMenu* menu() const { return m_menu; }
    bool investmentChosen() const { return m_menu->item(QStringLiteral("投资收益"))->isChecked(); }
    int kind() const { return investmentChosen() ? 0 : 1; }
    QString caption() const
    {
        return investmentChosen() ? QStringLiteral("投资收益") : QStringLiteral("商业记账");
    }

private:
    PageMenu* m_menu;
};

QStringList investmentYears(Database& db, int kind)
{
    const QueryResult r =
        db.query(QStringLiteral("select distinct Year(日期) from 财务_投资 where 功能=? "
                                "and 日期 is not null order by 1 desc"),
                 {kind});
    QStringList years;
    for (const QVariantList& row : r.rows)
        years << row.at(0).toString();
    return years;
}

class InvestmentFlowPage : public PlaceholderPage
{
public:
    InvestmentFlowPage(const InvestmentBook& book, QWidget* parent)
        : PlaceholderPage({.caption = QStringLiteral("投资流水"),
                           .captions = ToolStripCaptions::withRefresh(QStringLiteral("修改")),
                           .dateControls = DateControls::Range,
                           .dateFields = {QStringLiteral("日期"), QStringLiteral("记录日期"),
                                          QStringLiteral("修改日期"), QStringLiteral("导入日期")}},
                          parent),
          m_book(book)
    {
        m_records = pagemenus::recordOperations(this, pagemenus::RecordList::Investments);
        setContextMenu(m_records);
        setQueryLabelMenu(book.menu());
    }

    PageMenu* records() const { return m_records; }
    QString balancePaneCaption() const override { return QStringLiteral("合计"); }
    std::optional<PrintTitle> printTitle() const override
    {
        return PrintTitle{m_book.investmentChosen() ? QStringLiteral("投资收益明细清单")
                                                    : QStringLiteral("记账明细清单"),
                          22};
    }

private:
    const InvestmentBook& m_book;
    PageMenu* m_records = nullptr;
};

class InvestmentStatisticsPage : public PlaceholderPage
{
public:
    InvestmentStatisticsPage(Database& db, const InvestmentBook& book, QWidget* parent)
        : PlaceholderPage({.caption = QStringLiteral("投资统计"),
                           .captions = ToolStripCaptions::withRefresh(QStringLiteral("返回")),
                           .dateControls = DateControls::FieldBoxOnly},
                          parent),
          m_db(db), m_book(book)
    {
        setContextMenu(book.menu());
        setQueryLabelMenu(book.menu());
    }

    // The years of the chosen book, newest first.
    QStringList dateFields() const override
    {
        return investmentYears(m_db, m_book.kind()) << QStringLiteral("全部年份");
    }

private:
    Database& m_db;
    const InvestmentBook& m_book;
};

void nameTheBook(MainWindow& window, const InvestmentBook& book)
{
    window.sideBar()->setInvestmentBookCaption(book.caption());
    if (QAction* command = window.menuAction(QStringLiteral("商业投资")))
        command->setText(QStringLiteral("04.") + book.caption());
}

} // namespace

InvestmentPages createInvestmentPages(AppContext& context, MainWindow& window)
{
    auto* book = new InvestmentBook(&window);
    auto* flow = new InvestmentFlowPage(*book, nullptr);
    auto* statistics = new InvestmentStatisticsPage(context.db, *book, nullptr);
    nameTheBook(window, *book);
    QObject::connect(book->menu()->item(QStringLiteral("投资收益")), &QAction::toggled, book,
                     [&window, book, flow, statistics] {
                         nameTheBook(window, *book);
                         emit flow->appearanceChanged();
                         emit statistics->appearanceChanged();
                     });
    for (const char* name : {"投资收益", "商业记账"})
        book->menu()->setHandler(QString::fromUtf8(name), [] {});
    // The detail ticks last while the investment pages are shown.
    QObject::connect(&window, &MainWindow::pageChanged, flow, [&window, flow, statistics] {
        const MainPage* shown = window.currentMainPage();
        if (shown == flow || shown == statistics)
            return;
        for (const char* name : {"投资收益明细", "商业记账明细"})
            flow->records()->item(QString::fromUtf8(name))->setChecked(false);
    });
    return {flow, statistics};
}

} // namespace tessaly::finance
