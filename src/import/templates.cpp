/*
 * Builds the sample .xlsx import templates with libxlsxwriter. writeTemplate first checks the
 * destination and opens a QSaveFile on it. It then builds the workbook in a temporary folder,
 * copies the finished bytes into the save file and commits. Each template kind gets one Sheet
 * wrapper over a new worksheet, and all of them share a bold header format and a date-time format
 * created once per workbook. Row 0 holds the headers, and for three of the kinds sample rows
 * follow from row 1.
 */
#include "import/templates.h"

#include "store/outputtarget.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <memory>

namespace tessaly::importing {

namespace {

// The writer keeps raw pointers into its workbook; everything is freed by
// workbook_close (which also writes the file).
class Sheet
{
public:
    // Each Sheet adds its own worksheet to the book when it is constructed, so two Sheets on one
    // book give two worksheets. The formats passed in belong to the book and are shared.
    Sheet(lxw_workbook* book, const QString& name, lxw_format* header, lxw_format* date)
        : m_sheet(workbook_add_worksheet(book, name.toUtf8().constData())), m_header(header),
          m_date(date)
    {}

    void headers(const QStringList& titles)
    {
        for (int c = 0; c < titles.size(); ++c) {
            worksheet_write_string(m_sheet, 0, lxw_col_t(c), titles.at(c).toUtf8().constData(),
                                   m_header);
            // Column index 3 is made 20 wide and every other header column 12, whatever the
            // template; in the call template that index holds the start time.
            worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c), c == 3 ? 20 : 12, nullptr);
        }
    }
    void text(int row, int column, const QString& value)
    {
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column),
                               value.toUtf8().constData(), nullptr);
    }
    void number(int row, int column, double value)
    {
        worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr);
    }
    void date(int row, int column, const QDateTime& when)
    {
        // The fields are taken as the Qt object holds them, with no time-zone conversion.
        // Milliseconds are dropped, and the cell shows through the shared yyyy-mm-dd hh:mm:ss
        // format.
        lxw_datetime d{when.date().year(), when.date().month(),  when.date().day(),
                       when.time().hour(), when.time().minute(), double(when.time().second())};
        worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &d, m_date);
    }

private:
    lxw_worksheet* m_sheet;
    lxw_format* m_header;
    lxw_format* m_date;
};

// Ten call rows cycle through five places and five durations. Every third row (i = 0, 3, 6, 9)
// gets the first call type and the others the second. Column 5 is left blank.
void callSamples(Sheet& s)
{
    s.headers({QStringLiteral("通话地"), QStringLiteral("通话类型"), QStringLiteral("对方号码"),
               QStringLiteral("开始时间"), QStringLiteral("通话时长"), QStringLiteral("分钟"),
               QStringLiteral("长途费")});
    const QStringList places{QStringLiteral("杭州"), QStringLiteral("杭州"), QStringLiteral("上海"),
                             QStringLiteral("杭州"), QStringLiteral("宁波")};
    const QStringList durations{QStringLiteral("00:01:05"), QStringLiteral("00:00:42"),
                                QStringLiteral("00:12:30"), QStringLiteral("00:03:01"),
                                QStringLiteral("00:00:09")};
    const QDateTime first(QDate(2024, 11, 1), QTime(8, 31, 15));
    for (int i = 0; i < 10; ++i) {
        const int r = i + 1;
        s.text(r, 0, places.at(i % 5));
        s.text(r, 1, i % 3 == 0 ? QStringLiteral("被叫") : QStringLiteral("主叫"));
        // The number is a masked prefix plus 1203 + 37·i, zero-padded to four digits; i = 9 gives
        // 1536.
        s.text(r, 2, QStringLiteral("139****%1").arg(1203 + i * 37, 4, 10, QLatin1Char('0')));
        // Start times spread by i·9973 + i²·311 seconds from 08:31:15; i = 1 adds 10284 s and
        // gives 11:22:39.
        s.date(r, 3, first.addSecs(i * 9973 + i * i * 311));
        s.text(r, 4, durations.at(i % 5));
        // Local calls carry no long-distance charge; 0, because an empty
        // charge is refused when saved.
        s.number(r, 6, places.at(i % 5) == QStringLiteral("杭州") ? 0 : 0.78 + 0.39 * (i % 2));
    }
}

