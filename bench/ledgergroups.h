#pragma once

// The columns the finance statistics group by, for generated ledger rows: a few
// members and items, many merchants and subcategories, as a family's entries
// name them.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tessaly::bench {

inline const QStringList& ledgerCategories()
{
    static const QStringList categories = {"餐饮", "交通", "工资", "房租", "医疗", "教育", "通讯",
                                           "服装", "娱乐", "水电", "礼金", "保险", "日用", "旅游"};
    return categories;
}

// The columns of groupValues(), in their order.
inline QStringList groupColumns()
{
    return {QStringLiteral("子类别"), QStringLiteral("项目"), QStringLiteral("商家"),
            QStringLiteral("成员")};
}

// Subcategory, item, merchant and member of row i. Most entries name no item.
inline QVariantList groupValues(int i)
{
    static const QStringList items = {"日常", "装修", "旅行", "婚礼",
                                      "学费", "买车", "看病", "搬家"};
    static const QStringList members = {"爸爸", "妈妈", "儿子", "女儿", "爷爷", "奶奶"};
    constexpr int subcategoriesPerCategory = 4;
    constexpr int merchants = 120;
    const int subcategory =
        int((qsizetype(i) * 5) % (ledgerCategories().size() * subcategoriesPerCategory));
    return {ledgerCategories().at(subcategory / subcategoriesPerCategory) +
                QString::number(subcategory % subcategoriesPerCategory),
            i % 4 == 0 ? QVariant(items.at((i / 11) % items.size())) : QVariant(),
            QStringLiteral("商家%1").arg((i * 13) % merchants),
            members.at((i / 3) % members.size())};
}

} // namespace tessaly::bench
