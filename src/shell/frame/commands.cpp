/*
 * Builds the two fixed command tables: the menu bar's menus and the side bar's groups. Each entry
 * pairs a caption and an object name with a Command and, for page commands, a tab number. The
 * small helpers fill in the CommandItem fields in declaration order and then adjust one field
 * each. Each table is built once, on the first call to menuTable or sideBarTable, and is then
 * shared read-only for the rest of the program. MainWindow finds several menu actions by their
 * object names, so those names must stay as they are.
 */
#include "shell/frame/commands.h"

namespace tessaly {

namespace {

// Builds a plain item: page -1, not checkable, no tip. The braces follow CommandItem's field
// order, so a reordered struct would silently misassign these values.
CommandItem item(const char* caption, const char* name, Command command, bool separator = false)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(name), command, -1, separator, false, {}};
}

// A GoToPage item whose number is the tab index that MainWindow::setCurrentPage selects; an index
// outside the tab list is ignored there.
CommandItem page(const char* caption, const char* name, int number, bool separator = false)
{
    return {QString::fromUtf8(caption),
            QString::fromUtf8(name),
            Command::GoToPage,
            number,
            separator,
            false,
            {}};
}

// Opens the structure window, or shows the tab of the same name.
CommandItem structure(const char* caption, const char* name, Command command, int number)
{
    // The item keeps its own command but also carries a tab number, which MainWindow::run uses to
    // select that tab and glyphForPage uses to pick the icon.
    CommandItem i = item(caption, name, command);
    i.page = number;
    return i;
}

// Only a checkable item's action carries a checked state, which MainWindow reads back for
// ToggleSecondInstance and sets for ToggleSideBar.
CommandItem toggle(const char* caption, const char* name, Command command, bool separator = false)
{
    CommandItem i = item(caption, name, command, separator);
    i.checkable = true;
    return i;
}

// Takes the item by value and returns the changed copy, so it can wrap any helper call inline.
CommandItem tipped(CommandItem i, const char* tip)
{
    i.tip = QString::fromUtf8(tip);
    return i;
}

