#pragma once

#include <QString>

#include <optional>

namespace tessaly {
class Database;
}

namespace tessaly::finance {

// A finance category row of the lookup table (kind 4).
struct FinanceCategory
{
    QString category;
    QString subcategory;
    bool expense = false; // 收支 1; income is 0

    QString directionText() const;
};

std::optional<FinanceCategory> loadCategory(Database& db, qint64 id);

// Ledger rows carry the pair; a category in use keeps its direction.
bool categoryInUse(Database& db, const QString& category, const QString& subcategory);

// The pair exists in that direction (apart from the row being edited). Category
// and subcategory are compared as a pair, never as their joined text, so that
// "ab"+"c" and "a"+"bc" stay two categories.
bool categoryExists(Database& db, const FinanceCategory& c,
                    std::optional<qint64> except = std::nullopt);

// The message of a refused save, or empty when the pair may be saved.
QString categoryProblem(Database& db, const FinanceCategory& c,
                        std::optional<qint64> except = std::nullopt);

// Writes a new category; its key, or nothing when refused.
std::optional<qint64> addCategory(Database& db, const FinanceCategory& c);

// Renames the category row `id` from `old` to `renamed` and carries the new
// names into the ledger rows of the old pair and into the ledger entry
// defaults of entry mode `defaultsRank` (1 income, 2 expense) — all or nothing.
bool renameCategory(Database& db, qint64 id, const FinanceCategory& old,
                    const FinanceCategory& renamed, int defaultsRank);

} // namespace tessaly::finance
