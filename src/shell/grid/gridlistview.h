#pragma once

#include "shell/grid/gridlistmodel.h"

#include <QWidget>

class QListView;
class QStackedLayout;
class QTreeView;

namespace tessaly {

class Database;
class GridModel;
class ProgressSink;

struct ListOptions
{
    // Lay the columns out anew; otherwise keep the widths the user left.
    bool rebuildColumns = true;
    // The diary list: 类别 chooses the icon.
    bool diaryList = false;
    // The view's image list; no icons without one.
    ListIconProvider icons;
    ProgressSink* progress = nullptr;
};

// A list of query rows in report form (a QTreeView with columns) or as large
// icons (a QListView in icon mode) over the same rows and the same selection.
class GridListView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kPointSize = 9.0; // the old list's 12 pixels

    explicit GridListView(QWidget* parent = nullptr);

    // Runs the query and shows its rows; false when it failed.
    bool fillListView(Database& db, const QString& sql, const QVariantList& params = {},
                      const ListOptions& options = {});

    void setIconMode(bool icons);
    // Every shown column with a title as wide as its title and its contents.
    void fitTitledColumns();
    bool isIconMode() const;

    // The selected row, or -1.
    int currentRow() const;
    void setCurrentRow(int row);

    GridModel* gridModel() const { return m_grid; }
    GridListModel* listModel() const { return m_list; }
    QTreeView* reportView() const { return m_report; }
    QListView* iconView() const { return m_iconView; }

signals:
    void currentRowChanged(int row);
    void rowActivated(int row);

private:
    void layOutColumns();

    GridModel* m_grid = nullptr;
    GridListModel* m_list = nullptr;
    QTreeView* m_report = nullptr;
    QListView* m_iconView = nullptr;
    QStackedLayout* m_stack = nullptr;
};

} // namespace tessaly
