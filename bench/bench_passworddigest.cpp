// PBKDF2-HMAC-SHA256 with a 16-byte salt and a 32-byte key, as the password
// digests use it: Qt's QPasswordDigestor (the earlier implementation) against
// OpenSSL's PKCS5_PBKDF2_HMAC (passwordDigest). See docs/performance.md.
#include "store/passworddigest.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>

#include <benchmark/benchmark.h>

using namespace tessaly;

namespace {

void BM_QtPasswordDigestor(benchmark::State& state)
{
    const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
    const int iterations = int(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(QPasswordDigestor::deriveKeyPbkdf2(
            QCryptographicHash::Sha256, QByteArrayLiteral("密码"), salt, iterations, 32));
    }
}
BENCHMARK(BM_QtPasswordDigestor)->Arg(100000)->Arg(600000)->Unit(benchmark::kMillisecond);

void BM_OpenSslPasswordDigest(benchmark::State& state)
{
    const int iterations = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(passwordDigest(QStringLiteral("密码"), iterations));
}
BENCHMARK(BM_OpenSslPasswordDigest)->Arg(100000)->Arg(600000)->Unit(benchmark::kMillisecond);

// A login checks one stored digest of the full count.
void BM_VerifyPassword(benchmark::State& state)
{
    const QString digest = passwordDigest(QStringLiteral("密码"), kPasswordIterations);
    for (auto _ : state)
        benchmark::DoNotOptimize(verifyPassword(QStringLiteral("密码"), digest));
}
BENCHMARK(BM_VerifyPassword)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
