#pragma once

#include <QList>
#include <QString>

namespace tessaly::importing {

// The rows of one import that were not saved, with their sheet row number and
// the reason: what the import window lists and `import --report` writes.
struct RefusedRow
{
    enum class Outcome { Failed, Duplicate, Skipped };
    qint64 row = 0;
    Outcome outcome = Outcome::Failed;
    QString reason;
};

QString outcomeText(RefusedRow::Outcome outcome); // "失败", "重复", "跳过"

class ImportReport
{
public:
    void add(qint64 row, RefusedRow::Outcome outcome, const QString& reason);
    void clear() { m_rows.clear(); }
    const QList<RefusedRow>& rows() const { return m_rows; }
    qint64 skipped() const;

    // A CSV file (UTF-8 with BOM) with the columns 文件, 行, 结果, 原因; the file
    // name goes on every line so several imports can share one report.
    bool appendCsv(const QString& path, const QString& fileName, QString& error) const;

private:
    QList<RefusedRow> m_rows;
};

} // namespace tessaly::importing
