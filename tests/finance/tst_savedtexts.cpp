// Texts that are hard on SQL and on text handling — quotes, LIKE wildcards,
// backslashes, comment and statement marks, emoji (joined sequences and flags
// too), empty and full-width texts — go through every save path of the ledger,
// the accounts, the currencies and the lookup lists and come back exactly, or
// are refused with the message of the window that took them.
#include "appfixture.h"
#include "financefixture.h"
#include "widgetdriver.h"

#include "finance/accountpage.h"
#include "finance/addlistentry.h"
#include "finance/currencydialog.h"
#include "finance/currencystore.h"
#include "finance/entrylists.h"
#include "finance/entryload.h"
#include "finance/ledgerentry.h"
#include "finance/ledgerwindow.h"
#include "genealogy/generationlist.h"
#include "shell/startup/generationnames.h"
#include "store/textwidth.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace tessaly;
using namespace tessaly::finance;
using namespace tessaly::test;

namespace {

// How a case's text is made: as written, or its one character repeated to the
// most the path takes, or one more.
enum class Fill { AsIs, Full, OneOver };

// One case: its row name, its text (or the single unit to repeat) and how that text is filled.
struct TextCase
{
    const char* name;
    QString text;
    Fill fill = Fill::AsIs;
};

// Sixteen cases. The filled ones repeat one character, so their full length follows each column's
// own width.
QList<TextCase> textCases()
{
    return {
        {"quote", QStringLiteral("O'Brien's")},
        {"double quote", QStringLiteral("他说\"好\"")},
        {"percent and underscore", QStringLiteral("100%_a%")},
        {"backslash", QStringLiteral("C:\\temp\\n\\")},
        {"comment mark", QStringLiteral("a -- b")},
        {"semicolon", QStringLiteral("x'; drop table 财务_明细; --")},
        {"emoji", QStringLiteral("😀")},
        {"joined family emoji", QStringLiteral("👨‍👩‍👧‍👦")},
        {"flag", QStringLiteral("🇨🇳")},
        {"everything", QStringLiteral("O'B \"说\" 100%_ \\ -- ; 👨‍👩‍👧🇨🇳")},
        {"empty", QString()},
        {"full chinese", QStringLiteral("中"), Fill::Full},
        {"full latin", QStringLiteral("a"), Fill::Full},
        {"full emoji", QStringLiteral("😀"), Fill::Full},
        {"one over chinese", QStringLiteral("中"), Fill::OneOver},
        {"one over emoji", QStringLiteral("😀"), Fill::OneOver},
    };
}

// One row per field and case: the field, the case's text and fill.
void addRows(const QStringList& fields)
{
    // The unit column holds the case text or the unit to repeat. Fill is stored as an int, since
    // the enum has no registered metatype for QTest columns.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("fill");
    for (const QString& field : fields) {
        for (const TextCase& c : textCases()) {
            // Row names join the field and the case, for example "备注: quote".
            QTest::addRow("%s: %s", qPrintable(field), c.name) << field << c.text << int(c.fill);
        }
    }
}

// The case's text for a path that takes `most` of its unit.
QString caseText(const QString& unit, int fill, qsizetype most)
{
    // The count is in units, not QChars. With most 10, Full makes ten 中 and OneOver eleven; for an
    // emoji unit each repeat adds a surrogate pair.
    switch (Fill(fill)) {
    case Fill::AsIs:
        return unit;
    case Fill::Full:
        return unit.repeated(most);
    case Fill::OneOver:
        return unit.repeated(most + 1);
    }
    // Reached only for an int outside the enum's range.
    return unit;
}

QString tooLong(const QString& label, int width)
{
    // The message that ledger fields expect when too long. It counts 字, unlike the lookup prompt's
    // 汉字.
    return QStringLiteral("您输入的%1太长了，只能输入%2个字。").arg(label).arg(width);
}

// The first `width` characters: what a box limited to its column keeps.
QString firstCharacters(const QString& text, int width)
{
    QString kept;
    // Copies one code point at a time while textwidth::characters of what is already kept stays
    // below width. A high surrogate brings its low half along, so an emoji is never split. For
    // eleven 中 and width 10, copying stops when characters() reports 10.
    for (qsizetype i = 0; i < text.size() && textwidth::characters(kept) < width; ++i) {
        kept += text.at(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            kept += text.at(++i);
    }
    return kept;
}

QVariant lastValue(Database& db, const QString& table, const QString& column)
{
    // Newest row by 记录顺序. Table and column are spliced into the SQL and come from the test's own
    // fixed names.
    return db
        .query(
            QStringLiteral("select %1 from %2 order by 记录顺序 desc limit 1").arg(column, table))
        .value(0, 0);
}

void typeInBox(QWidget& window, const QString& name, const QString& text)
{
    // Clearing first makes the typed text replace anything already in the box. Combo boxes are
    // typed through their line edit, and anything neither a combo nor a line edit is treated as a
    // plain text edit.
    QWidget* box = child<QWidget>(&window, name);
    if (auto* combo = qobject_cast<QComboBox*>(box)) {
        combo->lineEdit()->clear();
        typeInto(combo->lineEdit(), text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        edit->clear();
        typeInto(edit, text);
    } else {
        auto* plain = qobject_cast<QPlainTextEdit*>(box);
        plain->clear();
        typeInto(plain, text);
    }
}

// Reads back what the box actually holds, which may be shorter than what was typed where the box
// limits its length.
QString boxText(QWidget& window, const QString& name)
{
    QWidget* box = child<QWidget>(&window, name);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        return edit->text();
    return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
}

// The ledger window's box of each column, and the label of its message.
struct LedgerField
{
    QString box;
    QString label;
    // Pointer to the EntryForm field for this column, so the same test can set it on a form and
    // compare it after loadEntry.
    QString EntryForm::*member;
};

LedgerField ledgerField(const QString& column)
{
    // Only 类别 uses a different label (记账类别) in its message. Any column not matched here falls to
    // the 备注 box.
    if (column == QStringLiteral("类别"))
        return {QStringLiteral("编辑框_类别"), QStringLiteral("记账类别"), &EntryForm::category};
    if (column == QStringLiteral("项目"))
        return {QStringLiteral("编辑框_项目"), column, &EntryForm::item};
    if (column == QStringLiteral("商家"))
        return {QStringLiteral("编辑框_商家"), column, &EntryForm::merchant};
    if (column == QStringLiteral("成员"))
        return {QStringLiteral("编辑框_成员"), column, &EntryForm::member};
    return {QStringLiteral("编辑框_备注"), column, &EntryForm::remark};
}

EntryForm transferForm()
{
    // A minimal transfer that saveEntry accepts, using A and B, the two accounts initTestCase
    // creates.
    EntryForm form;
    form.mode = EntryMode::Transfer;
    form.category = QStringLiteral("A");
    form.account = QStringLiteral("B");
    form.date = QDate(2026, 12, 1);
    form.hour = QStringLiteral("08");
    form.minute = QStringLiteral("30");
    form.second = QStringLiteral("00");
    form.amount = QStringLiteral("5");
    return form;
}

} // namespace

class SavedTextsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // Counter for unique account and currency names, because every row saves into the one shared
    // database.
    int m_serial = 0;

    Database& db() { return m_app->db(); }

private slots:
    // One database for all rows: every save adds rows of its own.
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        addAccount(db(), "A");
        addAccount(db(), "B");
        // Kind-4 row giving 工资 with sub-category 基本, so the ledger window's income entry has a
        // category to pick.
        QVERIFY(
            db().insertRow("辈份表", {"功能", "辈份", "子类别", "收支"}, {4, "工资", "基本", 0}));
    }
    // Clearing before each row makes shown() count only the prompts of that row.
    void init() { m_app->prompter.clear(); }

