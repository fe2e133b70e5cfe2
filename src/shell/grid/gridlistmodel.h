#pragma once

#include <QIcon>
#include <QIdentityProxyModel>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace tessaly {

class GridModel;

// The image list of a list view: icon number → icon. The icon set belongs to
// the caller.
using ListIconProvider = std::function<QIcon(int)>;

// The diary's fixed categories in the order of their icons 0 … 6; any other
// category text gets icon 7.
const QStringList& diaryCategories();

// The icon number of a row of a report list, from its fields in order (a later
// rule overrides an earlier one): 性别 "男" 0, else 1; in the diary list 类别 by
// category (0 … 7); 关系 "户主" the row's 排名 + 2. None when no rule applies.
std::optional<int> listIconIndex(const QStringList& captions, const QVariantList& values,
                                 bool diaryList);

// Report-list form of a GridModel's rows: numbers in general form, money with
// 4 decimals, yes/no as "√", text as it comes, dates as stored (the day alone
// at midnight), list alignment, and
// the row's icon in its first cell. No colours, except grey text for the
// rows of the dead (a 去世 field that is set).
class GridListModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit GridListModel(QObject* parent = nullptr);

    void setGridModel(GridModel* model);
    GridModel* gridModel() const { return m_grid; }
    void setIconProvider(ListIconProvider provider) { m_icons = std::move(provider); }
    void setDiaryList(bool diaryList) { m_diaryList = diaryList; }

    // Report-view width of a column: columnWidth(field, 80) × 1.25; 0 hides it.
    int listColumnWidth(int column) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString displayText(int row, int column) const;
    bool deceased(int row) const;
    QVariant icon(int row) const;

    GridModel* m_grid = nullptr;
    ListIconProvider m_icons;
    bool m_diaryList = false;
};

} // namespace tessaly
