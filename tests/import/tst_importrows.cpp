/*
 * Checks the row pipeline of the import. layOutRow rearranges a source row into the fixed columns
 * of the layout in LayoutOptions. treatRow then fills derived cells and picks a RowColour, given
 * the start time of the last stored record. The call helper runs both steps for the Calls1 layout.
 * Other tests call layOutRow alone to check column moves, the year taken from a file name and the
 * account taken from the options, and check columnLetters for spreadsheet-style column names.
 */
#include "import/rowtreatment.h"
#include "import/sourcelayouts.h"

#include <QTest>

using namespace tessaly::importing;

namespace {

// A row of the call template (no serial column): place, type, number, start,
// duration, minutes (empty), long-distance charge.
const QStringList kTemplateCall = {"杭州",     "被叫", "139****1203", "2024-11-01 08:31:15",
                                   "00:01:05", "",     "0.78"};

// Runs layout then treatment for a Calls1 row. serial says whether the first source column is a
// serial to skip, and last is the start time of the newest stored call; a row starting at that
// time counts as a repeat.
ImportRow call(const QStringList& source, bool serial, const QString& last = {})
{
    LayoutOptions o;
    o.layout = SourceLayout::Calls1;
    o.serialColumn = serial;
    return treatRow(ImportKind::Calls, layOutRow(source, o), last);
}

} // namespace

// Registers RowColour with the meta-type system so superFinance_data can hold it in a column and
// QFETCH can read it back.
Q_DECLARE_METATYPE(RowColour)

class RowsTest : public QObject
{
    Q_OBJECT

private slots:
    void callTemplateUnticked()
    {
        const ImportRow row = call(kTemplateCall, false);
        // The 65 seconds of 00:01:05 give "2" in the minutes column, and the added last cell 0.39
        // equals the 0.78 charge over those 2 minutes. A row with a readable duration and a charge
        // is Blue.
        QCOMPARE(row.cells, (QStringList{"杭州", "被叫", "139****1203", "2024-11-01 08:31:15",
                                         "00:01:05", "2", "0.78", "0.39"}));
        QCOMPARE(row.colour, RowColour::Blue);
    }

    void callTemplateTickedShiftsEveryValueLeft()
    {
        // With the box ticked, the first source cell is taken as the serial and dropped, so every
        // value moves one column left even though this row has none.
        const ImportRow row = call(kTemplateCall, true);
        // Columns B to H: the type lands under 通话地, the charge under 分钟.
        QCOMPARE(row.cells.mid(0, 4),
                 (QStringList{"被叫", "139****1203", "2024-11-01 08:31:15", "00:01:05"}));
        QCOMPARE(row.cells.at(6), "0.78"); // F + G = 0.78 + nothing
        QCOMPARE(row.colour, RowColour::Blue);
    }

    void callWithoutChargeOrReadableDuration()
    {
        const ImportRow row =
            call({"杭州", "主叫", "1", "2024-11-01 08:31:15", "1:05", "", ""}, false);
        QCOMPARE(row.cells.at(5), ""); // two parts: left as read
        QCOMPARE(row.cells.at(7), "");
        // No charge and an unreadable duration give Black rather than Blue.
        QCOMPARE(row.colour, RowColour::Black);
    }

    void repeatOfTheLastRecordIsMagenta()
    {
        // A start time equal to the last record's gives Magenta; one second later it is a new
        // record again.
        QCOMPARE(call(kTemplateCall, false, "2024-11-01 08:31:15").colour, RowColour::Magenta);
        QCOMPARE(call(kTemplateCall, false, "2024-11-01 08:31:16").colour, RowColour::Blue);
    }

