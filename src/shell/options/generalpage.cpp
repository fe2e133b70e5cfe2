/*
 * Edits the ledger entry defaults and a few program settings. Each default box is numbered by
 * ledgerdefaults::boxNumber from an entry kind (Income, Expense, Transfer) and a field, and
 * m_boxes maps that number to an editable combo box. reload first fills every box's choices from
 * the database, then sets the stored texts from ledgerdefaults::load and the database settings;
 * save checks the photo folder and writes everything back. The page shown after login is written
 * to the per-user settings as soon as it is chosen, not by save.
 */
#include "shell/options/generalpage.h"

#include "shell/appcontext.h"
#include "shell/appsession.h"
#include "shell/datachanges.h"
#include "shell/options/categorylists.h"
#include "shell/options/ledgerdefaults.h"
#include "shell/options/lookupnames.h"
#include "shell/options/photofolder.h"
#include "shell/pageorder.h"
#include "shell/prompter.h"
#include "store/database.h"
#include "store/dbsettings.h"
#include "store/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

using ledgerdefaults::boxNumber;

// Field numbers start at 1, matching the 1..kFields range that ledgerdefaults::save accepts;
// reload also uses int(LookupKind::Item), Merchant and Member as field numbers for those three
// boxes.
enum Field { Item = 1, Merchant, Member, Category, Subcategory, Account };
// The first factor of a box number.
enum EntryKind { Income = 1, Expense, Transfer };

const QStringList& pageCaptions()
{
    // The combo box index of a caption is the value stored as the first page.
    static const QStringList captions{
        QStringLiteral("首页"),     QStringLiteral("人员查询"), QStringLiteral("辈份结构"),
        QStringLiteral("家庭结构"), QStringLiteral("记事本"),   QStringLiteral("收支流水"),
        QStringLiteral("收支统计"), QStringLiteral("通话明细"), QStringLiteral("通话统计"),
        QStringLiteral("投资流水"), QStringLiteral("投资统计"), QStringLiteral("通讯录")};
    return captions;
}

QStringList accountNames(Database& db)
{
    QStringList names;
    // Accounts with an empty name are left out; the list is ordered by type, then name.
    Statement st =
        db.prepare(QStringLiteral("select 账户 from 财务_账户 where 账户<>'' order by 类型,账户"));
    while (st.next())
        names << st.text(0);
    return names;
}

// A transfer reuses the Category and Account fields as its source and target accounts, which
// reload fills with account names.
QString fieldCaption(int entryKind, int field)
{
    switch (field) {
    case Item:
        return QStringLiteral("项目");
    case Merchant:
        return QStringLiteral("商家");
    case Member:
        return QStringLiteral("成员");
    case Category:
        return entryKind == Transfer ? QStringLiteral("转出账户") : QStringLiteral("类别");
    case Subcategory:
        return QStringLiteral("子类别");
    default:
        return entryKind == Transfer ? QStringLiteral("转入账户") : QStringLiteral("账户");
    }
}

} // namespace

