#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// The twelve pages of the main window.
enum class Page {
    Home = 0,
    Members = 1,
    GenerationTree = 2,
    FamilyTree = 3,
    Diary = 4,
    FinanceFlow = 5,
    FinanceStatistics = 6,
    Calls = 7,
    CallStatistics = 8,
    InvestmentFlow = 9,
    InvestmentStatistics = 10,
    Contacts = 11,
};
inline constexpr int kPageCount = 12;

// What the main window shows on each page: pure rules, tested without widgets.
namespace pagerules {

QString caption(int page);
// "《Tessaly系统》 V2.38 →【收支流水】"
QString windowTitle(const QString& title, int page);

struct ToolStripCaptions
{
    QString search, home, refresh, print, saveDiary, cancelDiary;
    bool diaryButtonsVisible = false;
};
ToolStripCaptions toolStrip(int page);

// The date fields offered in the date-field box; pages 6 and 10 offer years,
// which the caller supplies (`years`, newest first; "全部年份" is appended).
QStringList dateFields(int page, const QStringList& years = {});
bool dateRangeVisible(int page);
bool dateFieldBoxOnly(int page); // pages 6 and 10
bool searchEnabled(int page);
bool queryLabelClickable(int page);
QString balancePaneCaption(int page);

struct PrintTitle
{
    QString title;
    int size = 0;
};
// Empty for pages that print nothing (0, 3, 4, 10; page 6 asks which grid).
std::optional<PrintTitle> printTitle(int page, bool investmentBook = true,
                                     const QString& personName = {});
PrintTitle financeStatisticsTitle(bool yearMonth);
QString financeStatisticsPrintQuestion(const QString& separatorLine);

// The caption of the refresh button, and the tree item's caption on pages 2, 3, 8.
QString refreshCaption(int page, bool treeExpanded = false);

} // namespace pagerules
} // namespace tessaly
