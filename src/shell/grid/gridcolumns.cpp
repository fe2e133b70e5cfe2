/*
 * Turns a query column's declared type and caption into its kind, pixel width, decimals, alignment
 * and totalling rules for the grid and the report list. The kind comes first, from
 * kindFromDeclaredType. The width, decimals and alignment functions then switch on that kind, and
 * only text-like kinds fall through to the caption rules. Those rules compare whole captions or
 * substrings, and the first rule that matches wins, so their order decides captions that more than
 * one rule could match.
 */
#include "shell/grid/gridcolumns.h"

#include <QStringList>

namespace tessaly::gridcolumns {

namespace {

bool isOneOf(const QString& caption, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* name : names) {
        if (caption == QStringView(name))
            return true;
    }
    return false;
}

bool containsAny(const QString& caption, std::initializer_list<const char16_t*> parts)
{
    for (const char16_t* part : parts) {
        if (caption.contains(QStringView(part)))
            return true;
    }
    return false;
}

// Integer widths: 记录顺序 gets 0, which callers take as hidden, and any integer caption not named
// here gets 70.
int integerWidth(const QString& c)
{
    if (c == u"记录顺序")
        return 0;
    if (c == u"月份")
        return 40;
    if (c == u"分钟")
        return 55;
    if (isOneOf(c, {u"拨次数", u"接次数"}))
        return 63;
    if (isOneOf(c, {u"年龄", u"笔数", u"排名", u"年份"}))
        return 50;
    return 70;
}

// Checked in order, so 单价 gets 65 before the 宝 test runs; any caption containing 宝 gets 70, and an
// unnamed one gets 95.
int currencyWidth(const QString& c)
{
    if (c == u"单价")
        return 65;
    if (c.contains(u"宝"))
        return 70;
    if (isOneOf(c, {u"接金额", u"拨金额"}))
        return 75;
    if (c == u"初始金额")
        return 85;
    return 95;
}

// Text, memo and picture columns; 0 when no rule names the caption.
int textWidth(const QString& c)
{
    struct Rule
    {
        std::initializer_list<const char16_t*> names;
        int width;
    };
    // Order matters: the first rule that names the caption wins.
    static const Rule kExact[] = {
        {{u"辈份", u"性别", u"符号", u"卡号", u"单位"}, 50},
        {{u"关系", u"类型", u"称呼", u"通话地", u"币种", u"交易类型", u"电话"}, 60},
        {{u"汇率", u"账户币种"}, 70},
        {{u"经手人", u"姓名", u"项目", u"商家"}, 80},
        {{u"在线IP", u"QQ"}, 100},
    };
    for (const Rule& r : kExact) {
        if (isOneOf(c, r.names))
            return r.width;
    }
    // This substring test comes after the exact rules, so 电话 itself stays at 60 while a longer
    // caption containing 电话 gets 120.
    if (containsAny(c, {u"地址", u"电话"}) || c == u"账户")
        return 120;
    static const Rule kLater[] = {
        {{u"币  种", u"微信", u"Email"}, 130},
        {{u"手机", u"手机1", u"电 话"}, 140},
        {{u"对方号码", u"备注说明"}, 160},
        {{u"摘要", u"E-mail"}, 210},
        {{u"备注"}, 250},
        {{u"成长记事"}, 280},
        {{u"权限"}, 290},
    };
    for (const Rule& r : kLater) {
        if (isOneOf(c, r.names))
            return r.width;
    }
    // Returns -1, not 0, when no rule names the caption, so columnWidth can still fall back to
    // hiding the column or to the default width.
    return -1;
}

// Text captions that are hidden when no width rule names them: any containing 编号, or exactly 相片,
// 关联ID or 图文件.
bool isHiddenText(const QString& c)
{
    return c.contains(u"编号") || isOneOf(c, {u"相片", u"关联ID", u"图文件"});
}

} // namespace

