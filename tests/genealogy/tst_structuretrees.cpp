/*
 * Tests the functions that build the generation and family trees from the 家庭主人 and 家庭成员 tables,
 * along with the name padding used in their labels. Each test gets a fresh temporary database from
 * init and drops it in cleanup, so rows never carry over between tests. The household helper
 * inserts a head into 家庭主人 and also adds that head as member 01 of the household. The member
 * helper inserts further rows with a fixed birthday of 1990-06-01.
 */
#include "testsupport.h"

#include "genealogy/structuretrees.h"
#include "store/database.h"

using namespace tessaly;
using namespace tessaly::genealogy;

class TestStructureTrees : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_t = std::make_unique<test::TempDatabase>(); }
    void cleanup() { m_t.reset(); }

    void paddedName_data();
    void paddedName();
    void emptyFamilyTree();
    void twentyUnnamedGenerations();
    void generationTreeGroupsByName();
    void iconsOfMenAndWomen();
    void marriedSonNestedAfterMembers();
    void twentyLevelsAndNoMore();
    void codesOfNoLevelAreNotFound();

private:
    Database& db() { return m_t->db; }
    // The head's member row takes number 01, relation 户主 and kinship 我, with the head's
    // generation, ordinal and sex.
    void household(const QString& code, const QString& head, const QString& generation = "德",
                   int ordinal = 1, const QString& sex = "男")
    {
        QVERIFY(db().insertRow(QStringLiteral("家庭主人"),
                               {"编号", "姓名", "辈份", "辈份排名", "性别"},
                               {code, head, generation, ordinal, sex}));
        member(code, "01", head, "户主", generation, ordinal, sex, "我");
    }
    void member(const QString& code, const QString& number, const QString& name,
                const QString& relation, const QString& generation = "才", int ordinal = 2,
                const QString& sex = "男", const QString& kinship = "儿子")
    {
        QVERIFY(db().insertRow(
            QStringLiteral("家庭成员"),
            {"父编号", "编号", "姓名", "关系", "辈份", "辈份排名", "性别", "称呼", "生日"},
            {code, number, name, relation, generation, ordinal, sex, kinship,
             QStringLiteral("1990-06-01 00:00:00")}));
    }
    // Flattens one level of nodes to their texts so a whole level can be compared as a list.
    static QStringList texts(const QList<TreeNode>& nodes)
    {
        QStringList out;
        for (const TreeNode& n : nodes)
            out << n.text;
        return out;
    }

    std::unique_ptr<test::TempDatabase> m_t;
};

// The rows fit counting a CJK character as two letters. Widths 0 (empty) and 4 (张三, Anna) get one
// U+3000 appended, while widths 5 (Annie, 王Bob) and 6 (张三丰) are left alone.
void TestStructureTrees::paddedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two characters") << "张三"
                                    << "张三\u3000";
    QTest::newRow("three characters") << "张三丰"
                                      << "张三丰";
    QTest::newRow("four ASCII letters") << "Anna"
                                        << "Anna\u3000";
    QTest::newRow("five ASCII letters") << "Annie"
                                        << "Annie";
    QTest::newRow("one character and three letters") << "王Bob"
                                                     << "王Bob";
    QTest::newRow("empty") << ""
                           << "\u3000";
}

void TestStructureTrees::paddedName()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(genealogy::paddedName(name), shown);
}

void TestStructureTrees::emptyFamilyTree()
{
    QVERIFY(buildFamilyTree(db()).isEmpty());
}

// A member with an empty generation and an empty list of generation names still yields 20 numbered
// nodes. Each node counts that member once and uses kTreeIcon.
void TestStructureTrees::twentyUnnamedGenerations()
{
    QVERIFY(db().insertRow(QStringLiteral("家庭成员"), {"父编号", "编号", "姓名", "辈份", "性别"},
                           {"L-001", "01", "无名", "", "男"}));
    const TreeNode root = buildGenerationTree(db(), {});
    QCOMPARE(root.text, QStringLiteral("家族辈份表"));
    QCOMPARE(root.children.size(), 20);
    QCOMPARE(root.children.first().text, QStringLiteral("01.【1人】"));
    QCOMPARE(root.children.last().text, QStringLiteral("20.【1人】"));
    QCOMPARE(root.children.first().icon, kTreeIcon);
}

