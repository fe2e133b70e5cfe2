#pragma once

#include <QStringList>

namespace tessaly::cli {

// Each takes the subcommand and its arguments and returns the exit status.
int runLunar(const QStringList& arguments);
int runInit(const QStringList& arguments);
int runUpgrade(const QStringList& arguments);
int runSql(const QStringList& arguments);
int runBackup(const QStringList& arguments);
int runDemo(const QStringList& arguments);
int runRecalc(const QStringList& arguments);
int runCheck(const QStringList& arguments);
int runRestore(const QStringList& arguments);
int runDecrypt(const QStringList& arguments);
int runImport(const QStringList& arguments);
int runTemplate(const QStringList& arguments);
int runExport(const QStringList& arguments);
int runGedcom(const QStringList& arguments);
int runCalendar(const QStringList& arguments);
// import --kind family (GEDCOM) and --kind contacts (vCard) into `database`.
bool isExchangeKind(const QString& kind);
int importExchangeFiles(const QString& kind, const QString& database, const QStringList& files);
// export --table 家庭_通讯录 --out FILE.vcf
int exportContactCards(const QString& database, const QString& table, const QString& target);

} // namespace tessaly::cli
