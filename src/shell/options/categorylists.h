#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

class Database;

// The finance categories (lookup kind 4) as the options window's tree and
// subcategory list show them.
namespace categorylists {

struct Subcategory
{
    qint64 id = 0; // 记录顺序
    QString category;
    QString subcategory;
};

// The distinct categories of a direction, by name.
QStringList categories(Database& db, bool expense);
// The rows of a direction, or of one category of it, ordered by category and
// subcategory.
QList<Subcategory> subcategories(Database& db, bool expense,
                                 const std::optional<QString>& category = std::nullopt);
std::optional<Subcategory> find(Database& db, qint64 id);
bool remove(Database& db, qint64 id);

} // namespace categorylists
} // namespace tessaly
