// Placeholder until the generator lands.
#include "demo/demodata.h"

namespace tessaly {
bool generateDemoData(Database&, const DemoOptions&, DemoSummary&, QString& error)
{
    error = QStringLiteral("not yet");
    return false;
}
} // namespace tessaly
