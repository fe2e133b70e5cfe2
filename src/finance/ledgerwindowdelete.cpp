#include "finance/ledgerwindowdelete.h"

#include "finance/entrydelete.h"
#include "finance/ledgerwindowflow.h"
#include "finance/ledgerwindownotice.h"
#include "shell/appcontext.h"
#include "shell/datachanges.h"
#include "shell/grid/gridview.h"

namespace tessaly::finance {

bool deleteFlowEntry(AppContext& context, GridView& flow)
{
    const int row = flow.currentDataRow();
    if (row < 0)
        return false;
    const EntryKey key = flowEntryKey(*flow.gridModel(), row);
    if (!key.isValid())
        return false;
    if (!showNotice(context.prompter, deleteEntryQuestion(QString::number(row + 1))))
        return false;
    const DeletedEntry deleted = deleteEntry(context.db, key);
    if (!deleted.notice.isEmpty())
        showNotice(context.prompter, deleted.notice);
    if (!deleted.ok)
        return false;
    flow.gridModel()->removeDataRow(row);
    emit context.changes.ledgerChanged();
    return true;
}

} // namespace tessaly::finance
