#pragma once

#include "demo/demorandom.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly::demo {

struct Person
{
    QString name;
    int surname = 0;
    bool male = true;
    QDate birth;
    int birthSecond = 0;
    int ordinal = 1;
    int father = -1; // blood line; -1 for founders and wives
    int spouse = -1;
    bool wife = false;
    int household = -1;
    int clan = 0;
    int childIndex = 0; // position among the father's children
    QString number;
    QString relation;
    QString address; // where the person lives
    bool married = false;
    QDate marriedOn;
    int marriedSecond = 0;
    QString marriedPlace;
    QDate diedOn;
    int diedSecond = 0;
    QString heaven;
    QString phone1, phone2, qq, email, note, kinship;
    std::vector<int> children;

    bool aliveOn(const QDate& day) const { return !diedOn.isValid() || diedOn > day; }
};

struct Household
{
    QString code;
    int head = -1;
    int city = 0;
    QString address;
    QString remark;
    std::vector<int> members; // in member-number order
};

// Grows clans of households generation by generation: births, marriages, deaths,
// addresses and contact details.
class FamilyBuilder
{
public:
    FamilyBuilder(Rng rng, const QDate& today, const QStringList& generationNames);

    std::vector<Person> people;
    std::vector<Household> households;

    void addClan(const QString& code, int clan);
    // For people outside the tree as well; a number is never handed out twice.
    QString phoneNumber();
    QString landline(int city);
    QString personName(bool male, int birthYear);

private:
    QString urbanAddress(int city);
    int add(Person p);
    int randomMinute(); // seconds of the day, on a whole minute
    int weddingTime();
    void lifespan(Person& p); // the time of birth and the death, if it has come
    QDate deathDate(const QDate& birth, int& second);
    QString ruralAddress(int city, int surname);
    QString restingPlace(const Person& p, int city);
    QString makeName(const Person& p, const QSet<QString>& taken);
    void contactDetails(Person& p, int city, bool head);
    int childrenWanted(int ordinal);
    void found(const QString& code, int headIndex, const QDate& married, int city, bool rural);
    template <class Make> QString unusedNumber(Make make);

    Rng m_rng;
    QDate m_today;
    QStringList m_generations;
    bool m_singleCharacterNames = true;
    QSet<QString> m_usedNumbers;
};

} // namespace tessaly::demo
