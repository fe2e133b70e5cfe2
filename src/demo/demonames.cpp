/*
 * Builds, once, the fixed lists of names, places and phrases that demo people and contacts are
 * drawn from. The helper words splits a space-separated UTF-8 literal into items, and characters
 * splits text into one-character strings. The Lists constructor fills every list from literals
 * with those two helpers. lists() keeps the single instance in a function-local static, so the
 * lists are built on the first call and shared by every later one.
 */
#include "demo/demonames.h"

namespace tessaly::demo {

// Qt::SkipEmptyParts drops empty pieces, so doubled or trailing spaces add no empty items, and an
// empty literal gives an empty list.
QStringList words(const char* spaceSeparated)
{
    return QString::fromUtf8(spaceSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Splits by UTF-16 unit, one QChar per item, so "德福" gives {"德", "福"}.
QStringList characters(const char* text)
{
    QStringList out;
    for (const QChar c : QString::fromUtf8(text))
        out << QString(c);
    return out;
}

Lists::Lists()
{
    // Each word is "surname:pinyin". Its two halves are appended at the same index of surnames and
    // surnamePinyin, which keeps the two lists aligned. Pinyin repeats (徐 and 许 are both xu), so a
    // pinyin alone does not name one surname.
    for (const QString& pair :
         words("王:wang 李:li 张:zhang 刘:liu 陈:chen 杨:yang 黄:huang 赵:zhao 吴:wu 周:zhou "
               "徐:xu 孙:sun 马:ma 朱:zhu 胡:hu 郭:guo 何:he 高:gao 林:lin 罗:luo 郑:zheng "
               "梁:liang 谢:xie 宋:song 唐:tang 许:xu 韩:han 冯:feng 邓:deng 曹:cao 彭:peng "
               "曾:zeng 肖:xiao 田:tian 董:dong 袁:yuan 潘:pan 蒋:jiang 蔡:cai 余:yu 杜:du "
               "叶:ye 程:cheng 苏:su 魏:wei 吕:lv 丁:ding 沈:shen 姚:yao 卢:lu 钟:zhong "
               "陆:lu 汪:wang 范:fan 金:jin 石:shi 贾:jia 夏:xia 方:fang 邹:zou 熊:xiong "
               "秦:qin 江:jiang 薛:xue 顾:gu 孔:kong 严:yan 戴:dai")) {
        // parts.at(1) needs a colon in every word, which each pair here has.
        const QStringList parts = pair.split(QLatin1Char(':'));
        surnames << parts.at(0);
        surnamePinyin << parts.at(1);
    }
    // Indexed [era][sex], with index 1 for female as the header describes, so given[2][1] holds
    // the girls' characters of the latest era.
    given[0][0] = characters("德福贵荣华富财发根生山林国庆建明忠义仁和祥顺海泉春秋成才金宝振兴");
    given[0][1] = characters("秀英桂兰凤珍芳玉梅翠花淑琴素云莲香菊");
    given[1][0] = characters("伟强军勇平刚斌杰涛磊峰辉波明亮东兵建华志宏超鹏飞俊");
    given[1][1] = characters("丽娟敏静燕艳红霞玲芳萍慧琳洁倩颖");
    given[2][0] = characters("浩宇轩博睿哲泽晨阳子涵翔铭煜昊然航奕霖瑞皓宸逸诚");
    given[2][1] = characters("欣怡梓涵雨萱诗琪佳悦可馨思语若婉晴梦瑶");

    // Columns are province, city, short name, area code, districts and towns. The last two are
    // space-separated and split at the push below. 上海 and 北京 have an empty province.
    const char* const cityRows[][6] = {
        {"浙江省", "杭州市", "杭州", "0571", "西湖区 上城区 拱墅区 滨江区 余杭区",
         "良渚镇 瓶窑镇 塘栖镇"},
        {"浙江省", "绍兴市", "绍兴", "0575", "越城区 柯桥区 上虞区", "平水镇 漓渚镇 安昌镇"},
        {"江苏省", "南京市", "南京", "025", "玄武区 鼓楼区 秦淮区 建邺区", "汤山镇 淳化镇 谷里镇"},
        {"", "上海市", "上海", "021", "浦东新区 徐汇区 静安区 闵行区", "周浦镇 七宝镇 朱家角镇"},
        {"", "北京市", "北京", "010", "海淀区 朝阳区 东城区 丰台区", "温泉镇 长辛店镇"},
        {"广东省", "广州市", "广州", "020", "天河区 越秀区 海珠区 番禺区", "石楼镇 新造镇 人和镇"},
        {"广东省", "深圳市", "深圳", "0755", "南山区 福田区 罗湖区 宝安区", "观澜镇 龙华镇"},
        {"湖南省", "长沙市", "长沙", "0731", "岳麓区 芙蓉区 天心区 雨花区", "黄兴镇 暮云镇 莲花镇"},
        {"四川省", "成都市", "成都", "028", "武侯区 锦江区 青羊区 成华区", "黄龙溪镇 洛带镇"},
        {"安徽省", "合肥市", "合肥", "0551", "蜀山区 庐阳区 包河区", "三河镇 小庙镇 南岗镇"},
        {"湖北省", "武汉市", "武汉", "027", "江汉区 武昌区 洪山区", "蔡甸镇 金口镇"},
        {"山东省", "济南市", "济南", "0531", "历下区 市中区 槐荫区", "港沟镇 孙村镇"},
    };
    for (const auto& row : cityRows)
        cities.push_back({QString::fromUtf8(row[0]), QString::fromUtf8(row[1]),
                          QString::fromUtf8(row[2]), QString::fromUtf8(row[3]), words(row[4]),
                          words(row[5])});
    streets = words("人民路 解放路 中山路 建设路 文化路 和平路 新华路 文三路 延安路 北京路 "
                    "长江路 湖滨路 学院路 朝阳路 东风路 青年路");
    estates = words("阳光花园 金色家园 翠苑小区 锦绣江南 世纪新城 滨江花园 和平里 幸福小区 "
                    "桂花园 万科城 香樟苑 东方名苑");
    cemeteries = words("南山公墓 龙山陵园 福寿园 安贤园 青山公墓 永福陵园");
    mobilePrefixes = words("134 135 136 137 138 139 150 151 152 157 158 159 182 183 187 188 "
                           "130 131 132 155 156 185 186 133 153 180 181 189 177 199 166");
    retiredNotes = words("退休教师 退休工人 退休干部 务农 在家带孙子");
    workNotes = words("在外地工作 个体经营 公司职员 医生 教师 工程师 会计 公务员 护士 "
                      "自由职业 军人 务农");
    occupations = words("教师 医生 工程师 会计 律师 公务员 销售经理 程序员 司机 个体户 护士 "
                        "设计师 厨师 记者 银行职员 退休 装修师傅 保险顾问 房产中介");
    contactRelations = words("朋友 同学 同乡 同事");
    contactNotes = words("大学室友 老家邻居 孩子同学家长 前同事 高中同学 球友 装修时认识 "
                         "楼下邻居 战友 驴友");
    // The 26 lowercase letters and ten digits, one string each.
    letters = characters("abcdefghijklmnopqrstuvwxyz0123456789");
}

const Lists& lists()
{
    // A function-local static is built on first use, and that start is thread-safe in C++11. Every
    // call returns the same object.
    static const Lists instance;
    return instance;
}

} // namespace tessaly::demo
