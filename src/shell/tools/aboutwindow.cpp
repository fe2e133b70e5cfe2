/*
 * Builds the about dialog from the session. The product name gets a larger bold font, the version
 * and date lines are fixed text, and a status bar at the bottom shows the database path.
 */
#include "shell/tools/aboutwindow.h"

#include "shell/appsession.h"
#include "shell/frame/icons.h"

#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace tessaly {

AboutWindow::AboutWindow(const AppSession& session, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("关于系统"));
    setWindowTitle(QStringLiteral("关于《Tessaly系统》V2.38"));
    auto* layout = new QVBoxLayout(this);
    auto* logo = new QLabel(this);
    logo->setPixmap(icons::appIcon().pixmap(96, 96));
    logo->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(session.productKey, this);
    name->setObjectName(QStringLiteral("产品名称"));
    QFont big = name->font();
    // The name is drawn at 1.8 times the label's own size, so a 9-point font becomes 16.2 points.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(QStringLiteral("V2.38"), this);
    version->setAlignment(Qt::AlignCenter);
    auto* date = new QLabel(QStringLiteral("发布日期:2016-05-10"), this);
    date->setAlignment(Qt::AlignCenter);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("状态条"));
    status->setSizeGripEnabled(false);
    status->showMessage(session.databasePath);
    layout->addWidget(logo);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(date);
    // The stretch takes any spare height, which keeps the status bar on the bottom edge when the
    // dialog grows.
    layout->addStretch(1);
    layout->addWidget(status);
    resize(420, 300);
}

} // namespace tessaly
