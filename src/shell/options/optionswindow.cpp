/*
 * Builds a tabbed QDialog from four NameListPages, a CategoryPage and a GeneralPage, and sends its
 * toolbar actions to whichever page is current. Tabs are added in the order of the Page enum, so a
 * Page value doubles as a tab index. The picker constructor builds the same pages and hides every
 * tab but the category one. m_picker having any value is what marks picker mode. Every way of
 * closing passes through done(), which keeps the normal window open until at least one generation
 * name exists.
 */
#include "shell/options/optionswindow.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/options/generalpage.h"
#include "shell/options/lookupnames.h"
#include "shell/options/namelistpage.h"
#include "shell/prompter.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString directionText(bool expense)
{
    return expense ? QStringLiteral("支出") : QStringLiteral("收入");
}

} // namespace

OptionsWindow::OptionsWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    build();
    setWindowTitle(QStringLiteral("《Tessaly系统》V2.38选项设置"));
}

OptionsWindow::OptionsWindow(AppContext& context, bool pickerExpense, QWidget* parent)
    : QDialog(parent), m_context(context), m_picker(pickerExpense)
{
    build();
    const QString type = directionText(pickerExpense);
    setWindowTitle(QStringLiteral("请选择") + type + QStringLiteral("类别"));
    // Tabs are hidden, not removed, so the Page indexes stay valid.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->setTabVisible(i, i == Categories);
    m_pages->setTabText(Categories, type + QStringLiteral("类别"));
    showPage(Categories);
}

void OptionsWindow::build()
{
    setObjectName(QStringLiteral("选项设置"));
    QToolBar* toolbar = buildToolbar();
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("选项卡"));
    // This order fixes tab indexes 0 to 3, which Generations through Members name.
    const std::pair<LookupKind, const char*> lists[] = {{LookupKind::GenerationName, "辈份"},
                                                        {LookupKind::Item, "项目"},
                                                        {LookupKind::Merchant, "商家"},
                                                        {LookupKind::Member, "成员"}};
    for (const auto& [kind, caption] : lists) {
        auto* page = new NameListPage(m_context, kind, QString::fromUtf8(caption), m_pages);
        m_names << page;
        m_pages->addTab(page, page->caption());
    }
    // m_picker is passed on as it is: empty for the normal window, the direction in picker mode.
    m_categories = new CategoryPage(m_context, QStringLiteral("记账类别"), m_picker, m_pages);
    m_pages->addTab(m_categories, m_categories->caption());
    m_general = new GeneralPage(m_context, m_pages);
    m_pages->addTab(m_general, m_general->caption());
    // The general page's boxes offer what the lists hold now.
    for (OptionsPage* page : std::initializer_list<OptionsPage*>{
             m_names.at(Items), m_names.at(Merchants), m_names.at(Members), m_categories})
        connect(page, &OptionsPage::changed, m_general, &GeneralPage::reload);

    // Tests whether picker mode is on, not which direction it is; an income picker holds false and
    // still counts.
    if (m_picker) {
        m_choose = new QPushButton(QStringLiteral("确定选择"), this);
        m_choose->setObjectName(QStringLiteral("按钮_确定选择"));
        m_choose->setAutoDefault(false);
        m_pages->setCornerWidget(m_choose, Qt::TopRightCorner);
        connect(m_choose, &QPushButton::clicked, this, &OptionsWindow::choose);
        // Both the corner button and the page's picked signal end in choose().
        connect(m_categories, &CategoryPage::picked, this, &OptionsWindow::choose);
    }
    // Connected only after every tab is added, so the toolbar's first state comes from the
    // explicit pageShown() call at the end.
    connect(m_pages, &QTabWidget::currentChanged, this, &OptionsWindow::pageShown);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(toolbar);
    layout->addWidget(m_pages, 1);
    resize(620, 440);
    pageShown();
}

QToolBar* OptionsWindow::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("工具栏"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto action = [bar](const QString& name, const QString& text) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        return a;
    };
    m_add = action(QStringLiteral("按钮_新增"), QStringLiteral("新增"));
    m_edit = action(QStringLiteral("按钮_修改"), QStringLiteral("修改"));
    // The third action is shared: pageShown relabels it 保存 on the general page, and removeOrSave
    // branches on the same test.
    m_removeOrSave = action(QStringLiteral("按钮_删除"), QStringLiteral("删除"));
    QAction* quit = action(QStringLiteral("按钮_退出"), QStringLiteral("退出"));
    connect(m_add, &QAction::triggered, this, &OptionsWindow::addEntry);
    connect(m_edit, &QAction::triggered, this, &OptionsWindow::editEntry);
    connect(m_removeOrSave, &QAction::triggered, this, &OptionsWindow::removeOrSave);
    // 退出 rejects, which still goes through done() and its generation check.
    connect(quit, &QAction::triggered, this, &QDialog::reject);
    return bar;
}

void OptionsWindow::setCategoryEditor(CategoryEditor editor)
{
    m_categories->setCategoryEditor(std::move(editor));
}

void OptionsWindow::showPage(Page page)
{
    m_pages->setCurrentIndex(page);
}

NameListPage* OptionsWindow::namePage(Page page) const
{
    // QList::value gives nullptr for Categories and General, which have no NameListPage.
    return m_names.value(page);
}

OptionsPage* OptionsWindow::currentPage() const
{
    // qobject_cast yields null when the current widget is not an OptionsPage; the callers test for
    // that.
    return qobject_cast<OptionsPage*>(m_pages->currentWidget());
}

void OptionsWindow::pageShown()
{
    // On the general page add and edit are disabled, and the third button saves instead of
    // deleting.
    const bool general = m_pages->currentWidget() == m_general;
    m_add->setEnabled(!general);
    m_edit->setEnabled(!general);
    m_removeOrSave->setText(general ? QStringLiteral("保存") : QStringLiteral("删除"));
}

void OptionsWindow::addEntry()
{
    if (OptionsPage* page = currentPage(); page && page != m_general)
        page->addEntry();
}

void OptionsWindow::editEntry()
{
    if (OptionsPage* page = currentPage(); page && page != m_general)
        page->editEntry();
}

void OptionsWindow::removeOrSave()
{
    if (m_pages->currentWidget() == m_general)
        m_general->save();
    else if (OptionsPage* page = currentPage())
        page->removeEntry();
}

void OptionsWindow::choose()
{
    // The dialog closes only when the category page returns a subcategory; otherwise it stays open
    // with nothing chosen.
    m_chosen = m_categories->pick();
    if (m_chosen)
        accept();
}

void OptionsWindow::done(int result)
{
    // The family tree needs at least one generation. The picker shows no
    // generation page, so it never keeps the user in.
    if (!m_picker && lookupnames::count(m_context.db, LookupKind::GenerationName) == 0) {
        m_context.prompter.warning(defaultCaption(),
                                   QStringLiteral("系统检测到您还没有设置辈份，请只少设置一个。"));
        showPage(Generations);
        return;
    }
    // Accepted and rejected closes both reach this point once the check passes.
    QDialog::done(result);
}

} // namespace tessaly
