#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly::importing {

// The bill exports of the two payment apps: a table with descriptive lines
// above and below it, found by its header row.
enum class BillSource { Alipay, Wechat };

QString billSourceName(BillSource source); // "支付宝", "微信"

// The source whose header this row is, if any: the trade time, the amount, the
// 收/支 column and a column only that app writes.
std::optional<BillSource> billHeaderSource(const QStringList& row);

// One bill read row by row. Before the header every row is outside the table;
// the header fixes the columns; a line of dashes or an empty row after it ends
// the table.
class BillTable
{
public:
    explicit BillTable(BillSource source) : m_source(source) {}

    struct Outcome
    {
        enum Kind { Outside, Header, Entry, Skipped } kind = Outside;
        // Entry: the finance grid's cells 1..12.
        QStringList cells;
        // Skipped: why ("不计收支", "交易关闭").
        QString reason;
    };
    Outcome take(const QStringList& row);

    bool foundHeader() const { return !m_columns.isEmpty(); }
    BillSource source() const { return m_source; }

private:
    QString field(const QStringList& row, const QString& name) const;
    Outcome entry(const QStringList& row) const;

    BillSource m_source;
    QHash<QString, int> m_columns; // field name → column
    bool m_ended = false;
};

} // namespace tessaly::importing