std::optional<ColumnKind> kindFromDeclaredType(const QString& declaredType)
{
    // Surrounding spaces and letter case are ignored, so " text(50) " is Text; anything that
    // starts with TEXT( counts as Text, whatever follows.
    const QString t = declaredType.trimmed().toUpper();
    if (t == u"INTEGER")
        return ColumnKind::Integer;
    if (t == u"DOUBLE")
        return ColumnKind::Double;
    if (t == u"CURRENCY")
        return ColumnKind::Currency;
    if (t == u"DATETIME")
        return ColumnKind::DateTime;
    if (t == u"YESNO")
        return ColumnKind::YesNo;
    if (t == u"MEMOTEXT")
        return ColumnKind::Memo;
    if (t == u"OLEBLOB")
        return ColumnKind::Picture;
    if (t == u"TEXT" || t.startsWith(u"TEXT("))
        return ColumnKind::Text;
    return std::nullopt;
}

bool isPictureCaption(const QString& caption)
{
    return caption == u"相 片";
}

// Non-text kinds return at once. Text, memo and picture columns try the caption rules, then get 0
// for hidden captions, and otherwise defaultWidth.
int columnWidth(const QString& caption, ColumnKind kind, int defaultWidth, bool dateWidthFlag)
{
    switch (kind) {
    case ColumnKind::Integer:
        return integerWidth(caption);
    case ColumnKind::Double:
        return 75;
    case ColumnKind::Currency:
        return currencyWidth(caption);
    case ColumnKind::DateTime:
        return dateWidthFlag ? 120 : 130;
    case ColumnKind::YesNo:
        return 50;
    case ColumnKind::Text:
    case ColumnKind::Memo:
    case ColumnKind::Picture:
        break;
    }
    const int named = textWidth(caption);
    if (named >= 0)
        return named;
    return isHiddenText(caption) ? 0 : defaultWidth;
}

bool isTotalledCaption(const QString& caption)
{
    // Any caption containing 年 is never totalled, even if a later part would match, so 年龄 and 年份
    // are excluded, while 笔数 is totalled through its 数.
    if (caption.contains(u"年"))
        return false;
    return containsAny(caption, {u"分钟", u"数", u"宝", u"收益", u"额", u"价", u"率", u"费"}) ||
           isOneOf(caption, {u"收入", u"支出"});
}

bool isAveragedCaption(const QString& caption)
{
    return caption.contains(u"平均") || caption == u"单价";
}

int decimals(const QString& caption, ColumnKind kind, bool fourDecimalUnitPrice)
{
    if (kind != ColumnKind::Double && kind != ColumnKind::Currency)
        return 0;
    // Only 单价 with the flag set gets 4; every other Double or Currency column gets 2, and every
    // other kind gets 0.
    return fourDecimalUnitPrice && caption == u"单价" ? 4 : 2;
}

bool isPlainDateCaption(const QString& caption)
{
    return isOneOf(caption, {u"生日", u"成家日期", u"去世日期"});
}

Qt::Alignment gridAlignment(const QString& caption, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Integer:
    case ColumnKind::Double:
    case ColumnKind::Currency:
        return Qt::AlignRight;
    case ColumnKind::YesNo:
    case ColumnKind::Picture:
        return Qt::AlignHCenter;
    case ColumnKind::DateTime:
    case ColumnKind::Memo:
        return Qt::AlignLeft;
    case ColumnKind::Text:
        break;
    }
    // Only plain Text columns reach these caption rules; 对方号码 is right-aligned like a number.
    if (caption == u"对方号码")
        return Qt::AlignRight;
    if (isOneOf(caption, {u"单位", u"类型", u"辈份", u"性别", u"称呼", u"关系", u"职业"}))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

Qt::Alignment listAlignment(const QString& caption, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Currency:
        return Qt::AlignRight;
    case ColumnKind::Integer:
    case ColumnKind::Double:
    case ColumnKind::DateTime:
    case ColumnKind::YesNo:
        return Qt::AlignHCenter;
    case ColumnKind::Text:
    case ColumnKind::Memo:
    case ColumnKind::Picture:
        break;
    }
    // Text-like columns are centred for 性别 or for any caption containing 辈份, and left-aligned
    // otherwise.
    return caption == u"性别" || caption.contains(u"辈份") ? Qt::AlignHCenter : Qt::AlignLeft;
}

} // namespace tessaly::gridcolumns
