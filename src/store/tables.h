#pragma once

#include <QString>

// The names of the tables and their columns, written once. The schema builds its
// CREATE TABLE statements from these constants and the code that builds SQL or
// writes rows uses them, so a name cannot differ between the two.
//
// A column constant knows its table: it reads as its name wherever a QString is
// wanted, while a Row of one table (store/tablerow.h) refuses, at compile time, a
// column of another.
namespace tessaly::table {

// Table is the tag of the table's namespace; Table::tableName() is its name.
template <typename Table> struct ColumnOf
{
    QString name;

    operator const QString&() const { return name; } // NOLINT: reads as its name
};

// User_management: the users of the program.
namespace users {
inline const QString name = QStringLiteral("User_management");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("USERID")};
inline const Column userName{QStringLiteral("USERNAME")};
inline const Column password{QStringLiteral("PASSWD")};
inline const Column relation{QStringLiteral("Bumen")};
inline const Column permission{QStringLiteral("PURVIEWNO")};
inline const Column address{QStringLiteral("IP")};
inline const Column online{QStringLiteral("CHECKED")};
inline const Column computer{QStringLiteral("DKNO")};
inline const Column state{QStringLiteral("状态")};
inline const Column generation{QStringLiteral("辈份")};
inline const Column rank{QStringLiteral("排名")};
} // namespace users

// 辈份表: generation names, the ledger's lookup lists, its defaults and the
// settings that travel with the data, told apart by `kind` (LookupKind).
namespace lookup {
inline const QString name = QStringLiteral("辈份表");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column rank{QStringLiteral("排名")};
inline const Column label{QStringLiteral("辈份")};
inline const Column subcategory{QStringLiteral("子类别")};
inline const Column direction{QStringLiteral("收支")};
inline const Column lastUsed{QStringLiteral("最近日期")};
inline const Column kind{QStringLiteral("功能")};
} // namespace lookup

// 币种: currencies and their rates.
namespace currencies {
inline const QString name = QStringLiteral("币种");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column currency{QStringLiteral("币种")};
inline const Column symbol{QStringLiteral("符号")};
inline const Column rate{QStringLiteral("对换人民币率")};
inline const Column type{QStringLiteral("类型")};
} // namespace currencies

// 财务_明细: the ledger, one row per income, expense or side of a transfer.
namespace ledger {
inline const QString name = QStringLiteral("财务_明细");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column type{QStringLiteral("交易类型")};
inline const Column date{QStringLiteral("日期")};
inline const Column category{QStringLiteral("类别")};
inline const Column subcategory{QStringLiteral("子类别")};
inline const Column account{QStringLiteral("账户")};
inline const Column amount{QStringLiteral("金额")};
inline const Column item{QStringLiteral("项目")};
inline const Column merchant{QStringLiteral("商家")};
inline const Column member{QStringLiteral("成员")};
inline const Column remark{QStringLiteral("备注")};
inline const Column link{QStringLiteral("关联ID")};
inline const Column currency{QStringLiteral("账户币种")};
inline const Column recorded{QStringLiteral("记录日期")};
inline const Column imported{QStringLiteral("导入日期")};
inline const Column modified{QStringLiteral("修改日期")};
} // namespace ledger

// 财务_投资: investment book-keeping.
namespace investments {
inline const QString name = QStringLiteral("财务_投资");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column account{QStringLiteral("账户")};
inline const Column date{QStringLiteral("日期")};
inline const Column summary{QStringLiteral("摘要")};
inline const Column quantity{QStringLiteral("数量")};
inline const Column unit{QStringLiteral("单位")};
inline const Column price{QStringLiteral("单价")};
inline const Column amount{QStringLiteral("金额")};
inline const Column book{QStringLiteral("功能")};
inline const Column recorded{QStringLiteral("记录日期")};
inline const Column modified{QStringLiteral("修改日期")};
inline const Column imported{QStringLiteral("导入日期")};
inline const Column handler{QStringLiteral("经手人")};
inline const Column link{QStringLiteral("关联ID")};
} // namespace investments

// 财务_账户: accounts with their balances.
namespace accounts {
inline const QString name = QStringLiteral("财务_账户");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column account{QStringLiteral("账户")};
inline const Column cardNumber{QStringLiteral("卡号")};
inline const Column type{QStringLiteral("类型")};
inline const Column opened{QStringLiteral("开户日期")};
inline const Column balance{QStringLiteral("金额")};
inline const Column initialBalance{QStringLiteral("初始金额")};
inline const Column entries{QStringLiteral("笔数")};
inline const Column totalIncome{QStringLiteral("总收入")};
inline const Column totalExpense{QStringLiteral("总支出")};
inline const Column remark{QStringLiteral("备注")};
inline const Column currency{QStringLiteral("账户币种")};
inline const Column link{QStringLiteral("关联ID")};
inline const Column hidden{QStringLiteral("隐藏")};
} // namespace accounts

// 记事本: the diary.
namespace diary {
inline const QString name = QStringLiteral("记事本");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column date{QStringLiteral("日期")};
inline const Column category{QStringLiteral("类别")};
inline const Column subject{QStringLiteral("主题")};
inline const Column content{QStringLiteral("内容")};
inline const Column recorded{QStringLiteral("记录日期")};
inline const Column modified{QStringLiteral("修改日期")};
} // namespace diary

