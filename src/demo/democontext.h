#pragma once

#include "demo/demodata.h"
#include "demo/demofamilybuilder.h"
#include "demo/demolookups.h"
#include "demo/demowriter.h"
#include "store/clock.h"
#include "store/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

namespace tessaly::demo {

// What the parts of the generator share, handed from one part to the next.
struct DemoContext
{
    DemoContext(Database& database, const DemoOptions& demoOptions, DemoSummary& demoSummary)
        : db(database), writer(database), options(demoOptions), summary(demoSummary),
          today(database.clock().today()), first(today.addYears(-5)), last(today.addDays(-1))
    {}

    Database& db;
    Writer writer;
    const DemoOptions& options;
    DemoSummary& summary;
    QDate today, first, last; // the dated rows fall from `first` to `last`
    QStringList generations;  // generation names of kind 0, by rank
    std::unique_ptr<FamilyBuilder> family;
    int me = -1; // the person the ledger, the calls and the forms of address are seen from
    UsedValues used;
    QString failure;

    bool query(const QString& sql, QueryResult& out, const QVariantList& params = {})
    {
        out = db.query(sql, params);
        return out.ok;
    }
    bool fail(const QString& message)
    {
        failure = message;
        return false;
    }
};

} // namespace tessaly::demo
