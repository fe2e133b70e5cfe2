#include "store/schema.h"

#include "store/database.h"
#include "store/transaction.h"

namespace tessaly::schema {

namespace {

Column autoNumber(const char* name)
{
    return {QString::fromUtf8(name), Kind::AutoNumber, 0, {}, false};
}
Column text(const char* name, int width)
{
    return {QString::fromUtf8(name), Kind::Text, width, {}, false};
}
Column of(const char* name, Kind kind, const char* defaultSql = "")
{
    return {QString::fromUtf8(name), kind, 0, QString::fromUtf8(defaultSql), false};
}
Column later(Column c)
{
    c.addedLater = true;
    return c;
}

QList<Table> buildTables()
{
    using K = Kind;
    return {
        {QStringLiteral("User_management"),
         {autoNumber("USERID"), text("USERNAME", 10), text("PASSWD", 200), text("Bumen", 20),
          text("PURVIEWNO", 200), text("IP", 30), of("CHECKED", K::YesNo), text("DKNO", 15),
          text("状态", 10), text("辈份", 40), of("排名", K::Long)}},
        {QStringLiteral("辈份表"),
         {autoNumber("记录顺序"), of("排名", K::Long, "0"), text("辈份", 250), text("子类别", 250),
          of("收支", K::Long), of("最近日期", K::DateTime), of("功能", K::Long)}},
        {QStringLiteral("币种"),
         {autoNumber("记录顺序"), text("币种", 30), text("符号", 30), of("对换人民币率", K::Double),
          text("类型", 30)}},
        {QStringLiteral("财务_明细"),
         {autoNumber("记录顺序"), text("交易类型", 80), of("日期", K::DateTime), text("类别", 80),
          text("子类别", 80), text("账户", 100), of("金额", K::Currency), text("项目", 80),
          text("商家", 80), text("成员", 80), text("备注", 250), text("关联ID", 250),
          text("账户币种", 80), of("记录日期", K::DateTime), of("导入日期", K::DateTime),
          of("修改日期", K::DateTime)}},
        {QStringLiteral("财务_投资"),
         {autoNumber("记录顺序"), text("账户", 100), of("日期", K::DateTime), text("摘要", 250),
          of("数量", K::Double, "0"), text("单位", 20), of("单价", K::Currency, "0"),
          of("金额", K::Currency), of("功能", K::Long, "0"), of("记录日期", K::DateTime),
          of("修改日期", K::DateTime), of("导入日期", K::DateTime), later(text("经手人", 50)),
          later(of("关联ID", K::Long))}},
        {QStringLiteral("财务_账户"),
         {autoNumber("记录顺序"), text("账户", 100), text("卡号", 80), text("类型", 80),
          of("开户日期", K::DateTime), of("金额", K::Currency), of("初始金额", K::Currency),
          of("笔数", K::Long), of("总收入", K::Currency), of("总支出", K::Currency),
          text("备注", 250), text("账户币种", 80), text("关联ID", 250),
          later(of("隐藏", K::YesNo))}},
        {QStringLiteral("记事本"),
         {autoNumber("记录顺序"), of("日期", K::DateTime), text("类别", 30), text("主题", 50),
          of("内容", K::Memo), of("记录日期", K::DateTime, "(Now())"),
          of("修改日期", K::DateTime)}},
        {QStringLiteral("家庭_成长历程"),
         {autoNumber("记录顺序"), text("编号", 200), of("日期", K::DateTime), of("身高", K::Double),
          of("体重", K::Double), text("相片", 200), of("备注", K::Memo),
          of("记录日期", K::DateTime), of("修改日期", K::DateTime)}},
        {QStringLiteral("家庭_通话明细"),
         {autoNumber("记录顺序"), text("通话地", 100), of("开始时间", K::DateTime),
          text("类型", 80), text("姓名", 30), text("对方号码", 150), text("通话时长", 80),
          of("分钟", K::Long), of("单价", K::Currency), of("金额", K::Currency),
          of("记录日期", K::DateTime), of("导入日期", K::DateTime), of("修改日期", K::DateTime),
          text("备注", 255)}},
        {QStringLiteral("家庭成员"),
         {autoNumber("记录顺序"),
          text("父编号", 200),
          text("编号", 10),
          text("姓名", 30),
          text("性别", 4),
          of("生日", K::DateTime),
          text("农历生日", 50),
          text("辈份", 10),
          of("辈份排名", K::Long),
          text("关系", 30),
          text("称呼", 30),
          text("电话1", 100),
          text("电话2", 100),
          text("电话3", 100),
          text("电话4", 100),
          text("相片", 90),
          of("备注", K::Memo),
          of("成家", K::YesNo),
          of("成家日期", K::DateTime),
          text("农历成家", 50),
          text("成家地址", 80),
          of("去世", K::YesNo),
          of("去世日期", K::DateTime),
          text("农历祭日", 50),
          text("天堂地址", 90),
          of("录入日期", K::DateTime),
          of("修改日期", K::DateTime),
          of("头像", K::Picture)}},
        {QStringLiteral("家庭主人"),
         {autoNumber("记录顺序"), text("编号", 200), text("姓名", 30), text("性别", 4),
          of("生日", K::DateTime), text("辈份", 10), of("辈份排名", K::Long, "0"), text("称呼", 30),
          text("家地址", 80), text("电话1", 100), text("电话2", 100), text("电话3", 100),
          text("电话4", 100), text("相片", 90), of("备注", K::Memo),
          of("录入日期", K::DateTime, "(Now())"), of("修改日期", K::DateTime),
          of("头像", K::Picture)}},
        {QStringLiteral("家庭_通讯录"),
         {autoNumber("记录顺序"), text("姓名", 50), text("职业", 150), text("关系", 20),
          text("手机", 20), text("手机1", 20), text("电话", 20), text("QQ", 200), text("微信", 200),
          text("Email", 200), of("级别", K::Long), text("备注", 200), of("记录日期", K::DateTime),
          of("导入日期", K::DateTime), of("修改日期", K::DateTime), of("删除", K::YesNo)},
         true},
    };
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

QString columnSql(const Column& c, bool withDefault)
{
    const QString& n = c.name;
    QString sql;
    switch (c.kind) {
    case Kind::AutoNumber:
        return n + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    case Kind::Long:
        sql = QStringLiteral("%1 INTEGER CHECK (%1 IS NULL OR (typeof(%1)='integer' AND %1 "
                             "BETWEEN -2147483648 AND 2147483647))")
                  .arg(n);
        break;
    case Kind::Text:
        sql =
            QStringLiteral("%1 TEXT(%2) CHECK (%1 IS NULL OR length(%1)<=%2)").arg(n).arg(c.width);
        break;
    case Kind::Memo:
        sql = n + QStringLiteral(" MEMOTEXT");
        break;
    case Kind::Currency:
    case Kind::Double:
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
        sql = QStringLiteral("%1 YESNO CHECK (%1 IS NULL OR %1 IN (-1,0))").arg(n);
        break;
    case Kind::Picture:
        sql = n + QStringLiteral(" OLEBLOB");
        break;
    }
    if (withDefault && !c.defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + c.defaultSql;
    return sql;
}

QString createTableSql(const Table& t, const QStringList& columnNames, bool withDefaults)
{
    QStringList defs;
    for (const QString& name : columnNames) {
        if (const Column* c = t.column(name))
            defs << columnSql(*c, withDefaults);
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, defs.join(QStringLiteral(", ")));
}

bool createTemplate(Database& db, const QString& administratorDigest, QString& error)
{
    Transaction tx(db);
    auto fail = [&error, &db] {
        error = db.lastError();
        return false;
    };
    if (!db.exec(QStringLiteral("PRAGMA application_id=%1").arg(kApplicationId)))
        return fail();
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
    if (!db.insertRow(
            QStringLiteral("User_management"),
            {QStringLiteral("USERID"), QStringLiteral("USERNAME"), QStringLiteral("PASSWD"),
             QStringLiteral("Bumen"), QStringLiteral("PURVIEWNO"), QStringLiteral("IP"),
             QStringLiteral("CHECKED"), QStringLiteral("DKNO"), QStringLiteral("状态")},
            {1, QStringLiteral("系统管理员"), administratorDigest, QStringLiteral("户主"),
             QStringLiteral("系统管理员"), QString(), false, QString(), QStringLiteral("离线")}))
        return fail();
    if (!db.insertRow(QStringLiteral("记事本"),
                      {QStringLiteral("日期"), QStringLiteral("类别"), QStringLiteral("主题"),
                       QStringLiteral("内容")},
                      {QDate(2014, 10, 27), QStringLiteral("情感类"), QStringLiteral("学会做人"),
                       QString::fromUtf8(kSampleDiaryText)}))
        return fail();
    if (!tx.commit()) {
        error = tx.error();
        return false;
    }
    return true;
}

QString schemaText(Database& db)
{
    const QueryResult r = db.query(QStringLiteral(
        "select type, name, sql from sqlite_master where sql is not null order by type, name"));
    QStringList lines;
    for (const QVariantList& row : r.rows)
        lines << row.at(2).toString();
    return lines.join(QStringLiteral(";\n"));
}

} // namespace tessaly::schema
