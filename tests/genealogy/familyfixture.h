/*
 * Builds test households and members by calling the genealogy functions themselves, and adds thin
 * wrappers over a Database for raw inserts, queries and row counts. The static head and member
 * calls return filled field structs with a fixed birthday and defaults. addHousehold and addMember
 * pass those structs on to genealogy::addHousehold and genealogy::addMember. The class keeps only
 * a reference to the Database, so the database must outlive every Family built on it.
 */
#pragma once

#include "genealogy/familycodes.h"
#include "genealogy/households.h"
#include "genealogy/members.h"
#include "testsupport.h"

namespace tessaly::test {

// Builds families through the genealogy logic itself.
class Family
{
public:
    explicit Family(Database& db) : m_db(db) {}

    // Defaults give a male 第01辈 head with ordinal 1; every head gets the same fixed birthday, so
    // lunar birthday text derived from it is the same in every test.
    static genealogy::HouseholdFields head(const QString& name, const QString& sex = "男",
                                           const QString& generation = "第01辈", int ordinal = 1)
    {
        genealogy::HouseholdFields f;
        f.name = name;
        f.sex = sex;
        f.birthday = QDateTime(QDate(1950, 3, 8), QTime(7, 45, 31));
        f.generation = generation;
        f.ordinal = ordinal;
        return f;
    }

    // code is an existing household code and number the member's two-digit number in it, such as
    // "02"; defaults give a 第02辈 male with ordinal 2 and one fixed birthday.
    static genealogy::MemberFields member(const QString& code, const QString& number,
                                          const QString& name, const QString& relation,
                                          const QString& sex = "男",
                                          const QString& generation = "第02辈", int ordinal = 2)
    {
        genealogy::MemberFields f;
        f.code = code;
        f.number = number;
        f.name = name;
        f.relation = relation;
        f.sex = sex;
        f.birthday = QDateTime(QDate(1978, 10, 1), QTime(9, 0));
        f.generation = generation;
        f.ordinal = ordinal;
        return f;
    }

    // The same fixed message pair goes to every genealogy::addMember call, whatever household the
    // member joins.
    static genealogy::MemberMessages texts()
    {
        return {QStringLiteral("*与【张大】的关系"), QStringLiteral("——")};
    }

    // A first-generation household with its head; the code, or empty.
    QString addHousehold(const genealogy::HouseholdFields& fields)
    {
        // The next free code is asked for first; if none is free or the insert fails, the result
        // is an empty string, so callers can test isEmpty().
        const genealogy::NextCode next = genealogy::nextHouseholdCode(m_db);
        if (!next.outcome.ok || !genealogy::addHousehold(m_db, next.code, fields).ok)
            return {};
        return next.code;
    }

    // Only the success flag of the result is kept.
    bool addMember(const genealogy::MemberFields& fields)
    {
        return genealogy::addMember(m_db, fields, texts()).outcome.ok;
    }

    // Writes straight into 家庭_成长历程 with no genealogy checks and a fixed date string; key is a
    // member key such as L-001.03, the household code plus the member number.
    bool addGrowthRecord(const QString& key, const QString& note)
    {
        return m_db.insertRow(
            QStringLiteral("家庭_成长历程"),
            {QStringLiteral("编号"), QStringLiteral("日期"), QStringLiteral("备注")},
            {key, QStringLiteral("2020-01-01 00:00:00"), note});
    }

    // A null QVariant as name leaves the row without a name, which a test then expects to be
    // filled when a member with a matching phone is saved.
    bool addCall(const QString& number, const QVariant& name)
    {
        return m_db.insertRow(QStringLiteral("家庭_通话明细"),
                              {QStringLiteral("对方号码"), QStringLiteral("姓名")}, {number, name});
    }

    QueryResult query(const QString& sql, const QVariantList& params = {})
    {
        return m_db.query(sql, params);
    }

    bool exec(const QString& sql, const QVariantList& params = {})
    {
        return m_db.exec(sql, params).ok;
    }

    // The first column of the first row, or an invalid value.
    QVariant value(const QString& sql, const QVariantList& params = {})
    {
        const QueryResult r = m_db.query(sql, params);
        // A failed query and an empty result both give an invalid QVariant, so callers cannot tell
        // them apart.
        return r.ok && !r.rows.isEmpty() ? r.value(0, 0) : QVariant();
    }

    QStringList column(const QString& sql, const QVariantList& params = {})
    {
        // r.ok is not checked; the list holds the first column of whatever rows came back, as
        // text.
        QStringList out;
        const QueryResult r = m_db.query(sql, params);
        for (const QVariantList& row : r.rows)
            out << row.at(0).toString();
        return out;
    }

    // With the default Condition::all() every row of table is counted; pass a condition such as
    // membersOf(code) to narrow it.
    qint64 count(const QString& table, const Condition& where = Condition::all())
    {
        return m_db.countRows(QStringLiteral("*"), table, where);
    }

    // A trigger that makes every statement of this kind on the table fail.
    bool failOn(const QString& event, const QString& table)
    {
        // The trigger is named fail_ plus the lowercased event, so a second call with the same
        // event fails on the name even for another table; event must be an SQL event word such as
        // INSERT, UPDATE or DELETE, and event and table are pasted into the statement as given.
        return m_db
            .exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %2 ON %3 BEGIN SELECT "
                                 "RAISE(ABORT,'refused'); END")
                      .arg(event.toLower(), event, table))
            .ok;
    }

private:
    // Borrowed, not owned.
    Database& m_db;
};

} // namespace tessaly::test
