/*
 * Checks an entry form before Save and builds the captions that change with the entry mode.
 * validateEntry runs its checks in a fixed order: the category is required except in mode Other,
 * the subcategory only for income and expense, and the account always. A transfer must use two
 * different accounts. Then the amount is checked, and last each text is checked against its ledger
 * column's width. The first failure returns with its message and the field that takes the focus.
 */
#include "finance/entryvalidation.h"

#include "finance/moneytext.h"
#include "store/textwidth.h"

#include <array>

namespace tessaly::finance {

namespace {

bool isBlank(const QString& text)
{
    // Text of spaces only counts as empty.
    return text.trimmed().isEmpty();
}

EntryProblem problem(const QString& text, EntryField focus)
{
    return {Notice::information(text), focus};
}

// A text longer than its ledger column takes would fail the insert with a
// message that does not say why; it is refused here, before anything is written.
std::optional<EntryProblem> tooLongText(const EntryForm& form)
{
    // In a transfer the category field holds the paying account, so its width is checked against
    // the 账户 column and its message uses the account labels.
    const bool transfer = form.mode == EntryMode::Transfer;
    struct Field
    {
        EntryField field;
        const char* column;
        const char* label;
        const QString& text;
    };
    const std::array<Field, 7> fields{{
        {EntryField::Category, transfer ? "账户" : "类别", transfer ? "转出账户" : "记账类别",
         form.category},
        {EntryField::Subcategory, "子类别", "子类别", form.subcategory},
        {EntryField::Account, "账户", transfer ? "转入账户" : "账户", form.account},
        {EntryField::Item, "项目", "项目", form.item},
        {EntryField::Merchant, "商家", "商家", form.merchant},
        {EntryField::Member, "成员", "成员", form.member},
        {EntryField::Remark, "备注", "备注", form.remark},
    }};
    // Fields are checked in the array's order, and only the first text that is too long is
    // reported.
    for (const Field& f : fields) {
        if (const auto message =
                textwidth::tooLong(QStringLiteral("财务_明细"), QString::fromUtf8(f.column),
                                   QString::fromUtf8(f.label), f.text))
            return problem(*message, f.field);
    }
    return std::nullopt;
}

// Income, expense and transfer move a positive amount (the type gives the
// sign); a balance change may be negative but must still be a number.
std::optional<EntryProblem> amountProblem(const EntryForm& form)
{
    const std::optional<double> amount = typedAmount(form.amount);
    // Mode Other takes any number, zero or negative included; only text that is not a number is
    // refused.
    if (form.mode == EntryMode::Other) {
        if (!amount)
            return problem(QStringLiteral("金额必须是数字，请重新输入。"), EntryField::Amount);
        return std::nullopt;
    }
    // The amount is rounded before it is compared, so an amount that rounds to zero is refused
    // just like "-5" or "abc".
    if (!amount || roundMoney(*amount) <= 0)
        return problem(QStringLiteral("金额必须是大于0的数字，请重新输入。"), EntryField::Amount);
    return std::nullopt;
}

} // namespace

QString entryCaption(const EntryForm& form, bool editing)
{
    return (editing ? QStringLiteral("修改→") : QStringLiteral("新增→")) + form.modeText();
}

QString accountLabel(EntryMode mode)
{
    return mode == EntryMode::Transfer ? QStringLiteral("转入账户→") : QStringLiteral("账户");
}

QString categoryLabel(EntryMode mode)
{
    return mode == EntryMode::Transfer ? QStringLiteral("从账户↓") : QStringLiteral("记账类别");
}

std::optional<EntryProblem> validateEntry(const EntryForm& form, bool editing)
{
    const bool transfer = form.mode == EntryMode::Transfer;
    const bool incomeOrExpense = form.mode == EntryMode::Income || form.mode == EntryMode::Expense;
    if (form.mode != EntryMode::Other && isBlank(form.category))
        return problem(transfer ? QStringLiteral("请选择转出账户。")
                                : QStringLiteral("请输入记账类别。"),
                       EntryField::Category);
    // Only income and expense require a subcategory; a transfer and mode Other may leave it empty.
    if (incomeOrExpense && isBlank(form.subcategory))
        return problem(QStringLiteral("请输入") + entryCaption(form, editing) +
                           QStringLiteral("子类别。"),
                       EntryField::Subcategory);
    if (isBlank(form.account))
        return problem(QStringLiteral("请选择") + accountLabel(form.mode) + QStringLiteral("。"),
                       EntryField::Account);
    // The two account names are compared exactly, without trimming.
    if (transfer && form.category == form.account)
        return problem(QStringLiteral("转出账户和转入账户不能是一样的。"), EntryField::Account);
    if (const auto amount = amountProblem(form))
        return amount;
    // The width check comes last, so a missing or wrong value is reported before text that is too
    // long.
    return tooLongText(form);
}

} // namespace tessaly::finance
