/*
 * Writes the ledger as QIF text in three passes over the database: a map from account to its type,
 * two maps from transfer link to the account on each side, then every ledger row ordered by
 * account, date and record order. While walking the rows it starts a new !Account block each time
 * the account changes, and writes each transaction as D, T, optional P and M, and L lines closed
 * by "^". Rows of any other type are counted in `left` and skipped. The whole text is built in
 * memory, and the file is written only after `outputTargetProblem` finds nothing wrong with the
 * path.
 */
#include "export/qifwriter.h"

#include "export/sheetwriter.h"
#include "store/database.h"
#include "store/outputtarget.h"
#include "store/tables.h"

#include <QHash>
#include <QSaveFile>

namespace tessaly::exporting {

namespace {

QString qifAccountType(const QString& type)
{
    // Only the exact type 现金 becomes Cash, and any type containing 信用 becomes CCard. Everything
    // else is Bank, including the empty type that `value()` gives for an account missing from
    // 财务_账户.
    if (type == QStringLiteral("现金"))
        return QStringLiteral("Cash");
    if (type.contains(QStringLiteral("信用")))
        return QStringLiteral("CCard");
    return QStringLiteral("Bank");
}

// QIF fields are one line each: a line break in a note would end the field.
QString oneLine(const QString& text)
{
    QString line = text;
    // "\r\n" must go first, so that a two-character line break becomes one space rather than two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

QString qifDay(const QString& stored)
{
    // "YYYY-MM-DD HH:MM:SS" → "MM/DD/YYYY"
    if (stored.size() < 10)
        return stored;
    return stored.mid(5, 2) + QLatin1Char('/') + stored.mid(8, 2) + QLatin1Char('/') +
           stored.left(4);
}

} // namespace

QifExportResult exportQif(Database& db, const QString& path)
{
    namespace l = table::ledger;
    QifExportResult result;
    QHash<QString, QString> accountTypes;
    const QueryResult accounts = db.query(QStringLiteral("select 账户, 类型 from 财务_账户"));
    for (const QVariantList& a : accounts.rows)
        accountTypes.insert(a.at(0).toString(), a.at(1).toString());
    // Each transfer's two sides by their link.
    QHash<QString, QString> outOf, into;
    const QueryResult links = db.query(
        QStringLiteral("select 关联ID, 交易类型, 账户 from 财务_明细 where 关联ID is not null and "
                       "交易类型 in ('转入', '转出')"));
    // 转出 sides go to `outOf` and the rest (转入) to `into`, keyed by link. A second row with the
    // same link on the same side replaces the first.
    for (const QVariantList& r : links.rows)
        (r.at(1).toString() == QStringLiteral("转出") ? outOf : into)
            .insert(r.at(0).toString(), r.at(2).toString());
    const QueryResult rows =
        db.query(QStringLiteral("select 交易类型, 日期, 类别, 子类别, ifnull(账户, ''), 金额, "
                                "商家, 备注, 关联ID from 财务_明细 "
                                "order by ifnull(账户, ''), 日期, 记录顺序"));
    if (!accounts.ok || !links.ok || !rows.ok) {
        result.error = QStringLiteral("读取收支记录失败：%1").arg(db.lastError());
        return result;
    }
    QString text;
    QString current;
    // Needed because an empty account name equals the initial `current`; without the flag such an
    // account would get no !Account block.
    bool first = true;
    for (const QVariantList& r : rows.rows) {
        const QString type = r.at(0).toString();
        const bool income = type == QStringLiteral("收入") || type == QStringLiteral("转入");
        if (!income && type != QStringLiteral("支出") && type != QStringLiteral("转出")) {
            ++result.left;
            continue;
        }
        const QString account = r.at(4).toString();
        if (first || account != current) {
            first = false;
            current = account;
            ++result.accounts;
            text += QStringLiteral("!Account\nN%1\nT%2\n^\n!Type:%2\n")
                        .arg(oneLine(account), qifAccountType(accountTypes.value(account)));
        }
        const double amount = r.at(5).toDouble();
        text += QStringLiteral("D") + qifDay(r.at(1).toString()) + QLatin1Char('\n');
        // Incomes and 转入 keep their sign and the rest are negated, so a 支出 of 12.5 is written as a
        // T line of -12.5 with two decimals.
        text += QStringLiteral("T") + numberText(income ? amount : -amount, 2) + QLatin1Char('\n');
        if (!r.at(6).toString().isEmpty())
            text += QStringLiteral("P") + oneLine(r.at(6).toString()) + QLatin1Char('\n');
        if (!r.at(7).toString().isEmpty())
            text += QStringLiteral("M") + oneLine(r.at(7).toString()) + QLatin1Char('\n');
        const QString link = r.at(8).toString();
        if (type == QStringLiteral("转出") || type == QStringLiteral("转入")) {
            // The L line names the opposite side's account from the other map. An unknown link
            // yields an empty name, written as "L[]".
            const QString other = (type == QStringLiteral("转出") ? into : outOf).value(link);
            text += QStringLiteral("L[") + oneLine(other) + QStringLiteral("]\n");
        } else if (!r.at(2).toString().isEmpty()) {
            QString category = r.at(2).toString();
            if (!r.at(3).toString().isEmpty())
                category += QLatin1Char(':') + r.at(3).toString();
            text += QStringLiteral("L") + oneLine(category) + QLatin1Char('\n');
        }
        text += QStringLiteral("^\n");
        ++result.rows;
    }
    if (const QString problem = outputTargetProblem(path); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // QSaveFile replaces `path` only on `commit()`, so an open failure or a short write leaves any
    // earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString());
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace tessaly::exporting