// Menus appear in list order, and each menu's position picks its icon colour through groupColour.
// MainWindow looks up "系统双开", "显示窗体", its separator "显示窗体_分隔", "返回上项", "退出系统", "隐藏侧边栏" and the
// menu "菜单_系统" by object name and dereferences several of them without a null check. "显示窗体" must
// therefore keep its separator. Object names must stay unique because actions are stored by name
// and a later duplicate would replace the earlier entry.
QList<CommandGroup> buildMenus()
{
    using C = Command;
    return {
        {QStringLiteral("&A.系统"),
         QStringLiteral("菜单_系统"),
         {item("01.修改密码", "修改密码", C::ChangePassword),
          item("02.重新登录 ", "重新登录", C::LogInAgain, true),
          item("03.设置皮肤", "设置皮肤", C::Skins),
          toggle("04.系统双开", "系统双开", C::ToggleSecondInstance, true),
          item("05.用户管理", "用户管理", C::UserManagement, true),
          item("06.显示窗体", "显示窗体", C::ShowWindow, true),
          item("06.返回上项", "返回上项", C::PreviousPage, true),
          item("导出Excel…", "导出Excel", C::ExportExcel),
          item("导出CSV…", "导出CSV", C::ExportCsv, true),
          item("07.退出系统", "退出系统", C::Exit)}},
        {QStringLiteral("&B.财务管理"),
         QStringLiteral("菜单_财务管理"),
         {item("01.收入登记", "收入登记", C::IncomeEntry),
          item("02.支出登记", "支出登记", C::ExpenseEntry),
          item("03.转账登记", "转账登记", C::TransferEntry),
          item("04.投资收益", "商业投资", C::InvestmentEntry, true),
          page("05.收支流水", "菜单_收支流水", 5), page("06.投资流水", "菜单_投资流水", 9, true),
          item("07.账户管理", "账户管理", C::AccountManagement),
          item("08.账户查询", "账户查询", C::AccountQuery)}},
        {QStringLiteral("&C.通话管理"),
         QStringLiteral("菜单_通话管理"),
         {item("01.通话登记", "通话登记", C::CallEntry),
          item("02.通话导入", "通话导入", C::CallImport, true),
          page("03.通话明细", "菜单_通话明细", 7), page("04.通话统计", "菜单_通话统计", 8, true),
          item("05.通讯录登记", "通讯录登记", C::ContactEntry),
          page("06.通讯录查询", "菜单_通讯录查询", 11)}},
        {QStringLiteral("&D.人员管理"),
         QStringLiteral("菜单_人员管理"),
         {item("01.人员录入", "人员录入", C::MemberEntry),
          item("02.成家登记", "成家登记", C::MarriageRegistration),
          item("03.外嫁登记", "外嫁登记", C::MarryingOutRegistration, true),
          item("04.辞世登记", "辞世登记", C::DeathRegistration, true),
          page("05.人员查询", "菜单_人员查询", 1),
          item("06.家族人员", "家族人员", C::FamilyBrowse, true),
          item("07.人员拍照", "人员拍照", C::MemberPhotos, true),
          item("08.导出GEDCOM…", "导出GEDCOM", C::GedcomExport)}},
        {QStringLiteral("&E.查询统计"),
         QStringLiteral("菜单_查询统计"),
         {page("01.人员查询", "查询_人员查询", 1, true),
          structure("02.辈份结构", "查询_辈份结构", C::GenerationStructure, 2),
          structure("03.家庭结构", "查询_家庭结构", C::FamilyStructure, 3),
          item("04.家族人员", "查询_家族人员", C::FamilyBrowse, true),
          page("05.收支流水", "查询_收支流水", 5), page("06.收支统计", "查询_收支统计", 6, true),
          page("07.投资流水", "查询_投资流水", 9), page("08.投资统计", "查询_投资统计", 10, true),
          page("09.通话记录", "查询_通话记录", 7), page("10.通话统计", "查询_通话统计", 8),
          page("11.通讯录", "查询_通讯录", 11)}},
        {QStringLiteral("&F.工具"),
         QStringLiteral("菜单_工具"),
         {toggle("01.隐藏侧边栏", "隐藏侧边栏", C::ToggleSideBar, true),
          page("02.记事本", "工具_记事本", 4), item("03.计算器", "计算器", C::Calculator),
          item("04.农历表", "农历表", C::LunarCalendar, true),
          item("05.导入通话记录", "导入通话记录", C::CallImport),
          item("06.导入财务数据", "导入财务数据", C::FinanceImport),
          item("07.导入投资收益", "导入投资收益", C::InvestmentImport, true),
          item("导入GEDCOM家谱…", "导入GEDCOM家谱", C::FamilyImport),
          item("导出生日日历…", "导出生日日历", C::BirthdayCalendar, true),
          item("08.计算投资收益", "计算投资收益", C::YieldCalculation, true),
          item("09.选项设置", "选项设置", C::Options)}},
        {QStringLiteral("&G.帮助"),
         QStringLiteral("菜单_帮助"),
         {item("01.操作说明", "操作说明", C::HelpManual, true),
          item("02.技术网站", "技术网站", C::Website),
          item("03.QQ技术支持", "QQ技术支持", C::Support, true),
          item("06.关于系统", "关于系统", C::About)}},
    };
}

