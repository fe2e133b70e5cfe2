/*
 * Reads and writes vCard contact files and moves contacts between them and the database. On
 * import, the raw bytes are unfolded into logical lines, and each line inside
 * BEGIN:VCARD…END:VCARD is split into a Property. Its value is decoded through quoted-printable
 * and a charset, then applied field by field to one VCardContact. importContactFile skips cards
 * matching a stored contact and inserts the rest inside one Transaction. On export, rows come from
 * either the address book or living family members and become vCard 3.0 text via appendFolded and
 * escapedText, which writeExportFile then stores.
 */
#include "exchange/vcard.h"

#include "exchange/contentlines.h"
#include "store/database.h"
#include "store/outputtarget.h"
#include "store/transaction.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <sys/stat.h>

#include <optional>

namespace tessaly::exchange {

namespace {

// One content line: NAME;PARAM=…:value, the parameters upper-cased.
struct Property
{
    QString name;
    // Upper-cased, so a 2.1 line "TEL;CELL;QUOTED-PRINTABLE:…" yields CELL and QUOTED-PRINTABLE
    // here.
    QStringList types; // TYPE values and vCard 2.1's bare parameters
    QString encoding;
    QString charset;
    // Kept as bytes because how it decodes depends on encoding and charset, which are known only
    // after all parameters are read.
    QByteArray value;
};

// Joins folded lines (a line starting with a space or tab continues the one
// before) and quoted-printable soft breaks ("=" at the end of a line).
QList<QByteArray> unfold(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    QByteArray text = bytes;
    // CR LF and lone CR both become LF so a single split handles files from any platform.
    text.replace("\r\n", "\n").replace('\r', '\n');
    bool softBreak = false;
    for (const QByteArray& raw : text.split('\n')) {
        // The first line can never be a continuation, because lines is still empty. A space-folded
        // line loses its leading whitespace character, while a line after a soft break is appended
        // whole.
        if (!lines.isEmpty() && (softBreak || raw.startsWith(' ') || raw.startsWith('\t'))) {
            lines.last() += softBreak ? raw : raw.mid(1);
        } else {
            lines << raw;
        }
        const QByteArray& line = lines.last();
        // The check runs on the joined line, so a long quoted-printable value keeps joining across
        // several breaks. The trailing "=" is chopped so it is not later read as an escape.
        softBreak = line.endsWith('=') && line.toUpper().contains("QUOTED-PRINTABLE");
        if (softBreak)
            lines.last().chop(1);
    }
    return lines;
}

QByteArray fromQuotedPrintable(const QByteArray& value)
{
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        bool ok = false;
        // An escape needs two characters after "=", so a trailing "=4" or a non-hex "=ZZ" is
        // copied through literally; "=3D" becomes 0x3D.
        if (value.at(i) == '=' && i + 2 < value.size()) {
            const int byte = value.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(byte);
                i += 2;
                continue;
            }
        }
        out += value.at(i);
    }
    return out;
}

// With no unquoted colon, this returns a Property with an empty name, which parseVCards skips.
Property property(const QByteArray& line)
{
    Property p;
    // The value starts after the first colon outside a quoted parameter.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Quote toggling keeps a colon inside a quoted parameter, such as a quoted URL, from
        // ending the name part.
        if (line.at(i) == '"')
            quoted = !quoted;
        else if (line.at(i) == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return p;
    const QList<QByteArray> parts = line.left(colon).split(';');
    p.name = QString::fromLatin1(parts.first()).trimmed().toUpper();
    // A group prefix is dropped, so Apple-style "item1.TEL" is handled as TEL.
    if (const qsizetype dot = p.name.indexOf(QLatin1Char('.')); dot >= 0)
        p.name = p.name.mid(dot + 1); // item1.TEL
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString param = QString::fromLatin1(parts.at(i)).trimmed();
        const qsizetype eq = param.indexOf(QLatin1Char('='));
        // A parameter without "=" gets an empty key and keeps its whole text as the value. This is
        // how 2.1's bare "CELL" reaches types.
        const QString key = eq < 0 ? QString() : param.left(eq).toUpper();
        const QString value = eq < 0 ? param : QString(param.mid(eq + 1)).remove(QLatin1Char('"'));
        if (key == QLatin1String("ENCODING"))
            p.encoding = value.toUpper();
        else if (key == QLatin1String("CHARSET"))
            p.charset = value;
        else if (key == QLatin1String("TYPE") || key.isEmpty())
            for (const QString& t : value.split(QLatin1Char(',')))
                p.types << t.toUpper();
    }
    // Promotes 2.1's bare QUOTED-PRINTABLE parameter into encoding so decodedText treats it like
    // ENCODING=QUOTED-PRINTABLE.
    if (p.types.contains(QLatin1String("QUOTED-PRINTABLE")))
        p.encoding = QStringLiteral("QUOTED-PRINTABLE");
    p.value = line.mid(colon + 1);
    return p;
}

