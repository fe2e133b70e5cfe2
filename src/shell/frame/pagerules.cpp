/*
 * Maps a page number, the int value of Page, to the captions, date fields, control visibility and
 * print titles the main window shows for it. Each function takes the page plus whatever extra
 * state the caller knows (years, tree expansion, investment book, person name) and returns plain
 * values; numbers outside the enum reach each switch's default branch.
 */
#include "shell/frame/pagerules.h"

#include <initializer_list>

namespace tessaly::pagerules {

namespace {

// Lets the lists below name enum pages while callers pass plain ints.
bool isOneOf(int page, std::initializer_list<Page> pages)
{
    for (Page p : pages) {
        if (int(p) == page)
            return true;
    }
    return false;
}

const QStringList& defaultDateFields()
{
    // Built once on first use; dateFields returns copies of it for pages without their own list.
    static const QStringList fields{QStringLiteral("收支日期"), QStringLiteral("记录日期"),
                                    QStringLiteral("修改日期"), QStringLiteral("导入日期")};
    return fields;
}

} // namespace

QString caption(int page)
{
    static const char* const captions[kPageCount] = {"首页",     "人员查询", "辈份结构", "家庭结构",
                                                     "记事本",   "收支流水", "收支统计", "通话明细",
                                                     "通话统计", "投资流水", "投资统计", "通讯录"};
    // Out-of-range numbers, for example -1 or 12, give an empty caption rather than indexing the
    // table.
    return page >= 0 && page < kPageCount ? QString::fromUtf8(captions[page]) : QString();
}

QString windowTitle(const QString& title, int page)
{
    // For page 5 and title T this gives "T →【收支流水】"; an out-of-range page leaves the brackets
    // empty.
    return title + QStringLiteral(" →【") + caption(page) + QStringLiteral("】");
}

ToolStripCaptions toolStrip(int page)
{
    // Only the home page relabels the slots for writing a diary and importing and sets
    // diaryButtonsVisible; every other page shares the search, home and print captions.
    if (page == int(Page::Home))
        return {QStringLiteral("写日记"),
                QStringLiteral("返回"),
                refreshCaption(page),
                QStringLiteral("人员登记"),
                QStringLiteral("导入理财数据"),
                QStringLiteral("导入通话记录"),
                true};
    return {QStringLiteral("查询"),
            QStringLiteral("首页"),
            refreshCaption(page),
            QStringLiteral("打印"),
            QStringLiteral("保存日记"),
            QStringLiteral("取消保存"),
            false};
}

QStringList dateFields(int page, const QStringList& years)
{
    switch (Page(page)) {
    case Page::Members:
        return {QStringLiteral("生日"), QStringLiteral("成家日期"), QStringLiteral("去世日期"),
                QStringLiteral("录入日期")};
    case Page::Diary:
        return {QStringLiteral("日期"), QStringLiteral("记录日期"), QStringLiteral("修改日期")};
    case Page::Calls:
        return {QStringLiteral("通话时间"), QStringLiteral("记录日期"), QStringLiteral("修改日期"),
                QStringLiteral("导入日期")};
    case Page::InvestmentFlow:
        return {QStringLiteral("日期"), QStringLiteral("记录日期"), QStringLiteral("修改日期"),
                QStringLiteral("导入日期")};
    case Page::Contacts:
        return {QStringLiteral("记录日期"), QStringLiteral("修改日期"), QStringLiteral("导入日期")};
    case Page::FinanceStatistics:
    case Page::InvestmentStatistics:
        // Copies the caller's years and appends 全部年份: two years in give three entries, no years
        // give just 全部年份.
        return QStringList(years) << QStringLiteral("全部年份");
    default:
        return defaultDateFields();
    }
}

bool dateRangeVisible(int page)
{
    // Pages 1, 4, 5, 7, 9 and 11 show the date range; home, the trees and the statistics pages do
    // not.
    return isOneOf(page, {Page::Members, Page::Diary, Page::FinanceFlow, Page::Calls,
                          Page::InvestmentFlow, Page::Contacts});
}

bool dateFieldBoxOnly(int page)
{
    return isOneOf(page, {Page::FinanceStatistics, Page::InvestmentStatistics});
}

bool searchEnabled(int page)
{
    return page != int(Page::Home);
}

bool queryLabelClickable(int page)
{
    return isOneOf(page, {Page::FinanceFlow, Page::FinanceStatistics, Page::InvestmentFlow,
                          Page::InvestmentStatistics, Page::Contacts});
}

QString balancePaneCaption(int page)
{
    // Only the investment flow page labels this pane 合计; every other page, out-of-range ones
    // included, gets 余额.
    return page == int(Page::InvestmentFlow) ? QStringLiteral("合计") : QStringLiteral("余额");
}

std::optional<PrintTitle> printTitle(int page, bool investmentBook, const QString& personName)
{
    switch (Page(page)) {
    case Page::Members:
        return PrintTitle{QStringLiteral("人员信息表"), 50};
    case Page::GenerationTree:
        return PrintTitle{QStringLiteral("【") + personName + QStringLiteral("】成长心路历程"), 20};
    case Page::FinanceFlow:
        return PrintTitle{QStringLiteral("财务收支流水清单"), 30};
    case Page::Calls:
        return PrintTitle{QStringLiteral("通话明细清单"), 22};
    case Page::CallStatistics:
        return PrintTitle{QStringLiteral("通话统计分析"), 22};
    case Page::InvestmentFlow:
        // investmentBook defaults to true, so callers that omit it get the investment income
        // title.
        return PrintTitle{investmentBook ? QStringLiteral("投资收益明细清单")
                                         : QStringLiteral("记账明细清单"),
                          22};
    case Page::Contacts:
        return PrintTitle{QStringLiteral("通记录录清单"), 22};
    // Home, family tree, diary, finance statistics and investment statistics reach this branch and
    // get no title.
    default:
        return std::nullopt;
    }
}

PrintTitle financeStatisticsTitle(bool yearMonth)
{
    return {yearMonth ? QStringLiteral("财务收支年月统计表") : QStringLiteral("财务收支分组统计表"),
            18};
}

QString financeStatisticsPrintQuestion(const QString& separatorLine)
{
    // Five CRLF-separated lines with separatorLine second and fourth; OK is described as printing
    // the year-month list, Cancel the grouped list.
    return QStringLiteral("您确定打印财务年月统计表吗？\r\n") + separatorLine +
           QStringLiteral("\r\n点【确定】打印年月统计清单\r\n") + separatorLine +
           QStringLiteral("\r\n点【取消】打印分组统计清单");
}

QString refreshCaption(int page, bool treeExpanded)
{
    switch (Page(page)) {
    case Page::FinanceStatistics:
    case Page::CallStatistics:
    case Page::InvestmentStatistics:
        return QStringLiteral("返回");
    case Page::GenerationTree:
    case Page::FamilyTree:
        // The caption follows treeExpanded: true gives 全收缩, false (the default) gives 全展开.
        return treeExpanded ? QStringLiteral("全收缩") : QStringLiteral("全展开");
    case Page::FinanceFlow:
    case Page::Calls:
    case Page::InvestmentFlow:
    case Page::Contacts:
        return QStringLiteral("修改");
    case Page::Members:
        return QStringLiteral("相片");
    default:
        return QStringLiteral("刷新");
    }
}

} // namespace tessaly::pagerules
