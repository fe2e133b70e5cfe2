#pragma once

#include <QByteArray>

namespace tessaly::test {

// Three generations: 王大 with two wives; his son 王二 founds a household with
// 赵芳 (son 王三); his daughter 王小妹 married out; 王四, the second wife's
// daughter, names her family only from her own record (FAMC); 孤零 belongs to
// no family; 钱妻 married 王二's cousin first and 孙夫 second.
inline QByteArray chineseFamilyGedcom()
{
    return QByteArrayLiteral(
        "0 HEAD\r\n"
        "1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n"
        "1 CHAR UTF-8\r\n"
        "0 @I1@ INDI\r\n1 NAME /王/大\r\n1 SEX M\r\n"
        "1 BIRT\r\n2 DATE 1 MAR 1940\r\n2 PLAC 绍兴\r\n"
        "1 DEAT\r\n2 DATE 5 MAY 2010\r\n2 PLAC 南山公墓\r\n"
        "1 RESI\r\n2 ADDR 上海市长宁路 1 号\r\n2 PHON 13800000001\r\n"
        "1 NOTE 喜欢下棋\r\n2 CONT 会写毛笔字\r\n"
        "1 FAMS @F1@\r\n1 FAMS @F2@\r\n"
        "0 @I2@ INDI\r\n1 NAME 一 /李/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 2 FEB 1942\r\n"
        "0 @I3@ INDI\r\n1 NAME /陈/二\r\n1 SEX F\r\n"
        "0 @I4@ INDI\r\n1 NAME /王/二\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 2 FEB 1965\r\n"
        "1 FAMC @F1@\r\n1 FAMS @F3@\r\n"
        "0 @I5@ INDI\r\n1 NAME /赵/芳\r\n1 SEX F\r\n1 FAMS @F3@\r\n"
        "0 @I6@ INDI\r\n1 NAME /王/小妹\r\n1 SEX F\r\n1 FAMC @F1@\r\n1 FAMS @F4@\r\n"
        "0 @I7@ INDI\r\n1 NAME /王/三\r\n1 SEX M\r\n1 BIRT\r\n2 DATE ABT 1990\r\n"
        "1 FAMC @F3@\r\n"
        "0 @I8@ INDI\r\n1 NAME /王/四\r\n1 SEX F\r\n1 FAMC @F2@\r\n"
        "0 @I9@ INDI\r\n1 NAME /孤/零\r\n1 SEX M\r\n"
        "0 @I10@ INDI\r\n1 NAME /王/堂兄\r\n1 SEX M\r\n1 FAMS @F5@\r\n"
        "0 @I11@ INDI\r\n1 NAME /钱/妻\r\n1 SEX F\r\n1 FAMS @F5@\r\n1 FAMS @F6@\r\n"
        "0 @I12@ INDI\r\n1 NAME /孙/夫\r\n1 SEX M\r\n1 FAMS @F6@\r\n"
        "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I4@\r\n1 CHIL @I6@\r\n"
        "1 MARR\r\n2 DATE 1 JAN 1962\r\n2 PLAC 老家\r\n"
        "0 @F2@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I3@\r\n"
        "1 MARR\r\n2 DATE 1 JUN 1970\r\n2 PLAC 苏州\r\n"
        "0 @F3@ FAM\r\n1 HUSB @I4@\r\n1 WIFE @I5@\r\n1 CHIL @I7@\r\n"
        "1 MARR\r\n2 DATE ABT 1988\r\n"
        "0 @F4@ FAM\r\n1 WIFE @I6@\r\n1 MARR\r\n2 DATE 1 OCT 1990\r\n2 PLAC 杭州\r\n"
        "0 @F5@ FAM\r\n1 HUSB @I10@\r\n1 WIFE @I11@\r\n"
        "0 @F6@ FAM\r\n1 HUSB @I12@\r\n1 WIFE @I11@\r\n"
        "0 TRLR\r\n");
}

} // namespace tessaly::test
