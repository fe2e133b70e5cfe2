#pragma once

#include <QString>

#include <cstdint>

namespace tessaly {

class Database;

struct DemoOptions
{
    int scale = 1;          // multiplies every volume
    std::uint64_t seed = 1; // the same seed gives the same data
    // Commit every so many rows and empty the write-ahead log whenever it has
    // grown past a fixed size, so a large demo does not need twice its size on
    // disk. Only for a file made for
    // the demo: a failure then leaves part of the demo, and the caller removes
    // the file.
    int rowsPerSlice = 0;
};

struct DemoSummary
{
    int households = 0;
    int members = 0;
    int accounts = 0;
    qint64 ledgerRows = 0;
    int investmentRows = 0;
    int calls = 0;
    int contacts = 0;
    int diaryEntries = 0;
};

// Adds a realistic family to an open, current database: several generations of
// households and members with birthdays, marriages and deaths, accounts with a
// few years of ledger rows and transfers, investment records, calls with numbers
// that match members, contacts and diary entries. All in one transaction unless
// options.rowsPerSlice asks for slices; on failure `error` says why, and without
// slices nothing is added.
bool generateDemoData(Database& db, const DemoOptions& options, DemoSummary& summary,
                      QString& error);

} // namespace tessaly