// Order: undo quoted-printable, then use a named non-UTF-8 charset if Qt knows it. Otherwise it
// tries strict UTF-8, and on a decode error falls back to GB18030, or to Latin-1 when GB18030 is
// unavailable.
QString decodedText(const Property& p)
{
    QByteArray raw = p.value;
    if (p.encoding == QLatin1String("QUOTED-PRINTABLE"))
        raw = fromQuotedPrintable(raw);
    if (!p.charset.isEmpty() && p.charset.toUpper() != QLatin1String("UTF-8")) {
        QStringDecoder decoder(p.charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(raw);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return text;
    QStringDecoder gb("GB18030"); // old phones' exports without CHARSET
    return gb.isValid() ? QString(gb.decode(raw)) : QString::fromLatin1(raw);
}

// The components of a structured value, escapes undone.
QStringList components(const QString& value)
{
    // Starts with one empty part, so an empty value gives one empty component. "\n" and "\N"
    // become newlines, any other escaped character is kept as itself, and a lone trailing
    // backslash stays literal. For example, "Smith;John\, Jr" gives ["Smith", "John, Jr"].
    QStringList parts{QString()};
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            parts.last() +=
                next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(u'\n') : next;
        } else if (c == QLatin1Char(';')) {
            parts << QString();
        } else {
            parts.last() += c;
        }
    }
    return parts;
}

QString unescaped(const QString& value)
{
    // Rejoining with ";" restores both escaped and structural semicolons, so for plain text fields
    // this just strips the escapes.
    return components(value).join(QLatin1Char(';'));
}

bool hasHan(const QString& text)
{
    // Converted to UCS-4 so characters outside the BMP are tested as whole code points, not
    // surrogate halves.
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (QChar::script(c) == QChar::Script_Han)
            return true;
    }
    return false;
}

void addRemark(VCardContact& c, const QString& line)
{
    if (line.trimmed().isEmpty())
        return;
    // Remark lines are stored trimmed and joined by newlines, and blank input adds nothing.
    c.remark += (c.remark.isEmpty() ? QString() : QStringLiteral("\n")) + line.trimmed();
}

void addPhone(VCardContact& c, const Property& p, const QString& number)
{
    if (number.isEmpty())
        return;
    // A CELL number fills mobile, then mobile2; any other number fills phone. If the chosen slot
    // is taken, a non-CELL number may use an empty mobile, and then any number may use an empty
    // mobile2. Three CELL numbers put the third into the remark as "电话：…". Two plain numbers go to
    // phone and then mobile.
    const bool mobile = p.types.contains(QLatin1String("CELL"));
    QString* slot = mobile ? (c.mobile.isEmpty()    ? &c.mobile
                              : c.mobile2.isEmpty() ? &c.mobile2
                                                    : nullptr)
                           : (c.phone.isEmpty() ? &c.phone : nullptr);
    if (!slot && !mobile && c.mobile.isEmpty())
        slot = &c.mobile;
    if (!slot && c.mobile2.isEmpty())
        slot = &c.mobile2;
    if (slot)
        *slot = number;
    else
        addRemark(c, QStringLiteral("电话：%1").arg(number));
}

