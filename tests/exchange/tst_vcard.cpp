/*
 * Tests vCard reading and writing. parseVCards turns card text into VCardContact values, and
 * vCardText writes them back out. importContactFile and exportContacts move contacts between a
 * file and 家庭_通讯录. summary joins the compared fields with '|', so a single string compare covers a
 * whole contact. The cases cover cards written as versions 2.1 to 4.0, line length and round
 * trips, skipping contacts already in the table, and the permissions of the exported file.
 */
#include "testsupport.h"

#include "exchange/vcard.h"

#include <QFile>
#include <QStringEncoder>

using namespace tessaly;
using namespace tessaly::exchange;

namespace {

// Returns the path only when the file opens and every byte is written, and an empty QString
// otherwise.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
}

QString summary(const VCardContact& c)
{
    // Fixed order: name|mobile|mobile2|phone|email|occupation|qq|remark. An empty field leaves two
    // bars side by side, so a value in the wrong field changes the string.
    return QStringList{c.name, c.mobile, c.mobile2, c.phone, c.email, c.occupation, c.qq, c.remark}
        .join(QLatin1Char('|'));
}

int contactCount(Database& db)
{
    // Counts every row, whatever its 删除 value.
    return db.query(QStringLiteral("select count(*) from 家庭_通讯录")).value(0, 0).toInt();
}

