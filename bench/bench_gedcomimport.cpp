// Reading a GEDCOM file of 10,000 people into a new database: decoding and
// parsing, mapping the couples to households, and writing them in one
// transaction, as `tessaly-cli import --kind family` does.
#include "benchsupport.h"

#include "exchange/familyimport.h"
#include "exchange/gedcomfile.h"

#include <benchmark/benchmark.h>

#include <QFile>

using namespace tessaly;
using namespace tessaly::exchange;

namespace {

const int kPeople = bench::rowCount(10'000);
// A clan ends at 25 people, and the last clan is cut short at kPeople.
constexpr int kClanSize = 25;

// Clans of couples: every couple has four children, the first two sons marry
// and have children in turn until the clan has its size.
QByteArray familyFile(int people)
{
    // The header declares UTF-8, and every line ends in CRLF.
    QByteArray out =
        "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n";
    // Family records are collected apart from the people and appended after them, so the file
    // lists every person before any family.
    QByteArray families;
    int person = 0;
    int family = 0;
    // The day of birth is 1 + person % 28, which always lands on a real day in March.
    const auto indi = [&out, &person](const char* sex, int year, const QByteArray& links) {
        ++person;
        out += "0 @I" + QByteArray::number(person) + "@ INDI\r\n1 NAME /王/" +
               QByteArray::number(person) + "\r\n1 SEX " + sex + "\r\n1 BIRT\r\n2 DATE " +
               QByteArray::number(1 + person % 28) + " MAR " + QByteArray::number(year) +
               "\r\n2 PLAC 绍兴\r\n1 NOTE 备注 " + QByteArray::number(person) + "\r\n" + links;
        return person;
    };
    while (person < people) {
        const int clanEnd = std::min(people, person + kClanSize);
        QList<std::pair<int, int>> couples; // husband, year
        couples << std::pair{indi("M", 1900, {}), 1900};
        // The couples are taken breadth-first. In a clan of 25, the founder 1 and his wife 2 have
        // 3 to 6. Sons 3 and 4 marry 7 and 12. Their sons 8 and 9 marry 17 and 22, and 22's family
        // stops at child 25. That makes five families.
        while (!couples.isEmpty() && person < clanEnd) {
            const auto [husband, year] = couples.takeFirst();
            const int f = ++family;
            const QByteArray fam = "@F" + QByteArray::number(f) + "@";
            // When the clan is already full, the husband gets no wife and the family has no WIFE
            // line.
            const int wife = person < clanEnd ? indi("F", year + 2, "1 FAMS " + fam + "\r\n") : 0;
            families += "0 " + fam + " FAM\r\n1 HUSB @I" + QByteArray::number(husband) + "@\r\n";
            if (wife)
                families += "1 WIFE @I" + QByteArray::number(wife) + "@\r\n";
            families += "1 MARR\r\n2 DATE 1 MAY " + QByteArray::number(year + 25) + "\r\n";
            for (int c = 0; c < 4 && person < clanEnd; ++c) {
                const int child = indi(c < 2 ? "M" : "F", year + 27 + c, "1 FAMC " + fam + "\r\n");
                families += "1 CHIL @I" + QByteArray::number(child) + "@\r\n";
                if (c < 2)
                    couples << std::pair{child, year + 27 + c};
            }
        }
    }
    return out + families + "0 TRLR\r\n";
}

void BM_GedcomImport(benchmark::State& state)
{
    const QByteArray bytes = familyFile(kPeople);
    for (auto _ : state) {
        state.PauseTiming();
        // A new database is made for each import and destroyed afterwards, both outside the
        // timing, so every import starts with no people.
        auto data = std::make_unique<bench::BenchDatabase>();
        state.ResumeTiming();
        const GedcomFile file = parseGedcom(bytes);
        const FamilyImportResult r =
            saveFamilyImport(data->db, planFamilyImport(file, data->db, data->dir.path()));
        // The import has to write all kPeople people, or the run is marked as an error.
        if (!r.ok || r.people != kPeople)
            state.SkipWithError("the import did not write every person");
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    state.counters["people"] = kPeople;
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_GedcomImport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GedcomParse(benchmark::State& state)
{
    const QByteArray bytes = familyFile(kPeople);
    // Only parsing is timed here, with no planning and no database.
    for (auto _ : state)
        benchmark::DoNotOptimize(parseGedcom(bytes).people.size());
}
BENCHMARK(BM_GedcomParse)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
