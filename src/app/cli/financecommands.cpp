/*
 * Implements recalc: it recomputes every account's balance and then prints one tab-separated line
 * per account with its account text, entry count and formatted balance.
 */
#include "app/cli/clioutput.h"
#include "app/cli/commands.h"

#include "finance/balances.h"
#include "finance/moneytext.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/databasefile.h"

namespace tessaly::cli {

int runRecalc(const QStringList& arguments)
{
    return databaseCommand(
        arguments,
        QStringLiteral("重新计算所有账户的余额；每个账户一行：账户、笔数、余额（制表符分隔）。"),
        [](const QString& path) {
            SystemClock clock;
            Database db(clock);
            const DatabaseFileResult opened = openDatabaseFile(db, path, MissingFile::Refuse);
            if (!opened.ok())
                return fail(opened.message);
            // The balances are recomputed before the accounts are read, so the printed values are
            // the new ones.
            const finance::RecalcResult r = finance::recalcBalances(db, finance::everyAccount());
            if (!r.ok)
                return fail(QStringLiteral("计算账户金额失败：%1").arg(r.error));
            namespace account = table::accounts;
            // Rows are ordered by type, then by account.
            const QueryResult accounts =
                db.query(QStringLiteral("select %1, %2, %3 from %4 order by %5, %1")
                             .arg(account::account, account::entries, account::balance,
                                  account::name, account::type));
            if (!accounts.ok)
                return fail(QStringLiteral("读取账户失败：%1").arg(accounts.error));
            QStringList lines;
            for (const QVariantList& row : accounts.rows)
                lines << oneLine(row.at(0).toString()) + QLatin1Char('\t') +
                             QString::number(row.at(1).toLongLong()) + QLatin1Char('\t') +
                             finance::amountText(row.at(2).toDouble());
            // With no accounts, nothing is printed and the command still succeeds.
            if (!lines.isEmpty())
                printLine(lines.join(QLatin1Char('\n')));
            // Converted to int so this return has the same type as the fail returns in the lambda.
            return int(Success);
        });
}

} // namespace tessaly::cli