// Side bar names carry a "侧边_" or "侧边2_" prefix, which keeps them apart from the menu names and
// from each other when the same page appears in two groups (人员查询 is both 侧边_人员查询 and 侧边2_人员查询).
// None of these items is checkable or followed by a separator.
QList<CommandGroup> buildSideBar()
{
    using C = Command;
    return {
        {QStringLiteral("财务管理"),
         QStringLiteral("侧边_财务管理"),
         {item("收入登记", "侧边_收入登记", C::IncomeEntry),
          item("支出登记", "侧边_支出登记", C::ExpenseEntry),
          item("转账登记", "侧边_转账登记", C::TransferEntry),
          item("投资收益", "侧边_商业投资", C::InvestmentEntry),
          item("导入数据", "侧边_导入数据", C::FinanceImport), page("收支流水", "侧边_收支流水", 5),
          page("收支统计", "侧边_收支统计", 6), page("投资流水", "侧边_投资流水", 9),
          page("投资统计", "侧边_投资统计", 10),
          item("账户管理", "侧边_账户管理", C::AccountManagement),
          item("账户查询", "侧边_账户查询", C::AccountQuery)}},
        {QStringLiteral("通话管理"),
         QStringLiteral("侧边_通话管理"),
         {item("通话登记", "侧边_通话登记", C::CallEntry),
          item("通话导入", "侧边_通话导入", C::CallImport), page("通话查询", "侧边_通话查询", 7),
          page("通话统计", "侧边_通话统计", 8),
          item("通讯录登记", "侧边_通讯录登记", C::ContactEntry),
          page("通讯录查询", "侧边_通讯录查询", 11)}},
        {QStringLiteral("人员管理"),
         QStringLiteral("侧边_人员管理"),
         {tipped(item("人员输入", "侧边_人员输入", C::MemberEntry), "家庭为单位，输入家庭成员。"),
          tipped(item("成家登记", "侧边_成家登记", C::MarriageRegistration),
                 "人员长大了，现在成立自己的家了。在这里操作。"),
          tipped(item("外嫁登记", "侧边_外嫁登记", C::MarryingOutRegistration),
                 "人员长大了，现在成立自己的家了，要嫁到外地去。在这里操作。"),
          page("人员查询", "侧边_人员查询", 1), item("人员家庭", "侧边_人员家庭", C::FamilyBrowse),
          item("人员拍照", "侧边_人员拍照", C::MemberPhotos)}},
        {QStringLiteral("查询统计"),
         QStringLiteral("侧边_查询统计"),
         {page("人员查询", "侧边2_人员查询", 1), page("辈份结构", "侧边_辈份结构", 2),
          page("家庭结构", "侧边_家庭结构", 3), item("家族人员", "侧边_家族人员", C::FamilyBrowse),
          page("收支流水", "侧边2_收支流水", 5), page("收支统计", "侧边2_收支统计", 6),
          page("投资流水", "侧边2_投资流水", 9), page("投资统计", "侧边2_投资统计", 10),
          page("通话明细", "侧边_通话明细", 7), page("通话统计", "侧边2_通话统计", 8),
          page("通讯录", "侧边_通讯录", 11)}},
        {QStringLiteral("工具"),
         QStringLiteral("侧边_工具"),
         {page("记事本", "侧边_记事本", 4), item("计算器", "侧边_计算器", C::Calculator),
          item("农历表", "侧边_农历表", C::LunarCalendar),
          item("导入通话记录", "侧边_导入通话记录", C::CallImport),
          item("导入财务数据", "侧边_导入财务数据", C::FinanceImport),
          item("导入投资收益", "侧边_导入投资收益", C::InvestmentImport),
          item("导入家谱", "侧边_导入家谱", C::FamilyImport),
          item("选项设置", "侧边_选项设置", C::Options)}},
        {QStringLiteral("帮助"),
         QStringLiteral("侧边_帮助"),
         {item("操作说明书", "侧边_操作说明书", C::HelpManual),
          item("QQ技术支持", "侧边_QQ技术支持", C::Support),
          item("关于系统", "侧边_关于系统", C::About)}},
        {QStringLiteral("系统"),
         QStringLiteral("侧边_系统"),
         {item("修改密码", "侧边_修改密码", C::ChangePassword),
          item("重新登录", "侧边_重新登录", C::LogInAgain),
          item("用户管理", "侧边_用户管理", C::UserManagement),
          tipped(item("设置皮肤", "侧边_设置皮肤", C::Skins),
                 "设置软件界面，系统内置30款精美皮肤，可以打造个性的您。"),
          item("退出系统", "侧边_退出系统", C::Exit)}},
    };
}

} // namespace

const QList<CommandGroup>& menuTable()
{
    // A function-local static is initialised once, even with concurrent first calls, and the
    // returned reference stays valid until the program ends.
    static const QList<CommandGroup> menus = buildMenus();
    return menus;
}

const QList<CommandGroup>& sideBarTable()
{
    // Built on first use in the same way as the menu table and independently of it.
    static const QList<CommandGroup> groups = buildSideBar();
    return groups;
}

} // namespace tessaly