// Seventeen sample rows fill a twelve-column layout, with columns 4 and 10 left blank. Each
// transfer is an out row and an in row of the same amount, paired by the same id in the last
// column.
void financeSamples(Sheet& s)
{
    s.headers({QStringLiteral("交易类型"), QStringLiteral("日期"), QStringLiteral("类别"),
               QStringLiteral("子类别"), QStringLiteral("项目"), QStringLiteral("账户"),
               QStringLiteral("账户币种"), QStringLiteral("金额"), QStringLiteral("成员"),
               QStringLiteral("商家"), QStringLiteral("备注"), QStringLiteral("关联Id")});
    struct Sample
    {
        const char* type;
        const char* category;
        const char* sub;
        const char* account;
        double amount;
        const char* merchant;
        const char* link;
    };
    static const Sample samples[] = {
        {"收入", "职业收入", "工资收入", "工商银行卡", 8600, "单位", ""},
        {"支出", "食品酒水", "早午晚餐", "现金", 26.5, "小吃店", ""},
        {"支出", "食品酒水", "水果零食", "现金", 18, "水果店", ""},
        {"支出", "行车交通", "公共交通", "交通卡", 4, "地铁", ""},
        {"转出", "转账", "", "工商银行卡", 500, "", "1001"},
        {"转入", "转账", "", "交通卡", 500, "", "1001"},
        {"支出", "居家物业", "水电煤气", "工商银行卡", 213.4, "电力公司", ""},
        {"收入", "其他收入", "利息收入", "工商银行卡", 3.21, "银行", ""},
        {"支出", "交流通讯", "手机费", "支付宝", 58, "移动公司", ""},
        {"转出", "转账", "", "工商银行卡", 2000, "", "1002"},
        {"转入", "转账", "", "支付宝", 2000, "", "1002"},
        {"支出", "衣服饰品", "衣服裤子", "支付宝", 199, "商场", ""},
        {"支出", "医疗保健", "药品费", "现金", 35.8, "药店", ""},
        {"收入", "其他收入", "礼金收入", "现金", 600, "", ""},
        {"支出", "人情往来", "送礼请客", "现金", 400, "", ""},
        {"支出", "学习进修", "书报杂志", "支付宝", 68, "书店", ""},
        {"支出", "休闲娱乐", "电影", "支付宝", 90, "影院", ""},
    };
    const QDateTime first(QDate(2024, 10, 1), QTime(9, 0));
    // Data starts at row 1 because row 0 holds the headers.
    int r = 1;
    for (const Sample& x : samples) {
        s.text(r, 0, QString::fromUtf8(x.type));
        // Row r is dated r/2 whole days plus r half-hours after 09:00 of the first day. So r = 1
        // gives 09:30 on day 0, r = 2 gives 10:00 on day 1, and r = 3 gives 10:30 on day 1.
        s.date(r, 1, first.addSecs(qint64(r / 2) * 86400 + r * 1800));
        s.text(r, 2, QString::fromUtf8(x.category));
        s.text(r, 3, QString::fromUtf8(x.sub));
        s.text(r, 5, QString::fromUtf8(x.account));
        s.text(r, 6, QStringLiteral("人民币"));
        s.number(r, 7, x.amount);
        s.text(r, 8, QStringLiteral("本人"));
        s.text(r, 9, QString::fromUtf8(x.merchant));
        s.text(r, 11, QString::fromUtf8(x.link));
        ++r;
    }
}

