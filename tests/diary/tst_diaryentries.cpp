/*
 * Tests the diary's storage and query functions directly against a temporary database, with no
 * widgets involved. Each test builds its own `test::TempDatabase`. It adds entries through
 * `addEntry` and `editEntry`, then checks the results in three ways: by reading columns back with
 * `stored`, by running the list statement through `subjectsFound`, or by counting rows with
 * `entries`. The search, date-range, day and recent conditions are all checked the same way, by
 * the subjects their list query returns. The font settings and the date stamp are checked as plain
 * value round trips.
 */
#include "testsupport.h"

#include "diary/datestamp.h"
#include "diary/diaryconditions.h"
#include "diary/diaryentries.h"
#include "diary/diaryfont.h"
#include "search/searchconditions.h"
#include "store/settingsstore.h"

using namespace tessaly;
using namespace tessaly::diary;

namespace {

// Builds an entry with category 随笔. With the default time of 2026-12-01 09:15:42, the stored 日期
// reads "2026-12-01 09:15:00", because the seconds are not kept.
Entry entry(const QString& subject, const QString& content = {},
            const QDateTime& when = QDateTime(QDate(2026, 12, 1), QTime(9, 15, 42)))
{
    return {when, subject, QStringLiteral("随笔"), content};
}

// Reads one column of the 记事本 row whose 记录顺序 equals the id that `addEntry` returned, as text.
QString stored(Database& db, const char* column, qint64 id)
{
    return db
        .firstValue(QString::fromUtf8(column), QStringLiteral("记事本"),
                    Condition::equals(QStringLiteral("记录顺序"), id))
        .text();
}

// Runs the same statement the icon list uses, filtered by `where`. Column 0 of each row is taken,
// which is 主题 in icon mode, so the result is the list of matching subjects in query order.
QStringList subjectsFound(Database& db, const Condition& where)
{
    const QueryResult r = db.query(listStatement(ListMode::Icons, where));
    QStringList out;
    for (const QVariantList& row : r.rows)
        out << row.at(0).toString();
    return out;
}

// Counts every row of 记事本, including the entry that comes with the template database.
qint64 entries(Database& db)
{
    return db.countRows(QStringLiteral("*"), QStringLiteral("记事本"), {});
}

} // namespace

