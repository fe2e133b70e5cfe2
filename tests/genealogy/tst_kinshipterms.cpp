/*
 * Checks the kinship-term lists offered for a person. It covers terms picked from a generation
 * distance and a sex, the complete list for a sex from kinshipTermsWithoutMe, and the database
 * lookup that works out the distance from the stored 我 row's generation ordinal. It also covers
 * the helper that refills a term list while keeping the current text. Distance is positive for
 * older generations and negative for younger ones. 男 and 女 each keep one sex's terms, and any
 * other sex value, empty or 未知, keeps both. Each database case builds its own TempDatabase, so
 * cases share no rows.
 */
#include "testsupport.h"

#include "genealogy/kinshipterms.h"

using namespace tessaly;
using namespace tessaly::genealogy;

class TestKinshipTerms : public QObject
{
    Q_OBJECT

private slots:
    void termsByDistance_data();
    void termsByDistance();
    void greatGrandparentsKeepTheirCharacter();
    void termsWithoutMe_data();
    void termsWithoutMe();
    void relativeToMe_data();
    void relativeToMe();
    void refillKeepsTextOnlyWhenOffered();
};

namespace {

// 袓 (U+8893), not 祖: the family's stored terms use it.
const QChar kAncestor(0x8893);

// Splits on single spaces, so each expected list below is written as one space-separated string; a
// double space would produce an empty term.
QStringList terms(const char* words)
{
    return QString::fromUtf8(words).split(QLatin1Char(' '));
}

// Each call adds a row named 某人 to 家庭成员; only 称呼 and 辈份排名 differ between rows. It returns the
// insert's success so callers can QVERIFY it.
bool addPerson(Database& db, const QString& kinship, int ordinal)
{
    return db.insertRow(
        QStringLiteral("家庭成员"),
        {QStringLiteral("姓名"), QStringLiteral("称呼"), QStringLiteral("辈份排名")},
        {QStringLiteral("某人"), kinship, ordinal});
}

} // namespace

void TestKinshipTerms::termsByDistance_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("grandfather") << 2 << "男" << terms("爷爷 外公");
    QTest::newRow("parents, no sex")
        << 1 << "" << terms("爸爸 妈妈 岳父 岳母 叔叔 婶婶 姑父 姑妈 姨父 姨妈");
    QTest::newRow("same generation, woman")
        << 0 << "女" << terms("嫂子 姐姐 弟媳 妹妹 堂嫂 堂弟媳 堂姐 堂妹 表嫂 表姐 表弟媳 表妹");
    QTest::newRow("children, woman") << -1 << "女" << terms("女儿 侄女");
    QTest::newRow("grandchildren, other") << -2 << "未知" << terms("孙子 孙媳妇 孙女 孙女婿");
    // At -3, 男 keeps the two male terms 玄孙子 and 玄孙女婿, and 女 keeps 玄孙媳妇 and 玄孙女. The sex filters
    // the relative's terms, not a speaker.
    QTest::newRow("d = -3, man") << -3 << "男" << terms("玄孙子 玄孙女婿");
    QTest::newRow("d = -3, woman") << -3 << "女" << terms("玄孙媳妇 玄孙女");
    // Distances past the covered range fall back to grandparent, uncle and aunt terms whatever the
    // sign. 4 with 男 and -4 with 女 get the male and female halves of the same terms, not
    // younger-generation ones.
    QTest::newRow("d = 4: every other d") << 4 << "男" << terms("爷爷 外公 叔叔 姑父 姨父");
    QTest::newRow("d = -4: every other d") << -4 << "女" << terms("奶奶 外婆 婶婶 姑妈 姨妈");
}

void TestKinshipTerms::termsByDistance()
{
    QFETCH(int, distance);
    QFETCH(QString, sex);
    QFETCH(QStringList, expected);
    QCOMPARE(kinshipTermsForDistance(distance, sex), expected);
}

