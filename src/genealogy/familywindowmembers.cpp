/*
 * Member-side actions of the family window: adding, editing and deleting members and registering
 * their life events, each working on the current row of the member list. Adding puts a placeholder
 * row in the list, runs a modal member window over it, then removes the placeholder if it is still
 * current. After each change the lists are refilled from the stored household and member
 * conditions, and the selection goes back to the same or nearest row. m_memberWindow points at the
 * stack-allocated member window only while it runs. When a registration is active, startEvent
 * writes the new flag into the grid row itself and afterEvent refreshes the registration names and
 * counts.
 */
#include "genealogy/familywindow.h"

#include "genealogy/eventwindow.h"
#include "genealogy/familycodes.h"
#include "genealogy/familyconditions.h"
#include "genealogy/householdpanel.h"
#include "genealogy/households.h"
#include "genealogy/memberform.h"
#include "genealogy/memberlists.h"
#include "genealogy/memberpanel.h"
#include "genealogy/members.h"
#include "genealogy/memberwindow.h"
#include "genealogy/personfields.h"
#include "genealogy/photofiles.h"
#include "genealogy/photoview.h"
#include "genealogy/picturedrop.h"
#include "genealogy/queryhistory.h"
#include "genealogy/registration.h"
#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/frame/icons.h"
#include "shell/grid/gridlistview.h"
#include "shell/grid/gridmodel.h"
#include "shell/lunar/lunardatebox.h"
#include "shell/prompter.h"
#include "store/database.h"
#include "store/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

