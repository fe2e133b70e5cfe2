#include "store/clock.h"

namespace tessaly {

QDateTime SystemClock::now() const
{
    // Stored times carry whole seconds only.
    QDateTime t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

} // namespace tessaly