    void ledgerEntryThroughTheWindow_data() { addRows({"类别", "项目", "商家", "成员", "备注"}); }
    void ledgerEntryThroughTheWindow()
    {
        QFETCH(QString, field);
        QFETCH(QString, unit);
        QFETCH(int, fill);
        const int width = textwidth::of("财务_明细", field);
        const QString text = caseText(unit, fill, width);
        const LedgerField f = ledgerField(field);
        const qint64 rowsBefore = ledgerRows(db());

        LedgerWindow w(m_app->context);
        w.startNew(EntryMode::Income);
        typeInBox(w, "编辑框_类别", "工资");
        typeInBox(w, "编辑框_子类别", "基本");
        typeInBox(w, "编辑框_账户", "A");
        typeInBox(w, "编辑框_金额", "1");
        typeInBox(w, f.box, text);
        // Ledger boxes keep the whole text: over-long input is refused at save rather than cut
        // while typing.
        QCOMPARE(boxText(w, f.box), text);
        QTest::mouseClick(child<QPushButton>(&w, "按钮_保存"), Qt::LeftButton);

        // Three outcomes. An empty category gets its own prompt. Over-long text gets exactly one
        // tooLong notice captioned 温馨提示. Otherwise no prompt appears, one row is added, its text
        // is stored exactly and loadEntry by 记录顺序 returns it in the same form field.
        if (text.isEmpty() && field == QStringLiteral("类别")) {
            QCOMPARE(m_app->prompter.last().text, QStringLiteral("请输入记账类别。"));
        } else if (textwidth::characters(text) > width) {
            QCOMPARE(m_app->prompter.shown().size(), 1);
            QCOMPARE(m_app->prompter.last().text, tooLong(f.label, width));
            QCOMPARE(m_app->prompter.last().caption, QStringLiteral("温馨提示"));
        } else {
            QCOMPARE(m_app->prompter.shown().size(), 0);
            QCOMPARE(ledgerRows(db()), rowsBefore + 1);
            QCOMPARE(lastValue(db(), "财务_明细", field).toString(), text);
            const qint64 id = lastValue(db(), "财务_明细", "记录顺序").toLongLong();
            const LoadedEntry loaded = loadEntry(db(), EntryKey{{}, id});
            QVERIFY(loaded.found);
            QCOMPARE(loaded.form.*f.member, text);
            // Returns early because the row count check below applies only to the two refusal
            // branches.
            return;
        }
        QCOMPARE(ledgerRows(db()), rowsBefore);
    }

