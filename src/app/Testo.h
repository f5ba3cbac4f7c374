#pragma once
// Small text helpers shared by every window: trimming, case changes of the
// letters a to z only, and the checks of dates and digit strings.

#include <QString>
#include <QStringView>

#include <initializer_list>

namespace Testo {

// Removes every leading and trailing character whose code is 32 or less.
QString Rifila(QStringView testo);
// Upper-cases (lower-cases) the letters a-z (A-Z) only; every other character stays.
QString Maiuscolo(QStringView testo);
QString Minuscolo(QStringView testo);
// Upper-cased, then trimmed: the form in which codes and passwords are compared.
QString MaiuscoloRifilato(QStringView testo);

// A help topic: its paragraphs, each on one line, parted by a blank line
// (CR LF CR LF).
QString Paragrafi(std::initializer_list<const char16_t *> paragrafi);

} // namespace Testo

// The first n characters of testo; the whole text when it is shorter.
QString PrimiCaratteri(QStringView testo, quint16 n);

// True when every character is one of the digits '0' to '9' (also for "").
bool SoloCifre(QStringView testo);

// True when testo is a date in the short format dd/mm/yyyy, read leniently:
// blanks around the numbers, one or two digit parts, a missing year (taken as
// annoCorrente) and two-digit years completed within a century ending 49 years
// after annoCorrente. Never fails.
bool DataValida(QStringView testo, int annoCorrente);

struct DataLetta {
    int giorno = 0;
    int mese = 0;
    int anno = 0;
};
// The same reading as DataValida, giving the day, month and year it found.
bool LeggiData(QStringView testo, int annoCorrente, DataLetta &data);
