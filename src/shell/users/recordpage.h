#pragma once

#include <QWidget>

namespace tessaly {

class GridView;

// A page of the user and account window. The window's toolbar runs its commands
// on the current page; while the page is adding or editing, only save and cancel
// get through.
class RecordPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The window's caption while the page is browsing.
    virtual QString pageCaption() const = 0;
    virtual bool isEditing() const = 0;
    virtual void addRecord() = 0;
    virtual void editRecord() = 0;
    virtual void saveRecord() = 0;
    virtual void cancelEdit() = 0;
    virtual void deleteRecord() = 0;
    virtual void printRecords() = 0;
    // The list that "上单" and "下单" walk.
    virtual GridView* recordGrid() const = 0;
    // False for a page that only queries: "新增", "修改", "保存", "取消" and "删除"
    // are hidden (the page has its own buttons in their place).
    virtual bool editsRecords() const { return true; }

signals:
    // "新增" or "修改" while editing, pageCaption() otherwise.
    void captionChanged(const QString& caption);
    void editingChanged(bool editing);
};

} // namespace tessaly
