#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace tessaly::demo {

QStringList words(const char* spaceSeparated);
QStringList characters(const char* text);

struct City
{
    QString province;
    QString city;
    QString shortName;
    QString areaCode;
    QStringList districts;
    QStringList towns;
};

// The names, places and phrases people and contacts are made from.
struct Lists
{
    QStringList surnames;
    QStringList surnamePinyin;
    // [era][female]: given-name characters by birth decade and sex.
    std::array<std::array<QStringList, 2>, 3> given;
    QString defaultGenerations = QString::fromUtf8("文章华国诗礼传家忠厚培德勤俭立业孝友承先");
    std::vector<City> cities;
    QStringList streets;
    QStringList estates;
    QStringList cemeteries;
    QStringList mobilePrefixes;
    QStringList retiredNotes, workNotes;
    QStringList occupations;
    QStringList contactRelations;
    QStringList contactNotes;
    QStringList letters;

    Lists();
};

const Lists& lists();

} // namespace tessaly::demo