void apply(VCardContact& c, QString& nameFromParts, const Property& p)
{
    const QString text = decodedText(p);
    // FN sets the name directly. N is only staged in nameFromParts, which parseVCards uses when
    // the card has no FN.
    if (p.name == QLatin1String("FN")) {
        c.name = unescaped(text).trimmed();
    } else if (p.name == QLatin1String("N")) {
        const QStringList n = components(text);
        const QString family = n.value(0).trimmed(), given = n.value(1).trimmed();
        // Han names join without a space, family first ("张;大" → 张大). Others put the given name
        // first ("Smith;Mary" → "Mary Smith"), and trimming covers an empty part.
        nameFromParts = hasHan(family + given)
                            ? family + given
                            : QStringList{given, family}.join(QLatin1Char(' ')).trimmed();
    } else if (p.name == QLatin1String("TEL")) {
        // Strips the "tel:" URI form so such numbers store and compare like plain ones.
        addPhone(c, p, unescaped(text).trimmed().remove(QStringLiteral("tel:")));
    } else if (p.name == QLatin1String("EMAIL")) {
        // Only the first EMAIL fills the field; later ones are kept in the remark.
        if (c.email.isEmpty())
            c.email = unescaped(text).trimmed();
        else
            addRemark(c, QStringLiteral("Email：%1").arg(unescaped(text).trimmed()));
    } else if (p.name == QLatin1String("ORG")) {
        addRemark(
            c, QStringLiteral("单位：%1").arg(components(text).join(QLatin1Char(' ')).trimmed()));
    } else if (p.name == QLatin1String("TITLE") || p.name == QLatin1String("ROLE")) {
        if (c.occupation.isEmpty())
            c.occupation = unescaped(text).trimmed();
    } else if (p.name == QLatin1String("ADR")) {
        QStringList parts = components(text);
        // Empty components are removed, so "；;Main St;Town;;;" becomes "Main St Town" without
        // gaps.
        parts.removeAll(QString());
        addRemark(c, QStringLiteral("地址：%1").arg(parts.join(QLatin1Char(' ')).simplified()));
    } else if (p.name == QLatin1String("BDAY")) {
        // The raw text is kept even when it is not a valid date, and it is also copied to the
        // remark. A second BDAY overwrites the field but adds another remark line.
        c.birthday = unescaped(text).trimmed();
        addRemark(c, QStringLiteral("生日：%1").arg(c.birthday));
    } else if (p.name == QLatin1String("NOTE")) {
        addRemark(c, unescaped(text));
    } else if (p.name == QLatin1String("X-QQ")) {
        c.qq = unescaped(text).trimmed();
    } else if (p.name == QLatin1String("X-WECHAT")) {
        c.weChat = unescaped(text).trimmed();
    } else if (p.name == QLatin1String("CATEGORIES") || p.name == QLatin1String("X-RELATION")) {
        // Only the first value of the first CATEGORIES or X-RELATION counts: "Family,Friends"
        // gives "Family".
        if (c.relation.isEmpty())
            c.relation = components(text).value(0).split(QLatin1Char(',')).value(0).trimmed();
    }
}

QString surnameOf(const QString& name)
{
    // "Mary Smith" gives "Smith" and a spaceless Latin name gives itself. A Han name gives its
    // first character ("张大" → 张), and a one-character Han name gives an empty surname.
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    if (!hasHan(name))
        return space > 0 ? name.mid(space + 1) : name;
    const QList<uint> chars = name.toUcs4();
    return chars.size() > 1
               ? QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), 1)
               : QString();
}

QList<VCardContact> addressBook(Database& db, QString& error)
{
    // Deleted rows (删除 nonzero) are excluded. The order puts contacts with the same relation
    // together, higher 级别 first.
    const QueryResult rows = db.query(
        QStringLiteral("select 姓名,职业,关系,手机,手机1,电话,QQ,微信,Email,备注 from 家庭_通讯录 "
                       "where 删除=0 or 删除 is null order by 关系,级别 desc,姓名"));
    if (!rows.ok)
        error = rows.error;
    QList<VCardContact> contacts;
    for (const QVariantList& r : rows.rows) {
        const auto t = [&r](int i) { return r.at(i).toString().trimmed(); };
        // Positional aggregate initialisation depends on VCardContact's member order, so
        // reordering that struct's members would put these values into the wrong fields. Here the
        // remark is the only value left untrimmed.
        contacts << VCardContact{
            t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), {}, r.at(9).toString()};
    }
    return contacts;
}

