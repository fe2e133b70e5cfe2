#include "demo/demodata.h"

#include "demo/democontacts.h"
#include "demo/democontext.h"
#include "demo/demodiary.h"
#include "demo/demofamily.h"
#include "demo/demofinance.h"
#include "demo/demogrowth.h"
#include "demo/demolookups.h"
#include "store/transaction.h"

namespace tessaly {

namespace {

// The engine's own write-back after every commit past a thousand pages is off
// while the slices are written: the log is written back by its size
// (commitAndContinue). A write-back after every slice wrote the same scattered
// index pages again and again, and the system time grew faster than the file.
// The setting is the connection's, put back after.
class AutoCheckpointPause
{
public:
    explicit AutoCheckpointPause(Database& db, bool pause) : m_db(db)
    {
        if (!pause)
            return;
        const QueryResult r = db.query(QStringLiteral("PRAGMA wal_autocheckpoint"));
        m_pages = r.ok && r.rowCount() == 1 ? r.value(0, 0).toInt() : -1;
        if (m_pages >= 0)
            db.query(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    }
    ~AutoCheckpointPause()
    {
        if (m_pages >= 0)
            m_db.query(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(m_pages));
    }
    AutoCheckpointPause(const AutoCheckpointPause&) = delete;
    AutoCheckpointPause& operator=(const AutoCheckpointPause&) = delete;

private:
    Database& m_db;
    int m_pages = -1;
};

// The parts in the order they depend on each other: the ledger and the calls
// need the family, the lookup lists the ledger.
bool generate(demo::DemoContext& ctx, QString& error)
{
    using namespace demo;
    if (addCurrencies(ctx) && addGenerations(ctx) && addFamily(ctx) && addGrowthRecords(ctx) &&
        addFinances(ctx) && addLookups(ctx) && addContactsAndCalls(ctx) && addDiary(ctx))
        return true;
    error = !ctx.failure.isEmpty()          ? ctx.failure
            : !ctx.writer.error().isEmpty() ? ctx.writer.error()
                                            : ctx.db.lastError();
    return false;
}

} // namespace

bool generateDemoData(Database& db, const DemoOptions& options, DemoSummary& summary,
                      QString& error)
{
    summary = DemoSummary{};
    if (!db.isOpen()) {
        error = QStringLiteral("数据库没有打开");
        return false;
    }
    if (options.scale < 1 || options.scale > 1000) {
        error = QStringLiteral("数据量倍数应在 1 到 1000 之间");
        return false;
    }
    const AutoCheckpointPause pause(db, options.rowsPerSlice > 0);
    Transaction tx(db);
    if (!tx.isActive()) {
        error = tx.error();
        return false;
    }
    demo::DemoContext ctx(db, options, summary);
    ctx.writer.setSlices(options.rowsPerSlice, [&tx] { return tx.commitAndContinue(); });
    if (!generate(ctx, error)) {
        summary = DemoSummary{};
        return false;
    }
    if (!tx.commit()) {
        error = tx.error();
        summary = DemoSummary{};
        return false;
    }
    return true;
}

} // namespace tessaly