void unitPriceSamples(Sheet& s)
{
    s.headers({QStringLiteral("账户"), QStringLiteral("日期"), QStringLiteral("万份收益"),
               QStringLiteral("七日年化收益率(%)")});
    const QDate first(2024, 9, 1);
    for (int i = 0; i < 59; ++i) {
        // The value cycles by (7·i) mod 9 hundredths above 0.52 and drops 0.004 every 20 rows: i =
        // 0 gives 0.52, i = 1 gives 0.59, i = 20 gives 0.566.
        const double perTenThousand = 0.52 + 0.01 * ((i * 7) % 9) - 0.004 * (i / 20);
        s.text(i + 1, 0, QStringLiteral("货币基金"));
        s.date(i + 1, 1, QDateTime(first.addDays(i), QTime(0, 0)));
        s.number(i + 1, 2, perTenThousand);
        // Column 3 is the column-2 value times 365 / 100, so 0.52 gives 1.898.
        s.number(i + 1, 3, perTenThousand * 365 / 100);
    }
}

} // namespace

// UnitPrices breaks out of the switch to the final return, which also answers any value outside
// the enumeration.
QString templateName(ImportTemplate which)
{
    switch (which) {
    case ImportTemplate::Calls:
        return QStringLiteral("通话记录Excel模板");
    case ImportTemplate::Finance:
        return QStringLiteral("财务记录Excel模板");
    case ImportTemplate::Investments:
        return QStringLiteral("投资记录Excel模板");
    case ImportTemplate::UnitPrices:
        break;
    }
    return QStringLiteral("更新投资单价Excel模板");
}

bool writeTemplate(ImportTemplate which, const QString& path, QString& error)
{
    // Written beside the target and moved over it, so a failed write leaves no
    // half file under the chosen name.
    if (const QString problem = outputTargetProblem(path); !problem.isEmpty()) {
        error = problem;
        return false;
    }
    // The save file is opened before anything is built, so an unwritable destination fails at
    // once. Returning without commit discards it and leaves any existing file untouched.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly)) {
        error = target.errorString();
        return false;
    }
    // libxlsxwriter writes to a file name, so the workbook is built inside a temporary folder that
    // is removed with scratch when the function returns.
    QTemporaryDir scratch;
    const QString built = scratch.filePath(QStringLiteral("template.xlsx"));
    lxw_workbook* book = workbook_new(built.toLocal8Bit().constData());
    if (!book) {
        error = QStringLiteral("无法建立模板文件");
        return false;
    }
    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd hh:mm:ss");
    switch (which) {
    case ImportTemplate::Calls: {
        Sheet s(book, QStringLiteral("20241101--20241105"), header, date);
        callSamples(s);
        break;
    }
    case ImportTemplate::Finance: {
        Sheet s(book, QStringLiteral("mymoney"), header, date);
        financeSamples(s);
        break;
    }
    case ImportTemplate::Investments: {
        Sheet s(book, QStringLiteral("投资记录"), header, date);
        // The investments template carries only its header row.
        s.headers({QStringLiteral("账户"), QStringLiteral("日期"), QStringLiteral("金额"),
                   QStringLiteral("数量"), QStringLiteral("单位"), QStringLiteral("单价"),
                   QStringLiteral("摘要")});
        break;
    }
    case ImportTemplate::UnitPrices: {
        Sheet s(book, QStringLiteral("单价"), header, date);
        unitPriceSamples(s);
        workbook_add_worksheet(book, "Sheet2");
        workbook_add_worksheet(book, "Sheet3");
        break;
    }
    }
    // The file at built is complete only after workbook_close; its error code becomes the message.
    if (const lxw_error e = workbook_close(book); e != LXW_NO_ERROR) {
        error = QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    QFile bytes(built);
    // A short write counts as failure, so commit only runs once every built byte has been copied.
    if (!bytes.open(QIODevice::ReadOnly) || target.write(bytes.readAll()) != bytes.size() ||
        !target.commit()) {
        error = target.errorString();
        return false;
    }
    return true;
}

} // namespace tessaly::importing