QList<VCardContact> familyMembers(Database& db, QString& error)
{
    // Only living members with a first or second phone, or with a birthday, are exported, in 父编号
    // then 编号 order.
    const QueryResult rows =
        db.query(QStringLiteral("select 姓名,称呼,电话1,电话2,电话3,电话4,生日 from 家庭成员 where "
                                "(去世=0 or 去世 is null) "
                                "and (ifnull(电话1,'')<>'' or ifnull(电话2,'')<>'' or 生日 is not "
                                "null) order by 父编号,编号"));
    if (!rows.ok)
        error = rows.error;
    QList<VCardContact> contacts;
    for (const QVariantList& r : rows.rows) {
        VCardContact c;
        c.name = r.at(0).toString().trimmed();
        c.relation = QStringLiteral("家人");
        // The 称呼 column is carried in the remark and becomes the card's NOTE.
        c.remark = r.at(1).toString().trimmed();
        c.mobile = r.at(2).toString().trimmed();
        c.mobile2 = r.at(3).toString().trimmed();
        // Keeps the first ten characters, so a stored "1950-03-08 00:00:00" becomes "1950-03-08",
        // the format vCardText requires for BDAY.
        c.birthday = r.at(6).toString().left(10);
        contacts << c;
    }
    return contacts;
}

} // namespace

QList<VCardContact> parseVCards(const QByteArray& bytes)
{
    QList<VCardContact> contacts;
    std::optional<VCardContact> card;
    QString nameFromParts;
    for (const QByteArray& line : unfold(bytes)) {
        const QByteArray upper = line.trimmed().toUpper();
        // Lines outside a card are ignored. A second BEGIN before END restarts the card and
        // discards the partial one.
        if (upper == "BEGIN:VCARD") {
            card = VCardContact{};
            nameFromParts.clear();
        } else if (upper == "END:VCARD") {
            if (card) {
                if (card->name.isEmpty())
                    card->name = nameFromParts;
                // A card with no name (from FN or N), no mobile and no phone is dropped, even if
                // it has an email.
                if (!card->name.isEmpty() || !card->mobile.isEmpty() || !card->phone.isEmpty())
                    contacts << *card;
            }
            card.reset();
        } else if (card) {
            const Property p = property(line);
            if (!p.name.isEmpty())
                apply(*card, nameFromParts, p);
        }
    }
    return contacts;
}

QByteArray vCardText(const QList<VCardContact>& contacts)
{
    QByteArray out;
    for (const VCardContact& c : contacts) {
        appendFolded(out, QStringLiteral("BEGIN:VCARD"));
        appendFolded(out, QStringLiteral("VERSION:3.0"));
        appendFolded(out, QStringLiteral("FN:") + escapedText(c.name));
        const QString surname = surnameOf(c.name);
        QString given = c.name;
        // The given name is the rest after the surname: "张大" gives 大, "张" gives 张 with an empty
        // surname, and "Mary Smith" gives "Mary".
        if (hasHan(c.name))
            given = c.name.mid(surname.size());
        else if (given.endsWith(surname))
            given = given.left(given.size() - surname.size()).trimmed();
        appendFolded(out,
                     QStringLiteral("N:%1;%2;;;").arg(escapedText(surname), escapedText(given)));
        // Two CELL lines then one VOICE line match how addPhone reads them back, so the numbers
        // return to the same fields on re-import.
        const std::pair<const QString*, const char*> phones[] = {
            {&c.mobile, "CELL"}, {&c.mobile2, "CELL"}, {&c.phone, "VOICE"}};
        for (const auto& [number, type] : phones) {
            if (!number->isEmpty())
                appendFolded(out, QStringLiteral("TEL;TYPE=%1:%2")
                                      .arg(QString::fromLatin1(type), escapedText(*number)));
        }
        if (!c.email.isEmpty())
            appendFolded(out, QStringLiteral("EMAIL;TYPE=INTERNET:") + escapedText(c.email));
        if (!c.occupation.isEmpty())
            appendFolded(out, QStringLiteral("TITLE:") + escapedText(c.occupation));
        if (!c.relation.isEmpty())
            appendFolded(out, QStringLiteral("CATEGORIES:") + escapedText(c.relation));
        if (!c.qq.isEmpty())
            appendFolded(out, QStringLiteral("X-QQ:") + escapedText(c.qq));
        if (!c.weChat.isEmpty())
            appendFolded(out, QStringLiteral("X-WECHAT:") + escapedText(c.weChat));
        // BDAY is written only for a valid yyyy-MM-dd date and left unescaped, since such a date
        // has nothing to escape.
        if (QDate::fromString(c.birthday, QStringLiteral("yyyy-MM-dd")).isValid())
            appendFolded(out, QStringLiteral("BDAY:") + c.birthday);
        if (!c.remark.trimmed().isEmpty())
            appendFolded(out, QStringLiteral("NOTE:") + escapedText(c.remark));
        appendFolded(out, QStringLiteral("END:VCARD"));
    }
    return out;
}