// The member side of the family window: adding, editing and deleting members,
// and registering their life events.
namespace tessaly::genealogy {

void FamilyWindow::addMember()
{
    const int rows = m_members->gridModel()->dataRowCount();
    // With no household selected the code passed on is empty, and checkCanAddMember judges that
    // case together with the row count.
    const QString code = selectedHouseholdRow() < 0 ? QString() : m_panel->code();
    const Outcome allowed = checkCanAddMember(rows, code);
    if (!allowed.ok)
        return showOutcome(m_context.prompter, allowed);
    // The placeholder becomes the current row first, so the member list shows the entry being
    // added while the window is open.
    appendMemberPlaceholder();
    openMemberWindow(true);
    // After a save, memberSaved has refilled the list and selected the saved member, so this
    // removes something only if a continued add left a fresh placeholder current.
    dropMemberPlaceholder();
}

void FamilyWindow::appendMemberPlaceholder()
{
    GridModel* list = m_members->gridModel();
    // The row has one null cell per column; only name, code and number are filled.
    QVariantList values(list->columnCount());
    values[MemberName] = kPlaceholderRow;
    values[MemberCode] = m_panel->code();
    values[MemberNumber] = kPlaceholderRow;
    // appendDataRow returns the new row's index, and making it current is what lets
    // dropMemberPlaceholder find it later.
    m_members->setCurrentRow(list->appendDataRow(values));
}

void FamilyWindow::dropMemberPlaceholder()
{
    GridModel* list = m_members->gridModel();
    const int row = m_members->currentRow();
    // Only a current row whose number is the placeholder value is removed, so a real member
    // selected after a refill is left alone.
    if (!list->isDataRow(row) || list->rawValue(row, MemberNumber).toString() != kPlaceholderRow)
        return;
    list->removeDataRow(row);
    const int rows = list->dataRowCount();
    // Example: placeholder at row 5 of 6 is removed, rows becomes 5 and row 4, the new last row,
    // is selected; with no rows left the selection is not set.
    if (rows > 0)
        m_members->setCurrentRow(qMin(row, rows - 1));
}

void FamilyWindow::editMember(const QString& caption)
{
    if (!m_members->gridModel()->isDataRow(m_members->currentRow()))
        return showOutcome(m_context.prompter, selectMemberFirst(caption));
    openMemberWindow(false);
}

void FamilyWindow::openMemberWindow(bool adding)
{
    const GridModel& list = *m_members->gridModel();
    const int row = m_members->currentRow();
    MemberWindowRequest request;
    request.adding = adding;
    // When adding, the code comes from the household panel and the number stays empty; when
    // editing, both are read from the current row.
    request.code = adding ? m_panel->code() : list.rawValue(row, MemberCode).toString();
    request.number = adding ? QString() : list.rawValue(row, MemberNumber).toString();
    request.startOrdinal = m_panel->ordinal();
    request.householdKinship = m_panel->kinship();
    request.numberLocked = m_mode == FamilyWindowMode::Browse;
    // Outside entry modes the panel's ordinal is replaced by the ordinal of the household head
    // found under kHeadNumber, or 1 when no head is found.
    if (!isEntryMode(m_mode)) {
        // Without the household side, the member's own household gives the start.
        const auto head = findMember(m_context.db, request.code, kHeadNumber);
        request.startOrdinal = head ? head->fields.ordinal : 1;
    }
    // The window lives on the stack, so m_memberWindow is valid only during exec and is cleared
    // right after it.
    MemberWindow window(m_context, request, this);
    m_memberWindow = &window;
    // The first callback moves the list's current row by step and returns the new row's code and
    // number; past either end it returns nullopt and leaves the row unchanged. Example: current
    // row 3 with step -1 selects row 2. The second callback only tests whether that move is
    // possible.
    window.setNavigator(
        [this](int step) -> std::optional<MemberPlace> {
            const int next = m_members->currentRow() + step;
            const GridModel& members = *m_members->gridModel();
            if (!members.isDataRow(next))
                return std::nullopt;
            m_members->setCurrentRow(next);
            return MemberPlace{members.rawValue(next, MemberCode).toString(),
                               members.rawValue(next, MemberNumber).toString()};
        },
        [this](int step) {
            return m_members->gridModel()->isDataRow(m_members->currentRow() + step);
        });
    connect(&window, &MemberWindow::saved, this,
            [this, &window](const QString& code, const QString& number, bool) {
                memberSaved(code, number);
                if (window.continuesAdding())
                    appendMemberPlaceholder();
            });
    window.exec();
    m_memberWindow = nullptr;
}

void FamilyWindow::memberSaved(const QString& code, const QString& number)
{
    // The head's new name shows in the household list and its fields.
    const int householdRow = selectedHouseholdRow();
    // Only entry modes show the household side; the list is refilled so a changed head name
    // appears there, and the row is restored with the list's signals blocked while the panel is
    // redrawn directly.
    if (isEntryMode(m_mode) && householdRow >= 0) {
        fillHouseholds(m_householdCondition);
        const QSignalBlocker block(m_households);
        m_households->setCurrentRow(householdRow);
        m_panel->showRow(*m_households->gridModel(), householdRow, false);
    }
    fillMembers(m_memberCondition);
    const GridModel& members = *m_members->gridModel();
    // If no row matches the saved code and number, the current row stays wherever the refill left
    // it.
    for (int row = 0; row < members.dataRowCount(); ++row) {
        if (members.rawValue(row, MemberCode).toString() == code &&
            members.rawValue(row, MemberNumber).toString() == number) {
            m_members->setCurrentRow(row);
            break;
        }
    }
}

void FamilyWindow::deleteMember(const QString& caption)
{
    const GridModel& list = *m_members->gridModel();
    const int row = m_members->currentRow();
    if (!list.isDataRow(row))
        return showOutcome(m_context.prompter, selectMemberFirst(caption));
    const QString name = list.rawValue(row, MemberName).toString();
    // Declining the confirmation ends the method with nothing changed.
    if (!m_context.prompter.confirm(defaultCaption(), deleteMemberQuestion(name)))
        return;
    const Outcome deleted =
        genealogy::deleteMember(m_context.db, list.rawValue(row, MemberCode).toString(),
                                list.rawValue(row, MemberNumber).toString(), name);
    // The outcome is shown whether the delete succeeded or failed; only success goes on to notify
    // and refill.
    showOutcome(m_context.prompter, deleted);
    if (!deleted.ok)
        return;
    emit m_context.changes.membersChanged();
    fillMembers(m_memberCondition);
    const int rows = m_members->gridModel()->dataRowCount();
    if (rows > 0)
        m_members->setCurrentRow(qMin(row, rows - 1));
}

void FamilyWindow::startEvent(EventKind kind, const QString& caption)
{
    const GridModel& list = *m_members->gridModel();
    const int row = m_members->currentRow();
    if (!list.isDataRow(row))
        return showOutcome(m_context.prompter, selectMemberFirst(caption));
    // The date and place sit in the two columns right after the flag: a death uses the died
    // columns, any other kind the married columns.
    const int flagCell = kind == EventKind::Death ? MemberDied : MemberMarried;
    EventMember member;
    member.code = list.rawValue(row, MemberCode).toString();
    member.number = list.rawValue(row, MemberNumber).toString();
    member.name = list.rawValue(row, MemberName).toString();
    member.date = list.rawValue(row, flagCell + 1);
    member.place = list.rawValue(row, flagCell + 2).toString();
    // A stored 0 is "not registered"; only a set flag asks first.
    const QVariant flag = list.rawValue(row, flagCell);
    // A null or 0 flag counts as unregistered; any other value asks before registering again, and
    // declining ends here.
    if (!flag.isNull() && flag.toInt() != 0 &&
        !m_context.prompter.confirm(defaultCaption(), alreadyRegisteredQuestion(kind, member.name)))
        return;
    EventWindow window(m_context, kind, member, this);
    if (window.exec() != QDialog::Accepted)
        return;
    if (m_registration) {
        // The registered member stays in view with the new state, although the
        // mode's own list would no longer hold him.
        GridModel& rows = *m_members->gridModel();
        // A ticked result stores -1 and the date text, an unticked one 0 and a null date; the
        // place is written in both cases.
        rows.setRawValue(row, flagCell, window.ticked() ? -1 : 0);
        rows.setRawValue(row, flagCell + 1,
                         window.ticked() ? QVariant(window.result().dateText) : QVariant());
        rows.setRawValue(row, flagCell + 2, window.place());
    }
    afterEvent(kind, member.name, window.result().foundedCode);
}

void FamilyWindow::afterEvent(EventKind kind, const QString& name, const QString& foundedCode)
{
    Q_UNUSED(kind);
    emit m_context.changes.membersChanged();
    const int memberRow = m_members->currentRow();
    // A non-empty founded code means the event created a household, so the entry-mode household
    // list is reloaded with every household, keeping the same row index.
    if (!foundedCode.isEmpty() && isEntryMode(m_mode)) {
        const int keep = selectedHouseholdRow();
        fillHouseholds(Condition::all());
        const QSignalBlocker block(m_households);
        m_households->setCurrentRow(keep);
    }
    // In registration mode the member list is not refilled, so the values startEvent wrote stay
    // visible; only the group title is updated.
    if (m_registration) {
        refreshRegistration();
    } else {
        fillMembers(m_memberCondition);
        const int rows = m_members->gridModel()->dataRowCount();
        if (rows > 0)
            m_members->setCurrentRow(qMin(memberRow, rows - 1));
    }
    if (!foundedCode.isEmpty() && isEntryMode(m_mode)) {
        // The new household is found by the member's name in the "姓名" column, and the list takes
        // focus; this setCurrentRow runs without a signal blocker.
        const int founded = m_households->gridModel()->findRow(QStringLiteral("姓名"), name);
        if (founded >= 0) {
            m_households->setCurrentRow(founded);
            m_households->setFocus();
        }
    }
    if (m_registration) {
        // The query list is reloaded with the names for the active registration, with no item
        // selected.
        m_queryText->clear();
        m_queryText->addItems(registrationNames(m_context.db, *m_registration));
        m_queryText->setCurrentIndex(-1);
    }
}

void FamilyWindow::refreshRegistration()
{
    // The group title takes the caption of the registration counts; with no registration active
    // nothing changes.
    if (m_registration)
        m_memberGroup->setTitle(registrationCounts(m_context.db, *m_registration).caption);
}

} // namespace tessaly::genealogy
