#pragma once

#include "import/columnmapping.h"
#include "import/importkinds.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly::importing {

// How the columns of a file map onto the grid.
enum class SourceLayout {
    Calls1,       // 通讯格式1: the call template, columns in grid order
    Calls2,       // 通讯格式2: a bill without the year, charges in columns I and J
    Finance,      // 随手记's export and the finance template
    SuperFinance, // 超级理财's export
    Investments,
    Alipay, // 支付宝's bill export, found by its header row
    Wechat, // 微信's bill export
    Qif,    // the exchange file of home-finance programs
    Ofx,    // bank and card statements
    Mapped, // any other sheet through the user's column mapping
};

ImportKind kindOfLayout(SourceLayout layout);
// The name the format box, the buttons and the command line use.
QString layoutName(SourceLayout layout);
std::optional<SourceLayout> layoutNamed(const QString& name);

struct LayoutOptions
{
    SourceLayout layout = SourceLayout::Finance;
    // 选择框_序号: the sheet's first column is a serial number and is skipped.
    bool serialColumn = false;
    // 通讯格式2: the year completing times without one.
    QString year;
    // Investments: the account an empty account cell takes; empty for none.
    QString account;
    // Mapped: the columns' fields.
    ColumnMapping mapping;
};

// 1 → "A", 26 → "Z", 27 → "AA".
QString columnLetters(int column);
// The text of source column `column` (from 1), one column further right when
// the serial column is skipped; empty beyond the row's end.
QString sourceCell(const QStringList& row, int column, bool serialColumn);

// The year a bill's file name begins with ("2014-09账单.xls" → "2014"); none
// when the name does not begin with four digits.
std::optional<QString> yearOfFileName(const QString& fileName);

// The grid cells 1..n of one source row, as the layout places them.
QStringList layOutRow(const QStringList& source, const LayoutOptions& options);

} // namespace tessaly::importing
