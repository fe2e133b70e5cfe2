/*
 * Helpers for the grid tests. They provide SELECT texts for the ledger, call and member tables,
 * read a model cell's text, colours and horizontal alignment, and insert rows with fixed filler
 * for the columns a test does not vary. Each insert returns Database::insertRow's result so
 * callers can QVERIFY it.
 */
#pragma once

#include "testsupport.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QBuffer>
#include <QImage>

namespace tessaly::test {

// Queries, rows and cell probes of the grid tests: the grid itself and the
// styles the subsystems give it.

const QString kLedgerSql =
    QStringLiteral("select 记录顺序, 关联ID, 日期, 交易类型, 类别, 账户, 金额, 备注 from 财务_明细 "
                   "order by 记录顺序");
const QString kCallsSql =
    QStringLiteral("select 记录顺序, 姓名, 通话地, 类型, 对方号码, 开始时间, 分钟, 单价, 金额, "
                   "备注 as 备注说明 from 家庭_通话明细 order by 记录顺序");
// The photo column is aliased to a bracketed name containing a space.
const QString kMembersSql =
    QStringLiteral("select 记录顺序, 相片 as [相 片], 姓名, 性别, 生日, 称呼, 去世, 去世日期 "
                   "from 家庭成员 order by 记录顺序");

// An unset role gives an invalid QColor, which compares unequal to any real colour.
inline QColor colourOf(const QVariant& v)
{
    return v.isValid() ? qvariant_cast<QBrush>(v).color() : QColor();
}

inline QColor foreground(const QAbstractItemModel& m, int row, int column)
{
    return colourOf(m.index(row, column).data(Qt::ForegroundRole));
}

inline QColor background(const QAbstractItemModel& m, int row, int column)
{
    return colourOf(m.index(row, column).data(Qt::BackgroundRole));
}

inline QString text(const QAbstractItemModel& m, int row, int column)
{
    return m.index(row, column).data().toString();
}

inline int horizontal(const QAbstractItemModel& m, int row, int column)
{
    // Masked to the horizontal bits so a vertical flag in the role does not upset comparisons.
    return m.index(row, column).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
}

struct LedgerRow
{
    QString type;
    QString date;
    QString category;
    double amount;
    QString link = {};
};

// The account is always 现金, and the link defaults to empty.
inline bool addLedger(Database& db, const LedgerRow& r)
{
    return db.insertRow(QStringLiteral("财务_明细"),
                        {QStringLiteral("交易类型"), QStringLiteral("日期"), QStringLiteral("类别"),
                         QStringLiteral("账户"), QStringLiteral("金额"), QStringLiteral("关联ID")},
                        {r.type, r.date, r.category, QStringLiteral("现金"), r.amount, r.link});
}

// Name, place and number are fixed; the caller gives the type, the start time and the three
// figures.
inline bool addCall(Database& db, const QString& type, const QString& start, int minutes,
                    double price, double amount)
{
    return db.insertRow(QStringLiteral("家庭_通话明细"),
                        {QStringLiteral("姓名"), QStringLiteral("通话地"), QStringLiteral("类型"),
                         QStringLiteral("对方号码"), QStringLiteral("开始时间"),
                         QStringLiteral("分钟"), QStringLiteral("单价"), QStringLiteral("金额")},
                        {QStringLiteral("张三"), QStringLiteral("本地"), type,
                         QStringLiteral("13800000000"), start, minutes, price, amount});
}

struct Member
{
    QString name;
    QString sex;
    bool deceased = false;
    QString call = QStringLiteral("儿子");
    QString photo = {};
    QByteArray portrait = {};
};

// Code and birthday are fixed, deceased is stored as -1 or 0, and an empty portrait is stored as
// null rather than an empty blob.
inline bool addMember(Database& db, const Member& m)
{
    return db.insertRow(QStringLiteral("家庭成员"),
                        {QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("性别"),
                         QStringLiteral("生日"), QStringLiteral("称呼"), QStringLiteral("去世"),
                         QStringLiteral("相片"), QStringLiteral("头像")},
                        {QStringLiteral("0101"), m.name, m.sex, QStringLiteral("1980-05-03"),
                         m.call, m.deceased ? -1 : 0, m.photo,
                         m.portrait.isEmpty() ? QVariant() : QVariant(m.portrait)});
}

// Encodes a solid-colour image as PNG bytes, for example for Member::portrait.
inline QByteArray pngBytes(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace tessaly::test