class TestVCard : public QObject
{
    Q_OBJECT

private slots:
    void cardsAsPhonesWriteThem_data()
    {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<QString>("expected");
        // Version 2.1 with quoted-printable values. The trailing "=" is a soft line break that
        // continues NOTE on the next line. N gives family and given name in that order, TEL;CELL
        // fills mobile and TEL;HOME fills phone.
        QTest::newRow("2.1 quoted-printable")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                          "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E5=BC=A0;=E4=B8=89;;;\r\n"
                          "TEL;CELL:13800000000\r\nTEL;HOME;VOICE:021-555\r\n"
                          "NOTE;ENCODING=QUOTED-PRINTABLE:=E8=80=81=\r\n=E5=90=8C=E5=AD=A6\r\nEND:"
                          "VCARD\r\n")
            << QStringLiteral("张三|13800000000||021-555||||老同学");
        // The GBK name is decoded through GB18030. The PREF number fills mobile and the next fills
        // mobile2; the third has no field left, so it goes into remark as "电话：136".
        QTest::newRow("2.1 GBK")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=GBK:") +
                   QStringEncoder("GB18030").encode(QStringLiteral("李四")) +
                   QByteArray(
                       "\r\nTEL;CELL;PREF:139\r\nTEL;CELL:137\r\nTEL;CELL:136\r\nEND:VCARD\r\n")
            << QStringLiteral("李四|139|137|||||电话：136");
        // A line starting with a space continues the one before it, with one space removed, so FN
        // reads "Mary Smith". ADR and BDAY go into remark with labels, and the \, \; and \n
        // escapes in NOTE are decoded.
        QTest::newRow("3.0 folded")
            << QByteArray(
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Mary\r\n  Smith\r\nN:Smith;Mary;;;\r\n"
                   "TEL;TYPE=CELL,VOICE:+1 555 0100\r\nEMAIL;TYPE=INTERNET:mary@example.com\r\n"
                   "TITLE:Teacher\r\nADR;TYPE=HOME:;;1 Main St;Springfield;;12345;USA\r\n"
                   "BDAY:1980-02-29\r\nNOTE:a\\, b\\; c\\nd\r\nX-QQ:12345\r\nEND:VCARD\r\n")
            << QStringLiteral(
                   "Mary Smith|+1 555 0100|||mary@example.com|Teacher|12345|"
                   "地址：1 Main St Springfield 12345 USA\n生日：1980-02-29\na, b; c\nd");
        // Version 4.0 with LF-only line ends: the "tel:" prefix of a uri value is removed, and the
        // grouped "item1.TEL" with TYPE=work fills phone.
        QTest::newRow("4.0 uri")
            << QByteArray("BEGIN:VCARD\nVERSION:4.0\nFN:王五\nTEL;VALUE=uri;TYPE=\"cell,voice\":"
                          "tel:+86-138\nitem1.TEL;TYPE=work:010-1\nEND:VCARD\n")
            << QStringLiteral("王五|+86-138||010-1||||");
    }
    void cardsAsPhonesWriteThem()
    {
        QFETCH(QByteArray, card);
        QFETCH(QString, expected);
        const QList<VCardContact> cards = parseVCards(card);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(summary(cards.first()), expected);
    }

    void writtenCardsReadBackWhole()
    {
        VCardContact c;
        c.name = QString::fromUtf8("𪚥明");
        c.mobile = QStringLiteral("13800000000");
        c.phone = QStringLiteral("021-555");
        c.email = QStringLiteral("a@example.com");
        c.occupation = QStringLiteral("教师");
        c.qq = QStringLiteral("12345");
        // The remark holds a comma, a backslash and a newline that must be escaped. It also ends
        // with 60 CJK characters, 180 UTF-8 bytes, which must be folded.
        c.remark = QStringLiteral("第一行；分号, 逗号\\反斜杠\n") + QString(60, QChar(0x4E2D));
        VCardContact western;
        western.name = QStringLiteral("Mary Ann Smith");
        western.mobile = QStringLiteral("+1 555");
        const QByteArray text = vCardText({c, western});
        for (const QByteArray& line : text.split('\n')) {
            // Splitting on '\n' leaves the CR on each line, so 76 bytes means 75 bytes of content.
            QVERIFY2(line.size() <= 76, line.constData()); // 75 and the CR
            // Decoding and re-encoding must return the same bytes, so folding never cuts through a
            // UTF-8 sequence.
            QCOMPARE(QString::fromUtf8(line).toUtf8(), line);
        }
        // A Western name is split at its last space: Smith is the family name and "Mary Ann" the
        // given names.
        QVERIFY(text.contains("N:Smith;Mary Ann;;;\r\n"));
        // For a CJK name the first character becomes the family name and the rest the given name.
        QVERIFY(text.contains("N:" + QString::fromUtf8("𪚥").toUtf8() + ";" +
                              QStringLiteral("明").toUtf8() + ";;;\r\n"));
        const QList<VCardContact> back = parseVCards(text);
        QCOMPARE(back.size(), 2);
        QCOMPARE(summary(back.at(0)), summary(c));
        QCOMPARE(summary(back.at(1)), summary(western));
    }

    void importAddsNewContactsOnce()
    {
        test::TempDatabase t;
        // This row already exists with the same name and mobile as the first card in the file.
        QVERIFY(t.db.exec(QStringLiteral("insert into 家庭_通讯录 (姓名,手机,删除) values "
                                         "('张三','13800000000',0)"))
                    .ok);
        const QString path = writeFile(
            t.dir, QStringLiteral("contacts.vcf"),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:张三\r\nTEL;TYPE=CELL:13800000000\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:张三\r\nTEL;TYPE=CELL:13999999999\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:李四\r\nTEL;TYPE=CELL:137\r\nEND:VCARD\r\n");
        const ContactImportResult first = importContactFile(t.db, path);
        QVERIFY2(first.ok, qPrintable(first.error));
        // The same name with another number is another person.
        QCOMPARE(first.added, 2);
        // present lists the names skipped as already there; only the first 张三 matches name and
        // number.
        QCOMPARE(first.present, QStringList{QStringLiteral("张三")});
        const ContactImportResult again = importContactFile(t.db, path);
        QCOMPARE(again.added, 0);
        // On the second import all three cards match rows in the table, and the count shows that
        // nothing was added.
        QCOMPARE(again.present.size(), 3);
        QCOMPARE(contactCount(t.db), 3);

        const QString out = t.dir.filePath(QStringLiteral("out.vcf"));
        const ContactExportResult written = exportContacts(t.db, out, CardSource::AddressBook);
        QVERIFY2(written.ok, qPrintable(written.error));
        QCOMPARE(written.contacts, 3);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(parseVCards(file.readAll()).size(), 3);
        // The exported file must not be readable by group or others.
        QCOMPARE(int(file.permissions() & (QFile::ReadGroup | QFile::ReadOther)), 0);
    }

    void fileWithoutCardsIsRefused()
    {
        test::TempDatabase t;
        const ContactImportResult r = importContactFile(
            t.db, writeFile(t.dir, QStringLiteral("x.vcf"), QByteArray("FN:nobody\r\n")));
        QVERIFY(!r.ok);
        QVERIFY(r.error.contains(QStringLiteral("vCard")));
        QCOMPARE(contactCount(t.db), 0);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestVCard)
#include "tst_vcard.moc"
