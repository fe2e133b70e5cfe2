/*
 * Writes diary rows into 记事本 from a shared set of word lists: categories, one subject list per
 * category, and pools of openings, body sentences and closings. addDiary draws moments from its
 * seeded stream, builds each entry's text from one opening, a few body sentences and one closing,
 * and writes it with the same timestamp as both 日期 and 记录日期. Subjects already in the table are
 * read first, and each new subject passes through freshSubject so it differs from those and from
 * every subject written earlier in the same run.
 */
#include "demo/demodiary.h"

#include "demo/democontext.h"
#include "demo/demonames.h"
#include "demo/demovalues.h"

namespace tessaly::demo {

namespace {

// subjects holds one list per entry of categories and in the same order, so the index drawn for a
// category also selects its subject list; adding a category means adding a subject list at the
// same position.
struct DiaryLists
{
    QStringList categories = words("一般记事 重要记事 工作 心情类 情感类 娱乐类 随笔");
    std::vector<QStringList> subjects;
    QStringList openings, bodies, closings;

    DiaryLists()
    {
        subjects.push_back(words("周末大扫除 整理旧书 换季收衣服 家里添了新家具 去菜市场 "
                                 "小区停电 阳台种菜 修好了水龙头 给车做保养 搬家准备"));
        subjects.push_back(words("父亲生日 孩子开学 买房签约 母亲住院 孩子高考 乔迁新居 "
                                 "结婚纪念日 新生儿出生 体检结果 家族聚会"));
        subjects.push_back(words("项目上线 年终总结 新同事入职 出差 加班到深夜 述职答辩 "
                                 "部门团建 换了新岗位 客户来访 培训学习"));
        subjects.push_back(words("心情不错 有点烦躁 雨天的心情 小确幸 失眠的夜晚 放下焦虑 "
                                 "一个人的下午 开心的一天 有些想家 平静"));
        subjects.push_back(words("想念外婆 和爱人散步 老朋友重逢 给父母打电话 孩子的悄悄话 "
                                 "写给女儿 一家人的晚饭 回老家 兄弟情 感恩"));
        subjects.push_back(words("看电影 去西湖边 爬山 露营 自驾游 逛庙会 看演唱会 钓鱼 "
                                 "打羽毛球 赏花"));
        subjects.push_back(words("读书笔记 关于时间 生活的滋味 四季 慢下来 记账的意义 "
                                 "家风 旧照片 小城故事 节俭"));
        openings = words("今天天气晴朗，心情也跟着明亮起来。 早上下了一场小雨，空气格外清新。 "
                         "忙碌的一天终于结束了。 周末难得睡了个懒觉。 "
                         "一早就被窗外的鸟叫声叫醒。 今天降温了，出门加了件外套。 "
                         "晚饭后一家人坐在一起聊天。 下班路上看到满天的晚霞。 "
                         "今天是个值得记下来的日子。 天气闷热，午后下了一阵雷阵雨。");
        bodies = words(
            "带孩子去公园放风筝，孩子玩得满头大汗。 把家里的旧书整理了一遍，挑出一些捐给社区。 "
            "给父母打了个电话，老人家身体都还硬朗。 和爱人一起去超市买了下周的菜。 "
            "中午和同事在楼下吃了碗面，聊了聊各自的家事。 孩子今天在学校得了表扬，回来特别高兴。 "
            "翻出几张老照片，想起了小时候的许多事情。 晚上陪孩子写作业，顺便复习了一遍乘法口诀。 "
            "去医院看望了生病的亲戚，叮嘱他好好休养。 把这个月的账目理了一遍，开销比上月少了一些。 "
            "给阳台上的花浇了水，茉莉开了两朵。 和老同学约了下周一起吃饭。 "
            "下午在家做了红烧肉，全家人都说好吃。 单位的事情有些棘手，还得慢慢想办法。 "
            "陪母亲去公园散步，她说起了年轻时候的故事。 孩子学会了骑自行车，摔了几次也没哭。 "
            "收到老家寄来的土特产，满满一箱。 今天终于把拖了很久的事情办完了。 "
            "跑了五公里，身体舒服了很多。 读完了一本好书，书里的几句话让人回味。");
        closings = words("明天还要早起，早点休息。 平平淡淡才是真。 希望家人都健健康康。 "
                         "记下来，以后慢慢回味。 日子就这样一天天过去，挺好。 "
                         "愿明天一切顺利。 知足常乐。 晚安。");
    }
};

// A function-local static, built on the first call and shared by every later call; the language
// makes that first construction thread-safe.
const DiaryLists& diaryLists()
{
    static const DiaryLists instance;
    return instance;
}

// The subject, or with the day and then a number added until it is new.
QString freshSubject(const QString& subject, const QDate& day, const QSet<QString>& taken)
{
    QString out = subject;
    if (taken.contains(out))
        out += QStringLiteral("·") + QString::number(day.month()) + QStringLiteral("月") +
               QString::number(day.day()) + QStringLiteral("日");
    // Example: if 看电影 is taken and the day is 3 May, the subject becomes 看电影·5月3日; if that is
    // taken too, the loop tries 看电影·5月3日（2）, then （3）, and so on until a free one appears.
    if (taken.contains(out)) {
        const QString base = out;
        for (int n = 2; taken.contains(out); ++n)
            out = base + QStringLiteral("（") + QString::number(n) + QStringLiteral("）");
    }
    return out;
}

} // namespace

bool addDiary(DemoContext& ctx)
{
    // Stream 4 of the options' seed, so the same seed gives the same diary entries.
    Rng rng = stream(ctx.options.seed, 4);
    const DiaryLists& d = diaryLists();
    QueryResult r;
    // Existing subjects are loaded so the new entries never reuse a subject already in the table.
    if (!ctx.query(QStringLiteral("select 主题 from 记事本"), r))
        return false;
    QSet<QString> taken;
    for (const QVariantList& row : r.rows)
        taken.insert(row.at(0).toString());

    const QString sql =
        QStringLiteral("insert into 记事本 (日期,类别,主题,内容,记录日期) values(?,?,?,?,?)");
    // Each t is read as seconds from ctx.first: t / 86400 gives the day, and momentText turns the
    // same t into the stored time. The number of entries grows with the scale.
    for (qint64 t : sortedMoments(rng, 334 * ctx.options.scale, ctx.first.daysTo(ctx.last),
                                  6 * 3600, 23 * 3600 + 59 * 60, 60)) {
        const QDate day = ctx.first.addDays(t / 86400);
        const int category = rng.index(d.categories);
        const QString subject =
            freshSubject(rng.pick(d.subjects[std::size_t(category)]), day, taken);
        // Recorded at once, so later entries in this run are checked against it as well.
        taken.insert(subject);

        QString text = rng.pick(d.openings);
        const int sentences = rng.between(2, 4);
        int last = -1;
        for (int i = 0; i < sentences; ++i) {
            int b = rng.index(d.bodies);
            // Only the sentence just before is avoided: a repeat steps to the next index, wrapping
            // to 0 after the last, so the same sentence never appears twice in a row, though it
            // can come back later in the same entry.
            if (b == last)
                b = (b + 1) % int(d.bodies.size());
            text += d.bodies.at(b);
            last = b;
        }
        text += rng.pick(d.closings);
        const QString when = momentText(ctx.first, t);
        // A failed write stops the diary at once and returns false; entries already counted stay
        // in the summary until the caller resets it.
        if (!ctx.writer.run(sql, {when, d.categories.at(category), subject, text, when}))
            return false;
        ++ctx.summary.diaryEntries;
    }
    return true;
}

} // namespace tessaly::demo
