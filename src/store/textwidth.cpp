/*
 * Measures text against the layout's column widths and against an older byte-based measure.
 * characters counts code points, of looks up a TEXT(n) width through the schema, and tooLong
 * combines the two into the message shown to the user.
 */
#include "store/textwidth.h"

#include "store/schema.h"

namespace tessaly::textwidth {

qsizetype characters(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A pair of surrogates is one code point; a lone one is stored as one
        // replacement character.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

int of(const QString& table, const QString& column)
{
    const schema::Table* t = schema::table(table);
    const schema::Column* c = t ? t->column(column) : nullptr;
    return c && c->kind == schema::Kind::Text ? c->width : 0;
}

std::optional<QString> tooLong(const QString& table, const QString& column, const QString& label,
                               const QString& text)
{
    const int width = of(table, column);
    // A width of 0 means an unknown table, an unknown column or a non-text column, so nothing is
    // reported.
    if (width <= 0 || characters(text) <= width)
        return std::nullopt;
    return QStringLiteral("您输入的%1太长了，只能输入%2个字。").arg(label).arg(width);
}

int codePageBytes(const QString& text)
{
    int bytes = 0;
    for (const char32_t c : text.toUcs4())
        bytes += c < 0x80 ? 1 : c > 0xffff ? 4 : 2;
    return bytes;
}

int lookupNameLimit(LookupKind kind)
{
    switch (kind) {
    case LookupKind::GenerationName:
        return 5;
    case LookupKind::Member:
        return 20;
    default:
        return 10;
    }
}

} // namespace tessaly::textwidth
