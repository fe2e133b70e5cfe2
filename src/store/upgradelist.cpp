#include "store/upgradelist.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/transaction.h"

#include <QStringList>

namespace tessaly {

namespace {

// One step of the list. Tables created here carry the final column widths but no
// column defaults, and their autonumber starts at 10.
struct Step
{
    enum Kind { AddColumn, CreateTable, Nothing } kind;
    const char* table;
    const char* columns; // AddColumn: one column; CreateTable: the columns, in order
};

// Steps 11, 18, 19 and 20 changed column widths in the old engine; the widths here
// are created final, so they do nothing (narrowing 辈份 would also cut stored keys).
//
//  #   what                                  #   what
//  1   add 辈份表.功能                        22  add 财务_账户.总支出
//  2   create User_management                23  add 财务_账户.初始金额
//  3   add 家庭成员.关系                      24  add 财务_账户.笔数
//  4   add User_management.辈份              25  add 财务_账户.隐藏
//  5   add User_management.排名              26  add 家庭_通话明细.记录日期
//  6   create 财务_明细                       27  add 家庭_通话明细.修改日期
//  7   create 家庭_通话明细                   28  add 家庭_通话明细.备注
//  8   create 财务_账户                       29  add 财务_明细.修改日期
//  9   create 家庭_通讯录                     30  add 记事本.修改日期
//  10  create 家庭_成长历程                   31  add 家庭成员.修改日期
//  11  (width of 辈份表.辈份: nothing)        32–34 add 家庭成员.农历生日/农历成家/农历祭日
//  12  add 辈份表.子类别                      35  add 家庭主人.修改日期
//  13  add 辈份表.最近日期                    36  add 家庭成员.头像
//  14  add 财务_明细.记录日期                 37  add 家庭主人.头像
//  15  add 财务_明细.导入日期                 38  add 辈份表.收支
//  16  create 币种                            39  create 财务_投资
//  17  add 财务_明细.成员                     40  add 财务_投资.经手人
//  18–20 (widths: nothing)                   41  add 财务_投资.关联ID
//  21  add 财务_账户.总收入
const Step kSteps[] = {
    {Step::AddColumn, "辈份表", "功能"},
    {Step::CreateTable, "User_management",
     "USERID,USERNAME,PASSWD,Bumen,PURVIEWNO,IP,CHECKED,DKNO,状态,辈份,排名"},
    {Step::AddColumn, "家庭成员", "关系"},
    {Step::AddColumn, "User_management", "辈份"},
    {Step::AddColumn, "User_management", "排名"},
    {Step::CreateTable, "财务_明细",
     "记录顺序,交易类型,日期,类别,子类别,项目,账户,账户币种,金额,商家,备注,关联ID"},
    {Step::CreateTable, "家庭_通话明细",
     "记录顺序,通话地,开始时间,类型,姓名,对方号码,通话时长,分钟,单价,金额,导入日期"},
    {Step::CreateTable, "财务_账户",
     "记录顺序,类型,开户日期,账户,账户币种,初始金额,金额,总收入,总支出,卡号,笔数,备注,关联ID"},
    {Step::CreateTable, "家庭_通讯录",
     "记录顺序,姓名,职业,关系,手机,手机1,电话,QQ,微信,Email,级别,备注,记录日期,导入日期,修改日期,"
     "删除"},
    {Step::CreateTable, "家庭_成长历程",
     "记录顺序,编号,日期,身高,体重,相片,备注,记录日期,修改日期"},
    {Step::Nothing, "辈份表", "辈份"},
    {Step::AddColumn, "辈份表", "子类别"},
    {Step::AddColumn, "辈份表", "最近日期"},
    {Step::AddColumn, "财务_明细", "记录日期"},
    {Step::AddColumn, "财务_明细", "导入日期"},
    {Step::CreateTable, "币种", "记录顺序,类型,币种,符号,对换人民币率"},
    {Step::AddColumn, "财务_明细", "成员"},
    {Step::Nothing, "财务_明细", "关联ID"},
    {Step::Nothing, "辈份表", "辈份"},
    {Step::Nothing, "辈份表", "子类别"},
    {Step::AddColumn, "财务_账户", "总收入"},
    {Step::AddColumn, "财务_账户", "总支出"},
    {Step::AddColumn, "财务_账户", "初始金额"},
    {Step::AddColumn, "财务_账户", "笔数"},
    {Step::AddColumn, "财务_账户", "隐藏"},
    {Step::AddColumn, "家庭_通话明细", "记录日期"},
    {Step::AddColumn, "家庭_通话明细", "修改日期"},
    {Step::AddColumn, "家庭_通话明细", "备注"},
    {Step::AddColumn, "财务_明细", "修改日期"},
    {Step::AddColumn, "记事本", "修改日期"},
    {Step::AddColumn, "家庭成员", "修改日期"},
    {Step::AddColumn, "家庭成员", "农历生日"},
    {Step::AddColumn, "家庭成员", "农历成家"},
    {Step::AddColumn, "家庭成员", "农历祭日"},
    {Step::AddColumn, "家庭主人", "修改日期"},
    {Step::AddColumn, "家庭成员", "头像"},
    {Step::AddColumn, "家庭主人", "头像"},
    {Step::AddColumn, "辈份表", "收支"},
    {Step::CreateTable, "财务_投资",
     "记录顺序,账户,日期,摘要,数量,单位,单价,金额,经手人,功能,关联ID,记录日期,导入日期,修改日期"},
    {Step::AddColumn, "财务_投资", "经手人"},
    {Step::AddColumn, "财务_投资", "关联ID"},
};

// The indexes behind the date, account, code and name queries of the program.
const char* const kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS idx_财务_明细_日期 ON 财务_明细(日期)",
    // Covers the per-account sums of the balance recomputation: no table reads.
    "CREATE INDEX IF NOT EXISTS idx_财务_明细_账户 ON 财务_明细(账户, 交易类型, 金额)",
    // Only transfers carry a link; the other rows stay out of this index.
    "CREATE INDEX IF NOT EXISTS idx_财务_明细_关联ID ON 财务_明细(关联ID) WHERE 关联ID IS NOT NULL",
    // The statistics grouped by a column read these in order, with the type and
    // amount at hand (the row id is in every index entry anyway; as a key column
    // it was stored twice).
    "CREATE INDEX IF NOT EXISTS idx_财务_明细_类别 ON 财务_明细(类别, 交易类型, 金额)",
    "CREATE INDEX IF NOT EXISTS idx_财务_明细_子类别 ON 财务_明细(子类别, 交易类型, 金额)",
    "CREATE INDEX IF NOT EXISTS idx_财务_明细_项目 ON 财务_明细(项目, 交易类型, 金额)",
    "CREATE INDEX IF NOT EXISTS idx_财务_明细_商家 ON 财务_明细(商家, 交易类型, 金额)",
    "CREATE INDEX IF NOT EXISTS idx_财务_明细_成员 ON 财务_明细(成员, 交易类型, 金额)",
    // The year as the statistics group it, from built-in functions only so that
    // any SQLite tool can still write the table; with 日期 in it the engine reads
    // nothing else, whatever order the rows were entered in.
    "CREATE INDEX IF NOT EXISTS idx_财务_明细_年份 ON 财务_明细(CAST(substr(日期,1,4) AS INTEGER), "
    "日期, 交易类型, 金额)",
    "CREATE INDEX IF NOT EXISTS idx_财务_投资_账户 ON 财务_投资(账户, 日期)",
    "CREATE INDEX IF NOT EXISTS idx_财务_投资_日期 ON 财务_投资(日期)",
    "CREATE INDEX IF NOT EXISTS idx_家庭_通话明细_开始时间 ON 家庭_通话明细(开始时间)",
    // Finding the calls of a number, and the call statistics by number: with what
    // the sums need the engine never reads the table (the bare index on 对方号码
    // sent the grouping to every row of it).
    "DROP INDEX IF EXISTS idx_家庭_通话明细_对方号码",
    "CREATE INDEX IF NOT EXISTS idx_家庭_通话明细_号码 ON "
    "家庭_通话明细(对方号码, 类型, 姓名, 分钟, 金额)",
    // The last 7 characters of the number without blanks and "-": a name carried
    // to the calls of a number (suffix or whole match) looks them up here.
    "CREATE INDEX IF NOT EXISTS idx_家庭_通话明细_号码尾 ON "
    "家庭_通话明细(substr(replace(replace(对方号码,'-',''),' ',''),-7))",
    // The call statistics by year and month (and by year) and by name read these
    // in the order of group and type with everything their sums need; 开始时间 makes
    // the expression index covering for SQLite 3.40.
    "CREATE INDEX IF NOT EXISTS idx_家庭_通话明细_年月 ON 家庭_通话明细("
    "CAST(substr(开始时间,1,4) AS INTEGER), CAST(substr(开始时间,6,2) AS INTEGER), 类型, "
    "开始时间, 姓名, 分钟, 金额)",
    "CREATE INDEX IF NOT EXISTS idx_家庭_通话明细_姓名 ON 家庭_通话明细(姓名, 类型, 分钟, 金额)",
    "CREATE INDEX IF NOT EXISTS idx_家庭成员_父编号 ON 家庭成员(父编号, 编号)",
    "CREATE INDEX IF NOT EXISTS idx_家庭成员_姓名 ON 家庭成员(姓名)",
    "CREATE INDEX IF NOT EXISTS idx_家庭主人_编号 ON 家庭主人(编号)",
    "CREATE INDEX IF NOT EXISTS idx_记事本_日期 ON 记事本(日期)",
    "CREATE INDEX IF NOT EXISTS idx_家庭_成长历程_编号 ON 家庭_成长历程(编号, 日期)",
    "CREATE INDEX IF NOT EXISTS idx_辈份表_功能 ON 辈份表(功能, 辈份)",
    "CREATE INDEX IF NOT EXISTS idx_家庭_通讯录_姓名 ON 家庭_通讯录(姓名)",
};

void addColumn(Database& db, const schema::Table& table, const QString& columnName)
{
    const schema::Column* column = table.column(columnName);
    if (!column || db.columnNames(table.name).contains(columnName))
        return;
    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                .arg(table.name, schema::columnSql(*column, false)));
}

