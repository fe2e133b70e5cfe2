/*
 * Reads, counts and seeds the rows of the lookup table whose kind is the generation-name kind.
 */
#include "shell/startup/generationnames.h"

#include "store/database.h"
#include "store/transaction.h"

namespace tessaly {

namespace {
namespace lookup = table::lookup;

constexpr int kDefaultGenerations = 20;
} // namespace

QStringList loadGenerationNames(Database& db)
{
    QStringList names;
    // Rows come back ordered by rank, so list index 0 holds the lowest rank.
    Statement st = db.prepare(QStringLiteral("select %1 from %2 where %3=? order by %4")
                                  .arg(lookup::label, lookup::name, lookup::kind, lookup::rank),
                              {int(LookupKind::GenerationName)});
    while (st.next())
        names << st.text(0);
    return names;
}

bool hasGenerationNames(Database& db)
{
    return db.countRows(lookup::label, lookup::name,
                        Condition::equals(lookup::kind, int(LookupKind::GenerationName))) > 0;
}

QStringList writeDefaultGenerationNames(Database& db, bool* ok)
{
    QStringList names;
    // A failed insert returns before commit is reached, so this function commits none of the rows
    // written so far.
    Transaction tx(db);
    for (int n = 1; n <= kDefaultGenerations; ++n) {
        // The number is padded to two digits: n=3 gives 第03辈 and n=20 gives 第20辈.
        const QString name = QStringLiteral("第%1辈").arg(n, 2, 10, QLatin1Char('0'));
        Row<lookup::Table> row;
        row.set(lookup::rank, n)
            .set(lookup::label, name)
            .set(lookup::kind, int(LookupKind::GenerationName));
        if (!db.insertRow(row)) {
            if (ok)
                *ok = false;
            return {};
        }
        names << name;
    }
    const bool committed = tx.commit();
    if (ok)
        *ok = committed;
    // When the commit fails, ok reports false and the names are dropped, so callers never receive
    // names that were not stored.
    return committed ? names : QStringList();
}

} // namespace tessaly