// 家庭_成长历程: growth records of a member (编号 = household code.member number).
namespace growth {
inline const QString name = QStringLiteral("家庭_成长历程");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column memberKey{QStringLiteral("编号")};
inline const Column date{QStringLiteral("日期")};
inline const Column height{QStringLiteral("身高")};
inline const Column weight{QStringLiteral("体重")};
inline const Column photo{QStringLiteral("相片")};
inline const Column remark{QStringLiteral("备注")};
inline const Column recorded{QStringLiteral("记录日期")};
inline const Column modified{QStringLiteral("修改日期")};
} // namespace growth

// 家庭_通话明细: phone calls.
namespace calls {
inline const QString name = QStringLiteral("家庭_通话明细");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column place{QStringLiteral("通话地")};
inline const Column start{QStringLiteral("开始时间")};
inline const Column type{QStringLiteral("类型")};
inline const Column person{QStringLiteral("姓名")};
inline const Column number{QStringLiteral("对方号码")};
inline const Column duration{QStringLiteral("通话时长")};
inline const Column minutes{QStringLiteral("分钟")};
inline const Column price{QStringLiteral("单价")};
inline const Column amount{QStringLiteral("金额")};
inline const Column recorded{QStringLiteral("记录日期")};
inline const Column imported{QStringLiteral("导入日期")};
inline const Column modified{QStringLiteral("修改日期")};
inline const Column remark{QStringLiteral("备注")};
} // namespace calls

// 家庭成员: every member of every household (父编号 = the household's code).
namespace members {
inline const QString name = QStringLiteral("家庭成员");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column householdCode{QStringLiteral("父编号")};
inline const Column number{QStringLiteral("编号")};
inline const Column person{QStringLiteral("姓名")};
inline const Column sex{QStringLiteral("性别")};
inline const Column birthday{QStringLiteral("生日")};
inline const Column lunarBirthday{QStringLiteral("农历生日")};
inline const Column generation{QStringLiteral("辈份")};
inline const Column ordinal{QStringLiteral("辈份排名")};
inline const Column relation{QStringLiteral("关系")};
inline const Column kinship{QStringLiteral("称呼")};
inline const Column phone1{QStringLiteral("电话1")};
inline const Column phone2{QStringLiteral("电话2")};
inline const Column phone3{QStringLiteral("电话3")};
inline const Column phone4{QStringLiteral("电话4")};
inline const Column photo{QStringLiteral("相片")};
inline const Column remark{QStringLiteral("备注")};
inline const Column married{QStringLiteral("成家")};
inline const Column marriageDate{QStringLiteral("成家日期")};
inline const Column lunarMarriage{QStringLiteral("农历成家")};
inline const Column marriagePlace{QStringLiteral("成家地址")};
inline const Column dead{QStringLiteral("去世")};
inline const Column deathDate{QStringLiteral("去世日期")};
inline const Column lunarDeath{QStringLiteral("农历祭日")};
inline const Column restingPlace{QStringLiteral("天堂地址")};
inline const Column recorded{QStringLiteral("录入日期")};
inline const Column modified{QStringLiteral("修改日期")};
inline const Column portrait{QStringLiteral("头像")};
} // namespace members

// 家庭主人: one row per household, mirroring its head.
namespace households {
inline const QString name = QStringLiteral("家庭主人");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column code{QStringLiteral("编号")};
inline const Column person{QStringLiteral("姓名")};
inline const Column sex{QStringLiteral("性别")};
inline const Column birthday{QStringLiteral("生日")};
inline const Column generation{QStringLiteral("辈份")};
inline const Column ordinal{QStringLiteral("辈份排名")};
inline const Column kinship{QStringLiteral("称呼")};
inline const Column address{QStringLiteral("家地址")};
inline const Column phone1{QStringLiteral("电话1")};
inline const Column phone2{QStringLiteral("电话2")};
inline const Column phone3{QStringLiteral("电话3")};
inline const Column phone4{QStringLiteral("电话4")};
inline const Column photo{QStringLiteral("相片")};
inline const Column remark{QStringLiteral("备注")};
inline const Column recorded{QStringLiteral("录入日期")};
inline const Column modified{QStringLiteral("修改日期")};
inline const Column portrait{QStringLiteral("头像")};
} // namespace households

// 家庭_通讯录: the address book.
namespace contacts {
inline const QString name = QStringLiteral("家庭_通讯录");
struct Table
{
    static const QString& tableName() { return name; }
};
using Column = ColumnOf<Table>;
inline const Column id{QStringLiteral("记录顺序")};
inline const Column person{QStringLiteral("姓名")};
inline const Column occupation{QStringLiteral("职业")};
inline const Column relation{QStringLiteral("关系")};
inline const Column mobile{QStringLiteral("手机")};
inline const Column mobile1{QStringLiteral("手机1")};
inline const Column phone{QStringLiteral("电话")};
inline const Column qq{QStringLiteral("QQ")};
inline const Column weChat{QStringLiteral("微信")};
inline const Column email{QStringLiteral("Email")};
inline const Column level{QStringLiteral("级别")};
inline const Column remark{QStringLiteral("备注")};
inline const Column recorded{QStringLiteral("记录日期")};
inline const Column imported{QStringLiteral("导入日期")};
inline const Column modified{QStringLiteral("修改日期")};
inline const Column deleted{QStringLiteral("删除")};
} // namespace contacts

} // namespace tessaly::table

namespace tessaly {

// What a row of 辈份表 is (its 功能 column).
enum class LookupKind {
    GenerationName = 0,
    Item = 1,
    Merchant = 2,
    Member = 3,
    Category = 4,
    LedgerDefault = 9999,
    Setting = 10000,
};

} // namespace tessaly