class TestDiaryEntries : public QObject
{
    Q_OBJECT

private slots:
    // Each row carries characters that could break naive SQL quoting or text handling: quotes and
    // a comment marker, full-width forms, an emoji joined with zero-width joiners, LIKE wildcards
    // with a backslash, and mixed CRLF and LF line ends.
    void contentIsStoredExactlyAsTyped_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("quotes") << QStringLiteral("It's \"quoted\" and 'single' ; -- x");
        QTest::newRow("chinese punctuation")
            << QStringLiteral("你好，世界！对吗？是：的；（括号）");
        QTest::newRow("full-width digits") << QStringLiteral("１２３ＡＢＣ");
        QTest::newRow("emoji") << QStringLiteral("家👨‍👩‍👧🎉");
        QTest::newRow("backslash and like marks") << QStringLiteral("C:\\temp 100% a_b");
        QTest::newRow("line ends") << QStringLiteral("一\r\n二\n三");
    }

    void contentIsStoredExactlyAsTyped()
    {
        QFETCH(QString, content);
        test::TempDatabase t;
        const SaveResult added = addEntry(t.db, entry(QStringLiteral("主题"), content));
        QCOMPARE(added.status, SaveStatus::Saved);
        // The comparison is exact, so line ends and joined emoji must come back byte for byte.
        QCOMPARE(stored(t.db, "内容", added.id), content);
        // An edit stores the same way.
        const SaveResult edited =
            editEntry(t.db, added.id, entry(QStringLiteral("主题"), content + content));
        QCOMPARE(edited.status, SaveStatus::Saved);
        // Doubling the content makes sure the edit really writes new text rather than leaving the
        // old value in place.
        QCOMPARE(stored(t.db, "内容", added.id), content + content);
    }

    // `a%b`, `a_b` and `axb` all save as separate subjects. This only holds if `%` and `_` are
    // compared literally and not as LIKE wildcards.
    void subjectsWithQuotesAndLikeMarksAreDistinct()
    {
        test::TempDatabase t;
        const QStringList subjects = {QStringLiteral("it's"), QStringLiteral("say \"hi\""),
                                      QStringLiteral("a%b"),  QStringLiteral("a_b"),
                                      QStringLiteral("axb"),  QStringLiteral("生日🎂")};
        for (const QString& s : subjects)
            QCOMPARE(addEntry(t.db, entry(s)).status, SaveStatus::Saved);
        for (const QString& s : subjects) {
            QVERIFY2(subjectTaken(t.db, s), qPrintable(s));
            QCOMPARE(addEntry(t.db, entry(s)).status, SaveStatus::SubjectTaken);
        }
        // "a" is a prefix of three saved subjects, yet it is not reported as taken, so the check
        // is an exact match.
        QVERIFY(!subjectTaken(t.db, QStringLiteral("a")));
        QCOMPARE(entries(t.db), qint64(subjects.size()) + 1); // and the template's entry
    }

    void editKeepsSubjectsUnique()
    {
        test::TempDatabase t;
        const qint64 first = addEntry(t.db, entry(QStringLiteral("甲"))).id;
        addEntry(t.db, entry(QStringLiteral("乙")));
        // Renaming an entry onto another entry's subject is refused, and the next line confirms
        // the row keeps its old subject.
        QCOMPARE(editEntry(t.db, first, entry(QStringLiteral("乙"))).status,
                 SaveStatus::SubjectTaken);
        QCOMPARE(stored(t.db, "主题", first), QStringLiteral("甲"));
        // Saving with its own unchanged subject is not counted as a clash with itself.
        const SaveResult own =
            editEntry(t.db, first, entry(QStringLiteral("甲"), QStringLiteral("新")));
        QCOMPARE(own.status, SaveStatus::Saved);
        QCOMPARE(stored(t.db, "内容", first), QStringLiteral("新"));
        QCOMPARE(stored(t.db, "修改日期", first), QStringLiteral("2026-12-13 10:30:00"));
    }

    void badEntriesLeaveTheDiaryAsItWas()
    {
        test::TempDatabase t;
        const qint64 before = entries(t.db);
        // Both an empty subject and one made only of spaces are rejected before anything is
        // written.
        QCOMPARE(addEntry(t.db, entry(QString())).status, SaveStatus::EmptySubject);
        QCOMPARE(addEntry(t.db, entry(QStringLiteral("  "))).status, SaveStatus::EmptySubject);
        // Wider than the column: the engine refuses and says why.
        const SaveResult wide = addEntry(t.db, entry(QString(51, u'长')));
        QCOMPARE(wide.status, SaveStatus::Refused);
        QVERIFY(!wide.error.isEmpty());
        // None of the three rejected adds changed the row count.
        QCOMPARE(entries(t.db), before);
    }

    void entriesKeepMinutesAndTheirRecordingTime()
    {
        test::TempDatabase t;
        const qint64 id = addEntry(t.db, entry(QStringLiteral("时刻"))).id;
        QCOMPARE(stored(t.db, "日期", id), QStringLiteral("2026-12-01 09:15:00"));
        // 记录日期 holds the save time the test expects, not the entry's own date. Only 日期 follows the
        // time passed in.
        QCOMPARE(stored(t.db, "记录日期", id), QStringLiteral("2026-12-13 10:30:00"));
        QVERIFY(deleteEntry(t.db, id));
        // After deletion the subject is free again.
        QVERIFY(!subjectTaken(t.db, QStringLiteral("时刻")));
    }

    void searchFindsTypedTextEverywhere()
    {
        test::TempDatabase t;
        // Wraps `searchCondition` for the diary page with today fixed at 2026-12-13. `typed` sets
        // `manual`, which takes the text as a raw condition rather than as words to look for.
        const auto searchCondition = [&](const QString& text, bool typed) {
            search::SearchInput input;
            input.text = text;
            input.manual = typed;
            return search::searchCondition(t.db, search::SearchPage::Diary, input,
                                           QDate(2026, 12, 13))
                .condition;
        };
        addEntry(t.db, entry(QStringLiteral("ABC会议"), QStringLiteral("无")));
        addEntry(t.db, entry(QStringLiteral("读书"), QStringLiteral("读了 Qt 6，100% 满意")));
        addEntry(t.db, entry(QStringLiteral("散步"), QStringLiteral("公园")));
        QCOMPARE(subjectsFound(t.db, searchCondition(QStringLiteral("Qt"), false)),
                 QStringList{QStringLiteral("读书")});
        // "0%" finds only 读书, whose content holds "100%".
        QCOMPARE(subjectsFound(t.db, searchCondition(QStringLiteral("0%"), false)),
                 QStringList{QStringLiteral("读书")});
        // "随笔" matches all three entries added here, because `entry` gives each of them that
        // category.
        QCOMPARE(subjectsFound(t.db, searchCondition(QStringLiteral("随笔"), false)).size(), 3);
        // "0" lists everything, the template's entry too.
        QCOMPARE(subjectsFound(t.db, searchCondition(QStringLiteral("0"), false)).size(), 4);
        // In manual mode the text is used as a condition over the columns, so the LIKE pattern
        // selects by subject prefix.
        QCOMPARE(subjectsFound(t.db, searchCondition(QStringLiteral("主题 like 'ABC%'"), true)),
                 QStringList{QStringLiteral("ABC会议")});
    }

    void dateRangesAndRecentDays()
    {
        // Builds a range condition on the column named by `entry`, between `from` and `to`,
        // optionally narrowed by `text`.
        const auto dateRangeCondition = [](const QString& entry, const QDate& from, const QDate& to,
                                           const QString& text) {
            search::SearchInput input;
            input.dateEntry = entry;
            input.first = from;
            input.last = to;
            input.text = text;
            return search::dateRangeCondition(search::SearchPage::Diary, input);
        };
        test::TempDatabase t;
        // Every entry is placed at 23:59, the last minute of its day, to test how the range ends
        // are bounded.
        const auto at = [](int month, int day) {
            return QDateTime(QDate(2026, month, day), QTime(23, 59));
        };
        addEntry(t.db, entry(QStringLiteral("十月"), QStringLiteral("x"), at(10, 30)));
        addEntry(t.db, entry(QStringLiteral("十一月"), QStringLiteral("y"), at(11, 1)));
        addEntry(t.db, entry(QStringLiteral("十二月"), QStringLiteral("x"), at(12, 1)));
        const Condition november =
            dateRangeCondition(QStringLiteral("日期"), QDate(2026, 11, 1), QDate(2026, 12, 1), {});
        // Range 11-01 to 12-01 takes 十二月 at 12-01 23:59, so the end day counts in full. 十月 at
        // 10-30 falls outside.
        QCOMPARE(subjectsFound(t.db, november),
                 (QStringList{QStringLiteral("十一月"), QStringLiteral("十二月")}));
        // With the text "x", only entries whose text holds x and which fall in the range remain.
        // 十月 also has x but is out of range.
        QCOMPARE(subjectsFound(t.db, dateRangeCondition(QStringLiteral("日期"), QDate(2026, 11, 1),
                                                        QDate(2026, 12, 1), QStringLiteral("x"))),
                 QStringList{QStringLiteral("十二月")});
        // A column name carrying SQL is rejected, and an empty condition comes back instead of a
        // filter.
        QVERIFY(dateRangeCondition(QStringLiteral("主题) or (1=1"), QDate(2026, 1, 1),
                                   QDate(2026, 12, 31), {})
                    .isEmpty());
        // `dayCondition` covers one calendar day.
        QCOMPARE(subjectsFound(t.db, dayCondition(QDate(2026, 11, 1))),
                 QStringList{QStringLiteral("十一月")});
        // 31 days up to the latest entry's day: 12-01 back to 10-31.
        QCOMPARE(subjectsFound(t.db, recentCondition(t.db)),
                 (QStringList{QStringLiteral("十一月"), QStringLiteral("十二月")}));
    }

    void anEmptyDiaryListsNothingAtFirst()
    {
        test::TempDatabase t;
        // With every row gone, there is no latest entry to count back from, so `recentCondition`
        // gives no condition at all.
        QVERIFY(t.db.exec(QStringLiteral("delete from 记事本")));
        QCOMPARE(recentCondition(t.db), Condition::none());
    }

    void fontValuesRoundTrip()
    {
        test::TempDatabase t;
        SettingsStore settings(t.dir.filePath(QStringLiteral("settings.ini")));
        QCOMPARE(readDiaryFont(settings), DiaryFont{}); // 0, 96, 192; 12; Arial; not bold
        // The colour packs red in the low byte and blue in the high byte. Blue 192 becomes 0xC0,
        // green 96 becomes 0x60 and red 0 becomes 0x00, giving 0xC06000.
        QCOMPARE(storedColour(DiaryFont{}), 0xC06000);
        const DiaryFont chosen{255, 10, 1, 16, QStringLiteral("Noto Sans CJK SC"), true};
        QVERIFY(writeDiaryFont(settings, chosen));
        // Same packing with red 255, green 10 and blue 1: 0x01, 0x0A, 0xFF gives 0x010AFF.
        QCOMPARE(settings.read(appvalues::diaryFontColor), 0x010AFF);
        QCOMPARE(readDiaryFont(settings), chosen);
        // Hand-edited nonsense falls back on the defaults.
        settings.write(appvalues::diaryFontSize, 0);
        settings.write(appvalues::diaryFontName, QString());
        // A size of 0 and an empty face are each replaced by their default, 12 and Arial.
        QCOMPARE(readDiaryFont(settings).pointSize, 12);
        QCOMPARE(readDiaryFont(settings).face, QStringLiteral("Arial"));
    }

    void dateStampCarriesTheLunarDate()
    {
        // The seconds are dropped to :00, and the lunar date is appended in brackets.
        QCOMPARE(dateStamp(QDateTime(QDate(2024, 2, 10), QTime(8, 30, 59))),
                 QStringLiteral("2024-02-10 08:30:00(农历甲辰年正月初一)"));
        // For 1850 no lunar part is added, and only the Gregorian stamp is returned.
        QCOMPARE(dateStamp(QDateTime(QDate(1850, 1, 1), QTime(8, 30))),
                 QStringLiteral("1850-01-01 08:30:00"));
    }
};

// No widgets are created here, so a GUI-less test application is enough.
QTEST_GUILESS_MAIN(TestDiaryEntries)
#include "tst_diaryentries.moc"
