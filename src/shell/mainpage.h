#pragma once

#include "shell/pagestatus.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class QAbstractItemView;
class QMenu;

namespace tessaly {

// How the tool strip's date-range controls look while a page is shown.
enum class DateControls { Hidden, Range, FieldBoxOnly };

// The captions of the tool strip's buttons on a page.
struct ToolStripCaptions
{
    QString search = QStringLiteral("查询");
    QString home = QStringLiteral("首页");
    QString refresh = QStringLiteral("刷新");
    QString print = QStringLiteral("打印");
    QString saveDiary = QStringLiteral("保存日记");
    QString cancelDiary = QStringLiteral("取消保存");
    bool diaryButtonsVisible = false;
    // Off while the page edits in place: 查询, 首页, 刷新, 打印, the search box and
    // the date-range query wait until the edit is saved or cancelled.
    bool queryControlsEnabled = true;

    // The usual captions with another caption on the refresh button.
    static ToolStripCaptions withRefresh(const QString& refresh)
    {
        ToolStripCaptions captions;
        captions.refresh = refresh;
        return captions;
    }
};

struct PrintTitle
{
    QString title;
    int size = 0;
};

// One tab of the main window. A page brings its own content, menus and
// commands; the main window asks it what to show in the shared tool strip and
// status bar while it is current, and passes the tool strip's commands on.
// Pages are added in tab order by the program (MainWindow::addPage); the frame
// knows none of them.
class MainPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The tab's caption, also shown in the window title.
    virtual QString caption() const = 0;

    virtual ToolStripCaptions toolStripCaptions() const;
    // Shown in the search box's place when the box is disabled.
    virtual bool searchEnabled() const { return true; }
    // In manual query mode an empty search box is refused before search() runs.
    virtual bool searchTakesTypedCondition() const { return true; }
    virtual DateControls dateControls() const { return DateControls::Hidden; }
    // Asked each time the page is shown: statistics pages offer their years.
    virtual QStringList dateFields() const;
    // The caption of status pane 11.
    virtual QString balancePaneCaption() const { return QStringLiteral("余额"); }

    // A right click on the page; none by default.
    virtual QMenu* contextMenu() const { return nullptr; }
    // A left click on the query label; the label shows a hand only when there is one.
    virtual QMenu* queryLabelMenu() const { return nullptr; }
    // The list that 导出Excel… and 导出CSV… write: by default the largest grid
    // the page shows; none for a page without a table.
    virtual QAbstractItemView* exportView() const;

    // The tool strip's commands. Each returns false when the page has none, and
    // the main window says "功能尚未完成".
    virtual bool search() { return false; }
    virtual bool dateQuery() { return false; }
    virtual bool refresh() { return false; }
    virtual bool print() { return false; }
    // The buttons captioned 保存日记 and 取消保存 unless the page names them otherwise.
    virtual bool saveDiary() { return false; }
    virtual bool cancelDiary() { return false; }
    // Empty for a page that prints nothing.
    virtual std::optional<PrintTitle> printTitle() const { return std::nullopt; }

    // The page has become the current tab (after the tool strip was set up for it).
    virtual void activated() {}

    // The status bar texts of this page, shown while it is the current tab.
    PageStatus& status() const { return *m_status; }

signals:
    // Captions, date fields or menus changed while the page is shown: the main
    // window applies the page again.
    void appearanceChanged();
    // A "返回" of the page's menus.
    void backRequested();

private:
    PageStatus* m_status = new PageStatus(this);
};

} // namespace tessaly
