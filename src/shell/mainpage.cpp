#include "shell/mainpage.h"

#include <QTableView>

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

QAbstractItemView* MainPage::exportView() const
{
    // A page with several grids (the statistics beside their chart) shows one
    // of them large; that is the list the user means.
    QTableView* largest = nullptr;
    qint64 largestArea = -1;
    for (QTableView* view : findChildren<QTableView*>()) {
        const qint64 area = view->isVisibleTo(this) ? qint64(view->width()) * view->height() : 0;
        if (area > largestArea) {
            largest = view;
            largestArea = area;
        }
    }
    return largest;
}

} // namespace tessaly