void TestKinshipTerms::greatGrandparentsKeepTheirCharacter()
{
    const QString a(kAncestor);
    QCOMPARE(kinshipTermsForDistance(3, QStringLiteral("男")),
             (QStringList{a + "爷爷", "外" + a + "父"}));
    QCOMPARE(kinshipTermsForDistance(3, QStringLiteral("女")),
             (QStringList{a + "奶奶", "外" + a + "母"}));
    // With no sex, the terms come paternal pair first, then maternal pair, rather than all male
    // terms followed by all female ones.
    QCOMPARE(kinshipTermsForDistance(3, QString()),
             (QStringList{a + "爷爷", a + "奶奶", "外" + a + "父", "外" + a + "母"}));
    // A term spelled with 祖 (U+7956) would never equal the stored ones, so every distance-3 term
    // is checked for it.
    for (const QString& term : kinshipTermsForDistance(3, QString()))
        QVERIFY(!term.contains(QChar(0x7956))); // 祖
}

void TestKinshipTerms::termsWithoutMe_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("man") << "男" << 22 << "爷爷"
                         << "侄子";
    QTest::newRow("woman") << "女" << 22 << "奶奶"
                           << "侄女";
    QTest::newRow("other") << "" << 42 << "爷爷"
                           << "侄女";
}

void TestKinshipTerms::termsWithoutMe()
{
    QFETCH(QString, sex);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QStringList list = kinshipTermsWithoutMe(sex);
    QCOMPARE(list.size(), count);
    QCOMPARE(list.first(), first);
    QCOMPARE(list.last(), last);
    // Turning the list into a set and comparing sizes shows that no term is listed twice. This
    // holds for the 42-entry no-sex list too.
    QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), count);
}

void TestKinshipTerms::relativeToMe_data()
{
    QTest::addColumn<bool>("withMe");
    QTest::addColumn<int>("myOrdinal");
    QTest::addColumn<int>("personOrdinal");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QStringList>("expected");
    // The 爸爸 row exists in both empty cases, so another member's generation is never used in place
    // of 我's. A 我 with ordinal 0 counts as having no generation.
    QTest::newRow("nobody is me") << false << 0 << 3 << false << QStringList{};
    QTest::newRow("me without generation") << true << 0 << 3 << false << QStringList{};
    // Distance is my ordinal minus the person's: 5 - 8 = -3 and 5 - 1 = 4. These give the same
    // lists that termsByDistance expects for those distances with 男.
    QTest::newRow("d = -3") << true << 5 << 8 << true << terms("玄孙子 玄孙女婿");
    QTest::newRow("d = 4") << true << 5 << 1 << true << terms("爷爷 外公 叔叔 姑父 姨父");
    // 5 - 5 = 0 with 男 gives the male same-generation terms, the counterpart of termsByDistance's
    // woman row.
    QTest::newRow("my generation") << true << 5 << 5 << true
                                   << terms("哥哥 姐夫 弟弟 妹夫 堂哥 堂弟 堂姐夫 堂妹夫 表哥 "
                                            "表姐夫 表弟 表妹夫");
}

void TestKinshipTerms::relativeToMe()
{
    QFETCH(bool, withMe);
    QFETCH(int, myOrdinal);
    QFETCH(int, personOrdinal);
    QFETCH(bool, offered);
    QFETCH(QStringList, expected);
    test::TempDatabase t;
    QVERIFY(addPerson(t.db, QStringLiteral("爸爸"), 4));
    if (withMe)
        QVERIFY(addPerson(t.db, QStringLiteral("我"), myOrdinal));
    // The sex is fixed to 男 here, so every expected list is the male one.
    const std::optional<QStringList> list = kinshipTerms(t.db, personOrdinal, QStringLiteral("男"));
    QCOMPARE(list.has_value(), offered);
    if (offered)
        QCOMPARE(*list, expected);
}

void TestKinshipTerms::refillKeepsTextOnlyWhenOffered()
{
    const QStringList items = terms("儿子 侄子");
    // The current text survives only if it is one of the new items; otherwise it is cleared. In
    // that case the items still come back unchanged.
    QCOMPARE(refillKeepingText(items, QStringLiteral("侄子")).text, QStringLiteral("侄子"));
    QVERIFY(refillKeepingText(items, QStringLiteral("爸爸")).text.isEmpty());
    QCOMPARE(refillKeepingText(items, QStringLiteral("爸爸")).items, items);
}

QTEST_GUILESS_MAIN(TestKinshipTerms)
#include "tst_kinshipterms.moc"
