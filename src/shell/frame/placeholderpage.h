#pragma once

#include "shell/mainpage.h"

#include <functional>

namespace tessaly {

// What a page that is not built yet shows in the tool strip and status bar.
struct PlaceholderTraits
{
    QString caption;
    ToolStripCaptions captions;
    bool searchEnabled = true;
    bool searchTakesTypedCondition = true;
    DateControls dateControls = DateControls::Hidden;
    // Empty: the default fields.
    QStringList dateFields;
    std::optional<PrintTitle> printTitle;
    // A page without a print title prints nothing; this one says it cannot yet.
    bool printSaysNotYet = false;
};

// A tab whose content is still to come: it keeps its place, its tool strip and
// its pop-up menus (whose items say "功能尚未完成").
class PlaceholderPage : public MainPage
{
    Q_OBJECT

public:
    explicit PlaceholderPage(PlaceholderTraits traits, QWidget* parent = nullptr);

    QString caption() const override { return m_traits.caption; }
    ToolStripCaptions toolStripCaptions() const override { return m_traits.captions; }
    bool searchEnabled() const override { return m_traits.searchEnabled; }
    bool searchTakesTypedCondition() const override { return m_traits.searchTakesTypedCondition; }
    DateControls dateControls() const override { return m_traits.dateControls; }
    QStringList dateFields() const override;
    QMenu* contextMenu() const override { return m_contextMenu; }
    QMenu* queryLabelMenu() const override { return m_queryLabelMenu; }
    std::optional<PrintTitle> printTitle() const override { return m_traits.printTitle; }

    bool search() override;
    bool refresh() override;
    bool print() override { return !m_traits.printSaysNotYet; }

    void setContextMenu(QMenu* menu) { m_contextMenu = menu; }
    void setQueryLabelMenu(QMenu* menu) { m_queryLabelMenu = menu; }
    // What the search and refresh buttons do until the page is built; unset
    // they say "功能尚未完成".
    void setSearch(std::function<void()> search) { m_search = std::move(search); }
    void setRefresh(std::function<void()> refresh) { m_refresh = std::move(refresh); }

private:
    PlaceholderTraits m_traits;
    QMenu* m_contextMenu = nullptr;
    QMenu* m_queryLabelMenu = nullptr;
    std::function<void()> m_search;
    std::function<void()> m_refresh;
};

} // namespace tessaly
