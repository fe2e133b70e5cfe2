/*
 * Builds a read-only select over every row of one named table. The name must first be found in
 * sqlite_master. Only then is it quoted into the SQL, and any failure is reported through `error`.
 */
#include "export/tableexport.h"

#include "store/database.h"

namespace tessaly::exporting {

Statement tableStatement(Database& db, const QString& table, QString& error)
{
    const QueryResult found = db.queryReadOnly(
        QStringLiteral("select name from sqlite_master where type='table' and name=?"), {table});
    if (!found.ok) {
        error = found.error;
        return {};
    }
    if (found.rowCount() == 0) {
        error = QStringLiteral("没有名为“%1”的表").arg(table);
        return {};
    }
    QString quoted = table;
    // Doubling each double quote keeps a name such as a"b inside the quoted identifier as "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    Statement st = db.prepareReadOnly(QStringLiteral("select * from \"%1\"").arg(quoted));
    if (!st.ok())
        error = st.error();
    return st;
}

} // namespace tessaly::exporting
