#pragma once

#include <QList>
#include <QString>

namespace tessaly {

// Everything the menus, the side bar and the tool strip can ask the main window to do.
enum class Command {
    ChangePassword,
    LogInAgain,
    Skins,
    ToggleSecondInstance,
    UserManagement,
    ShowWindow,
    PreviousPage,
    Exit,
    IncomeEntry,
    ExpenseEntry,
    TransferEntry,
    InvestmentEntry,
    AccountManagement,
    AccountQuery,
    CallEntry,
    CallImport,
    ContactEntry,
    MemberEntry,
    MarriageRegistration,
    MarryingOutRegistration,
    DeathRegistration,
    FamilyBrowse,
    GenerationStructure, // with its page number: the tab when the side bar is hidden
    FamilyStructure,
    MemberPhotos,
    ToggleSideBar,
    Calculator,
    LunarCalendar,
    FinanceImport,
    InvestmentImport,
    YieldCalculation,
    Options,
    HelpManual,
    Website,
    Support,
    About,
    ExportExcel, // the current page's list
    ExportCsv,
    GedcomExport,
    FamilyImport,
    BirthdayCalendar,
    GoToPage, // with a page number
};

struct CommandItem
{
    QString caption;
    QString objectName;
    Command command;
    int page = -1; // GoToPage
    bool separatorAfter = false;
    bool checkable = false;
    QString tip;
};

struct CommandGroup
{
    QString caption;
    QString objectName;
    QList<CommandItem> items;
};

// The menu bar, menu by menu, in order.
const QList<CommandGroup>& menuTable();
// The side bar, group by group, in order.
const QList<CommandGroup>& sideBarTable();

} // namespace tessaly
