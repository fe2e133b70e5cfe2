#pragma once

#include "store/condition.h"

#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::genealogy {

// Height and weight are typed as text and kept as numbers: the text read as a
// number and written back in its shortest form; a text that is no number is 0.
QString normalisedNumber(const QString& text);

// One growth record as the window edits it.
struct GrowthFields
{
    QString memberKey; // 父编号.编号
    QString date;      // canonical date-time text
    QString height;
    QString weight;
    QString photo;
    QString note;
};

// The new record's 记录顺序, or 0 when the insert failed.
qint64 addGrowthRecord(Database& db, const GrowthFields& fields);
bool updateGrowthRecord(Database& db, qint64 id, const GrowthFields& fields);
bool deleteGrowthRecord(Database& db, qint64 id);
QString growthSaveFailedMessage(); // 新增成长历程操作失败！

// The growth window's record grid: newest first.
Condition growthRecordQuery(const QString& memberKey);
// The growth grid of page 2: oldest first, the date cell with date, height
// and weight on four lines.
Condition growthSummaryQuery(const QString& memberKey);

// The person of a growth window, by 记录顺序.
struct GrowthPerson
{
    bool found = false;
    QString key;
    QString name;
    QString photo;
    QByteArray portrait;
    QVariant age;
};
GrowthPerson loadGrowthPerson(Database& db, qint64 id);
// "【张三】成长历程，现年:36岁"
QString growthGroupCaption(const GrowthPerson& person);

// Rows of the growth lists are at least this high.
inline constexpr int kMinGrowthRowHeight = 50;
int growthRowHeight(Database& db);
// Stores the height, raised to the minimum; returns what was stored.
int setGrowthRowHeight(Database& db, int height);

// The picture view: as wide as the picture within 320 … 850, as high within
// 250 … 550.
QSize pictureViewSize(const QSize& picture);

} // namespace tessaly::genealogy
