#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly::exchange {

// An event as the file gives it: the date as written ("8 MAR 1950",
// "ABT 1950"), the place.
struct GedcomEvent
{
    bool present = false;
    QString date;
    QString place;
    QStringList notes;
};

// A dated event of type 成长记录 (a growth record as this program writes it).
struct GedcomGrowth
{
    QString date;
    QString description; // "身高 110 厘米，体重 20 公斤"
    QString note;
    QString photo;
};

struct GedcomPerson
{
    QString xref;
    QString name; // as a person's name is stored: 张大, Mary Smith
    QString sex;  // M, F or empty
    GedcomEvent birth;
    GedcomEvent death;
    GedcomEvent burial;
    QString generation; // FACT of type 辈份
    QString nickname;
    QStringList phones; // PHON, then EMAIL
    QStringList addresses;
    QStringList notes;
    QStringList files; // OBJE FILE references, as written
    QList<GedcomGrowth> growth;
    QStringList childOf;  // FAMC
    QStringList spouseOf; // FAMS
};

struct GedcomFamily
{
    QString xref;
    QString husband;
    QString wife;
    QStringList children;
    GedcomEvent marriage;
    QStringList notes;
};

struct GedcomFile
{
    bool ok = false;
    QString error;
    QString encoding; // what the bytes were read as
    QString version;  // HEAD GEDC VERS
    QList<GedcomPerson> people;
    QList<GedcomFamily> families;
};

// Reads GEDCOM 5.5, 5.5.1 (and the same records of 7.0) from UTF-8, UTF-16
// (with or without a byte order mark) or an ANSI code page.
GedcomFile parseGedcom(const QByteArray& bytes);
GedcomFile readGedcomFile(const QString& path);

// A GEDCOM date that names one day ("8 MAR 1950", "@#DGREGORIAN@ 8 MAR 1950");
// invalid for anything vaguer.
QDate exactGedcomDate(const QString& date);

// The text of a file in the encoding its bytes and its header say.
QString decodeGedcom(const QByteArray& bytes, QString& encoding);

} // namespace tessaly::exchange
