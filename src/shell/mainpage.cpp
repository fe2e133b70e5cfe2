#include "shell/mainpage.h"

namespace tessaly {

ToolStripCaptions MainPage::toolStripCaptions() const
{
    return {};
}

QStringList MainPage::dateFields() const
{
    return {QStringLiteral("收支日期"), QStringLiteral("记录日期"), QStringLiteral("修改日期"),
            QStringLiteral("导入日期")};
}

} // namespace tessaly
