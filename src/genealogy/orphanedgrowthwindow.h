#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace tessaly {
struct AppContext;
class GridView;

namespace genealogy {

// The growth records whose member or household was deleted, and the command
// that gives the selected ones to a member.
class OrphanedGrowthWindow : public QDialog
{
    Q_OBJECT

public:
    explicit OrphanedGrowthWindow(AppContext& context, QWidget* parent = nullptr);

    void reload();
    // Gives the selected records to the member chosen in the list.
    void reassignSelected();

    GridView* records() const { return m_records; }
    QComboBox* owners() const { return m_owners; }

private:
    QList<qint64> selectedIds() const;

    AppContext& m_context;
    QLabel* m_caption = nullptr;
    GridView* m_records = nullptr;
    QComboBox* m_owners = nullptr;
    QPushButton* m_reassign = nullptr;
};

} // namespace genealogy
} // namespace tessaly
