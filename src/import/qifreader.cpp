/*
 * Parses QIF text into finance-grid rows. readQif decodes the bytes, splits them into lines and
 * feeds each line to a QifParser. The parser tracks the current section from the "!" headers and
 * gathers the coded lines of one record until the "^" that ends it. Account blocks only change the
 * account that later rows go to. Ledger records become one row, or two for a transfer, through the
 * row callback, and records of other sections are reported as skipped.
 */
#include "import/qifreader.h"

#include "import/spreadsheetdates.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>

namespace tessaly::importing {

namespace {

constexpr qsizetype kLongestLine = 64 * 1024;
const QString kLinkPrefix = QStringLiteral("导入转账-");

// The unparsed text fields of one record; line is the number of its first coded line, 0 until one
// is seen.
struct Record
{
    qint64 line = 0;
    QString date, amount, payee, memo, number, category;
};

enum class Section { None, Ledger, Account, Other };

// Matching is on the trimmed, lower-cased header, so "!TYPE:ccard " gives Ledger; any other
// header, such as an investment or category list, gives Other.
Section sectionOf(const QString& header)
{
    const QString h = header.trimmed().toLower();
    if (h == QLatin1String("!account"))
        return Section::Account;
    for (const char* type : {"bank", "cash", "ccard", "oth a", "oth l"}) {
        if (h == QLatin1String("!type:") + QLatin1String(type))
            return Section::Ledger;
    }
    return Section::Other;
}

// One transfer seen from either of its accounts: the same day, amount and pair.
QString transferKey(const QString& date, double amount, QString a, QString b)
{
    if (b < a)
        std::swap(a, b);
    // The two names are ordered, so both accounts' records of one transfer make the same key, and
    // the amount is whole cents of its absolute value: -12.5 and 12.5 both give 1250.
    return date + QLatin1Char('|') + QString::number(std::llround(std::fabs(amount) * 100)) +
           QLatin1Char('|') + a + QLatin1Char('|') + b;
}

// Keeps the state between lines: section, current account, the record being built, the count of
// ledger records and the open transfer halves; one parser takes one file's lines in order.
class QifParser
{
public:
    QifParser(const QString& account, const QifCallbacks& callbacks, DateOrder order)
        : m_account(account), m_callbacks(callbacks), m_order(order)
    {}

    // False when the callbacks asked to stop.
    bool line(qint64 number, const QString& text)
    {
        if (text.isEmpty())
            return true;
        if (text.startsWith(QLatin1Char('!'))) {
            // !Option:AutoSwitch and !Clear:AutoSwitch only frame a list of accounts.
            if (text.startsWith(QLatin1String("!Option"), Qt::CaseInsensitive) ||
                text.startsWith(QLatin1String("!Clear"), Qt::CaseInsensitive))
                return true;
            // A new header drops any unfinished record and names the section for later skip
            // messages.
            m_section = sectionOf(text);
            m_otherName = text.mid(1).trimmed();
            m_record = Record();
            return true;
        }
        if (m_record.line == 0)
            m_record.line = number;
        const QChar code = text.front().toUpper();
        const QString value = text.mid(1).trimmed();
        if (code == u'^')
            return endRecord();
        // Inside an !Account block only the N line is kept; it becomes the account when the
        // block's "^" arrives.
        if (m_section == Section::Account) {
            if (code == u'N')
                m_pendingAccount = value;
            return true;
        }
        switch (code.unicode()) {
        case u'D':
            m_record.date = value;
            break;
        case u'T':
        case u'U':
            m_record.amount = value;
            break;
        case u'P':
            m_record.payee = value;
            break;
        case u'M':
            m_record.memo = value;
            break;
        case u'N':
            m_record.number = value;
            break;
        case u'L':
            m_record.category = value;
            break;
        default:
            break; // cleared flags, addresses, splits: the total and category stand
        }
        return true;
    }

    qint64 records() const { return m_records; }

private:
    bool endRecord()
    {
        const Record r = m_record;
        m_record = Record();
        switch (m_section) {
        case Section::Account:
            if (!m_pendingAccount.isEmpty())
                m_account = m_pendingAccount;
            m_pendingAccount.clear();
            return true;
        case Section::Other:
            if (m_callbacks.skipped)
                m_callbacks.skipped(r.line,
                                    QStringLiteral("“%1”的记录不是收支记录").arg(m_otherName));
            return true;
        case Section::None:
        case Section::Ledger:
            break;
        }
        // A "^" with neither date nor amount is dropped without being counted.
        if (r.date.isEmpty() && r.amount.isEmpty())
            return true; // an empty record
        // Counts ledger records, not rows: a transfer counts once, whether it gives two rows or
        // none.
        ++m_records;
        return ledgerRow(r);
    }

