/*
 * Reads, checks, adds and renames finance categories in the lookup table, where each row pairs a
 * category with a subcategory and a direction. Ledger rows refer to a category by the same pair:
 * categoryInUse counts them, and renameCategory rewrites the lookup row, the ledger rows of the
 * old pair and the category and subcategory defaults in one transaction. categoryProblem is the
 * check that comes before adding or renaming. It looks first for empty names, then for the same
 * pair in the same direction, leaving out the row being edited.
 */
#include "finance/financecategories.h"

#include "store/database.h"
#include "store/tablerow.h"
#include "store/tables.h"
#include "store/transaction.h"

namespace tessaly::finance {

namespace {

namespace lookup = table::lookup;
namespace ledger = table::ledger;

constexpr int kCategoryKind = int(LookupKind::Category);
constexpr int kDefaultsKind = 9999;
// The ledger defaults' 收支: 4 holds the category, 5 the subcategory.
constexpr int kDefaultCategory = 4;
constexpr int kDefaultSubcategory = 5;

Condition ledgerPair(const QString& category, const QString& subcategory)
{
    return Condition::equals(ledger::category, category)
        .andWith(Condition::equals(ledger::subcategory, subcategory));
}

// Only default rows of that rank and slot that hold the old text are changed.
bool renameDefault(Database& db, int rank, int slot, const QString& from, const QString& to)
{
    // An unchanged name needs no update and counts as success. Renaming only the subcategory
    // therefore skips slot 4 and updates slot 5.
    if (from == to)
        return true;
    return db.updateRows(Row<lookup::Table>().set(lookup::label, to),
                         Condition::equals(lookup::label, from)
                             .andWith(Condition::equals(lookup::kind, kDefaultsKind))
                             .andWith(Condition::equals(lookup::rank, rank))
                             .andWith(Condition::equals(lookup::direction, slot)));
}

} // namespace

QString FinanceCategory::directionText() const
{
    return expense ? QStringLiteral("支出") : QStringLiteral("收入");
}

std::optional<FinanceCategory> loadCategory(Database& db, qint64 id)
{
    const QueryResult r =
        db.query(QStringLiteral("select 辈份,子类别,收支 from 辈份表 where 记录顺序=? and 功能=?"),
                 {id, kCategoryKind});
    // A failed query and a missing row both give no category.
    if (!r.ok || r.rows.isEmpty())
        return std::nullopt;
    // A direction of 1 reads as expense; any other value reads as income.
    return FinanceCategory{r.value(0, 0).toString(), r.value(0, 1).toString(),
                           r.value(0, 2).toInt() == 1};
}

bool categoryInUse(Database& db, const QString& category, const QString& subcategory)
{
    return db.countRows(ledger::category, ledger::name, ledgerPair(category, subcategory)) > 0;
}

bool categoryExists(Database& db, const FinanceCategory& c, std::optional<qint64> except)
{
    Condition condition = Condition::equals(lookup::kind, kCategoryKind)
                              .andWith(Condition::equals(lookup::label, c.category))
                              .andWith(Condition::equals(lookup::subcategory, c.subcategory))
                              .andWith(Condition::equals(lookup::direction, c.expense ? 1 : 0));
    // The row being edited is excluded by its key, so saving it with its own pair unchanged is no
    // duplicate.
    if (except)
        condition = condition.andWith(Condition(lookup::id + QStringLiteral("<>?"), {*except}));
    return db.countRows(lookup::label, lookup::name, condition) > 0;
}

QString categoryProblem(Database& db, const FinanceCategory& c, std::optional<qint64> except)
{
    if (c.category.isEmpty())
        return QStringLiteral("请输入分类。");
    if (c.subcategory.isEmpty())
        return QStringLiteral("请输【") + c.category + QStringLiteral("】的入子类别。");
    if (categoryExists(db, c, except))
        return QStringLiteral("您输入的类别【") + c.category + QStringLiteral("】子类别【") +
               c.subcategory + QStringLiteral("】在系统中已经存在，请重新输入。");
    // An empty message means the pair may be saved.
    return {};
}

std::optional<qint64> addCategory(Database& db, const FinanceCategory& c)
{
    Row<lookup::Table> r;
    r.set(lookup::kind, kCategoryKind)
        .set(lookup::label, c.category)
        .set(lookup::subcategory, c.subcategory)
        .set(lookup::direction, c.expense ? 1 : 0);
    if (!db.insertRow(r))
        return std::nullopt;
    // The key is read right after the insert that produced it.
    return db.lastInsertId();
}

bool renameCategory(Database& db, qint64 id, const FinanceCategory& old,
                    const FinanceCategory& renamed, int defaultsRank)
{
    Transaction tx(db);
    // Each later step runs only if the one before it succeeded, and commit is reached only when
    // all the updates succeeded.
    const bool renamedRow = db.updateRows(Row<lookup::Table>()
                                              .set(lookup::label, renamed.category)
                                              .set(lookup::subcategory, renamed.subcategory)
                                              .set(lookup::direction, renamed.expense ? 1 : 0),
                                          Condition::equals(lookup::id, id));
    // The ledger rows are found by the old pair, so old must hold the names as they were stored
    // before this rename.
    const bool renamedLedger =
        renamedRow && db.updateRows(Row<ledger::Table>()
                                        .set(ledger::category, renamed.category)
                                        .set(ledger::subcategory, renamed.subcategory),
                                    ledgerPair(old.category, old.subcategory));
    return renamedLedger &&
           renameDefault(db, defaultsRank, kDefaultCategory, old.category, renamed.category) &&
           renameDefault(db, defaultsRank, kDefaultSubcategory, old.subcategory,
                         renamed.subcategory) &&
           tx.commit();
}

} // namespace tessaly::finance
