// Reading and saving finance rows from CSV and .xlsx files, against the
// sqlite3 shell's .import of the same rows into the same table of a copy of
// the same empty database, measured in the same run.
#include "benchsupport.h"

#include "import/importrows.h"
#include "import/importsave.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>

#include <xlsxwriter.h>
#include <zip.h>

using namespace tessaly;
using namespace tessaly::importing;

namespace {

const int kRows = bench::rowCount(100'000);
const char* const kTypes[] = {"收入", "支出", "支出", "转出", "转入"};
const char* const kAccounts[] = {"现金", "工商银行卡", "支付宝", "微信钱包"};

// Builds one row as twelve cells, in the column order the shell import inserts: 交易类型, 日期, 类别, 子类别,
// 项目, 账户, 账户币种, 金额, 成员, 商家, 备注, and an empty 关联ID. The amount is 1 + (i % 9973) / 100 with two
// decimals, so i = 250 gives "3.50". No cell holds a comma or a quote, so joining with commas
// needs no quoting.
QStringList rowOf(int i)
{
    return {QString::fromUtf8(kTypes[i % 5]),
            bench::spreadDateTime(i, kRows),
            QStringLiteral("餐饮"),
            QStringLiteral("早午晚餐"),
            QStringLiteral("日常"),
            QString::fromUtf8(kAccounts[i % 4]),
            QStringLiteral("人民币"),
            QString::number(1 + (i % 9973) / 100.0, 'f', 2),
            QStringLiteral("本人"),
            QStringLiteral("超市"),
            QStringLiteral("备注%1").arg(i % 97),
            QString()};
}

struct Files
{
    // Writes the CSV, the workbook, the workbook without <dimension>, and an empty database into
    // dir, once for the whole run.
    Files()
    {
        csv = dir.filePath(QStringLiteral("rows.csv"));
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("no csv");
        for (int i = 0; i < kRows; ++i)
            f.write(rowOf(i).join(QLatin1Char(',')).toUtf8() + '\n');
        f.close();

        xlsx = dir.filePath(QStringLiteral("rows.xlsx"));
        // Constant-memory mode flushes each row as it is written, which requires rows in ascending
        // order, as the loop writes them. No temporary directory is given and ZIP64 is off.
        lxw_workbook_options options{LXW_TRUE, nullptr, LXW_FALSE};
        lxw_workbook* book = workbook_new_opt(xlsx.toLocal8Bit().constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const QStringList cells = rowOf(i);
            for (int c = 0; c < cells.size(); ++c) {
                // Column 7, the amount, is stored as a number cell; every other cell is stored as
                // a string.
                if (c == 7)
                    worksheet_write_number(sheet, lxw_row_t(i), lxw_col_t(c),
                                           cells.at(c).toDouble(), nullptr);
                else
                    worksheet_write_string(sheet, lxw_row_t(i), lxw_col_t(c),
                                           cells.at(c).toUtf8().constData(), nullptr);
            }
        }
        if (workbook_close(book) != LXW_NO_ERROR)
            qFatal("no xlsx");
        // The same workbook without <dimension>, as some programs write it.
        xlsxNoDimension = dir.filePath(QStringLiteral("rows-nodim.xlsx"));
        // Only the copy is patched, so the untouched workbook stays available for BM_ImportXlsx.
        QFile::copy(xlsx, xlsxNoDimension);
        removeDimension(xlsxNoDimension);

        // An empty database of the current layout, copied for every run.
        bench::BenchDatabase empty;
        // The empty database is closed before its file is copied. The copy is made before the
        // database goes out of scope at the end of the constructor.
        empty.db.close();
        emptyDb = dir.filePath(QStringLiteral("empty.QXdata"));
        QFile::copy(empty.dir.filePath(QStringLiteral("bench.QXdata")), emptyDb);
    }

    // Removes the previous copy first because QFile::copy does not overwrite an existing file.
    // This way every run starts from the same empty database.
    QString freshCopy(const QString& name) const
    {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        QFile::copy(emptyDb, path);
        return path;
    }

    // Reads xl/worksheets/sheet1.xml whole, cuts everything from "<dimension" up to the first "/>"
    // after it, and writes the shorter sheet back under the same name. Any failure along the way
    // is fatal.
    static void removeDimension(const QString& path)
    {
        int error = 0;
        zip_t* zip = zip_open(path.toLocal8Bit().constData(), 0, &error);
        const char* name = "xl/worksheets/sheet1.xml";
        zip_stat_t st;
        if (!zip || zip_stat(zip, name, 0, &st) != 0)
            qFatal("no sheet");
        QByteArray sheet(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen(zip, name, 0);
        if (!f || zip_fread(f, sheet.data(), st.size) != zip_int64_t(st.size))
            qFatal("sheet unreadable");
        zip_fclose(f);
        const qsizetype from = sheet.indexOf("<dimension");
        if (from < 0)
            qFatal("no dimension");
        sheet.remove(from, sheet.indexOf("/>", from) + 2 - from);
        // With freep set to 0, libzip neither copies nor frees the buffer and reads it only at
        // zip_close. The bytes are therefore kept in a static that outlives that call.
        static QByteArray kept;
        kept = sheet;
        zip_source_t* source =
            zip_source_buffer(zip, kept.constData(), zip_uint64_t(kept.size()), 0);
        if (!source || zip_file_add(zip, name, source, ZIP_FL_OVERWRITE) < 0 || zip_close(zip) != 0)
            qFatal("sheet not replaced");
    }

    QTemporaryDir dir;
    QString csv;
    QString xlsx;
    QString xlsxNoDimension;
    QString emptyDb;
};

// Built on first use and shared by every benchmark. Each benchmark reaches it outside its timed
// region, before the loop or while timing is paused.
const Files& files()
{
    static const Files f;
    return f;
}

// Each run gets its own Database on a clock fixed at the same moment the shell script writes as
// 导入日期. The reader first reports the row count to expectRows, then hands each row to saveRow, and
// the row callback always returns true. The run counts as failed unless exactly kRows rows were
// saved.
void importInto(const QString& dbPath, const QString& file, benchmark::State& state)
{
    FixedClock clock(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    Database db(clock);
    if (!openDatabaseFile(db, dbPath, MissingFile::Refuse).ok())
        qFatal("no db");
    ImportSave save(db, ImportKind::Finance);
    save.begin();
    LayoutOptions layout;
    const SheetReadResult r =
        readImportRows({file, layout, {}}, {[&](qint64 rows) { save.expectRows(rows); },
                                            [&](qint64, ImportRow row) {
                                                save.saveRow(row.cells);
                                                return true;
                                            }});
    if (!r.ok || !save.finish() || save.counts().saved != kRows)
        state.SkipWithError("import failed");
}

void BM_ImportCsv(benchmark::State& state)
{
    for (auto _ : state) {
        // Copying the empty database is kept out of the timing. Opening it, reading the file and
        // saving the rows are timed.
        state.PauseTiming();
        const QString db = files().freshCopy(QStringLiteral("csv.QXdata"));
        state.ResumeTiming();
        importInto(db, files().csv, state);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ImportXlsx(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString db = files().freshCopy(QStringLiteral("xlsx.QXdata"));
        state.ResumeTiming();
        importInto(db, files().xlsx, state);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_ImportXlsxWithoutDimension(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Reuses the xlsx copy name; freshCopy removes the old file first.
        const QString db = files().freshCopy(QStringLiteral("xlsx.QXdata"));
        state.ResumeTiming();
        importInto(db, files().xlsxNoDimension, state);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Gnumeric's converter reading the same workbook and writing it as CSV: a
// floor for reading .xlsx (skipped where it is not installed). A process of
// its own: the benchmark's CPU time does not count it, the wall time does.
void BM_SsconvertToCsv(benchmark::State& state)
{
    // Each run overwrites the same output CSV. waitForFinished(-1) waits with no time limit. If
    // the program is missing it fails to start, the wait returns false, and the benchmark stops
    // after one skip.
    const QString out = files().dir.filePath(QStringLiteral("ssconvert.csv"));
    for (auto _ : state) {
        QProcess convert;
        convert.start(QStringLiteral("ssconvert"), {files().xlsx, out});
        if (!convert.waitForFinished(-1) || convert.exitCode() != 0) {
            state.SkipWithError("ssconvert failed or missing");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The shell reads the CSV into a plain table and moves the rows into the
// ledger in one statement: the same constraints and indexes are kept up to date.
void BM_Sqlite3ShellImport(benchmark::State& state)
{
    // .bail on ends the shell at the first error with a non-zero exit. The twelve columns of s
    // take the CSV's twelve cells in order, and the INSERT maps them onto the ledger. 导入日期 is
    // filled with the same time importInto's clock holds. BEGIN and COMMIT make the move a single
    // transaction.
    const QString script =
        QStringLiteral(
            ".bail on\nCREATE TEMP TABLE s(c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12);\n"
            ".import --csv %1 s\nBEGIN;\n"
            "INSERT INTO 财务_明细(交易类型,日期,类别,子类别,项目,账户,账户币种,金额,成员,"
            "商家,备注,关联ID,导入日期) SELECT c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,"
            "'2026-12-13 10:00:00' FROM s;\nCOMMIT;\n")
            .arg(files().csv);
    for (auto _ : state) {
        state.PauseTiming();
        const QString db = files().freshCopy(QStringLiteral("shell.QXdata"));
        state.ResumeTiming();
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {db});
        // The script goes in on standard input. Closing that channel gives the shell end of input,
        // so it exits.
        shell.write(script.toUtf8());
        shell.closeWriteChannel();
        shell.waitForFinished(-1);
        // The shell's error text becomes the skip message.
        if (shell.exitCode() != 0)
            state.SkipWithError(shell.readAllStandardError().constData());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

// Benchmarks run in registration order, so the shell import comes first. Each runs three
// iterations, each on a fresh copy.
BENCHMARK(BM_Sqlite3ShellImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportXlsxWithoutDimension)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SsconvertToCsv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