    void transferKeepsTextsOnBothRows_data() { addRows({"项目", "商家", "成员", "备注"}); }
    void transferKeepsTextsOnBothRows()
    {
        QFETCH(QString, field);
        QFETCH(QString, unit);
        QFETCH(int, fill);
        const int width = textwidth::of("财务_明细", field);
        const QString text = caseText(unit, fill, width);
        const LedgerField f = ledgerField(field);
        EntryForm form = transferForm();
        form.*f.member = text;
        const qint64 rowsBefore = ledgerRows(db());

        // saveEntry is called without a window, so the refusal arrives as saved.notice rather than
        // as a prompt.
        const SavedEntry saved = saveEntry(db(), form, std::nullopt);
        if (textwidth::characters(text) > width) {
            QVERIFY(!saved.ok);
            QCOMPARE(saved.notice.text, tooLong(f.label, width));
            QCOMPARE(ledgerRows(db()), rowsBefore);
            return;
        }
        QVERIFY(saved.ok);
        // A transfer writes two rows sharing saved.link in 关联ID. Both rows must carry the text,
        // and loading by the link must return it.
        const QueryResult r = db().query(
            QStringLiteral("select 交易类型, %1 from 财务_明细 where 关联ID=? order by 交易类型")
                .arg(field),
            {saved.link});
        QCOMPARE(r.rowCount(), 2);
        for (int row = 0; row < 2; ++row)
            QCOMPARE(r.value(row, 1).toString(), text);
        QCOMPARE(loadEntry(db(), EntryKey{saved.link, 0}).form.*f.member, text);
    }

    void accountThroughTheWindow_data() { addRows({"账户", "卡号", "备注"}); }
    void accountThroughTheWindow()
    {
        QFETCH(QString, field);
        QFETCH(QString, unit);
        QFETCH(int, fill);
        const int width = textwidth::of("财务_账户", field);
        const QString text = caseText(unit, fill, width);
        const QString box = QStringLiteral("编辑框_") + field;
        const qint64 accountsBefore = db().countRows("记录顺序", "财务_账户", Condition::all());

        // "One over" keeps the same name as "full": the earlier row goes first.
        if (field == QStringLiteral("账户"))
            QVERIFY(db().deleteRows("财务_账户",
                                    Condition::equals("账户", firstCharacters(text, width))));
        AccountPage page(m_app->context, AccountView::Management);
        // When another field is under test, a unique name is typed into the account box so that
        // the save depends only on this field's text.
        page.addRecord();
        if (field != QStringLiteral("账户"))
            typeInBox(page, "编辑框_账户", QStringLiteral("户%1").arg(++m_serial));
        child<QComboBox>(&page, "组合框_币种")->setEditText("人民币");
        typeInBox(page, box, text);
        // The box takes characters only while they fit the column.
        const QString kept = firstCharacters(text, width);
        // Account boxes cut input at the column width, so a OneOver case keeps the same text as
        // Full.
        QCOMPARE(boxText(page, box), kept);
        page.saveRecord();

        // An empty account name is refused with 请输入账户名！ and adds no account. Other fields accept
        // empty text and save it.
        if (kept.isEmpty() && field == QStringLiteral("账户")) {
            QCOMPARE(m_app->prompter.last().text, QStringLiteral("请输入账户名！"));
            QCOMPARE(db().countRows("记录顺序", "财务_账户", Condition::all()), accountsBefore);
            return;
        }
        QCOMPARE(m_app->prompter.shown().size(), 0);
        // The stored value is the cut text, not what was typed.
        QCOMPARE(lastValue(db(), "财务_账户", field).toString(), kept);
    }

