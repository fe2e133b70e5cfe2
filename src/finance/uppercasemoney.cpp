#include "finance/uppercasemoney.h"

#include <cmath>

namespace tessaly::finance {

namespace {

const QChar kDigits[] = {u'零', u'壹', u'贰', u'叁', u'肆', u'伍', u'陆', u'柒', u'捌', u'玖'};
const QChar kPlaces[] = {QChar(), u'拾', u'佰', u'仟'};
const int kPowers[] = {1, 10, 100, 1000};

// 10^15 元 does not fit the cent count any more.
constexpr qint64 kLimitYuan = 1'000'000'000'000'000LL;

// The unit after the group of four digits that starts at `group` (0 = 元 group):
// 万 and 亿 as written, with the 亿 kept when only the 万亿 group holds digits.
QString groupUnit(int group, const qint64 groups[4])
{
    switch (group) {
    case 1:
    case 3:
        return groups[group] != 0 ? QStringLiteral("万") : QString();
    case 2:
        return groups[2] != 0 || groups[3] != 0 ? QStringLiteral("亿") : QString();
    default:
        return {};
    }
}

// Whole 元 in numerals: one 零 stands for any run of zeros between digits.
QString wholeYuan(qint64 yuan)
{
    qint64 groups[4] = {};
    for (int g = 0; g < 4; ++g, yuan /= 10000)
        groups[g] = yuan % 10000;
    QString out;
    bool pendingZero = false;
    for (int g = 3; g >= 0; --g) {
        for (int place = 3; place >= 0; --place) {
            const int digit = int(groups[g] / kPowers[place] % 10);
            if (digit == 0) {
                pendingZero = !out.isEmpty();
                continue;
            }
            if (pendingZero)
                out += kDigits[0];
            pendingZero = false;
            out += kDigits[digit];
            if (place > 0)
                out += kPlaces[place];
        }
        out += groupUnit(g, groups);
    }
    return out;
}

} // namespace

QString upperCaseMoney(double amount)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= double(kLimitYuan))
        return {};
    // To 4 decimals first, as the amount is stored, then to the 分: 0.015 is 2 分.
    const qint64 tenThousandths = std::llround(std::fabs(amount) * 10000.0);
    const qint64 cents = (tenThousandths + 50) / 100;
    if (cents == 0)
        return QStringLiteral("零元整");
    const qint64 yuan = cents / 100;
    const int jiao = int(cents / 10 % 10);
    const int fen = int(cents % 10);

    QString out = amount < 0 ? QStringLiteral("负") : QString();
    if (yuan > 0)
        out += wholeYuan(yuan) + QStringLiteral("元");
    if (jiao > 0)
        out += QString(kDigits[jiao]) + QStringLiteral("角");
    else if (yuan > 0 && fen > 0)
        out += kDigits[0];
    if (fen > 0)
        out += QString(kDigits[fen]) + QStringLiteral("分");
    else if (jiao == 0)
        out += QStringLiteral("整");
    return out;
}

} // namespace tessaly::finance
