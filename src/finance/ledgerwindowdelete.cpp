/*
 * Adapts the flow list to the shared record commands. flowRecords fills a RecordList whose
 * callbacks open the ledger edit window, test whether a row names an entry, and delete a row's
 * entry. deleteFlowEntry hands that list to deleteRecord, together with the prompter.
 */
#include "finance/ledgerwindowdelete.h"

#include "finance/entrydelete.h"
#include "finance/financewindows.h"
#include "finance/ledgerwindowflow.h"
#include "finance/ledgerwindownotice.h"
#include "shell/appcontext.h"
#include "shell/datachanges.h"
#include "shell/grid/gridview.h"

namespace tessaly::finance {

RecordList flowRecords(AppContext& context, GridView& flow, QWidget* parent)
{
    RecordList list;
    list.caption = QStringLiteral("收支流水");
    list.grid = &flow;
    // The callbacks capture context and flow by reference, so the returned list must not outlive
    // either of them.
    list.edit = [&context, &flow, parent] { openLedgerEdit(context, &flow, parent); };
    list.namesRecord = [&flow](int row) { return flowEntryKey(*flow.gridModel(), row).isValid(); };
    list.remove = [&context, &flow](int row) {
        const DeletedEntry deleted = deleteEntry(context.db, flowEntryKey(*flow.gridModel(), row));
        // A notice is shown even when the delete failed, but ledgerChanged is emitted only after a
        // successful delete.
        if (!deleted.notice.isEmpty())
            showNotice(context.prompter, deleted.notice);
        if (deleted.ok)
            emit context.changes.ledgerChanged();
        return deleted.ok;
    };
    return list;
}

bool deleteFlowEntry(AppContext& context, GridView& flow)
{
    return deleteRecord(context.prompter, flowRecords(context, flow, flow.window()));
}

} // namespace tessaly::finance