    void currencyThroughTheWindow_data() { addRows({"币种", "符号"}); }
    void currencyThroughTheWindow()
    {
        QFETCH(QString, field);
        QFETCH(QString, unit);
        QFETCH(int, fill);
        const int width = textwidth::of("币种", field);
        const QString text = caseText(unit, fill, width);
        const bool name = field == QStringLiteral("币种");

        if (name)
            QVERIFY(
                db().deleteRows("币种", Condition::equals("币种", firstCharacters(text, width))));
        CurrencyDialog w(m_app->context);
        QTest::mouseClick(child<QPushButton>(&w, "按钮_新增"), Qt::LeftButton);
        // 编辑框1 takes the name and 编辑框2 the symbol. When the symbol is under test, the name is made
        // unique with m_serial.
        typeInBox(w, "编辑框1", name ? text : QStringLiteral("币%1").arg(++m_serial));
        if (!name)
            typeInBox(w, "编辑框2", text);
        typeInBox(w, "编辑框3", "6.5");
        const QString kept = firstCharacters(text, width);
        QCOMPARE(boxText(w, name ? "编辑框1" : "编辑框2"), kept);
        QTest::mouseClick(child<QPushButton>(&w, "按钮_保存"), Qt::LeftButton);

        if (kept.isEmpty() && name) {
            QCOMPARE(m_app->prompter.last().text, QStringLiteral("请输入币种名称！"));
            return;
        }
        QCOMPARE(m_app->prompter.shown().size(), 0);
        // The saved currency is read as the last one listed. A name must also appear among
        // currencyNames.
        const Currency saved = currencies(db()).constLast();
        QCOMPARE(name ? saved.name : saved.symbol, kept);
        if (name)
            QVERIFY(currencyNames(db()).contains(kept));
    }

    // Kinds 1–3 (items, merchants, members of the ledger) and 0 (generation
    // names) through the "新增" prompt; its limit counts Chinese characters as two
    // bytes and anything else outside ASCII (an emoji's two halves) as two each.
    void lookupEntryThroughThePrompt_data() { addRows({"0", "1", "2", "3"}); }
    void lookupEntryThroughThePrompt()
    {
        QFETCH(QString, field);
        QFETCH(QString, unit);
        QFETCH(int, fill);
        const auto kind = LookupKind(field.toInt());
        // bytes is twice the Chinese-character limit, and dividing it by the unit's cost gives the
        // full repeat count. With limit 10, bytes is 20: 中 costs 2 and gives 10 copies, "a" gives
        // 20, and 😀 at 4 gives 5. An empty unit uses 0, so codePageBytes of an empty text is never
        // divided by.
        const int bytes = 2 * textwidth::lookupNameLimit(kind);
        const QString text =
            caseText(unit, fill, unit.isEmpty() ? 0 : bytes / textwidth::codePageBytes(unit));
        // A fresh database per row, separate from the shared application database, so names never
        // collide with earlier rows.
        TempDatabase t;
        ScriptedPrompter p;
        // The next question (another name, or "continue?") finds no answer: cancelled.
        p.answerText(text);
        const QStringList added = addListEntries(t.db, p, QStringLiteral("——"), kind);

        const QString caption = listCaption(kind);
        if (text.isEmpty()) {
            // Prompt 0 is the name input, and prompt 1 is the refusal that follows it.
            QCOMPARE(p.shown().at(1).text, caption + QStringLiteral("名称不能为空。"));
        } else if (textwidth::codePageBytes(text) > bytes) {
            QCOMPARE(p.shown().at(1).text,
                     QStringLiteral("您输入的%1名称太长了，只能输入%2个汉字。")
                         .arg(caption)
                         .arg(textwidth::lookupNameLimit(kind)));
        } else {
            QCOMPARE(added, QStringList{text});
            // Generation names are checked twice: as the last of loadGenerationNames, and through
            // GenerationList, where ordinalOf followed by nameAt must give the text back.
            if (kind == LookupKind::GenerationName) {
                QCOMPARE(loadGenerationNames(t.db).constLast(), text);
                genealogy::GenerationList list;
                QVERIFY(list.load(t.db));
                QCOMPARE(list.nameAt(list.ordinalOf(text)), text);
            } else {
                QVERIFY(lookupNames(t.db, kind).contains(text));
            }
            return;
        }
        // Both refusal branches end with nothing added.
        QVERIFY(added.isEmpty());
    }
};

QTEST_MAIN(SavedTextsTest)
#include "tst_savedtexts.moc"
