#pragma once

#include <QString>

namespace tessaly::importing {

enum class ImportTemplate { Calls, Finance, Investments, UnitPrices };

// "通话记录Excel模板", "财务记录Excel模板", "投资记录Excel模板", "更新投资单价Excel模板".
QString templateName(ImportTemplate which);

// Writes the template as an .xlsx workbook with its layout and sample rows.
// False, with the reason, when the file could not be written whole.
bool writeTemplate(ImportTemplate which, const QString& path, QString& error);

} // namespace tessaly::importing
