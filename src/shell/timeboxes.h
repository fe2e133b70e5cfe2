#pragma once

#include <QTime>

class QComboBox;
class QWidget;

namespace tessaly {

// The hour, minute and second boxes beside a date box: "00" to "23" and "00"
// to "59".
struct TimeBoxes
{
    QComboBox* hour = nullptr;
    QComboBox* minute = nullptr;
    QComboBox* second = nullptr;

    // Three boxes named 编辑框_时, 编辑框_分 and 编辑框_秒.
    static TimeBoxes create(QWidget* parent);
    void setTime(const QTime& time);
};

} // namespace tessaly
