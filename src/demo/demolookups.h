#pragma once

#include <QSet>
#include <QString>

#include <array>
#include <vector>

namespace tessaly::demo {

struct DemoContext;

// The items, merchants, members and categories the ledger uses, for the entry
// window's lists.
struct UsedValues
{
    struct Category
    {
        QString name, sub;
        int direction; // 0 income, 1 expense
        bool operator<(const Category& o) const
        {
            return name != o.name ? name < o.name
                   : sub != o.sub ? sub < o.sub
                                  : direction < o.direction;
        }
    };
    std::array<std::vector<QString>, 3> names;
    std::array<QSet<QString>, 3> seen;
    std::vector<Category> categories;
    QSet<QString> seenCategories;

    static QString categoryKey(const QString& name, const QString& sub)
    {
        return name + QChar(0x1f) + sub;
    }
    void note(int list, const QString& value)
    {
        if (!value.isEmpty() && !seen[std::size_t(list)].contains(value)) {
            seen[std::size_t(list)].insert(value);
            names[std::size_t(list)].push_back(value);
        }
    }
    void noteCategory(const QString& name, const QString& sub, int direction)
    {
        const QString key = categoryKey(name, sub);
        if (!name.isEmpty() && !seenCategories.contains(key)) {
            seenCategories.insert(key);
            categories.push_back({name, sub, direction});
        }
    }
};

// Adds the values noted in `ctx.used` to the lookup lists (辈份表, kinds 1 to 4)
// that do not hold them yet.
bool addLookups(DemoContext& ctx);

} // namespace tessaly::demo
