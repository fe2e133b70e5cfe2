#include "finance/entryvalidation.h"

namespace tessaly::finance {

namespace {

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

EntryProblem problem(const QString& text, EntryField focus)
{
    return {Notice::information(text), focus};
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
    if (incomeOrExpense && isBlank(form.subcategory))
        return problem(QStringLiteral("请输入") + entryCaption(form, editing) +
                           QStringLiteral("子类别。"),
                       EntryField::Subcategory);
    if (isBlank(form.account))
        return problem(QStringLiteral("请选择") + accountLabel(form.mode) + QStringLiteral("。"),
                       EntryField::Account);
    if (transfer && form.category == form.account)
        return problem(QStringLiteral("转出账户和转入账户不能是一样的。"), EntryField::Account);
    return std::nullopt;
}

} // namespace tessaly::finance
