/*
 * Builds seven pop-up menus, all parented to the owner widget, and registers every item and
 * separator in m_actions by object name, so that action(), allActions() and applyPage find them. A
 * triggered item emits backRequested when its name ends in 返回 and itemTriggered with its name
 * otherwise. applyPage rewrites captions and visibility for the page that is shown. menuForPage
 * and queryLabelMenu pick which menu a right click or a query-label click opens. The two
 * investment-book items form an exclusive pair whose choice is forwarded as investmentBookChanged.
 */
#include "shell/frame/popupmenus.h"

#include "shell/frame/pagerules.h"

#include <QActionGroup>
#include <QMenu>

namespace tessaly {

namespace {

// Compares the int page with each listed Page by its integer value; an empty list gives false.
bool on(int page, std::initializer_list<Page> pages)
{
    for (Page p : pages) {
        if (int(p) == page)
            return true;
    }
    return false;
}

} // namespace

// Other code should look items up by object name rather than caption, because applyPage later
// rewrites several captions set here.
PopupMenus::PopupMenus(QWidget* owner) : QObject(owner), m_owner(owner)
{
    m_financeQuery = menu("收支查询", "菜单_收支查询");
    add(m_financeQuery, "01.综合查询", "综合查询");
    add(m_financeQuery, "02.类别", "查询2");
    add(m_financeQuery, "03.子类别", "查询3");
    add(m_financeQuery, "04.项目", "查询4");
    add(m_financeQuery, "05.商家", "查询5");
    add(m_financeQuery, "06.成员", "查询6");
    add(m_financeQuery, "07.账户", "查询7");
    add(m_financeQuery, "08.类型", "查询8");
    add(m_financeQuery, "09.备注", "查询9");
    separator(m_financeQuery, "查询分隔");
    add(m_financeQuery, "10.转账流水显示", "查询10", true);
    add(m_financeQuery, "11.返回", "查询返回");

    m_records = menu("收支通话操作", "菜单_收支通话操作");
    add(m_records, "01.修改记录", "修改记录");
    add(m_records, "02.删除记录", "删除记录");
    add(m_records, "03.转账流水显示", "记录3", true);
    separator(m_records, "不查转账分隔");
    add(m_records, "04.不查转账记录", "不查转账记录", true);
    separator(m_records, "投资明细分隔");
    add(m_records, "04.投资收益明细", "投资收益明细", true);
    add(m_records, "05.商业记账明细", "商业记账明细", true);
    separator(m_records, "记录返回分隔");
    add(m_records, "06.返回", "记录返回");

    m_diary = menu("日记操作", "菜单_日记操作");
    add(m_diary, "01.大图显示", "大图显示", true);
    add(m_diary, "02.新增日记", "新增日记");
    add(m_diary, "03.修改日记", "修改日记");
    add(m_diary, "04.删除日记", "删除日记");
    add(m_diary, "05.返回", "日记返回");

    m_tree = menu("树操作", "菜单_树操作");
    add(m_tree, "01.全部展开", "全部展开");
    separator(m_tree, "树分隔");
    add(m_tree, "02.返回", "树返回");

    m_members = menu("人员排序", "菜单_人员排序");
    add(m_members, "01.按同辈排序", "按同辈排序");
    add(m_members, "02.按同根排序", "按同根排序");
    add(m_members, "03.按输入顺序", "按输入顺序");
    add(m_members, "04.人员拍相片", "人员拍相片");
    add(m_members, "05.查询通话记录", "人员通话记录");
    add(m_members, "06.返回", "人员返回");

    m_investment = menu("投资商业", "菜单_投资商业");
    QAction* investment = add(m_investment, "01.投资收益", "投资收益", true);
    QAction* business = add(m_investment, "02.商业记账", "商业记账", true);
    // A QActionGroup is exclusive by default, so checking one book unchecks the other. Only the
    // investment item's toggled is forwarded: it fires true when 投资收益 is chosen and false when
    // 商业记账 takes its place.
    auto* books = new QActionGroup(this);
    books->addAction(investment);
    books->addAction(business);
    // The item is checked before the connection is made, so building the menu emits no
    // investmentBookChanged.
    investment->setChecked(true);
    connect(investment, &QAction::toggled, this, &PopupMenus::investmentBookChanged);
    add(m_investment, "03.查询明细", "查询明细");
    add(m_investment, "04.返回", "投资返回");

    m_condition = menu("查询条件", "菜单_查询条件");
    add(m_condition, "01.手动输入查询条件", "手动输入查询条件", true);
}

QMenu* PopupMenus::menu(const char* title, const char* name)
{
    auto* m = new QMenu(QString::fromUtf8(title), m_owner);
    m->setObjectName(QString::fromUtf8(name));
    return m;
}

QAction* PopupMenus::add(QMenu* menu, const char* caption, const char* name, bool checkable)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    const QString objectName = QString::fromUtf8(name);
    action->setObjectName(objectName);
    action->setCheckable(checkable);
    // A repeated name would replace the earlier entry in the hash, so action(name) would find only
    // the last one.
    m_actions.insert(objectName, action);
    // This is decided once, when the item is added. Any name ending in 返回, such as 查询返回 or 树返回,
    // emits backRequested instead of its name.
    const bool back = objectName.endsWith(QStringLiteral("返回"));
    connect(action, &QAction::triggered, this, [this, back, objectName] {
        if (back)
            emit backRequested();
        else
            emit itemTriggered(objectName);
    });
    return action;
}

