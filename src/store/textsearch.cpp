/*
 * Implements the ContainsText SQL function as a substring search over raw UTF-8 bytes. The search
 * text is turned once into a Needle, lowered and marked for folding if it has any ASCII letter.
 * The Needle is cached as the function's auxiliary data so later rows reuse it. Each remaining
 * argument is tested with holds, which folds case only when needed and otherwise does a plain byte
 * search.
 */
#include "store/textsearch.h"

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace tessaly {

namespace {

unsigned char asciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// `needle` is already lower case; only ASCII letters fold, as LIKE folds them.
bool containsFolded(const unsigned char* haystack, int length, const std::string& needle)
{
    const int n = int(needle.size());
    const auto first = static_cast<unsigned char>(needle.front());
    // Tries each start where the whole needle still fits, so a haystack shorter than the needle
    // matches nothing. Bytes above ASCII compare unchanged, so multibyte characters must match
    // exactly.
    for (int i = 0; i + n <= length; ++i) {
        if (asciiLower(haystack[i]) != first)
            continue;
        int j = 1;
        while (j < n && asciiLower(haystack[i + j]) == static_cast<unsigned char>(needle[j]))
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

// The text looked for, lowered once per statement rather than once per row.
struct Needle
{
    std::string lowered;
    bool fold = false;
};

Needle makeNeedle(sqlite3_value* value)
{
    const auto* raw = reinterpret_cast<const char*>(sqlite3_value_text(value));
    Needle needle{std::string(raw ? raw : "", size_t(sqlite3_value_bytes(value)))};
    for (char& c : needle.lowered) {
        const unsigned char lowered = asciiLower(static_cast<unsigned char>(c));
        // Folding is needed when any ASCII letter appears, upper or lower case. For "Ab1" the flag
        // is set; for "123" it stays false and memmem compares the bytes directly.
        needle.fold =
            needle.fold || lowered != static_cast<unsigned char>(c) || (c >= 'a' && c <= 'z');
        c = static_cast<char>(lowered);
    }
    return needle;
}

bool holds(sqlite3_value* value, const Needle& needle)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return false;
    const unsigned char* haystack = sqlite3_value_text(value);
    const int length = sqlite3_value_bytes(value);
    if (!haystack)
        return false;
    // An empty needle is found in every non-null text. Returning here also keeps containsFolded
    // from reading needle.front() of an empty string.
    if (needle.lowered.empty())
        return true;
    return needle.fold ? containsFolded(haystack, length, needle.lowered)
                       : memmem(haystack, size_t(length), needle.lowered.data(),
                                needle.lowered.size()) != nullptr;
}

void containsTextFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // A bound text stays for the statement; the engine keeps it between rows.
    Needle local;
    const auto* kept = static_cast<const Needle*>(sqlite3_get_auxdata(ctx, 0));
    if (!kept) {
        local = makeNeedle(argv[0]);
        // The engine owns the copy and frees it with the lambda. This call works from local
        // because the engine may free that copy at once.
        sqlite3_set_auxdata(ctx, 0, new Needle(local),
                            [](void* p) { delete static_cast<Needle*>(p); });
    }
    const Needle& needle = kept ? *kept : local;
    bool found = false;
    for (int i = 1; !found && i < argc; ++i)
        found = holds(argv[i], needle);
    sqlite3_result_int(ctx, found ? 1 : 0);
}

} // namespace

void registerTextSearch(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "ContainsText", -1, flags, nullptr, containsTextFunction,
                               nullptr, nullptr, nullptr);
}

Condition containsText(const QStringList& columns, const QString& text)
{
    if (columns.isEmpty())
        return {};
    return Condition(QStringLiteral("ContainsText(?,") + columns.join(QLatin1Char(',')) +
                         QStringLiteral(")"),
                     {text});
}

} // namespace tessaly
