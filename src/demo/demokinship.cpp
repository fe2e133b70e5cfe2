/*
 * Sets each same-clan person's form of address relative to `me`. It walks father links to find
 * direct ancestors and descendants, and uses the gap between generation ordinals to choose the
 * term. A wife is judged by her husband's blood line and his age. People of another clan keep
 * whatever kinship they had. Cases that match no rule get an empty term.
 */
#include "demo/demokinship.h"

namespace tessaly::demo {

void assignKinship(std::vector<Person>& people, int me)
{
    // Only father links are followed, which is why wives are mapped to their husbands before this
    // test.
    auto isAncestor = [&people](int a, int of) {
        for (int p = people[std::size_t(of)].father; p >= 0; p = people[std::size_t(p)].father) {
            if (p == a)
                return true;
        }
        return false;
    };
    const Person& self = people[std::size_t(me)];
    for (int i = 0; i < int(people.size()); ++i) {
        Person& p = people[std::size_t(i)];
        if (p.clan != self.clan)
            continue;
        if (i == me) {
            p.kinship = QStringLiteral("我");
            continue;
        }
        if (i == self.spouse) {
            p.kinship = QStringLiteral("老婆");
            continue;
        }
        // A wife takes her husband's place for line, sex and age.
        const int blood = p.wife ? p.spouse : i;
        const Person& b = people[std::size_t(blood)];
        // A positive d means an older generation; with me at ordinal 3, a person at ordinal 1
        // gives d = 2, which is 爷爷 or 奶奶.
        const int d = self.ordinal - p.ordinal;
        // Uses the blood relative's birth, so a sister-in-law is 嫂子 or 弟媳 according to her
        // husband's age compared with mine.
        const bool older = b.birth < self.birth;
        const char* term = "";
        if (isAncestor(blood, me)) {
            if (d == 1)
                term = p.wife ? "妈妈" : "爸爸";
            else if (d == 2)
                term = p.wife ? "奶奶" : "爷爷";
            else if (d == 3)
                term = p.wife ? "袓奶奶" : "袓爷爷";
        } else if (isAncestor(me, blood)) {
            if (d == -1 && !p.wife)
                term = b.male ? "儿子" : "女儿";
            else if (d == -2)
                term = p.wife ? "孙媳妇" : b.male ? "孙子" : "孙女";
            else if (d == -3 && !p.wife)
                term = b.male ? "玄孙子" : "玄孙女";
        } else if (d == 0) {
            // Siblings share a known father; other same-generation clan members get the 堂 terms.
            const bool sibling = b.father >= 0 && b.father == self.father;
            if (p.wife)
                term = sibling ? (older ? "嫂子" : "弟媳") : (older ? "堂嫂" : "堂弟媳");
            else if (b.male)
                term = sibling ? (older ? "哥哥" : "弟弟") : (older ? "堂哥" : "堂弟");
            else
                term = sibling ? (older ? "姐姐" : "妹妹") : (older ? "堂姐" : "堂妹");
        } else if (d == 1) {
            term = p.wife ? "婶婶" : b.male ? "叔叔" : "姑妈";
        } else if (d == -1 && !p.wife) {
            term = b.male ? "侄子" : "侄女";
        }
        p.kinship = QString::fromUtf8(term);
    }
}

} // namespace tessaly::demo
