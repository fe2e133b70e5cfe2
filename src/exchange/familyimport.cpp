/*
 * Writes a FamilyImportPlan to the database inside one transaction. New households go into 家庭主人,
 * members not already present into 家庭成员, and their growth records into 家庭_成长历程. The helpers store
 * an empty text as NULL and a boolean as -1 or 0. saveFamilyImport counts what it inserts. On any
 * failed insert or commit it returns without committing, with the counts set to zero.
 * importFamilyFile reads, plans and saves a file in one call.
 */
#include "exchange/familyimport.h"

#include "store/database.h"
#include "store/transaction.h"

#include <QFileInfo>

namespace tessaly::exchange {

namespace {

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// True is stored as -1, the value anniversaryEvents tests for.
QVariant flag(bool set)
{
    return set ? -1 : 0;
}

QVariant phone(const PlannedMember& m, int i)
{
    // An index past the end gives a default value, so a member with fewer than four phones still
    // fills all four columns.
    return m.phones.value(i);
}

QVariant portrait(const PlannedMember& m)
{
    return m.portrait.isEmpty() ? QVariant() : QVariant(m.portrait);
}

bool writeHousehold(Database& db, const PlannedHousehold& h, const QString& now)
{
    // The household row takes the head's personal fields from the first member, so members must
    // not be empty.
    const PlannedMember& head = h.members.first();
    return db
        .exec(QStringLiteral("insert into 家庭主人 (编号,姓名,性别,生日,辈份,辈份排名,称呼,家地址,"
                             "电话1,电话2,电话3,电话4,相片,备注,头像,录入日期) values "
                             "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {h.code, head.name, head.sex, textOrNull(head.birthday), head.generation,
               head.ordinal, head.kinship, h.address, phone(head, 0), phone(head, 1),
               phone(head, 2), phone(head, 3), head.photo, h.remark, portrait(head), now})
        .ok;
}

bool writeMember(Database& db, const QString& code, const PlannedMember& m, const QString& now)
{
    return db
        .exec(QStringLiteral(
                  "insert into 家庭成员 (父编号,编号,姓名,性别,生日,农历生日,辈份,辈份排名,关系,"
                  "称呼,电话1,电话2,电话3,电话4,相片,备注,成家,成家日期,农历成家,成家地址,去世,"
                  "去世日期,农历祭日,天堂地址,头像,录入日期) values "
                  "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {code,
               m.number,
               m.name,
               m.sex,
               textOrNull(m.birthday),
               m.lunarBirthday,
               m.generation,
               m.ordinal,
               m.relation,
               m.kinship,
               phone(m, 0),
               phone(m, 1),
               phone(m, 2),
               phone(m, 3),
               m.photo,
               m.remark,
               flag(m.married),
               textOrNull(m.marriageDate),
               m.lunarMarriage,
               m.marriagePlace,
               flag(m.dead),
               textOrNull(m.deathDate),
               m.lunarDeath,
               m.restingPlace,
               portrait(m),
               now})
        .ok;
}

bool writeGrowth(Database& db, const QString& key, const PlannedGrowth& g, const QString& now)
{
    return db
        .exec(QStringLiteral("insert into 家庭_成长历程 (编号,日期,身高,体重,相片,备注,记录日期) "
                             "values (?,?,?,?,?,?,?)"),
              {key, textOrNull(g.date), g.height > 0 ? QVariant(g.height) : QVariant(),
               g.weight > 0 ? QVariant(g.weight) : QVariant(), g.photo, g.remark, now})
        .ok;
}

} // namespace

FamilyImportResult saveFamilyImport(Database& db, const FamilyImportPlan& plan)
{
    FamilyImportResult result;
    result.report = plan.report;
    result.present = plan.present;
    const QString now = db.nowText();
    Transaction transaction(db);
    // Reports db's last error. The counts are set to zero because nothing is committed.
    const auto fail = [&db, &result]() {
        result.error = QStringLiteral("写入数据库失败：%1。数据库没有改动。").arg(db.lastError());
        result.households = result.people = result.growth = 0;
        return result;
    };
    if (!transaction.isActive())
        return fail();
    const auto writeRow = [&](const QString& code, const PlannedMember& m) {
        // A member already in the database is skipped, not counted, and does not stop the loop.
        if (m.present)
            return true;
        if (!writeMember(db, code, m, now))
            return false;
        ++result.people;
        // The growth key joins the household code and the member number, e.g. "A01" and "3" give
        // "A01.3". A member without a household has no key, so its growth records are not written,
        // and returning key.isEmpty() (true) counts that as success.
        const QString key = code.isEmpty() ? QString() : code + QLatin1Char('.') + m.number;
        for (const PlannedGrowth& g : m.growth) {
            if (key.isEmpty() || !writeGrowth(db, key, g, now))
                return key.isEmpty();
            ++result.growth;
        }
        return true;
    };
    for (const PlannedHousehold& h : plan.households) {
        // An existing household gets no new row; only its members are written.
        if (!h.existing) {
            if (!writeHousehold(db, h, now))
                return fail();
            ++result.households;
        }
        for (const PlannedMember& m : h.members) {
            if (!writeRow(h.code, m))
                return fail();
        }
    }
    for (const PlannedMember& m : plan.withoutHousehold) {
        // Members without a household are written with an empty household code.
        if (!writeRow(QString(), m))
            return fail();
    }
    // A failed commit reports the transaction's own error rather than db's last error.
    if (!transaction.commit()) {
        result.error =
            QStringLiteral("写入数据库失败：%1。数据库没有改动。").arg(transaction.error());
        result.households = result.people = result.growth = 0;
        return result;
    }
    result.ok = true;
    return result;
}

FamilyImportResult importFamilyFile(Database& db, const QString& path)
{
    const GedcomFile file = readGedcomFile(path);
    if (!file.ok) {
        FamilyImportResult failed;
        failed.error = file.error;
        return failed;
    }
    return saveFamilyImport(db, planFamilyImport(file, db, QFileInfo(path).absolutePath()));
}

} // namespace tessaly::exchange
