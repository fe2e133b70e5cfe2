/*
 * Provides one fixed description for each import kind, each built once on first use as a
 * function-local static. A description holds the window title, a noun, the target table, the
 * grid's column headings with their widths, the grid column holding the date, and the number of
 * source columns read per row. The settings key for the format choice is derived from the kind's
 * title.
 */
#include "import/importkinds.h"

#include "store/tables.h"

namespace tessaly::importing {

const KindInfo& kindInfo(ImportKind kind)
{
    // Calls have eight columns but read seven: the eighth, 单价, is computed. The date is grid
    // column 4, 开始时间.
    static const KindInfo calls{QStringLiteral("导入通话记录"),
                                QStringLiteral("通话记录"),
                                table::calls::name,
                                {QStringLiteral("通话地"), QStringLiteral("类型"),
                                 QStringLiteral("对方号码"), QStringLiteral("开始时间"),
                                 QStringLiteral("通话时长"), QStringLiteral("分钟"),
                                 QStringLiteral("金额"), QStringLiteral("单价")},
                                {80, 85, 150, 145, 100, 60, 70, 60},
                                4,
                                7};
    // Two finance columns, 账户币种 and 关联ID, have width 0. The date is grid column 2, 日期, and all
    // twelve columns are read.
    static const KindInfo finance{
        QStringLiteral("导入财务数据"),
        QStringLiteral("财务记录"),
        table::ledger::name,
        {QStringLiteral("交易类型"), QStringLiteral("日期"), QStringLiteral("类别"),
         QStringLiteral("子类别"), QStringLiteral("项目"), QStringLiteral("账户"),
         QStringLiteral("账户币种"), QStringLiteral("金额"), QStringLiteral("成员"),
         QStringLiteral("商家"), QStringLiteral("备注"), QStringLiteral("关联ID")},
        {45, 145, 75, 75, 60, 70, 0, 60, 60, 60, 100, 0},
        2,
        12};
    static const KindInfo investments{QStringLiteral("导入投资记录"),
                                      QStringLiteral("投资记录"),
                                      table::investments::name,
                                      {QStringLiteral("账户"), QStringLiteral("日期"),
                                       QStringLiteral("金额"), QStringLiteral("数量"),
                                       QStringLiteral("单位"), QStringLiteral("单价"),
                                       QStringLiteral("摘要")},
                                      {80, 145, 80, 80, 60, 70, 235},
                                      2,
                                      7};
    // Investments is also what any value the switch does not list falls to.
    switch (kind) {
    case ImportKind::Calls:
        return calls;
    case ImportKind::Finance:
        return finance;
    case ImportKind::Investments:
        break;
    }
    return investments;
}

QString formatSettingKey(ImportKind kind)
{
    // For calls this gives 导入通话记录格式; renaming a title changes the key, and a choice stored under
    // the old key is no longer found.
    return kindInfo(kind).title + QStringLiteral("格式");
}

} // namespace tessaly::importing