GeneralPage::GeneralPage(AppContext& context, QWidget* parent)
    : OptionsPage(context, QStringLiteral("通用设置"), parent)
{
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("相片路径"));
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("按钮_相片路径"));
    browse->setText(QStringLiteral("..."));
    m_solarView = new QCheckBox(QStringLiteral("日期框以阳历显示视图"), this);
    m_solarView->setObjectName(QStringLiteral("农历框视图"));
    m_lunarReminders = new QCheckBox(QStringLiteral("【纪念日】\n【祭  日】以农历提醒"), this);
    m_lunarReminders->setObjectName(QStringLiteral("成家农历提醒"));
    m_reminderDays = new QSpinBox(this);
    m_reminderDays->setObjectName(QStringLiteral("近期提醒天数"));
    m_reminderDays->setRange(0, kMaxReminderDays);
    m_reminderDays->setSuffix(QStringLiteral("天"));
    m_firstPage = new QComboBox(this);
    m_firstPage->setObjectName(QStringLiteral("登录后显示"));
    // Each entry gets a two-digit prefix: index 0 becomes "01.首页".
    for (int i = 0; i < pageCaptions().size(); ++i)
        m_firstPage->addItem(QStringLiteral("%1.").arg(i + 1, 2, 10, QLatin1Char('0')) +
                             pageCaptions().at(i));

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("人员相片存放路径："), this));
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    auto* checks = new QHBoxLayout;
    checks->addWidget(m_solarView);
    checks->addWidget(m_lunarReminders);
    checks->addWidget(new QLabel(QStringLiteral("首页提醒未来"), this));
    checks->addWidget(m_reminderDays);
    checks->addStretch(1);
    checks->addWidget(new QLabel(QStringLiteral("登录后显示"), this));
    checks->addWidget(m_firstPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(buildDefaults(), 1);
    layout->addLayout(folderRow);
    layout->addLayout(checks);

    connect(browse, &QToolButton::clicked, this, &GeneralPage::chooseFolder);
    // activated is emitted only for a user's choice, so setCurrentIndex in reload does not write
    // the setting back.
    connect(m_firstPage, &QComboBox::activated, this, [this](int index) {
        m_context.settings.write(uservalues::firstPage, index, m_context.session.userName);
    });
    // Only income and expense category boxes drive a subcategory box; a transfer has none.
    for (const int kind : {Income, Expense})
        connect(m_boxes.value(boxNumber(kind, Category)), &QComboBox::currentTextChanged, this,
                [this, kind] { fillSubcategories(kind); });
    reload();
}

QWidget* GeneralPage::buildDefaults()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("默认值"));
    // This order sets the grid places, two fields to a grid row: Category and Subcategory on row
    // 0, Account and Item on row 1, Merchant and Member on row 2.
    const QList<int> order{Category, Subcategory, Account, Item, Merchant, Member};
    for (const int kind : {Income, Expense, Transfer}) {
        auto* page = new QWidget(tabs);
        auto* grid = new QGridLayout(page);
        int row = 0;
        for (const int field : order) {
            auto* box = new QComboBox(page);
            box->setEditable(true);
            box->setObjectName(QStringLiteral("默认框%1").arg(boxNumber(kind, field)));
            // The box is stored before the transfer check, so the hidden transfer subcategory box
            // still exists in m_boxes and is saved with the rest.
            m_boxes.insert(boxNumber(kind, field), box);
            // A transfer has no subcategory.
            if (kind == Transfer && field == Subcategory) {
                box->hide();
                continue;
            }
            // Visible box n goes to grid row n / 2, label column (n % 2) × 2 and box column one
            // further: box 3 sits at row 1, label column 2, box column 3.
            grid->addWidget(new QLabel(fieldCaption(kind, field), page), row / 2, (row % 2) * 2);
            grid->addWidget(box, row / 2, (row % 2) * 2 + 1);
            ++row;
        }
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        // The empty grid row 3 takes the spare height, keeping the boxes at the top.
        grid->setRowStretch(3, 1);
        tabs->addTab(page, kind == Income    ? QStringLiteral("收入")
                           : kind == Expense ? QStringLiteral("支出")
                                             : QStringLiteral("转账"));
    }
    return tabs;
}

