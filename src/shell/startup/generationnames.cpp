#include "shell/startup/generationnames.h"

#include "store/database.h"
#include "store/transaction.h"

namespace tessaly {

namespace {
constexpr int kGenerationKind = 0;
constexpr int kDefaultGenerations = 20;
} // namespace

QStringList loadGenerationNames(Database& db)
{
    QStringList names;
    Statement st = db.prepare(QStringLiteral("select 辈份 from 辈份表 where 功能=? order by 排名"),
                              {kGenerationKind});
    while (st.next())
        names << st.text(0);
    return names;
}

bool hasGenerationNames(Database& db)
{
    return db.countRows(QStringLiteral("辈份"), QStringLiteral("辈份表"),
                        Condition::equals(QStringLiteral("功能"), kGenerationKind)) > 0;
}

QStringList writeDefaultGenerationNames(Database& db, bool* ok)
{
    QStringList names;
    Transaction tx(db);
    for (int n = 1; n <= kDefaultGenerations; ++n) {
        const QString name = QStringLiteral("第%1辈").arg(n, 2, 10, QLatin1Char('0'));
        if (!db.insertRow(QStringLiteral("辈份表"),
                          {QStringLiteral("排名"), QStringLiteral("辈份"), QStringLiteral("功能")},
                          {n, name, kGenerationKind})) {
            if (ok)
                *ok = false;
            return {};
        }
        names << name;
    }
    const bool committed = tx.commit();
    if (ok)
        *ok = committed;
    return committed ? names : QStringList();
}

} // namespace tessaly
