/*
 * Reads an OFX bank or card statement through libofx into grid rows. readOfx checks the file's
 * size and sniffs its header, then runs the library with two callbacks that share one Collected.
 * Each transaction becomes a twelve-cell row, and any transaction or statement marks that a
 * statement was seen. The rows reach the caller only after parsing ends, numbered from 1, and the
 * caller can stop the walk by returning false.
 */
#include "import/ofxreader.h"

#include "import/spreadsheetdates.h"
#include "store/outputtarget.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTimeZone>

#include <libofx/libofx.h>

#include <cmath>

namespace tessaly::importing {

namespace {

struct Collected
{
    QList<QStringList> rows;
    bool sawStatement = false;
};

QString text(const char* chars)
{
    return QString::fromUtf8(chars).trimmed();
}

QString accountName(const OfxAccountData* account)
{
    if (!account || !account->account_id_valid)
        return QStringLiteral("银行卡");
    // The account number is preferred over the account id, and only its last four characters are
    // shown: "6222001234" gives the kind label followed by "(1234)".
    const QString number = text(account->account_number).isEmpty() ? text(account->account_id)
                                                                   : text(account->account_number);
    const QString kind =
        account->account_type_valid && account->account_type == OfxAccountData::OFX_CREDITCARD
            ? QStringLiteral("信用卡")
            : QStringLiteral("银行卡");
    return kind + QLatin1Char('(') + number.right(4) + QLatin1Char(')');
}

// A statement date without its time comes from the library as 10:59 or 11:59
// UTC (so the day is the same around the world); it is the day at midnight.
QString dateText(time_t when)
{
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(qint64(when), QTimeZone::utc());
    const QTime t = utc.time();
    if (t == QTime(10, 59) || t == QTime(11, 59))
        return utc.date().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // Any other time is shown in the machine's local zone, with its time kept.
    return QDateTime::fromSecsSinceEpoch(qint64(when))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int takeTransaction(const OfxTransactionData data, void* user)
{
    auto* collected = static_cast<Collected*>(user);
    collected->sawStatement = true;
    // Only cells 0, 1, 5, 6, 7, 9 and 10 are filled. The sign decides the expense or income label
    // in cell 0, while cell 7 holds the absolute amount, so -12.5 gives the expense label and
    // 12.5. A transaction without an amount gets the income label and an empty amount.
    QStringList cells(12);
    const double amount = data.amount_valid ? data.amount : 0;
    cells[0] = amount < 0 ? QStringLiteral("支出") : QStringLiteral("收入");
    if (data.date_posted_valid)
        cells[1] = dateText(data.date_posted);
    else if (data.date_initiated_valid)
        cells[1] = dateText(data.date_initiated);
    cells[5] = accountName(data.account_ptr);
    cells[6] = QStringLiteral("人民币");
    cells[7] = data.amount_valid ? numberCellText(std::fabs(amount)) : QString();
    if (data.name_valid)
        cells[9] = text(data.name);
    QString note = data.memo_valid ? text(data.memo) : QString();
    // The institution's transaction id is appended to the memo after a space, and the whole note
    // is cut to 250 characters.
    if (data.fi_id_valid && !text(data.fi_id).isEmpty())
        note += (note.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("单号:") +
                text(data.fi_id);
    cells[10] = note.left(250);
    collected->rows << cells;
    return 0;
}

int takeStatement(const OfxStatementData, void* user)
{
    static_cast<Collected*>(user)->sawStatement = true;
    return 0;
}

void quietLibrary()
{
    // The library prints its parsing steps to the console unless told not to.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg =
        ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg =
            ofx_ERROR_msg = 0;
}

bool looksLikeOfx(const QString& path)
{
    if (!inputSourceProblem(path).isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 4096 bytes are read and uppercased, so the header check ignores case.
    const QByteArray head = file.read(4096).toUpper();
    return head.contains("OFXHEADER") || head.contains("<OFX>");
}

} // namespace

SheetReadResult readOfx(const QString& path,
                        const std::function<bool(qint64 number, const QStringList& cells)>& row)
{
    SheetReadResult result;
    if (QFileInfo(path).size() > kLargestSheetFile) {
        result.error = QStringLiteral("文件太大，请分成几个文件。");
        return result;
    }
    if (!looksLikeOfx(path)) {
        result.error = QStringLiteral("文件里没有 OFX 的文件头，这不是 OFX 对账单。");
        return result;
    }
    quietLibrary();
    Collected collected;
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, takeTransaction, &collected);
    ofx_set_statement_cb(context, takeStatement, &collected);
    const int parsed = libofx_proc_file(context, QFile::encodeName(path).constData(), OFX);
    libofx_free_context(context);
    // A parse error counts only when no row was collected, so rows read before the error are still
    // returned.
    if (parsed != 0 && collected.rows.isEmpty()) {
        result.error = QStringLiteral("这个 OFX 文件已损坏，无法读取。");
        return result;
    }
    if (!collected.sawStatement) {
        result.error = QStringLiteral("OFX 文件里没有银行或信用卡对账单。");
        return result;
    }
    for (qsizetype i = 0; i < collected.rows.size(); ++i) {
        // rows counts the row just handed out, so a stop on the third row leaves 3. ok is set even
        // after a stop.
        result.rows = i + 1;
        if (row && !row(i + 1, collected.rows.at(i))) {
            result.stopped = true;
            break;
        }
    }
    result.ok = true;
    return result;
}

} // namespace tessaly::importing