void GeneralPage::fillBox(int number, const QStringList& items)
{
    QComboBox* box = m_boxes.value(number);
    // The typed text is kept across refilling, and the blocker stops currentTextChanged so
    // refilling a category box does not trigger fillSubcategories midway.
    const QString text = box->currentText();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

void GeneralPage::fillSubcategories(int entryKind)
{
    const QString category = m_boxes.value(boxNumber(entryKind, Category))->currentText();
    QStringList names;
    // An empty category leaves the subcategory box with no choices; empty and repeated subcategory
    // names are dropped.
    if (!category.isEmpty()) {
        for (const categorylists::Subcategory& s :
             categorylists::subcategories(m_context.db, entryKind == Expense, category))
            if (!s.subcategory.isEmpty() && !names.contains(s.subcategory))
                names << s.subcategory;
    }
    fillBox(boxNumber(entryKind, Subcategory), names);
}

void GeneralPage::reload()
{
    Database& db = m_context.db;
    // These name lists are the same for all three entry kinds.
    for (const auto kind : {LookupKind::Item, LookupKind::Merchant, LookupKind::Member}) {
        const QStringList names = lookupnames::names(db, kind);
        for (const int entry : {Income, Expense, Transfer})
            fillBox(boxNumber(entry, int(kind)), names);
    }
    const QStringList accounts = accountNames(db);
    // Both transfer boxes, source and target, take account names.
    for (const int number : {boxNumber(Income, Account), boxNumber(Expense, Account),
                             boxNumber(Transfer, Category), boxNumber(Transfer, Account)})
        fillBox(number, accounts);
    fillBox(boxNumber(Income, Category), categorylists::categories(db, false));
    fillBox(boxNumber(Expense, Category), categorylists::categories(db, true));
    const QMap<int, QString> defaults = ledgerdefaults::load(db);
    // Stored texts override what fillBox kept; a key with no box gives nullptr and is skipped.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        if (QComboBox* box = m_boxes.value(it.key()))
            box->setEditText(it.value());
    }
    // The subcategory choices are refilled for the loaded category, then the stored subcategory
    // text is set again on top.
    for (const int kind : {Income, Expense}) {
        const QString subcategory = defaults.value(boxNumber(kind, Subcategory));
        fillSubcategories(kind);
        m_boxes.value(boxNumber(kind, Subcategory))->setEditText(subcategory);
    }
    m_folder->setText(textSetting(db, settingkeys::photoFolder, SettingAccess::Read, QString()));
    m_solarView->setChecked(intSetting(db, settingkeys::lunarBoxView, SettingAccess::Read, 0) == 1);
    m_lunarReminders->setChecked(
        intSetting(db, settingkeys::lunarAnniversaries, SettingAccess::Read, 0) == 1);
    m_reminderDays->setValue(
        intSetting(db, settingkeys::reminderDays, SettingAccess::Read, kDefaultReminderDays));
    const int first = m_context.settings.read(uservalues::firstPage, m_context.session.userName);
    // A stored value outside 0..kPageCount-1 falls back to the first page.
    m_firstPage->setCurrentIndex(first >= 0 && first < kPageCount ? first : 0);
}

void GeneralPage::chooseFolder()
{
    const QString folder = m_context.prompter.chooseFolder(
        QStringLiteral("请选择要存放人员相片的文件夹"), m_folder->text());
    // An empty answer leaves the field as it was.
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

bool GeneralPage::save()
{
    Database& db = m_context.db;
    const QString folder = m_folder->text().trimmed();
    // An empty folder passes the check and is then not written, so the stored folder stays
    // unchanged.
    if (!folder.isEmpty() && !usablePhotoFolder(folder)) {
        m_context.prompter.warning(defaultCaption(),
                                   QStringLiteral("人员相片存放路径【") + folder +
                                       QStringLiteral("】不存在或者不能写入，请重新选择。"));
        m_folder->setFocus();
        return false;
    }
    QMap<int, QString> texts;
    // Every box is saved, including the hidden transfer subcategory box, with its text trimmed.
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it)
        texts.insert(it.key(), it.value()->currentText().trimmed());
    // The defaults are written first; if that fails, none of the settings below are written.
    if (!ledgerdefaults::save(db, texts)) {
        m_context.prompter.error(defaultCaption(), QStringLiteral("保存系统设置失败！"));
        return false;
    }
    if (!folder.isEmpty())
        textSetting(db, settingkeys::photoFolder, SettingAccess::Write, folder);
    intSetting(db, settingkeys::lunarAnniversaries, SettingAccess::Write,
               m_lunarReminders->isChecked() ? 1 : 0);
    intSetting(db, settingkeys::lunarBoxView, SettingAccess::Write,
               m_solarView->isChecked() ? 1 : 0);
    intSetting(db, settingkeys::reminderDays, SettingAccess::Write, m_reminderDays->value());
    // Listeners are told of the new settings before the page emits changed and the success message
    // is shown.
    emit m_context.changes.settingsChanged();
    emit changed();
    m_context.prompter.information(defaultCaption(), QStringLiteral("保存系统设置操作成功！"));
    return true;
}

} // namespace tessaly
