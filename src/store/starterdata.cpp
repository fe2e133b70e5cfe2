/*
 * Fills a new file with one currency row and a fixed list of income and expense categories, one
 * lookup row per subcategory. writeStarterData inserts the currency first and only then calls
 * writeCategories. Both stop at the first failed insert and report false.
 */
#include "store/starterdata.h"

#include "store/database.h"
#include "store/tables.h"

namespace tessaly {

namespace {

// Matches LookupKind::Category, the value stored in the lookup table's kind column.
constexpr int kCategoryKind = 4;
constexpr int kIncome = 0;
constexpr int kExpense = 1;

struct StarterCategory
{
    int direction;
    const char* category;
    const char* subcategories; // separated by spaces
};

const StarterCategory kCategories[] = {
    {kIncome, "工资", "基本工资 奖金 加班费"},
    {kIncome, "投资收益", "利息 分红"},
    {kIncome, "其他收入", "礼金 报销"},
    {kExpense, "餐饮", "早餐 午餐 晚餐 水果零食"},
    {kExpense, "交通", "公交地铁 打车 加油 停车费"},
    {kExpense, "购物", "服装 日用品 数码"},
    {kExpense, "居家", "房租 水电燃气 物业费 通讯费"},
    {kExpense, "医疗", "门诊 药品 保险"},
    {kExpense, "教育", "学费 书籍"},
    {kExpense, "娱乐", "电影 旅游"},
    {kExpense, "人情", "礼金 孝敬长辈"},
};

bool writeCategories(Database& db)
{
    namespace lookup = table::lookup;
    for (const StarterCategory& c : kCategories) {
        const QString category = QString::fromUtf8(c.category);
        for (const QString& sub :
             QString::fromUtf8(c.subcategories).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Each subcategory becomes its own row repeating the category label, so 工资 with three
            // subcategories gives three rows.
            Row<lookup::Table> row;
            row.set(lookup::label, category)
                .set(lookup::subcategory, sub)
                .set(lookup::kind, kCategoryKind)
                .set(lookup::direction, c.direction);
            // Rows inserted before a failure stay in place; only the caller's transaction can roll
            // them back.
            if (!db.insertRow(row))
                return false;
        }
    }
    return true;
}

} // namespace

bool writeStarterData(Database& db)
{
    namespace currencies = table::currencies;
    Row<currencies::Table> yuan;
    yuan.set(currencies::currency, QStringLiteral("人民币"))
        .set(currencies::symbol, QStringLiteral("￥"))
        .set(currencies::rate, 1.0);
    return db.insertRow(yuan) && writeCategories(db);
}

} // namespace tessaly
