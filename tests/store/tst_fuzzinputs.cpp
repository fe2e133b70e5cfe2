// Replays the seeds of every fuzz target and every input kept after a crash the
// fuzzer found (tests/data/fuzz/<target>/), in the normal build.
#include "fuzzinputs.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tessaly;

// Data-driven test: each row is one kept file, and that file is replayed through the input
// function of its fuzz target.
class FuzzInputsTest : public QObject
{
    Q_OBJECT

private slots:
    void keptInputs_data()
    {
        // The row stores the target as an index into fuzz::targets(), so the row holds only an
        // int; keptInputs looks the entry up again by that index.
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("path");
        const auto& targets = fuzz::targets();
        for (int t = 0; t < targets.size(); ++t) {
            const QString name = QString::fromLatin1(targets.at(t).name);
            // Each target has two folders, its seeds and its kept crash inputs. A folder that does
            // not exist gives no rows, because entryList of a missing directory is empty.
            for (const QString& folder : {QStringLiteral(TESSALY_FUZZ_SEEDS "/") + name,
                                          QStringLiteral(TESSALY_TEST_DATA "/fuzz/") + name}) {
                const QDir dir(folder);
                for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
                    // Rows are named target/file, so a failing input is named in the output.
                    // Sorting by name keeps the row order stable.
                    const QString row = name + QLatin1Char('/') + file;
                    QTest::newRow(row.toUtf8().constData()) << t << dir.filePath(file);
                }
            }
        }
    }
    void keptInputs()
    {
        QFETCH(int, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        const QString problem = fuzz::targets().at(target).input(
            reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
        // The target reports a problem as text. An empty string means the input passed; any other
        // text becomes the failure message.
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(FuzzInputsTest)
#include "tst_fuzzinputs.moc"