// Households are inserted out of code order. 外人's generation is not in the list, so it is counted
// under none. Each progress call packs (i, n) as i*10+n, so 13, 23, 33 mean steps 1, 2 and 3 of 3,
// and 03.昌 has no count because nobody is in it.
void TestStructureTrees::generationTreeGroupsByName()
{
    household("L-002", "李四", "德", 1, "女");
    household("L-001", "张大");
    member("L-001", "03", "张二", "儿子");
    member("L-001", "02", "张丽", "女儿", "才", 2, "女", "女儿");
    member("L-001", "04", "外人", "朋友", "不在表里");
    QList<int> positions;
    const TreeNode root = buildGenerationTree(
        db(), {"德", "才", "昌"}, [&positions](int i, int n) { positions << i * 10 + n; });
    QCOMPARE(positions, QList<int>({13, 23, 33}));
    QCOMPARE(texts(root.children), QStringList({"01.德【2人】", "02.才【2人】", "03.昌"}));
    // Household code, then number: L-001.02 before L-001.03.
    const TreeNode& second = root.children.at(1);
    QCOMPARE(texts(second.children),
             QStringList({"张丽\u3000→【女儿】36岁", "张二\u3000→【儿子】36岁"}));
    QCOMPARE(second.children.at(0).icon, kWomanIcon);
    QCOMPARE(second.children.at(1).icon, kManIcon);
    QVERIFY(second.children.at(0).number > 0);
}

// A head with ordinal 3 gets icon 3 + 2, while members get sex icons. numeralIcon returns
// kWomanIcon for 女 even when given 7.
void TestStructureTrees::iconsOfMenAndWomen()
{
    household("L-001", "张大", "昌", 3);
    member("L-001", "02", "王芳", "妻子", "昌", 3, "女", "妻子");
    const QList<TreeNode> tree = buildFamilyTree(db());
    QCOMPARE(tree.size(), 1);
    QCOMPARE(tree.at(0).icon, 3 + 2);
    QCOMPARE(tree.at(0).children.at(0).icon, kWomanIcon);
    QCOMPARE(numeralIcon("女", 7), kWomanIcon);
}

// Children of L-001 are its members in entry order, skipping the head, followed by the nested
// household L-001.03. 刘红's empty generation leaves the 【】 part out of her label.
void TestStructureTrees::marriedSonNestedAfterMembers()
{
    household("L-001", "张大");
    member("L-001", "03", "张二", "儿子");
    member("L-001", "02", "张丽", "女儿", "才", 2, "女", "女儿");
    // 张二 married and founded L-001.03; his old row stays in L-001.
    household("L-001.03", "张二", "才", 2);
    member("L-001.03", "02", "刘红", "妻子", "", 2, "女", "儿媳");
    household("L-002", "李四");

    const QList<TreeNode> tree = buildFamilyTree(db());
    QCOMPARE(texts(tree), QStringList({"张大【德】(户主)", "李四【德】(户主)"}));
    // Members in order of entry, the head left out, then the son's household.
    QCOMPARE(texts(tree.at(0).children),
             QStringList({"张二\u3000【才】(儿子)→儿子", "张丽\u3000【才】(女儿)→女儿",
                          "张二【才】(户主)"}));
    QCOMPARE(texts(tree.at(0).children.at(2).children), QStringList({"刘红\u3000(妻子)→儿媳"}));
}

// Twenty-one households, each coded one level below the previous one (L-001, L-001.01, …), produce
// a chain only 20 deep, so the 21st is not shown.
void TestStructureTrees::twentyLevelsAndNoMore()
{
    QString code = QStringLiteral("L-001");
    for (int level = 1; level <= 21; ++level) {
        household(code, QStringLiteral("第%1代").arg(level));
        code += QStringLiteral(".01");
    }
    QList<TreeNode> level = buildFamilyTree(db());
    int depth = 0;
    while (!level.isEmpty()) {
        ++depth;
        QCOMPARE(level.size(), 1);
        level = level.at(0).children;
    }
    QCOMPARE(depth, 20);
}

// L-001.1 has a segment that is not in the .NN form used elsewhere, and L-009.01 has no L-009
// parent. Neither appears anywhere, and 张大 gets no children.
void TestStructureTrees::codesOfNoLevelAreNotFound()
{
    household("L-001", "张大");
    household("L-001.1", "错码");
    household("L-009.01", "无父");
    QCOMPARE(texts(buildFamilyTree(db())), QStringList({"张大【德】(户主)"}));
    QVERIFY(buildFamilyTree(db()).at(0).children.isEmpty());
}

QTEST_GUILESS_MAIN(TestStructureTrees)
#include "tst_structuretrees.moc"
