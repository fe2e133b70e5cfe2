/*
 * Produces the program's icons and the choice of drawing for each command. SVG drawings are read
 * from Qt resources, their "BG" placeholder is replaced with a colour, and the result is rendered
 * to several square pixmap sizes. Number tiles are painted directly with QPainter and need no
 * file. tile and numberTile keep process-wide caches, so each glyph and colour pair, or each
 * number, is drawn only once. glyphFor maps a command to a drawing name, and page commands take
 * theirs from the page number.
 */
#include "shell/frame/icons.h"

#include "shell/frame/commands.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tessaly::icons {

namespace {

QByteArray drawing(const QString& glyph)
{
    // A missing resource makes open fail and yields an empty array. Callers treat that as "no
    // drawing".
    QFile file(QStringLiteral(":/icons/%1.svg").arg(glyph));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPixmap render(const QByteArray& svg, int size)
{
    // The transparent fill is needed because a new QPixmap holds undefined contents, which would
    // show around the rounded tile.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&pixmap);
    // With no target rectangle, the drawing is scaled to fill the whole pixmap.
    renderer.render(&painter);
    return pixmap;
}

QColor appColour()
{
    return QColor(0x2E, 0x86, 0xDE);
}

} // namespace

QByteArray tileDrawing(const QString& glyph, const QColor& colour)
{
    QByteArray svg = drawing(glyph);
    // Every occurrence of the text BG is replaced with the colour's #rrggbb name, so the drawings
    // must use BG only where the tile colour belongs.
    svg.replace("BG", colour.name().toLatin1());
    return svg;
}

QIcon tile(const QString& glyph, const QColor& colour)
{
    static QHash<QString, QIcon> cache;
    // The key joins the glyph and the colour name, for example "key" with #e4572e gives
    // "key#e4572e". One drawing in different group colours therefore gets separate entries.
    const QString key = glyph + colour.name();
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const QByteArray svg = tileDrawing(glyph, colour);
    QIcon icon;
    // With no drawing, an empty icon is cached under the key, so a missing file is not read again
    // on later calls.
    if (!svg.isEmpty()) {
        // Each size is added as its own pixmap, so QIcon can pick the closest one instead of
        // scaling a single image.
        for (int size : {16, 24, 32, 48})
            icon.addPixmap(render(svg, size));
    }
    cache.insert(key, icon);
    return icon;
}

QIcon numberTile(int number)
{
    static QHash<int, QIcon> cache;
    if (auto it = cache.constFind(number); it != cache.constEnd())
        return *it;
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x27, 0xAE, 0x60));
        // The corner radius is a fifth of the side, so the tile keeps the same shape at every
        // size, for example 9.6 pixels at 48.
        painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.2, size * 0.2);
        QFont font = painter.font();
        font.setBold(true);
        // Two digits must fit the tile as well as one.
        font.setPixelSize(number >= 10 ? size * 0.55 : size * 0.7);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::number(number));
        // The painter must end before the pixmap is copied into the icon, or the last drawing may
        // be missing.
        painter.end();
        icon.addPixmap(pixmap);
    }
    cache.insert(number, icon);
    return icon;
}

QColor groupColour(int group)
{
    static const QColor colours[] = {QColor(0xE4, 0x57, 0x2E), QColor(0x17, 0xA3, 0x98),
                                     QColor(0x2E, 0x86, 0xDE), QColor(0x8E, 0x44, 0xAD),
                                     QColor(0x27, 0xAE, 0x60), QColor(0xF3, 0x9C, 0x12),
                                     QColor(0x5D, 0x6D, 0x7E)};
    // qBound clamps out-of-range groups to the nearest end: -2 gives the first colour and 9 gives
    // the seventh.
    return colours[qBound(0, group, 6)];
}

QColor toolStripColour()
{
    return QColor(0x34, 0x6D, 0xB3);
}

QString glyphForPage(int page)
{
    // The list is indexed by tab number. Pages 6, 8 and 10 share the stats drawing.
    static const char* const glyphs[] = {"home",  "search", "tree",  "house",  "diary", "flow",
                                         "stats", "phone",  "stats", "invest", "stats", "book"};
    // Any number outside 0–11, including the -1 of items that carry no page, falls back to the app
    // drawing.
    return page >= 0 && page < 12 ? QString::fromLatin1(glyphs[page]) : QStringLiteral("app");
}

QString glyphFor(const CommandItem& item)
{
    using C = Command;
    // The switch lists every Command, so the fallback after it is reached only for a value that is
    // none of them.
    switch (item.command) {
    case C::GoToPage:
    case C::GenerationStructure:
    case C::FamilyStructure:
        return glyphForPage(item.page);
    case C::ChangePassword:
        return QStringLiteral("key");
    case C::LogInAgain:
        return QStringLiteral("relogin");
    case C::Skins:
        return QStringLiteral("palette");
    case C::UserManagement:
        return QStringLiteral("people");
    case C::Exit:
        return QStringLiteral("exit");
    case C::IncomeEntry:
        return QStringLiteral("income");
    case C::ExpenseEntry:
        return QStringLiteral("expense");
    case C::TransferEntry:
        return QStringLiteral("transfer");
    case C::InvestmentEntry:
    case C::YieldCalculation:
        return QStringLiteral("invest");
    case C::AccountManagement:
        return QStringLiteral("account");
    case C::AccountQuery:
        return QStringLiteral("search");
    case C::CallEntry:
        return QStringLiteral("phone");
    case C::CallImport:
    case C::FinanceImport:
    case C::InvestmentImport:
    case C::FamilyImport:
        return QStringLiteral("import");
    case C::ExportExcel:
    case C::ExportCsv:
    case C::GedcomExport:
    case C::BirthdayCalendar:
        return QStringLiteral("export");
    case C::ContactEntry:
        return QStringLiteral("book");
    case C::MemberEntry:
        return QStringLiteral("person");
    case C::MarriageRegistration:
        return QStringLiteral("rings");
    case C::MarryingOutRegistration:
        return QStringLiteral("leave");
    case C::DeathRegistration:
        return QStringLiteral("candle");
    case C::FamilyBrowse:
        return QStringLiteral("people");
    case C::MemberPhotos:
        return QStringLiteral("camera");
    case C::Calculator:
        return QStringLiteral("calc");
    case C::LunarCalendar:
        return QStringLiteral("calendar");
    case C::Options:
        return QStringLiteral("gear");
    case C::HelpManual:
        return QStringLiteral("help");
    case C::Website:
        return QStringLiteral("home");
    case C::Support:
        return QStringLiteral("chat");
    case C::About:
        return QStringLiteral("info");
    case C::ToggleSideBar:
    case C::ToggleSecondInstance:
    case C::ShowWindow:
    case C::PreviousPage:
        // These four window and toggle commands all use the same back drawing.
        return QStringLiteral("back");
    }
    return QStringLiteral("app");
}

QIcon appIcon()
{
    // The tile cache means every caller shares one rendered icon.
    return tile(QStringLiteral("app"), appColour());
}

QByteArray appIconDrawing()
{
    return tileDrawing(QStringLiteral("app"), appColour());
}

} // namespace tessaly::icons
