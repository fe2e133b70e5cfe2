/*
 * Turns a saved ledger entry and its form into the cell texts the flow list shows, so the grid can
 * change without a requery. flowRowUpdate gives the single row of the one-row layout.
 * flowTransferRows gives both rows of a transfer for the both-rows layout. Amounts are parsed and
 * reformatted with the sign the list's SQL uses.
 */
#include "finance/flowrowupdate.h"

#include "finance/flowquery.h"
#include "finance/moneytext.h"

namespace tessaly::finance {

namespace {

// Example: the text "50" with negative set becomes amountText(-50).
QString signedAmount(const SavedEntry& saved, bool negative)
{
    const double amount = amountFromText(saved.amountText);
    return amountText(negative ? -amount : amount);
}

// Date, amount and the free texts every row of the entry shows.
void setCommonCells(FlowCells& cells, const EntryForm& form, const SavedEntry& saved, bool negative)
{
    cells[flowcolumn::Date] = saved.when.text;
    cells[flowcolumn::Amount] = signedAmount(saved, negative);
    cells[flowcolumn::Item] = form.item;
    cells[flowcolumn::Merchant] = form.merchant;
    cells[flowcolumn::Member] = form.member;
    cells[flowcolumn::Remark] = form.remark;
}

} // namespace

// Only a new row gets its record id, link and type; an edited row keeps these cells. Only expenses
// are negated here, so a transfer's single row shows the positive amount of its 转入 row.
FlowRowUpdate flowRowUpdate(const EntryForm& form, const SavedEntry& saved, bool newEntry)
{
    FlowRowUpdate update;
    update.transfer = form.mode == EntryMode::Transfer;
    FlowCells& cells = update.cells;
    if (newEntry) {
        cells[flowcolumn::RecordId] = QString::number(saved.recordId);
        cells[flowcolumn::Link] = saved.link;
        cells[flowcolumn::Type] = form.modeText();
    }
    setCommonCells(cells, form, saved, form.mode == EntryMode::Expense);
    if (update.transfer) {
        // The transfer's category field holds the paying account, shown with "→"; the subcategory
        // is emptied, matching the merged cells.
        cells[flowcolumn::Category] = payingAccountText(form.category);
        cells[flowcolumn::Subcategory] = QString();
    } else {
        cells[flowcolumn::Category] = form.category;
        cells[flowcolumn::Subcategory] = form.subcategory;
    }
    cells[flowcolumn::Account] = form.account;
    return update;
}

QList<FlowTransferRow> flowTransferRows(const EntryForm& form, const SavedEntry& saved)
{
    // Entries that are not transfers give no rows.
    if (form.mode != EntryMode::Transfer)
        return {};
    FlowTransferRow in{ledgertype::transferIn, saved.link, {}};
    // Shown twice, a transfer's rows keep their own (empty) category.
    setCommonCells(in.cells, form, saved, false);
    in.cells[flowcolumn::Account] = form.account;
    // The 转出 row is negative and lists the paying account (form.category), as flowStatement does.
    // The 转入 row lists the receiving account.
    FlowTransferRow out{ledgertype::transferOut, saved.link, {}};
    setCommonCells(out.cells, form, saved, true);
    out.cells[flowcolumn::Account] = form.category;
    return {in, out};
}

} // namespace tessaly::finance
