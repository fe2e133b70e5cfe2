/*
 * Runs the prompt loop that adds names to a lookup list: each typed name is trimmed, checked by
 * refusal, then inserted after the kind's largest rank. The loop ends on cancel, on an insert
 * failure or when the user declines to go on, and returns the names added so far. A generation
 * list is capped at kMaxGenerations entries.
 */
#include "finance/addlistentry.h"

#include "store/textwidth.h"

#include "shell/prompter.h"
#include "store/database.h"

namespace tessaly::finance {

namespace {

namespace lookup = table::lookup;
const QString kAddCaption = QStringLiteral("新增");
constexpr int kMaxGenerations = 20;

Condition ofKind(LookupKind kind)
{
    return Condition::equals(lookup::kind, int(kind));
}

// Why a typed name is refused; empty when it may be added.
QString refusal(Database& db, LookupKind kind, const QString& name)
{
    const QString caption = listCaption(kind);
    if (name.isEmpty())
        return caption + QStringLiteral("名称不能为空。");
    // codePageBytes counts each Han character as two bytes, so a limit of 8 characters allows 16
    // bytes.
    if (textwidth::codePageBytes(name) > 2 * textwidth::lookupNameLimit(kind))
        return QStringLiteral("您输入的%1名称太长了，只能输入%2个汉字。")
            .arg(caption)
            .arg(textwidth::lookupNameLimit(kind));
    // Only names of the same kind clash; a merchant may share a name with a member.
    if (db.countRows(lookup::label, lookup::name,
                     ofKind(kind).andWith(Condition::equals(lookup::label, name))) > 0)
        return QStringLiteral("您输入的%1【%2】系统已经存在，请重新编辑。").arg(caption, name);
    return {};
}

} // namespace

QString listCaption(LookupKind kind)
{
    switch (kind) {
    case LookupKind::GenerationName:
        return QStringLiteral("辈份");
    case LookupKind::Item:
        return QStringLiteral("项目");
    case LookupKind::Merchant:
        return QStringLiteral("商家");
    default:
        return QStringLiteral("成员");
    }
}

QStringList addListEntries(Database& db, Prompter& prompter, const QString& separator,
                           LookupKind kind)
{
    QStringList added;
    const QString caption = listCaption(kind);
    // A generation list already holding 20 entries returns before any prompt, with nothing added.
    if (kind == LookupKind::GenerationName &&
        db.countRows(lookup::label, lookup::name, ofKind(kind)) >= kMaxGenerations) {
        prompter.warning(QStringLiteral("辈份太多了"),
                         QStringLiteral("系统目前只支持20辈人的信息资料输入。目前系统已经有20辈人的"
                                        "辈份信息了。"));
        return added;
    }
    const QString ask = QStringLiteral("请输入%1名称，最多可以输入%2个汉字。")
                            .arg(caption)
                            .arg(textwidth::lookupNameLimit(kind));
    // Repeats until the input is cancelled, an insert fails or the user declines to continue.
    for (;;) {
        const std::optional<QString> typed = prompter.textInput(kAddCaption, ask);
        if (!typed)
            return added;
        const QString name = typed->trimmed();
        // A refused name shows why and asks again without leaving the loop.
        if (const QString why = refusal(db, kind, name); !why.isEmpty()) {
            prompter.information(defaultCaption(), why);
            continue;
        }
        // New names go after the kind's largest rank: ranks 1 to 4 give 5.
        const qint64 position =
            db.maxValue(lookup::rank, lookup::name, ofKind(kind)).toLongLong() + 1;
        Row<lookup::Table> row;
        row.set(lookup::kind, int(kind)).set(lookup::label, name).set(lookup::rank, position);
        if (!db.insertRow(row)) {
            prompter.error(defaultCaption(),
                           QStringLiteral("新增%1名称【%2】失败。").arg(caption, name));
            return added;
        }
        added.append(name);
        const QString more = QStringLiteral("新增%1名称【%2】操作成功。\r\n%3\r\n请问是否继续？")
                                 .arg(caption, name, separator);
        if (!prompter.confirm(defaultCaption(), more))
            return added;
    }
}

} // namespace tessaly::finance
