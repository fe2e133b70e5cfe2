/*
 * Pictures the two import screens using sample files written to a temporary folder. A payment-app
 * bill is read into the finance import window and saved inside a transaction. A bank statement is
 * read row by row into the column-mapping dialog, with date order, account and name filled in. The
 * function returns false when a sample file cannot be written, the statement cannot be read, or a
 * picture fails.
 */
#include "app/desktop/importscreenshots.h"

#include "app/desktop/screenshots.h"
#include "import/columnmappingdialog.h"
#include "import/importwindow.h"
#include "import/sheetreader.h"
#include "shell/appcontext.h"
#include "shell/frame/mainwindow.h"
#include "store/database.h"
#include "store/transaction.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

namespace tessaly {

namespace {

// A short bill as 支付宝 exports it: lines about the bill above the table.
const char kBill[] =
    "------------------------------------------------------------------------------------\n"
    "导出信息：\n"
    "起始时间：[2024-03-01 00:00:00]    终止时间：[2024-03-31 23:59:59]\n"
    "------------------------支付宝（中国）网络技术有限公司  电子客户回单------------------------\n"
    "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,交易订单号,"
    "商家订单号,备注,\n"
    "2024-03-05 12:30:15,餐饮美食,兰州拉面,/,牛肉面,支出,18.50,余额宝,交易成功,"
    "2024030522001100001\t,,,\n"
    "2024-03-05 18:02:00,日用百货,华联超市,/,日用品,支出,\"1,028.00\",招商银行储蓄卡(1234),"
    "交易成功,2024030522001100002\t,,,\n"
    "2024-03-06 09:00:00,转账红包,李四,/,红包,收入,100.00,,交易成功,2024030622001100003\t,,,\n"
    "2024-03-07 10:00:00,投资理财,余额宝,/,收益发放,不计收支,0.52,余额宝,交易成功,"
    "2024030722001100004\t,,,\n"
    "2024-03-08 11:00:00,餐饮美食,奶茶店,/,奶茶,支出,15.00,花呗,交易关闭,2024030822001100005\t,,,\n"
    "2024-03-09 12:00:00,退款,兰州拉面,/,退款-牛肉面,不计收支,18.50,余额宝,退款成功,"
    "2024030922001100006\t,,,\n";

// A bank's own statement, with its account line above the header.
const char kStatement[] = "招商银行交易明细\n账号: 6225****7890\n"
                          "交易日期,收入金额,支出金额,余额,交易类型,对方户名,摘要\n"
                          "05/03/2024,,\"1,234.50\",8765.50,消费,京东,电脑配件\n"
                          "10/03/2024,\"8,000.00\",,16765.50,代发工资,公司,工资\n"
                          "12/03/2024,,56.00,16709.50,消费,美团,午饭\n"
                          "15/03/2024,,300.00,16409.50,转账,张三,房租分摊\n"
                          "18/03/2024,,abc,,消费,,\n";

// Returns the full path of the written file, or an empty string when the file cannot be opened or
// fewer bytes than given are written.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

} // namespace

bool saveImportScreenshots(AppContext& context, MainWindow& window, const QString& folder)
{
    // scratch is declared before both windows, so it is destroyed after them, once no window still
    // uses the files.
    QTemporaryDir scratch;
    const QString bill = writeFile(scratch, QStringLiteral("支付宝交易明细.csv"), kBill);
    const QString statement = writeFile(scratch, QStringLiteral("招商银行流水.csv"), kStatement);
    if (bill.isEmpty() || statement.isEmpty())
        return false;
    bool ok = true;
    {
        // Saved inside a transaction that is rolled back: the picture changes nothing.
        Transaction pictureOnly(context.db);
        // The window is destroyed before pictureOnly at the end of the block, after its saved rows
        // have been pictured.
        importing::ImportWindow import(context, importing::ImportKind::Finance, &window);
        import.readFile(bill);
        import.saveRows();
        ok &= saveWidgetPicture(import, folder, QStringLiteral("import-bill"));
    }
    QList<QStringList> rows;
    importing::SheetCallbacks read;
    // Gathers every row's cells into rows in the order read. The qint64 argument is ignored.
    read.row = [&rows](qint64, const QStringList& cells) {
        rows << cells;
        return true;
    };
    // A failed read ends the run with false, even though the bill picture was already saved.
    if (!importing::readSheet(statement, read).ok)
        return false;
    // The dialog gets the file name without its folder, plus the raw rows.
    importing::ColumnMappingDialog mapping(context.db, QFileInfo(statement).fileName(), rows,
                                           &window);
    // findData looks up the entry by the enum's int value. Day-first order reads "10/03/2024" in
    // the statement as 10 March 2024.
    mapping.dateOrderBox()->setCurrentIndex(
        mapping.dateOrderBox()->findData(int(importing::DateOrder::DayFirst)));
    mapping.accountEdit()->setText(QStringLiteral("招商银行"));
    mapping.nameEdit()->setText(QStringLiteral("招行流水"));
    ok &= saveWidgetPicture(mapping, folder, QStringLiteral("import-mapping"));
    return ok;
}

} // namespace tessaly
