/*
 * Pictures the options screens: each tab of the options window, the category picker, the skin
 * window, and the main window under seven skins and under skin id 0. Every picture goes through
 * saveWidgetPicture and the results are combined with AND. saveThemes applies skins one after
 * another and then applies the stored appearance again, so the main window ends up looking as it
 * did before.
 */
#include "app/desktop/optionsscreenshots.h"

#include "app/desktop/screenshots.h"

#include "shell/appcontext.h"
#include "shell/frame/mainwindow.h"
#include "shell/frame/toolstrip.h"
#include "shell/options/appearance.h"
#include "shell/options/categorypage.h"
#include "shell/options/optionswindow.h"
#include "shell/options/skinsettings.h"
#include "shell/options/skinthemes.h"
#include "shell/options/skinwindow.h"
#include "shell/pageorder.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace tessaly {

namespace {

// The first category of the first root that has one, so that the
// subcategory list shows something.
void selectFirstCategory(CategoryPage& page)
{
    // Roots are tried from the last to the first. The first one found with children gets its first
    // child selected, plus the first subcategory row. Nothing is selected when no root has
    // children.
    QTreeWidget* tree = page.tree();
    for (int i = tree->topLevelItemCount() - 1; i >= 0; --i) {
        if (QTreeWidgetItem* root = tree->topLevelItem(i); root->childCount() > 0) {
            tree->setCurrentItem(root->child(0));
            page.subcategoryList()->setCurrentRow(0);
            return;
        }
    }
}

bool saveOptionsPages(AppContext& context, MainWindow& window, const QString& folder)
{
    bool ok = true;
    OptionsWindow options(context, &window);
    selectFirstCategory(*options.categoryPage());
    // The loop variable is both the page enum value and the tab index passed to tabText, so
    // Generations through General must be consecutive and in tab order.
    for (int page = OptionsWindow::Generations; page <= OptionsWindow::General; ++page) {
        options.showPage(OptionsWindow::Page(page));
        ok &= saveWidgetPicture(options, folder,
                                QStringLiteral("options-") + options.pages()->tabText(page));
    }
    OptionsWindow picker(context, true, &window);
    // The picker gets the same first-category selection, so its subcategory list is filled too.
    selectFirstCategory(*picker.categoryPage());
    ok &= saveWidgetPicture(picker, folder, QStringLiteral("options-picker"));
    return ok;
}

bool saveThemes(AppContext& context, MainWindow& window, const QString& folder)
{
    using skinthemes::Family;
    bool ok = true;
    // One skin of each family: 银白, Darkroyale, QQ2009_窄_底边, 中国红, 炫绿, 积木, Xenes.
    const std::pair<Family, int> shown[] = {
        {Family::Light, 18}, {Family::Dark, 15}, {Family::Blue, 4},   {Family::Red, 13},
        {Family::Green, 6},  {Family::Warm, 7},  {Family::Purple, 27}};
    // The finance flow page is searched once before the skins, so every theme picture shows the
    // same rows.
    window.setCurrentPage(int(Page::FinanceFlow));
    window.toolStrip()->searchButton()->click();
    // For example, {Family::Green, 6} applies skin 6 and saves "theme-" plus familyName(Green).
    for (const auto& [family, skinId] : shown) {
        SkinSettings skin;
        skin.skinId = skinId;
        applyAppearance(skin);
        ok &= saveWidgetPicture(window, folder,
                                QStringLiteral("theme-") + skinthemes::familyName(family));
    }
    applyAppearance(SkinSettings{0});
    ok &= saveWidgetPicture(window, folder, QStringLiteral("theme-plain"));
    // Puts the user's stored skin back after the plain picture.
    applyStoredAppearance(context.settings);
    return ok;
}

} // namespace

bool saveOptionsScreenshots(AppContext& context, MainWindow& window, const QString& folder)
{
    bool ok = saveOptionsPages(context, window, folder);
    {
        // The skin window lives only in this block and is closed before the themes are pictured.
        SkinWindow skins(context, &window);
        ok &= saveWidgetPicture(skins, folder, QStringLiteral("skin"));
    }
    ok &= saveThemes(context, window, folder);
    return ok;
}

} // namespace tessaly