QAction* PopupMenus::separator(QMenu* menu, const char* name)
{
    // Separators are registered like items so applyPage can hide them together with their
    // neighbours. They emit nothing.
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromUtf8(name));
    m_actions.insert(action->objectName(), action);
    return action;
}

bool PopupMenus::investmentBookChosen() const
{
    return action(QStringLiteral("投资收益"))->isChecked();
}

// Every name looked up here is created in the constructor, so action() finds each one. Check state
// is touched only for the two investment detail items.
void PopupMenus::applyPage(int page)
{
    auto show = [this](const char* name, bool visible) {
        action(QString::fromUtf8(name))->setVisible(visible);
    };
    auto caption = [this](const char* name, const QString& text) {
        action(QString::fromUtf8(name))->setText(text);
    };
    const bool investmentPages = on(page, {Page::InvestmentFlow, Page::InvestmentStatistics});

    // The tree item shows where there is a tree or a grouped call list.
    const bool tree = on(page, {Page::GenerationTree, Page::FamilyTree, Page::CallStatistics});
    show("全部展开", tree);
    show("树分隔", tree);
    // The caption reads 01.查询明细 on the three statistics pages, but the tree flag shows the item on
    // CallStatistics alone of them.
    caption("全部展开",
            on(page, {Page::FinanceStatistics, Page::CallStatistics, Page::InvestmentStatistics})
                ? QStringLiteral("01.查询明细")
                : QStringLiteral("01.全部展开"));

    show("记录3", on(page, {Page::FinanceFlow, Page::InvestmentFlow, Page::Contacts}));
    show("不查转账记录", page == int(Page::FinanceFlow));
    show("不查转账分隔", page == int(Page::FinanceFlow));
    show("投资收益明细", page == int(Page::InvestmentFlow));
    show("商业记账明细", page == int(Page::InvestmentFlow));
    show("投资明细分隔", page == int(Page::InvestmentFlow));
    // Off the investment pages both detail check marks are cleared, so they start unchecked on the
    // next visit.
    if (!investmentPages) {
        action(QStringLiteral("投资收益明细"))->setChecked(false);
        action(QStringLiteral("商业记账明细"))->setChecked(false);
    }

    // On investment pages only 综合查询, 查询2 and the return item stay visible in 收支查询. That is why the
    // return item is renumbered 03 below.
    for (const char* name :
         {"查询3", "查询4", "查询5", "查询6", "查询7", "查询8", "查询9", "查询10", "查询分隔"})
        show(name, !investmentPages);

    // Contacts reuses 收支查询 with address-book field captions. Every other page gets the finance
    // captions back, which undoes the Contacts captions when the user leaves that page.
    if (page == int(Page::Contacts)) {
        const char* const contactCaptions[][2] = {
            {"查询2", "02.姓名"}, {"查询3", "03.职业"}, {"查询4", "04.关系"},  {"查询5", "05.手机"},
            {"查询6", "06.Q　Q"}, {"查询7", "07.微信"}, {"查询8", "08.E-mail"}};
        for (const auto& c : contactCaptions)
            caption(c[0], QString::fromUtf8(c[1]));
        caption("查询10", QStringLiteral("10.查询通话记录"));
        caption("记录3", QStringLiteral("03.查询通话记录"));
    } else {
        const char* const financeCaptions[][2] = {{"查询2", "02.类别"}, {"查询3", "03.子类别"},
                                                  {"查询4", "04.项目"}, {"查询5", "05.商家"},
                                                  {"查询6", "06.成员"}, {"查询7", "07.账户"},
                                                  {"查询8", "08.类型"}};
        for (const auto& c : financeCaptions)
            caption(c[0], QString::fromUtf8(c[1]));
        caption("查询10", page == int(Page::FinanceStatistics) ? QStringLiteral("10.查询记账流水")
                                                               : QStringLiteral("10.转账流水显示"));
        caption("记录3", QStringLiteral("03.转账流水显示"));
    }
    // This block runs after the branch above, so on InvestmentFlow the 记录3 caption set there is
    // replaced with 03.记录今天的收益.
    if (investmentPages) {
        caption("查询返回", QStringLiteral("03.返回"));
        caption("记录3", QStringLiteral("03.记录今天的收益"));
    } else {
        caption("查询返回", QStringLiteral("11.返回"));
    }
}

QMenu* PopupMenus::menuForPage(int page) const
{
    // Calls shares the record menu with the flow pages, though applyPage hides 记录3 there. Any page
    // not listed gets null, so callers must check the result.
    switch (Page(page)) {
    case Page::Members:
        return m_members;
    case Page::GenerationTree:
    case Page::FamilyTree:
    case Page::CallStatistics:
        return m_tree;
    case Page::Diary:
        return m_diary;
    case Page::FinanceFlow:
    case Page::Calls:
    case Page::InvestmentFlow:
    case Page::Contacts:
        return m_records;
    case Page::FinanceStatistics:
        return m_financeQuery;
    case Page::InvestmentStatistics:
        return m_investment;
    default:
        return nullptr;
    }
}

QMenu* PopupMenus::queryLabelMenu(int page) const
{
    if (on(page, {Page::FinanceFlow, Page::FinanceStatistics, Page::Contacts}))
        return m_financeQuery;
    if (on(page, {Page::InvestmentFlow, Page::InvestmentStatistics}))
        return m_investment;
    return nullptr;
}

} // namespace tessaly
