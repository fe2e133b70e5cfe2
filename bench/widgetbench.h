#pragma once

// The main() of a benchmark that builds widgets: a QApplication on the offscreen
// platform unless another is asked for, the data built before any timing.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace tessaly::bench {

inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& prepare)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tessaly::bench
