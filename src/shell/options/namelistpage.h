#pragma once

#include "shell/options/optionspage.h"
#include "store/tables.h"

class QListWidget;

namespace tessaly {

// Pages 辈份, 项目, 商家 and 成员: one list of names of a lookup kind, added,
// renamed and deleted through input boxes, and for the ledger lists rebuilt
// from the names the ledger uses.
class NameListPage : public OptionsPage
{
    Q_OBJECT

public:
    NameListPage(AppContext& context, LookupKind kind, const QString& caption,
                 QWidget* parent = nullptr);

    void addEntry() override;
    void editEntry() override;
    void removeEntry() override;
    void reload() override;
    void rebuild() override;

    QListWidget* list() const { return m_list; }
    LookupKind kind() const { return m_kind; }

private:
    bool atGenerationLimit();
    // Asks for a name until one can be added; empty when cancelled.
    QString askNewName();
    QString askRename(const QString& old);
    bool problemShown(const QString& name, bool renaming);
    void afterChange();

    LookupKind m_kind;
    QListWidget* m_list = nullptr;
};

} // namespace tessaly
