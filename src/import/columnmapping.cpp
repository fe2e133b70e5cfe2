/*
 * Turns the rows of a user's own spreadsheet into ledger rows through a per-column field list, and
 * stores such lists as settings rows. guessMapping fills the list from header words. missing() is
 * the check before use, and mapRow runs one data row through the list into the finance grid's
 * twelve cells or a refusal. saveMapping writes the list as a |-separated text together with a
 * fingerprint of the header it was made for. mappingForHeader later finds a saved mapping by
 * comparing that fingerprint with a new file's header, and loadMapping reads one by name.
 */
#include "import/columnmapping.h"

#include "import/spreadsheetdates.h"
#include "store/database.h"
#include "store/dbsettings.h"
#include "store/tables.h"

#include <QCryptographicHash>

#include <cmath>

namespace tessaly::importing {

namespace {

// Prefix of every saved mapping's settings key; mappingNames finds mappings by it and strips it
// off.
const QString kKeyPrefix = QStringLiteral("导入映射:");

struct FieldInfo
{
    LedgerField field;
    const char16_t* name;
    QList<const char16_t*> headerWords; // header texts that suggest the field
};

// Order matters twice: it is the order of choices in each column's box, and guessMapping gives a
// header the first field in this order whose words match.
const QList<FieldInfo>& fieldInfos()
{
    static const QList<FieldInfo> infos = {
        {LedgerField::Ignore, u"不导入", {}},
        {LedgerField::Date,
         u"日期",
         {u"日期", u"交易日期", u"记账日期", u"交易时间", u"时间", u"date"}},
        {LedgerField::Amount, u"金额", {u"金额", u"交易金额", u"金额(元)", u"amount"}},
        {LedgerField::SignedAmount, u"带符号金额", {u"发生额"}},
        {LedgerField::Income,
         u"收入金额",
         {u"收入金额", u"收入", u"存入", u"贷方金额", u"存入金额"}},
        {LedgerField::Expense,
         u"支出金额",
         {u"支出金额", u"支出", u"支取", u"借方金额", u"支取金额"}},
        {LedgerField::Direction, u"收/支", {u"收/支", u"收支", u"借贷", u"类型", u"交易类型"}},
        {LedgerField::Category, u"类别", {u"类别", u"分类", u"category"}},
        {LedgerField::Subcategory, u"子类别", {u"子类别", u"子分类"}},
        {LedgerField::Account, u"账户", {u"账户", u"账号", u"卡号", u"account"}},
        {LedgerField::Merchant, u"商家", {u"商家", u"对方户名", u"交易对方", u"对方", u"payee"}},
        {LedgerField::Member, u"成员", {u"成员"}},
        {LedgerField::Item, u"项目", {u"项目"}},
        {LedgerField::Note, u"备注", {u"备注", u"摘要", u"用途", u"附言", u"memo"}},
    };
    return infos;
}

QString cleaned(const QString& text)
{
    // simplified() also folds runs of inner whitespace into one blank.
    return halfWidth(text).simplified();
}

// 收/支 texts; nothing for a text that says neither.
std::optional<QString> typeOfDirection(const QString& text)
{
    // Income is tested first, so a text holding both 收 and 支 counts as 收入. 借 and 贷 match only
    // alone, and credit/debit match in any case.
    const QString t = cleaned(text);
    if (t.contains(QStringLiteral("收")) || t == QStringLiteral("贷") ||
        t.contains(QStringLiteral("存入")) ||
        t.compare(QLatin1String("credit"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("收入");
    if (t.contains(QStringLiteral("支")) || t == QStringLiteral("借") ||
        t.contains(QStringLiteral("消费")) ||
        t.compare(QLatin1String("debit"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("支出");
    return std::nullopt;
}

// Example: header row 3 with fields Date, Amount and Note gives 3, the date order's number, 1,2,13
// and the account joined by |; saveMapping appends the fingerprint.
QString joined(const ColumnMapping& m)
{
    QStringList codes;
    for (LedgerField f : m.fields)
        codes << QString::number(int(f));
    return QStringLiteral("%1|%2|%3|%4")
        .arg(m.headerRow)
        .arg(int(m.dateOrder))
        .arg(codes.join(QLatin1Char(',')), m.account);
}

std::optional<ColumnMapping> parsed(const QString& name, const QString& text,
                                    QString* fingerprint = nullptr)
{
    // header row | date order | fields | account | fingerprint
    const QStringList parts = text.split(QLatin1Char('|'));
    // A value with fewer than five parts, such as one lacking the fingerprint, gives no mapping.
    if (parts.size() < 5)
        return std::nullopt;
    ColumnMapping m;
    m.name = name;
    // Stored numbers are clamped into range: a header row below 1 becomes 1, a date order outside
    // 0..2 its nearer end, a field code outside the enum Ignore or Note, and a non-numeric code 0,
    // which is Ignore.
    m.headerRow = qMax(1, parts.at(0).toInt());
    m.dateOrder = DateOrder(qBound(0, parts.at(1).toInt(), 2));
    for (const QString& code : parts.at(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
        m.fields << LedgerField(qBound(0, code.toInt(), int(LedgerField::Note)));
    m.account = parts.at(3);
    if (fingerprint)
        *fingerprint = parts.at(4);
    return m;
}

} // namespace

QString fieldName(LedgerField field)
{
    for (const FieldInfo& f : fieldInfos()) {
        if (f.field == field)
            return QString::fromUtf16(f.name);
    }
    // Empty for a field not in the table.
    return {};
}

QList<LedgerField> allFields()
{
    QList<LedgerField> fields;
    for (const FieldInfo& f : fieldInfos())
        fields << f.field;
    return fields;
}

QString ColumnMapping::missing() const
{
    // The date is asked for first; any one of the four amount fields then suffices, even an income
    // column without an expense column.
    if (!fields.contains(LedgerField::Date))
        return QStringLiteral("请指定日期列。");
    const bool amount =
        fields.contains(LedgerField::Amount) || fields.contains(LedgerField::SignedAmount) ||
        fields.contains(LedgerField::Income) || fields.contains(LedgerField::Expense);
    if (!amount)
        return QStringLiteral("请指定金额列（金额、带符号金额，或收入金额和支出金额）。");
    return {};
}

MappedRow mapRow(const ColumnMapping& mapping, const QStringList& row)
{
    MappedRow out;
    QStringList cells(12);
    // The default account, replaced by a non-empty account column.
    cells[5] = mapping.account;
    cells[6] = QStringLiteral("人民币");
    QString amountType;    // from a signed amount or an income or expense column
    QString directionType; // from a 收/支 column
    std::optional<double> amount;
    QString amountText;
    // Columns beyond the mapping's list or the row's end are not read, so a short row leaves those
    // fields empty.
    for (int c = 0; c < mapping.fields.size() && c < row.size(); ++c) {
        const QString value = cleaned(row.at(c));
        switch (mapping.fields.at(c)) {
        case LedgerField::Ignore:
            break;
        case LedgerField::Date:
            cells[1] = parseDateTime(value, mapping.dateOrder).value_or(value);
            // When several columns are dates, the last one decides cells[1] and the date refusal.
            if (!parseDateTime(value, mapping.dateOrder))
                out.refusal = value.isEmpty() ? QStringLiteral("日期是空的")
                                              : QStringLiteral("日期“%1”不是日期").arg(value);
            break;
        case LedgerField::Amount:
        case LedgerField::SignedAmount:
            amountText = value;
            // A later amount column replaces an earlier one, even when its parse fails.
            amount = parseAmount(value);
            if (amount && mapping.fields.at(c) == LedgerField::SignedAmount)
                amountType = *amount < 0 ? QStringLiteral("支出") : QStringLiteral("收入");
            break;
        case LedgerField::Income:
        case LedgerField::Expense: {
            // Blank and zero cells are passed over so that in a two-column statement the other
            // column decides: an empty income and an expense of 35.00 give amount 35 and 支出.
            if (value.isEmpty())
                break;
            const auto v = parseAmount(value);
            if (!v) {
                // An unreadable value is kept only for the refusal message, and never in place of
                // an amount already read.
                if (!amount)
                    amountText = value;
                break;
            }
            if (*v == 0)
                break;
            amount = v;
            amountText = value;
            amountType = mapping.fields.at(c) == LedgerField::Income ? QStringLiteral("收入")
                                                                     : QStringLiteral("支出");
            break;
        }
        case LedgerField::Direction:
            // A 收/支 text that says neither is ignored.
            if (const auto t = typeOfDirection(value))
                directionType = *t;
            break;
        case LedgerField::Category:
            cells[2] = value;
            break;
        case LedgerField::Subcategory:
            cells[3] = value;
            break;
        case LedgerField::Item:
            cells[4] = value;
            break;
        case LedgerField::Account:
            if (!value.isEmpty())
                cells[5] = value;
            break;
        case LedgerField::Member:
            cells[8] = value;
            break;
        case LedgerField::Merchant:
            cells[9] = value;
            break;
        case LedgerField::Note:
            cells[10] = value;
            break;
        }
    }
    // The amount's own columns say more than a 收/支 column; a plain amount
    // without either is told by its sign.
    QString type = !amountType.isEmpty() ? amountType : directionType;
    // The sign is used only when no 收/支 column is mapped; a mapped one that says neither leaves
    // the type empty and the row refused. Example: amount −12.5 with no 收/支 column gives 支出 and
    // the text of 12.5.
    if (type.isEmpty() && amount && !mapping.fields.contains(LedgerField::Direction))
        type = *amount < 0 ? QStringLiteral("支出") : QStringLiteral("收入");
    cells[0] = type;
    cells[7] = amount ? numberCellText(std::fabs(*amount)) : amountText;
    // Only the first problem is reported, in the order date, amount, type.
    if (out.refusal.isEmpty() && !amount)
        out.refusal = amountText.isEmpty() ? QStringLiteral("金额是空的")
                                           : QStringLiteral("金额“%1”不是数字").arg(amountText);
    if (out.refusal.isEmpty() && type.isEmpty())
        out.refusal = QStringLiteral("看不出是收入还是支出");
    out.cells = cells;
    return out;
}

ColumnMapping guessMapping(const QStringList& header, int headerRow)
{
    ColumnMapping m;
    m.headerRow = headerRow;
    // One field per header cell, so the result has as many fields as the header has cells.
    for (const QString& cell : header) {
        const QString word = cleaned(cell);
        LedgerField field = LedgerField::Ignore;
        for (const FieldInfo& f : fieldInfos()) {
            for (const char16_t* w : f.headerWords) {
                // Exact, case-blind match after cleaning. A field already given to an earlier
                // column is skipped, so a second 日期 column stays Ignore unless another field
                // claims its word.
                if (word.compare(QString::fromUtf16(w), Qt::CaseInsensitive) == 0 &&
                    !m.fields.contains(f.field)) {
                    field = f.field;
                    break;
                }
            }
            if (field != LedgerField::Ignore)
                break;
        }
        m.fields << field;
    }
    return m;
}

QString headerFingerprint(const QStringList& header)
{
    QStringList words;
    for (const QString& cell : header)
        words << cleaned(cell);
    // Trailing blank cells are dropped, so a header read with extra empty columns keeps its
    // fingerprint; blanks between words still count.
    while (!words.isEmpty() && words.last().isEmpty())
        words.removeLast();
    // The first 16 hex digits of the SHA-1 of the tab-joined words.
    return QString::fromLatin1(
        QCryptographicHash::hash(words.join(QLatin1Char('\t')).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
}

bool saveMapping(Database& db, const ColumnMapping& mapping, const QStringList& header)
{
    // "|" separates the stored parts.
    if (mapping.name.trimmed().isEmpty() || mapping.name.contains(QLatin1Char('|')) ||
        mapping.account.contains(QLatin1Char('|')))
        return false;
    const QString value = joined(mapping) + QLatin1Char('|') + headerFingerprint(header);
    // A value over 250 characters is refused before anything is written.
    if (value.size() > 250)
        return false;
    textSetting(db, kKeyPrefix + mapping.name.trimmed(), SettingAccess::Write, value);
    // Reading the value back makes true mean that the settings row holds exactly this text.
    return textSetting(db, kKeyPrefix + mapping.name.trimmed(), SettingAccess::Read, {}) == value;
}

QStringList mappingNames(Database& db)
{
    namespace l = table::lookup;
    // Names come back in label order, which is the order mappingForHeader tries them in.
    const QueryResult r = db.query(QStringLiteral("select %1 from %2 where %3 = 10000 and "
                                                  "substr(%1, 1, ?) = ? order by %1")
                                       .arg(l::label.name, l::name, l::kind.name),
                                   {kKeyPrefix.size(), kKeyPrefix});
    QStringList names;
    for (const QVariantList& row : r.rows)
        names << row.at(0).toString().mid(kKeyPrefix.size());
    return names;
}

std::optional<ColumnMapping> loadMapping(Database& db, const QString& name)
{
    // Only names listed by mappingNames are read, so an unknown name gives no mapping instead of
    // one parsed from an empty setting.
    if (!mappingNames(db).contains(name))
        return std::nullopt;
    return parsed(name, textSetting(db, kKeyPrefix + name, SettingAccess::Read, {}));
}

std::optional<ColumnMapping> mappingForHeader(Database& db, const QStringList& header)
{
    const QString fingerprint = headerFingerprint(header);
    for (const QString& name : mappingNames(db)) {
        QString stored;
        const auto m =
            parsed(name, textSetting(db, kKeyPrefix + name, SettingAccess::Read, {}), &stored);
        // The first mapping in name order whose stored fingerprint equals this header's wins;
        // unparseable values are passed over.
        if (m && stored == fingerprint)
            return m;
    }
    return std::nullopt;
}

} // namespace tessaly::importing
