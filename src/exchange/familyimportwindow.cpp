/*
 * A dialog that imports a GEDCOM family tree in two steps. chooseFile asks for a file, and preview
 * reads and plans it into m_plan. showPlan rebuilds the member tree, the report, the summary and
 * the Import button's state from m_plan alone. importPlan saves m_plan and announces the change
 * through membersChanged. It then clears the plan, so importing the same file again needs a new
 * preview. installExchangeWindows registers command handlers that open this dialog modally and run
 * the calendar export.
 */
#include "exchange/familyimportwindow.h"

#include "exchange/calendarexport.h"
#include "exchange/familyimport.h"
#include "shell/appcontext.h"
#include "shell/datachanges.h"
#include "shell/frame/commands.h"
#include "shell/frame/mainwindow.h"
#include "shell/prompter.h"
#include "shell/waitcursor.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tessaly::exchange {

namespace {

const QString kTitle = QStringLiteral("导入GEDCOM家谱");

QString birthdayText(const PlannedMember& m)
{
    // Only the date part is shown, dropping any time that follows it.
    return m.birthday.left(10);
}

QTreeWidgetItem* memberItem(const PlannedMember& m)
{
    auto* item =
        new QTreeWidgetItem({m.number, m.name, m.sex, m.relation, birthdayText(m), m.generation,
                             m.present ? QStringLiteral("已在数据库中") : QString()});
    if (m.present)
        item->setForeground(1, QColor(128, 128, 128));
    return item;
}

} // namespace

FamilyImportWindow::FamilyImportWindow(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context), m_file(new QLineEdit), m_summary(new QLabel),
      m_households(new QTreeWidget), m_report(new QTreeWidget),
      m_import(new QPushButton(QStringLiteral("导入")))
{
    setWindowTitle(kTitle);
    resize(820, 600);

    m_file->setReadOnly(true);
    m_file->setPlaceholderText(QStringLiteral("请选择 GEDCOM 文件（.ged）"));
    auto* choose = new QPushButton(QStringLiteral("选择文件…"));
    connect(choose, &QPushButton::clicked, this, &FamilyImportWindow::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("文件：")));
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(choose);

    m_summary->setWordWrap(true);
    m_households->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("姓名"),
                                   QStringLiteral("性别"), QStringLiteral("关系"),
                                   QStringLiteral("生日"), QStringLiteral("辈份"),
                                   QStringLiteral("说明")});
    m_households->setAlternatingRowColors(true);
    m_households->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_households->header()->setMinimumSectionSize(64);
    auto* householdBox = new QGroupBox(QStringLiteral("将写入的家庭和成员"));
    auto* householdLayout = new QVBoxLayout(householdBox);
    householdLayout->addWidget(m_households);

    m_report->setHeaderLabels({QStringLiteral("姓名"), QStringLiteral("原因")});
    m_report->setRootIsDecorated(false);
    m_report->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* reportBox = new QGroupBox(QStringLiteral("需要留意的人"));
    auto* reportLayout = new QVBoxLayout(reportBox);
    reportLayout->addWidget(m_report);

    // The button stays disabled until a plan with new people is shown.
    m_import->setEnabled(false);
    connect(m_import, &QPushButton::clicked, this, &FamilyImportWindow::importPlan);
    auto* buttons = new QDialogButtonBox;
    // The button box's accepted signal is not connected, so only importPlan runs on a click and
    // the dialog stays open.
    buttons->addButton(m_import, QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(m_summary);
    layout->addWidget(householdBox, 3);
    layout->addWidget(reportBox, 1);
    layout->addWidget(buttons);
}

void FamilyImportWindow::chooseFile()
{
    const QString path = m_context.prompter.openFile(
        kTitle, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("GEDCOM 文件 (*.ged *.GED);;所有文件(*.*) (*)"));
    // Cancelling the file dialog keeps the current plan and view.
    if (!path.isEmpty())
        preview(path);
}

