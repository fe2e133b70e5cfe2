/*
 * Builds the page pop-up menus as PageMenu objects parented to the given widget, each item with a
 * numbered caption and a fixed object name. Variants change only captions or visibility and keep
 * the names, so a page's handlers, set by name afterwards, work for every variant.
 */
#include "shell/frame/pagemenus.h"

#include "shell/frame/pagemenu.h"

#include <QActionGroup>

namespace tessaly::pagemenus {

namespace {

PageMenu* menu(QWidget* parent, const char* title, const char* name)
{
    // Titles, captions and names are UTF-8 narrow literals, hence fromUtf8 in each helper.
    return new PageMenu(QString::fromUtf8(title), QString::fromUtf8(name), parent);
}

void add(PageMenu* m, const char* caption, const char* name, bool checkable = false)
{
    m->addItem(QString::fromUtf8(caption), QString::fromUtf8(name), checkable);
}

void separator(PageMenu* m, const char* name)
{
    m->addSeparatorItem(QString::fromUtf8(name));
}

} // namespace

PageMenu* financeQuery(QWidget* parent, QueryFields fields)
{
    PageMenu* m = menu(parent, "收支查询", "菜单_收支查询");
    add(m, "01.综合查询", "综合查询");
    // Both branches use the names 查询2 to 查询8, so only the captions differ between the address book
    // and the finance fields.
    if (fields == QueryFields::Contacts) {
        add(m, "02.姓名", "查询2");
        add(m, "03.职业", "查询3");
        add(m, "04.关系", "查询4");
        add(m, "05.手机", "查询5");
        add(m, "06.Q　Q", "查询6");
        add(m, "07.微信", "查询7");
        add(m, "08.E-mail", "查询8");
    } else {
        add(m, "02.类别", "查询2");
        add(m, "03.子类别", "查询3");
        add(m, "04.项目", "查询4");
        add(m, "05.商家", "查询5");
        add(m, "06.成员", "查询6");
        add(m, "07.账户", "查询7");
        add(m, "08.类型", "查询8");
    }
    add(m, "09.备注", "查询9");
    separator(m, "查询分隔");
    // The same checkable 查询10 item reads 查询通话记录 for contacts and 转账流水显示 otherwise.
    add(m, fields == QueryFields::Contacts ? "10.查询通话记录" : "10.转账流水显示", "查询10", true);
    add(m, "11.返回", "查询返回");
    return m;
}

PageMenu* recordOperations(QWidget* parent, RecordList list)
{
    PageMenu* m = menu(parent, "收支通话操作", "菜单_收支通话操作");
    add(m, "01.修改记录", "修改记录");
    add(m, "02.删除记录", "删除记录");
    const char* third = list == RecordList::Investments ? "03.记录今天的收益"
                        : list == RecordList::Contacts  ? "03.查询通话记录"
                                                        : "03.转账流水显示";
    add(m, third, "记录3", true);
    separator(m, "不查转账分隔");
    add(m, "04.不查转账记录", "不查转账记录", true);
    separator(m, "投资明细分隔");
    add(m, "04.投资收益明细", "投资收益明细", true);
    add(m, "05.商业记账明细", "商业记账明细", true);
    separator(m, "记录返回分隔");
    add(m, "06.返回", "记录返回");

    // Every item is built first and then hidden per list: Finance shows 记录3 and the 不查转账 pair,
    // Investments shows 记录3 and the two detail items with their separator, Calls shows none of
    // these, Contacts only 记录3.
    m->setItemVisible(QStringLiteral("记录3"), list != RecordList::Calls);
    for (const char* name : {"不查转账记录", "不查转账分隔"})
        m->setItemVisible(QString::fromUtf8(name), list == RecordList::Finance);
    for (const char* name : {"投资收益明细", "商业记账明细", "投资明细分隔"})
        m->setItemVisible(QString::fromUtf8(name), list == RecordList::Investments);
    return m;
}

PageMenu* diaryOperations(QWidget* parent)
{
    PageMenu* m = menu(parent, "日记操作", "菜单_日记操作");
    add(m, "01.大图显示", "大图显示", true);
    add(m, "02.新增日记", "新增日记");
    add(m, "03.修改日记", "修改日记");
    add(m, "04.删除日记", "删除日记");
    add(m, "05.返回", "日记返回");
    return m;
}

PageMenu* treeOperations(QWidget* parent, TreeKind kind)
{
    PageMenu* m = menu(parent, "树操作", "菜单_树操作");
    // The object name stays 全部展开 even when the caption reads 查询明细 for call statistics.
    add(m, kind == TreeKind::CallStatistics ? "01.查询明细" : "01.全部展开", "全部展开");
    separator(m, "树分隔");
    add(m, "02.返回", "树返回");
    return m;
}

PageMenu* memberSorting(QWidget* parent)
{
    PageMenu* m = menu(parent, "人员排序", "菜单_人员排序");
    add(m, "01.按同辈排序", "按同辈排序");
    add(m, "02.按同根排序", "按同根排序");
    add(m, "03.按输入顺序", "按输入顺序");
    add(m, "04.人员拍相片", "人员拍相片");
    add(m, "05.查询通话记录", "人员通话记录");
    add(m, "06.返回", "人员返回");
    return m;
}

PageMenu* investmentBooks(QWidget* parent)
{
    PageMenu* m = menu(parent, "投资商业", "菜单_投资商业");
    add(m, "01.投资收益", "投资收益", true);
    add(m, "02.商业记账", "商业记账", true);
    // The action group, exclusive by default and owned by the menu, makes ticking one book untick
    // the other.
    auto* books = new QActionGroup(m);
    books->addAction(m->item(QStringLiteral("投资收益")));
    books->addAction(m->item(QStringLiteral("商业记账")));
    // setChecked emits toggled, not triggered, so this initial tick does not run the item's
    // handler.
    m->item(QStringLiteral("投资收益"))->setChecked(true);
    add(m, "03.查询明细", "查询明细");
    add(m, "04.返回", "投资返回");
    return m;
}

PageMenu* queryCondition(QWidget* parent)
{
    PageMenu* m = menu(parent, "查询条件", "菜单_查询条件");
    // Its checked state is the manual query mode; the item has no handler set here.
    add(m, "01.手动输入查询条件", "手动输入查询条件", true);
    return m;
}

} // namespace tessaly::pagemenus