ContactImportResult importContactFile(Database& db, const QString& path)
{
    ContactImportResult result;
    // Any problem inputSourceProblem reports for the path ends the import before the file is
    // opened.
    if (const QString problem = inputSourceProblem(path); !problem.isEmpty()) {
        result.error = problem;
        return result;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("无法打开文件“%1”：%2").arg(path, in.errorString());
        return result;
    }
    const QList<VCardContact> cards = parseVCards(in.readAll());
    if (cards.isEmpty()) {
        result.error = QStringLiteral("文件里没有 vCard 联系人（BEGIN:VCARD … END:VCARD）。");
        return result;
    }
    // Present contacts by name, with their phones.
    QHash<QString, QSet<QString>> phonesOf;
    const QueryResult rows = db.query(QStringLiteral(
        "select 姓名,手机,手机1,电话 from 家庭_通讯录 where 删除=0 or 删除 is null"));
    for (const QVariantList& r : rows.rows) {
        // Existing contacts are keyed by trimmed name, and each name collects every non-empty
        // phone across all rows with that name.
        QSet<QString>& phones = phonesOf[r.at(0).toString().trimmed()];
        for (int i = 1; i < 4; ++i) {
            if (const QString p = r.at(i).toString().trimmed(); !p.isEmpty())
                phones.insert(p);
        }
    }
    const QString now = db.nowText();
    Transaction transaction(db);
    for (const VCardContact& c : cards) {
        const QSet<QString> cardPhones =
            QSet<QString>{c.mobile, c.mobile2, c.phone} - QSet<QString>{QString()};
        const auto found = phonesOf.constFind(c.name);
        // A card counts as already present when its name exists and either both sides have no
        // phones or they share at least one number. For example, "Mary Smith" with 123 matches a
        // stored "Mary Smith" with 123 and 456.
        if (found != phonesOf.cend() &&
            ((found->isEmpty() && cardPhones.isEmpty()) || found->intersects(cardPhones))) {
            result.present << c.name;
            continue;
        }
        if (!db.exec(
                   QStringLiteral("insert into 家庭_通讯录 (姓名,职业,关系,手机,手机1,电话,QQ,微信,"
                                  "Email,级别,备注,记录日期,导入日期,删除) values "
                                  "(?,?,?,?,?,?,?,?,?,0,?,?,?,0)"),
                   {c.name, c.occupation, c.relation, c.mobile, c.mobile2, c.phone, c.qq, c.weChat,
                    c.email, c.remark, now, now})
                 .ok) {
            result.error =
                QStringLiteral("写入数据库失败：%1。数据库没有改动。").arg(db.lastError());
            // added is reset so a caller never reports a count for an import that failed.
            result.added = 0;
            return result;
        }
        // Recording the inserted card lets a repeat of the same card later in the file be reported
        // as present instead of inserted twice.
        phonesOf[c.name].unite(cardPhones);
        ++result.added;
    }
    if (!transaction.commit()) {
        result.error =
            QStringLiteral("写入数据库失败：%1。数据库没有改动。").arg(transaction.error());
        result.added = 0;
        return result;
    }
    result.ok = true;
    return result;
}

ContactExportResult exportContacts(Database& db, const QString& path, CardSource source)
{
    ContactExportResult result;
    QString error;
    const QList<VCardContact> contacts =
        source == CardSource::AddressBook ? addressBook(db, error) : familyMembers(db, error);
    // A failed query in either reader stops the export before any file is written.
    if (!error.isEmpty()) {
        result.error = QStringLiteral("读取通讯录失败：%1").arg(error);
        return result;
    }
    // writeExportFile returns an error text, empty on success, so the count is set only after the
    // file is written.
    result.error = writeExportFile(path, vCardText(contacts));
    if (!result.error.isEmpty())
        return result;
    result.ok = true;
    result.contacts = int(contacts.size());
    return result;
}

} // namespace tessaly::exchange