void FamilyImportWindow::preview(const QString& path)
{
    // Reset first, so a failed read leaves no stale plan behind.
    m_plan.reset();
    m_file->setText(QDir::toNativeSeparators(path));
    GedcomFile file;
    {
        WaitCursor wait;
        file = readGedcomFile(path);
        if (file.ok)
            m_plan = planFamilyImport(file, m_context.db, QFileInfo(path).absolutePath());
    }
    if (!file.ok) {
        m_context.prompter.error(defaultCaption(), file.error);
        // showPlan with no plan clears the trees and summary and disables Import.
        showPlan();
        return;
    }
    showPlan();
}

void FamilyImportWindow::showPlan()
{
    m_households->clear();
    m_report->clear();
    if (!m_plan) {
        m_summary->clear();
        m_import->setEnabled(false);
        return;
    }
    const FamilyImportPlan& plan = *m_plan;
    int newHouseholds = 0;
    for (const PlannedHousehold& h : plan.households) {
        newHouseholds += h.existing ? 0 : 1;
        auto* top = new QTreeWidgetItem(
            {h.code, h.members.value(0).name, QString(), QString(), QString(), QString(),
             h.existing ? QStringLiteral("加入已有的家庭")
                        : QStringLiteral("%1 人").arg(h.members.size())});
        for (const PlannedMember& m : h.members)
            top->addChild(memberItem(m));
        m_households->addTopLevelItem(top);
    }
    // A "no household" group appears only when such members exist.
    if (!plan.withoutHousehold.isEmpty()) {
        auto* top = new QTreeWidgetItem(
            {QString(), QStringLiteral("（无家庭）"), QString(), QString(), QString(), QString(),
             QStringLiteral("%1 人").arg(plan.withoutHousehold.size())});
        for (const PlannedMember& m : plan.withoutHousehold)
            top->addChild(memberItem(m));
        m_households->addTopLevelItem(top);
    }
    if (m_households->topLevelItemCount() > 0)
        m_households->topLevelItem(0)->setExpanded(true);
    for (const ReportLine& line : plan.report)
        m_report->addTopLevelItem(new QTreeWidgetItem({line.name, line.reason}));
    m_summary->setText(
        QStringLiteral("编码 %1，GEDCOM %2，共 %3 人。将新建 %4 个家庭，写入 %5 人；"
                       "%6 人已在数据库中。")
            .arg(plan.encoding, plan.version.isEmpty() ? QStringLiteral("?") : plan.version)
            .arg(plan.people)
            .arg(newHouseholds)
            .arg(plan.newPeople)
            .arg(plan.present));
    // A plan whose people are all already present cannot be imported.
    m_import->setEnabled(plan.newPeople > 0);
}

void FamilyImportWindow::importPlan()
{
    if (!m_plan)
        return;
    FamilyImportResult result;
    {
        WaitCursor wait;
        result = saveFamilyImport(m_context.db, *m_plan);
    }
    if (!result.ok) {
        m_context.prompter.error(defaultCaption(), result.error);
        return;
    }
    // Other views are told to reload only after a successful save.
    emit m_context.changes.membersChanged();
    m_context.prompter.information(
        defaultCaption(), QStringLiteral("导入成功！新建 %1 个家庭，写入 %2 人、%3 条成长记录。")
                              .arg(result.households)
                              .arg(result.people)
                              .arg(result.growth));
    // Clearing the plan disables Import until another file is previewed.
    m_plan.reset();
    showPlan();
    m_file->clear();
}

void installExchangeWindows(AppContext& context, MainWindow& window)
{
    // The handlers capture context and window by reference, so both must outlive the handlers. The
    // dialog lives on the stack and is destroyed when exec returns.
    window.setCommandHandler(Command::FamilyImport, [&context, &window] {
        FamilyImportWindow import(context, &window);
        import.exec();
    });
    window.setCommandHandler(Command::BirthdayCalendar,
                             [&context] { exportCalendarFile(context); });
}

} // namespace tessaly::exchange
