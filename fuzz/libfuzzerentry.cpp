// The libFuzzer entry of one target; TESSALY_FUZZ_INPUT names its input function.
#include "fuzzinputs.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString problem = tessaly::fuzz::TESSALY_FUZZ_INPUT(data, size);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "property broken: %s\n", problem.toUtf8().constData());
        std::abort();
    }
    return 0;
}