    bool ledgerRow(const Record& r)
    {
        // An amount that does not parse keeps its raw text, makes the row an income and rules out
        // a transfer.
        const auto amount = parseAmount(r.amount);
        const QString date = qifDate(r.date, m_order).value_or(r.date);
        QStringList cells(12);
        cells[1] = date;
        cells[5] = m_account;
        cells[6] = QStringLiteral("人民币");
        cells[7] = amount ? numberCellText(std::fabs(*amount)) : r.amount;
        cells[9] = r.payee;
        // The number joins the memo: memo "午饭" with number "42" gives "午饭 单号:42", and a number
        // alone gives "单号:42".
        cells[10] = r.number.isEmpty() ? r.memo
                    : r.memo.isEmpty() ? QStringLiteral("单号:") + r.number
                                       : r.memo + QStringLiteral(" 单号:") + r.number;
        const bool out = amount && *amount < 0;
        // For "[银行卡]" the other account is the text between the first "[" and the first "]".
        if (r.category.startsWith(QLatin1Char('[')) && r.category.contains(QLatin1Char(']')) &&
            amount) {
            const QString other = r.category.mid(1, r.category.indexOf(QLatin1Char(']')) - 1);
            return transfer(r.line, cells, other, out);
        }
        cells[0] = out ? QStringLiteral("支出") : QStringLiteral("收入");
        cells[2] = r.category.section(QLatin1Char(':'), 0, 0);
        cells[3] = r.category.section(QLatin1Char(':'), 1);
        return !m_callbacks.row || m_callbacks.row(r.line, cells);
    }

    // Emits both rows the first time a transfer is seen and swallows the other account's copy.
    // Example: in 现金's section, -100 with L[银行] stores 现金 under the key and emits 转出 for 现金 and 转入
    // for 银行; later, in 银行's section, L[现金] finds 现金 there, removes it and emits nothing.
    bool transfer(qint64 line, QStringList cells, const QString& other, bool out)
    {
        const QString key = transferKey(cells[1], cells[7].toDouble(), m_account, other);
        // The other account's record of a transfer already read.
        QList<QString>& seen = m_transfers[key];
        if (const qsizetype i = seen.indexOf(other); i >= 0) {
            seen.removeAt(i);
            return true;
        }
        seen << m_account;
        cells[11] = importedTransferLink(++m_links);
        QStringList counterpart = cells;
        cells[0] = out ? QStringLiteral("转出") : QStringLiteral("转入");
        counterpart[0] = out ? QStringLiteral("转入") : QStringLiteral("转出");
        counterpart[5] = other;
        if (m_callbacks.row && !m_callbacks.row(line, cells))
            return false;
        return !m_callbacks.row || m_callbacks.row(line, counterpart);
    }

    QString m_account;
    QString m_pendingAccount;
    QString m_otherName;
    const QifCallbacks& m_callbacks;
    DateOrder m_order;
    Section m_section = Section::None;
    Record m_record;
    qint64 m_records = 0;
    qint64 m_links = 0;
    QHash<QString, QList<QString>> m_transfers;
};

} // namespace

QString importedTransferLink(qint64 number)
{
    return kLinkPrefix + QString::number(number);
}

bool isImportedTransferLink(const QString& link)
{
    return link.startsWith(kLinkPrefix);
}

// Short years are rewritten before parsing: "3/ 5'24" loses its spaces and becomes "3/5/2024",
// "03/05/98" becomes "03/05/1998", and "1/2/05" becomes "1/2/2005". Other text only has its
// apostrophes turned into slashes.
std::optional<QString> qifDate(const QString& text, DateOrder order)
{
    static const QRegularExpression shortYear(
        QStringLiteral(R"(^(\d{1,2})[/.-](\d{1,2})\s*([/'])\s*(\d{2})$)"));
    QString t = text;
    t.remove(QLatin1Char(' '));
    if (const auto m = shortYear.match(t); m.hasMatch()) {
        // An apostrophe marks the years from 2000; a slash before two digits
        // is an older year, from 1970 on.
        const int yy = m.captured(4).toInt();
        const int year = m.captured(3) == QLatin1String("'") || yy < 70 ? 2000 + yy : 1900 + yy;
        t = m.captured(1) + QLatin1Char('/') + m.captured(2) + QLatin1Char('/') +
            QString::number(year);
    } else {
        t.replace(QLatin1Char('\''), QLatin1Char('/'));
    }
    return parseDateTime(t, order);
}

SheetReadResult readQif(QIODevice& device, const QString& defaultAccount,
                        const QifCallbacks& callbacks, DateOrder order)
{
    SheetReadResult result;
    const QByteArray bytes = device.readAll();
    if (bytes.contains('\0')) {
        result.error = QStringLiteral("这不是 QIF 文本文件，无法读取。");
        return result;
    }
    // QIF files are UTF-8 or, from older programs, GB18030.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QStringDecoder("GB18030").decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QifParser parser(defaultAccount, callbacks, order);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    bool header = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.size() > kLongestLine) {
            result.error = QStringLiteral("第 %1 行太长，这不是 QIF 文件。").arg(i + 1);
            return result;
        }
        // Once a line starting with "!" has been seen this check is off; before that, only blank
        // lines are allowed.
        header = header || line.startsWith(QLatin1Char('!'));
        if (!header && !line.trimmed().isEmpty()) {
            result.error = QStringLiteral("文件不是以 !Type 或 !Account 开头，这不是 QIF 文件。");
            return result;
        }
        if (!parser.line(i + 1, line)) {
            result.stopped = true;
            break;
        }
    }
    result.rows = parser.records();
    result.ok = true;
    return result;
}

} // namespace tessaly::importing
