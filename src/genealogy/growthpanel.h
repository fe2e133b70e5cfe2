#pragma once

#include <QWidget>

class QLabel;

namespace tessaly {
struct AppContext;
class GridView;
} // namespace tessaly

namespace tessaly::genealogy {

// The growth grid of page 2, beside the generation tree: the records of the
// person last clicked in the tree, oldest first, read-only.
class GrowthPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 99;
    static constexpr int kNarrowNotes = 175;
    static constexpr int kWideNotes = 315;

    explicit GrowthPanel(AppContext& context, QWidget* parent = nullptr);

    GridView* grid() const { return m_grid; }
    QString personName() const;
    qint64 personId() const { return m_personId; }
    // The 记录顺序 of the selected record, or 0.
    qint64 selectedRecordId() const;

    // Shows the records of the member with this 记录顺序 (0 shows nothing).
    void showPerson(qint64 personId);
    void refresh() { showPerson(m_personId); }
    // The notes column is wider while the main window's side bar is hidden.
    void setSideBarHidden(bool hidden);
    int notesWidth() const { return m_sideBarHidden ? kWideNotes : kNarrowNotes; }

signals:
    // A record row was double-clicked: its person and record.
    void recordActivated(qint64 personId, qint64 recordId);

private:
    AppContext& m_context;
    QLabel* m_name = nullptr;
    GridView* m_grid = nullptr;
    qint64 m_personId = 0;
    bool m_sideBarHidden = false;
};

} // namespace tessaly::genealogy
