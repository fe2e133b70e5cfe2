#include "import/callnaming.h"

#include "store/database.h"

namespace tessaly::importing {

bool nameImportedCalls(Database& db)
{
    // One statement instead of an update per name and number: the numbers'
    // index finds each nameless call's named calls.
    return db
        .exec(QStringLiteral(
            "update 家庭_通话明细 set 姓名 = (select min(n.姓名) from 家庭_通话明细 n "
            "where n.对方号码 = 家庭_通话明细.对方号码 and n.姓名 <> '') "
            "where (姓名 = '' or 姓名 is null) and 对方号码 <> '' and exists "
            "(select 1 from 家庭_通话明细 n where n.对方号码 = 家庭_通话明细.对方号码 "
            "and n.姓名 <> '')"))
        .ok;
}

} // namespace tessaly::importing