    void callsFormat2_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no year") << "09-01 18:48:49"
                                 << "2014-09-01 18:48:49";
        QTest::newRow("full time unchanged") << "2015-01-02 03:04:05"
                                             << "2015-01-02 03:04:05";
        QTest::newRow("no time, no change") << "header"
                                            << "header";
    }
    void callsFormat2()
    {
        QFETCH(QString, start);
        QFETCH(QString, stored);
        LayoutOptions o;
        o.layout = SourceLayout::Calls2;
        // Calls2 puts the start time first, and layOutRow moves it to the fourth cell. A start
        // without a year takes the file name's year, here 2014, while text that is no time passes
        // unchanged. Cell 6 holds the two charges added: 0.5 + 0.25 = 0.75.
        o.year = *tessaly::importing::yearOfFileName("/bills/2014-09账单.xls");
        const QStringList source = {start, "北京", "主叫", "010****", "00:02:00",
                                    "",    "x",    "y",    "0.5",     "0.25"};
        const QStringList cells = layOutRow(source, o);
        QCOMPARE(cells.mid(0, 5), (QStringList{"北京", "主叫", "010****", stored, "00:02:00"}));
        QCOMPARE(cells.at(6), "0.75");
    }

    void yearFromFileName()
    {
        // The year must be in the file's own name. A year only in a directory name, or written in
        // full-width digits, gives no value.
        QCOMPARE(tessaly::importing::yearOfFileName("/x/2014账单.csv").value_or("none"), "2014");
        QCOMPARE(tessaly::importing::yearOfFileName("/2014/账单.csv").value_or("none"), "none");
        QCOMPARE(tessaly::importing::yearOfFileName("１２３４.csv").value_or("none"), "none");
    }

    void superFinance_data()
    {
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<RowColour>("colour");
        QTest::newRow("消费") << QStringList{"2024-05-01 12:00",
                                             "人民币",
                                             "-25.5",
                                             "消费",
                                             "餐饮",
                                             "现金",
                                             "-",
                                             "饭店",
                                             "午饭"}
                              << "支出"
                              << "25.5" << RowColour::Green;
        QTest::newRow("收入")
            << QStringList{"2024-05-02 09:00", "人民币", "100", "收入", "工资", "银行卡"} << "收入"
            << "100" << RowColour::Blue;
        QTest::newRow("amount that is none")
            << QStringList{"2024-05-02", "", "abc", "转账"} << "转账"
            << "abc" << RowColour::Black;
    }
    void superFinance()
    {
        QFETCH(QStringList, source);
        QFETCH(QString, type);
        QFETCH(QString, amount);
        QFETCH(RowColour, colour);
        LayoutOptions o;
        o.layout = SourceLayout::SuperFinance;
        // 消费 with -25.5 becomes type 支出 with amount 25.5 and Green, and 收入 stays with Blue. An
        // amount that is no number is kept as text with Black. The date keeps only the part before
        // the first space. Cell 5 copies source cell 5, or is empty when the source is shorter.
        const ImportRow row = treatRow(ImportKind::Finance, layOutRow(source, o), {});
        QCOMPARE(row.cells.at(0), type);
        QCOMPARE(row.cells.at(1), source.at(0).section(' ', 0, 0));
        QCOMPARE(row.cells.at(7), amount);
        QCOMPARE(row.cells.at(5), source.value(5));
        QCOMPARE(row.colour, colour);
    }

    void investmentAccountFromTheFormatBox()
    {
        LayoutOptions o;
        o.layout = SourceLayout::Investments;
        o.account = "余额宝";
        // The account from the options fills only an empty first source cell; an account named in
        // the file is kept.
        QCOMPARE(layOutRow({"", "2024-05-01", "1.2"}, o).mid(0, 3),
                 (QStringList{"余额宝", "2024-05-01", "1.2"}));
        QCOMPARE(layOutRow({"理财通", "2024-05-01"}, o).at(0), "理财通");
    }

    void columnLetterNames()
    {
        // Numbering is 1-based, bijective base 26: 27 is AA, and 53 = 2×26 + 1 gives B then A.
        QCOMPARE(tessaly::importing::columnLetters(1), "A");
        QCOMPARE(tessaly::importing::columnLetters(26), "Z");
        QCOMPARE(tessaly::importing::columnLetters(27), "AA");
        QCOMPARE(tessaly::importing::columnLetters(53), "BA");
    }
};

QTEST_GUILESS_MAIN(RowsTest)
#include "tst_importrows.moc"
