/*
 * Maps each search page to the columns its search text is looked for in, the table it lists, and
 * the entries of its date-range box. dateColumn turns one of those entries into a stored column
 * name. The finance and contact pages choose columns by the ticked field-menu item through two
 * helpers. Home, generations and families get an empty column list and an empty table name.
 */
#include "search/searchfields.h"

#include "store/tables.h"

namespace tessaly::search {

namespace {

// Field 1 to 8 picks a single column, e.g. field 6 gives single.at(5), "账户". Field 0, or any value
// outside 1 to 8, gets the seven-column default, which leaves out 交易类型 and puts 账户 last.
QStringList financeColumns(int field)
{
    // Items 02. to 09. of the menu "收支查询"; 01. searches the first seven, in
    // the order the list's search always used.
    static const QStringList single = {QStringLiteral("类别"),     QStringLiteral("子类别"),
                                       QStringLiteral("项目"),     QStringLiteral("商家"),
                                       QStringLiteral("成员"),     QStringLiteral("账户"),
                                       QStringLiteral("交易类型"), QStringLiteral("备注")};
    if (field >= 1 && field <= single.size())
        return {single.at(field - 1)};
    return {QStringLiteral("类别"), QStringLiteral("子类别"), QStringLiteral("项目"),
            QStringLiteral("商家"), QStringLiteral("成员"),   QStringLiteral("备注"),
            QStringLiteral("账户")};
}

// Item 4 searches the three phone columns together; 0 or any other value searches all ten columns.
QStringList contactColumns(int field)
{
    switch (field) {
    case 1:
        return {QStringLiteral("姓名")};
    case 2:
        return {QStringLiteral("职业")};
    case 3:
        return {QStringLiteral("关系")};
    case 4:
        return {QStringLiteral("手机"), QStringLiteral("手机1"), QStringLiteral("电话")};
    case 5:
        return {QStringLiteral("QQ")};
    case 6:
        return {QStringLiteral("微信")};
    case 7:
        return {QStringLiteral("Email")};
    case 8:
        return {QStringLiteral("备注")};
    default:
        return {QStringLiteral("姓名"), QStringLiteral("职业"),  QStringLiteral("关系"),
                QStringLiteral("手机"), QStringLiteral("手机1"), QStringLiteral("QQ"),
                QStringLiteral("微信"), QStringLiteral("Email"), QStringLiteral("电话"),
                QStringLiteral("备注")};
    }
}

// The bookkeeping date columns shared by several pages' date boxes; dateColumn returns each of
// them unchanged.
const QString kRecorded = QStringLiteral("记录日期");
const QString kModified = QStringLiteral("修改日期");
const QString kImported = QStringLiteral("导入日期");

} // namespace

// Each statistics page searches the same columns as its list page; only the finance and contact
// pages read `field`.
QStringList searchedColumns(SearchPage page, int field)
{
    switch (page) {
    case SearchPage::Members:
        return {QStringLiteral("姓名"), QStringLiteral("备注"), QStringLiteral("电话1")};
    case SearchPage::Diary:
        return {QStringLiteral("主题"), QStringLiteral("内容"), QStringLiteral("类别")};
    case SearchPage::Flow:
    case SearchPage::Statistics:
        return financeColumns(field);
    case SearchPage::Calls:
    case SearchPage::CallStatistics:
        return {QStringLiteral("通话地"), QStringLiteral("类型"), QStringLiteral("姓名"),
                QStringLiteral("对方号码")};
    case SearchPage::Investments:
    case SearchPage::InvestmentStatistics:
        return {QStringLiteral("账户"), QStringLiteral("摘要"), QStringLiteral("经手人")};
    case SearchPage::Contacts:
        return contactColumns(field);
    case SearchPage::Home:
    case SearchPage::Generations:
    case SearchPage::Families:
        break;
    }
    // This empty list is what makes searchCondition return no condition for these pages.
    return {};
}

QString pageTable(SearchPage page)
{
    switch (page) {
    case SearchPage::Members:
        return table::members::name;
    case SearchPage::Diary:
        return table::diary::name;
    case SearchPage::Flow:
    case SearchPage::Statistics:
        return table::ledger::name;
    case SearchPage::Calls:
    case SearchPage::CallStatistics:
        return table::calls::name;
    case SearchPage::Investments:
    case SearchPage::InvestmentStatistics:
        return table::investments::name;
    case SearchPage::Contacts:
        return table::contacts::name;
    case SearchPage::Home:
    case SearchPage::Generations:
    case SearchPage::Families:
        break;
    }
    return {};
}

// The first entry is the page's own date, under a display name on the flow and calls pages. Pages
// given none here get an empty result from dateRangeCondition.
QStringList dateEntries(SearchPage page)
{
    switch (page) {
    case SearchPage::Members:
        return {QStringLiteral("生日"), QStringLiteral("成家日期"), QStringLiteral("去世日期"),
                QStringLiteral("录入日期")};
    case SearchPage::Diary:
        return {QStringLiteral("日期"), kRecorded, kModified};
    case SearchPage::Flow:
        return {QStringLiteral("收支日期"), kRecorded, kModified, kImported};
    case SearchPage::Calls:
        return {QStringLiteral("通话时间"), kRecorded, kModified, kImported};
    case SearchPage::Investments:
        return {QStringLiteral("日期"), kRecorded, kModified, kImported};
    case SearchPage::Contacts:
        return {kRecorded, kModified, kImported};
    default:
        return {};
    }
}

// Example: (Calls, "通话时间") gives "开始时间"; (Contacts, "日期") gives empty, as contacts list only the
// bookkeeping dates.
QString dateColumn(SearchPage page, const QString& entry)
{
    if (!dateEntries(page).contains(entry))
        return {};
    if (entry == u"收支日期")
        return QStringLiteral("日期");
    if (entry == u"通话时间")
        return QStringLiteral("开始时间");
    return entry;
}

} // namespace tessaly::search
