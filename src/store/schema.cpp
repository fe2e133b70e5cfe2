/*
 * Describes every table of the database as a list of typed columns, built once into a static list.
 * Turns those columns into CREATE TABLE statements whose CHECK clauses keep each stored value to
 * its column's kind. createTemplate uses the list to build a new database in one transaction: the
 * application id, the tables without their later additions, the first administrator and a sample
 * diary entry. schemaText reads the stored statements back.
 */
#include "store/schema.h"

#include "store/database.h"
#include "store/tables.h"
#include "store/transaction.h"

namespace tessaly::schema {

namespace {

// The helpers fill a Column in field order: name, kind, width, default SQL and addedLater. Only
// text columns get a width, and only of() takes a default.
Column autoNumber(const QString& name)
{
    return {name, Kind::AutoNumber, 0, {}, false};
}
Column text(const QString& name, int width)
{
    return {name, Kind::Text, width, {}, false};
}
Column of(const QString& name, Kind kind, const char* defaultSql = "")
{
    return {name, kind, 0, QString::fromUtf8(defaultSql), false};
}
// Columns marked here are left out of the tables createTemplate makes.
Column later(Column c)
{
    c.addedLater = true;
    return c;
}

Table usersTable()
{
    using namespace table::users;
    return {name,
            {autoNumber(id), text(userName, 10), text(password, 200), text(relation, 20),
             text(permission, 200), text(address, 30), of(online, Kind::YesNo), text(computer, 15),
             text(state, 10), text(generation, 40), of(rank, Kind::Long)}};
}

Table lookupTable()
{
    using namespace table::lookup;
    return {name,
            {autoNumber(id), of(rank, Kind::Long, "0"), text(label, 250), text(subcategory, 250),
             of(direction, Kind::Long), of(lastUsed, Kind::DateTime), of(kind, Kind::Long)}};
}

Table currencyTable()
{
    using namespace table::currencies;
    return {name,
            {autoNumber(id), text(currency, 30), text(symbol, 30), of(rate, Kind::Double),
             text(type, 30)}};
}

Table ledgerTable()
{
    using namespace table::ledger;
    return {name,
            {autoNumber(id), text(type, 80), of(date, Kind::DateTime), text(category, 80),
             text(subcategory, 80), text(account, 100), of(amount, Kind::Currency), text(item, 80),
             text(merchant, 80), text(member, 80), text(remark, 250), text(link, 250),
             text(currency, 80), of(recorded, Kind::DateTime), of(imported, Kind::DateTime),
             of(modified, Kind::DateTime)}};
}

Table investmentsTable()
{
    using namespace table::investments;
    return {name,
            {autoNumber(id), text(account, 100), of(date, Kind::DateTime), text(summary, 250),
             of(quantity, Kind::Double, "0"), text(unit, 20), of(price, Kind::Currency, "0"),
             of(amount, Kind::Currency), of(book, Kind::Long, "0"), of(recorded, Kind::DateTime),
             of(modified, Kind::DateTime), of(imported, Kind::DateTime), later(text(handler, 50)),
             later(of(link, Kind::Long))}};
}

Table accountsTable()
{
    using namespace table::accounts;
    return {name,
            {autoNumber(id), text(account, 100), text(cardNumber, 80), text(type, 80),
             of(opened, Kind::DateTime), of(balance, Kind::Currency),
             of(initialBalance, Kind::Currency), of(entries, Kind::Long),
             of(totalIncome, Kind::Currency), of(totalExpense, Kind::Currency), text(remark, 250),
             text(currency, 80), text(link, 250), later(of(hidden, Kind::YesNo))}};
}

Table diaryTable()
{
    using namespace table::diary;
    return {name,
            {autoNumber(id), of(date, Kind::DateTime), text(category, 30), text(subject, 50),
             of(content, Kind::Memo), of(recorded, Kind::DateTime, "(Now())"),
             of(modified, Kind::DateTime)}};
}

Table growthTable()
{
    using namespace table::growth;
    return {name,
            {autoNumber(id), text(memberKey, 200), of(date, Kind::DateTime),
             of(height, Kind::Double), of(weight, Kind::Double), text(photo, 200),
             of(remark, Kind::Memo), of(recorded, Kind::DateTime), of(modified, Kind::DateTime)}};
}

Table callsTable()
{
    using namespace table::calls;
    return {name,
            {autoNumber(id), text(place, 100), of(start, Kind::DateTime), text(type, 80),
             text(person, 30), text(number, 150), text(duration, 80), of(minutes, Kind::Long),
             of(price, Kind::Currency), of(amount, Kind::Currency), of(recorded, Kind::DateTime),
             of(imported, Kind::DateTime), of(modified, Kind::DateTime), text(remark, 255)}};
}

Table membersTable()
{
    using namespace table::members;
    return {name,
            {autoNumber(id),
             text(householdCode, 200),
             text(number, 10),
             text(person, 30),
             text(sex, 4),
             of(birthday, Kind::DateTime),
             text(lunarBirthday, 50),
             text(generation, 10),
             of(ordinal, Kind::Long),
             text(relation, 30),
             text(kinship, 30),
             text(phone1, 100),
             text(phone2, 100),
             text(phone3, 100),
             text(phone4, 100),
             text(photo, 90),
             of(remark, Kind::Memo),
             of(married, Kind::YesNo),
             of(marriageDate, Kind::DateTime),
             text(lunarMarriage, 50),
             text(marriagePlace, 80),
             of(dead, Kind::YesNo),
             of(deathDate, Kind::DateTime),
             text(lunarDeath, 50),
             text(restingPlace, 90),
             of(recorded, Kind::DateTime),
             of(modified, Kind::DateTime),
             of(portrait, Kind::Picture)}};
}

Table householdsTable()
{
    using namespace table::households;
    return {name,
            {autoNumber(id), text(code, 200), text(person, 30), text(sex, 4),
             of(birthday, Kind::DateTime), text(generation, 10), of(ordinal, Kind::Long, "0"),
             text(kinship, 30), text(address, 80), text(phone1, 100), text(phone2, 100),
             text(phone3, 100), text(phone4, 100), text(photo, 90), of(remark, Kind::Memo),
             of(recorded, Kind::DateTime, "(Now())"), of(modified, Kind::DateTime),
             of(portrait, Kind::Picture)}};
}

Table contactsTable()
{
    using namespace table::contacts;
    return {name,
            {autoNumber(id), text(person, 50), text(occupation, 150), text(relation, 20),
             text(mobile, 20), text(mobile1, 20), text(phone, 20), text(qq, 200), text(weChat, 200),
             text(email, 200), of(level, Kind::Long), text(remark, 200),
             of(recorded, Kind::DateTime), of(imported, Kind::DateTime),
             of(modified, Kind::DateTime), of(deleted, Kind::YesNo)},
            true};
}

// The order here becomes the order of tables(), and so the order in which createTemplate creates
// the tables.
QList<Table> buildTables()
{
    return {usersTable(),       lookupTable(),   currencyTable(),   ledgerTable(),
            investmentsTable(), accountsTable(), diaryTable(),      growthTable(),
            callsTable(),       membersTable(),  householdsTable(), contactsTable()};
}

const char* const kSampleDiaryText =
    "今天整理旧物，翻出外公留下的一本笔记。纸页已经发黄，字迹却依然端正。"
    "其中一页只写了四个字：学会做人。小时候常听外公说，做事先做人，"
    "那时只觉得是大人爱讲的道理，并不放在心上。如今自己也成了家，"
    "才慢慢明白这几个字的分量。\n\n"
    "做人，先要诚实。答应别人的事，哪怕再小，也要放在心上；做不到的，"
    "就老老实实说做不到，不找借口，不绕弯子。外公一辈子在镇上开杂货铺，"
    "秤从来不压一两，账从来不多记一分，街坊们信他，铺子也就开了四十年。\n\n"
    "做人，还要懂得体谅。家里人朝夕相处，难免有磕碰。母亲常说，"
    "一家人过日子，不是谁对谁错，而是谁先退一步。退一步不是软弱，"
    "是把家放在自己前面。吵架的时候先想一想对方的难处，气就消了一半。\n\n"
    "做人，也要有担当。孩子渐渐长大，我能教给他的，不是多少道理，"
    "而是每天的样子：下班回家帮着做饭，周末陪老人说说话，"
    "遇到难处不抱怨，先想办法。孩子看在眼里，自然会学。\n\n"
    "做人，更要记得感恩。父母把我们养大，老师把我们教大，朋友在我们难的时候伸过手。"
    "这些情分记在心里，逢年过节打个电话，老人生日回家吃顿饭，都是应该的。\n\n"
    "做人，还要守得住平常心。日子有顺有逆，顺的时候不张扬，逆的时候不灰心。"
    "外公常说，人这一辈子，吃亏是福，争来的未必是好，让出去的也未必是坏。"
    "从前不懂，总觉得凡事要争个明白；后来才发现，心里宽了，路也就宽了。"
    "与人相处，多看别人的长处，少记别人的不是，自己过得舒坦，身边的人也舒坦。\n\n"
    "把这页笔记拍下来，存进家里的记事本。等孩子大一些，再讲给他听："
    "学会做人，是一辈子的功课，外公做了一辈子，我们也要接着做下去。"
    "愿我们一家人都能踏踏实实、清清白白地过好每一天。";

} // namespace

// A linear search by exact name; the result is null when the table has no such column.
const Column* Table::column(const QString& columnName) const
{
    for (const Column& c : columns) {
        if (c.name == columnName)
            return &c;
    }
    return nullptr;
}

const QList<Table>& tables()
{
    // The list is built on the first call and never changed, so pointers from table() and
    // Table::column() stay valid for the life of the process.
    static const QList<Table> all = buildTables();
    return all;
}

const Table* table(const QString& name)
{
    for (const Table& t : tables()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

// Builds one column definition. The kind picks the declared type and the CHECK clause, with %1
// standing for the column name wherever it appears.
QString columnSql(const Column& c, bool withDefault)
{
    const QString& n = c.name;
    QString sql;
    switch (c.kind) {
    case Kind::AutoNumber:
        // This returns at once, so an AutoNumber column never gets a DEFAULT.
        return n + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    case Kind::Long:
        // NULL passes. Any other value must be stored as an integer and fit a signed 32-bit
        // integer, so a real such as 2.5 is refused.
        sql = QStringLiteral("%1 INTEGER CHECK (%1 IS NULL OR (typeof(%1)='integer' AND %1 "
                             "BETWEEN -2147483648 AND 2147483647))")
                  .arg(n);
        break;
    case Kind::Text:
        sql =
            QStringLiteral("%1 TEXT(%2) CHECK (%1 IS NULL OR length(%1)<=%2)").arg(n).arg(c.width);
        break;
    case Kind::Memo:
        // Memo and picture columns carry no CHECK and accept any value.
        sql = n + QStringLiteral(" MEMOTEXT");
        break;
    case Kind::Currency:
    case Kind::Double:
        // Currency and double share one check: storage must be integer or real, and text is
        // refused.
        sql = QStringLiteral("%1 %2 CHECK (%1 IS NULL OR typeof(%1) IN ('integer','real'))")
                  .arg(n, c.kind == Kind::Currency ? QStringLiteral("CURRENCY")
                                                   : QStringLiteral("DOUBLE"));
        break;
    case Kind::DateTime:
        // Canonical text only, and a real calendar date.
        sql = QStringLiteral("%1 DATETIME CHECK (%1 IS NULL OR (typeof(%1)='text' AND "
                             "datetime(%1,'+0 seconds') IS %1))")
                  .arg(n);
        break;
    case Kind::YesNo:
        // Yes is stored as -1 and no as 0; any other value, 1 included, is refused.
        sql = QStringLiteral("%1 YESNO CHECK (%1 IS NULL OR %1 IN (-1,0))").arg(n);
        break;
    case Kind::Picture:
        sql = n + QStringLiteral(" OLEBLOB");
        break;
    }
    // A default is added only when asked for and when the column has one; an empty defaultSql
    // means none.
    if (withDefault && !c.defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + c.defaultSql;
    return sql;
}

QString createTableSql(const Table& t, const QStringList& columnNames, bool withDefaults)
{
    QStringList defs;
    // Columns follow the order of columnNames, and a name the table lacks is dropped without
    // error.
    for (const QString& name : columnNames) {
        if (const Column* c = t.column(name))
            defs << columnSql(*c, withDefaults);
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, defs.join(QStringLiteral(", ")));
}

bool createTemplate(Database& db, const QString& administratorDigest, QString& error)
{
    // Every statement below runs inside tx and takes effect with tx.commit() at the end.
    Transaction tx(db);
    // fail copies the database's last error into error and returns false, so each failed step
    // below ends the function with that message.
    auto fail = [&error, &db] {
        error = db.lastError();
        return false;
    };
    // The application id goes in first. outputtarget.cpp tells a database of ours by this id.
    if (!db.exec(QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId)))
        return fail();
    // Tables and columns marked addedLater are skipped, so a new template starts without them.
    for (const Table& t : tables()) {
        if (t.addedLater)
            continue;
        QStringList names;
        for (const Column& c : t.columns) {
            if (!c.addedLater)
                names << c.name;
        }
        if (!db.exec(createTableSql(t, names, true)))
            return fail();
    }
    namespace users = table::users;
    Row<users::Table> administrator;
    // The first administrator gets id 1 and the digest the caller made.
    administrator.set(users::id, 1)
        .set(users::userName, QStringLiteral("系统管理员"))
        .set(users::password, administratorDigest)
        .set(users::relation, QStringLiteral("户主"))
        .set(users::permission, QStringLiteral("系统管理员"))
        .set(users::address, QString())
        .set(users::online, false)
        .set(users::computer, QString())
        .set(users::state, QStringLiteral("离线"));
    if (!db.insertRow(administrator))
        return fail();
    namespace diary = table::diary;
    Row<diary::Table> sample;
    // kSampleDiaryText is a plain char array, so it is converted from UTF-8 here.
    sample.set(diary::date, QDate(2014, 10, 27))
        .set(diary::category, QStringLiteral("情感类"))
        .set(diary::subject, QStringLiteral("学会做人"))
        .set(diary::content, QString::fromUtf8(kSampleDiaryText));
    if (!db.insertRow(sample))
        return fail();
    // A failed commit reports the transaction's own error rather than the database's last one.
    if (!tx.commit()) {
        error = tx.error();
        return false;
    }
    return true;
}

QString schemaText(Database& db)
{
    // Entries without sql, such as automatic indexes, are left out. Ordering by type and then name
    // makes the text the same for equal schemas, whatever order they were created in.
    const QueryResult r = db.query(QStringLiteral(
        "select type, name, sql from sqlite_master where sql is not null order by type, name"));
    QStringList lines;
    for (const QVariantList& row : r.rows)
        lines << row.at(2).toString();
    // Only the sql column is used, and statements are joined with ";\n", with none after the last.
    return lines.join(QStringLiteral(";\n"));
}

} // namespace tessaly::schema