void createTable(Database& db, const schema::Table& table, const QString& columns)
{
    if (db.tableExists(table.name))
        return;
    Transaction tx(db);
    if (!db.exec(schema::createTableSql(table, columns.split(QLatin1Char(',')), false)))
        return;
    // COUNTER(10, 1): the first number is 10.
    db.exec(QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES(?, 9)"), {table.name});
    tx.commit();
}

// Files made before carry the grouping indexes with 记录顺序 in the key; they are
// made again in the smaller form.
void dropIndexesWithRowNumberKey(Database& db)
{
    for (const char* name : {"idx_财务_明细_类别", "idx_财务_明细_子类别", "idx_财务_明细_项目",
                             "idx_财务_明细_商家", "idx_财务_明细_成员"}) {
        const QString index = QString::fromUtf8(name);
        const QueryResult old = db.query(
            QStringLiteral("select count(*) from pragma_index_info(?) where name='记录顺序'"),
            {index});
        if (old.ok && !old.rows.isEmpty() && old.value(0, 0).toInt() > 0)
            db.exec(QStringLiteral("DROP INDEX ") + index);
    }
}

} // namespace

void runUpgradeList(Database& db)
{
    Transaction tx(db);
    for (const Step& step : kSteps) {
        const schema::Table* table = schema::table(QString::fromUtf8(step.table));
        if (!table)
            continue;
        const QString columns = QString::fromUtf8(step.columns);
        switch (step.kind) {
        case Step::AddColumn:
            addColumn(db, *table, columns);
            break;
        case Step::CreateTable:
            createTable(db, *table, columns);
            break;
        case Step::Nothing:
            break;
        }
    }
    dropIndexesWithRowNumberKey(db);
    for (const char* index : kIndexes)
        db.exec(QString::fromUtf8(index));
    tx.commit();
    db.forgetLayout();
}

} // namespace tessaly
