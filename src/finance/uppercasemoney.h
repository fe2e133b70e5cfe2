#pragma once

#include <QString>

namespace tessaly::finance {

// An amount in Chinese upper-case money numerals (大写金额) as cheques write it:
// 1001 → 壹仟零壹元整, 10.5 → 壹拾元伍角, 0.05 → 伍分, -2000 → 负贰仟元整.
// The amount is first rounded to the 分; "整" follows only a whole number of 元.
// Empty for amounts that are not finite or reach a thousand 万亿.
QString upperCaseMoney(double amount);

} // namespace tessaly::finance
