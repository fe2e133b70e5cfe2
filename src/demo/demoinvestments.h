#pragma once

#include "demo/demorandom.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly::demo {

struct DemoContext;

// One 财务_投资 row; `book` is its 功能.
struct InvestmentRecord
{
    QString account;
    QString when;
    QString summary;
    double quantity = 0;
    QString unit;
    double price = 0;
    double amount = 0;
    int book = 0;
    QString handler;
};

// Writes the investment books in time order: `fundRecords`, and a small shop and
// a rented flat (book 1) kept by `handlers`, so that the books hold 300 rows a
// unit of scale.
bool addInvestments(DemoContext& ctx, Rng& rng, std::vector<InvestmentRecord> fundRecords,
                    const QStringList& handlers);

} // namespace tessaly::demo
