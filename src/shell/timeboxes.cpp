/*
 * Builds the three time combo boxes and sets them from a QTime. Each box's row index is the time
 * part it shows, so setTime selects by index and needs no text lookup.
 */
#include "shell/timeboxes.h"

#include <QComboBox>

namespace tessaly {

namespace {

QComboBox* twoDigitBox(const QString& name, int count, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int i = 0; i < count; ++i)
        box->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i + 1);
    return box;
}

} // namespace

TimeBoxes TimeBoxes::create(QWidget* parent)
{
    return {twoDigitBox(QStringLiteral("编辑框_时"), 24, parent),
            twoDigitBox(QStringLiteral("编辑框_分"), 60, parent),
            twoDigitBox(QStringLiteral("编辑框_秒"), 60, parent)};
}

void TimeBoxes::setTime(const QTime& time)
{
    hour->setCurrentIndex(time.hour());
    minute->setCurrentIndex(time.minute());
    second->setCurrentIndex(time.second());
}

} // namespace tessaly
