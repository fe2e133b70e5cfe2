#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly::importing {

enum class ImportKind { Calls = 0, Finance = 1, Investments = 2 };

// What the import window and the saving know of each kind.
struct KindInfo
{
    QString title; // the window's title
    QString noun;
    QString table;
    // The grid's columns 1..n; also the columns of the insert.
    QStringList columns;
    QList<int> widths;
    // Grid column (from 1) whose date is compared with the last record time.
    int dateColumn = 0;
    // Source columns read per row (the call price is computed, not read).
    int sourceColumns = 0;
};

const KindInfo& kindInfo(ImportKind kind);

// The settings key remembering the format box's choice.
QString formatSettingKey(ImportKind kind);

} // namespace tessaly::importing
