#pragma once

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

// What each fuzz target does with one input. The libFuzzer programs (built with
// -DTESSALY_BUILD_FUZZ=ON, run by scripts/fuzz) call these; so does the
// store_fuzzinputs test, which replays every kept input in the normal build.
namespace tessaly::fuzz {

// An input must never crash; besides, each target checks properties of the
// result. Returns what was broken, empty when everything held.
using Input = QString (*)(const uint8_t* data, size_t size);

// datetimetext: the canonical reader, the normaliser and the SQL date check agree.
QString dateTimeTextInput(const uint8_t* data, size_t size);
// The typed condition of the manual search: date literals, the read-only probe,
// and the condition run against a few ledger rows.
QString typedConditionInput(const uint8_t* data, size_t size);
// The sheet readers: no crash, rows handed on in order, a refusal with a reason.
QString csvInput(const uint8_t* data, size_t size);
QString xlsxInput(const uint8_t* data, size_t size);
QString xlsInput(const uint8_t* data, size_t size);

struct Target
{
    // The program is fuzz_<name>; its seeds are fuzz/seeds/<name>/ and the inputs
    // kept after a crash tests/data/fuzz/<name>/.
    const char* name;
    Input input;
};

// Every target. A new target adds its input function here and one
// tessaly_add_fuzz_target line in fuzz/CMakeLists.txt.
const QList<Target>& targets();

} // namespace tessaly::fuzz
