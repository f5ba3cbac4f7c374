#pragma once
// The overtime of every employee over one period (usually a month), for the
// payroll: every work-log file of the program folder read once, the entries
// within the period taken, and per employee the count, the exact total and
// the hours of each day. The names come from the employee archive by fiscal
// code. Nothing is written: files are only opened to be read.

#include "archive/TSchedaLavoro.h"
#include "summary/Decimale.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace StraordinariMese {

// Easter Sunday of anno by the Gregorian computus.
QDate Pasqua(int anno);
// The national holidays: 1 and 6 January, Easter Monday, 25 April, 1 May,
// 2 June, 15 August, 1 November, 8, 25 and 26 December.
bool Festivo(const QDate &giorno);
// Saturday, Sunday or a national holiday: the days the grid shades.
bool Ombreggiato(const QDate &giorno);

struct Periodo {
    QDate inizio, fine; // both included
    bool operator==(const Periodo &) const = default;
};
Periodo Mese(int anno, int mese);
// The month before the one of oggi: what the office sends at the start of a month.
Periodo MesePrecedente(const QDate &oggi);
// True when the period is one whole calendar month.
bool MeseIntero(const Periodo &periodo);
// Columns of the day grid: one a day for a period of at most 31 days, none
// for a longer one (the totals stand alone).
int GiorniGriglia(const Periodo &periodo);
// "novembre 2026" for a whole month, "dal 03/11/2026 al 17/11/2026" otherwise.
QString TestoPeriodo(const Periodo &periodo);

// One entry taken, with its record number in its work-log file.
struct Voce {
    int numero = 0;
    QDate data;
    Lavoro lavoro;
    Decimale ore;
};

struct Dipendente {
    QString codiceFiscale; // as the work-log file names it
    // The names on the cards with this code, in record order: none when no
    // card has it, two or more when cards share it.
    QStringList nomi;
    QList<Voce> voci; // by date, then record number
    Decimale totale;
    std::vector<Decimale> giorni; // hours of each day of the grid

    bool senzaScheda() const { return nomi.isEmpty(); }
    bool condiviso() const { return nomi.size() > 1; }
    // The names joined by " / ", or the code when there is no card.
    QString nome() const;
    // "senza scheda", "codice su più schede" or empty.
    QString nota() const;
};

struct Esito {
    Periodo periodo;
    QList<Dipendente> dipendenti; // those with entries in the period, by name then code
    std::vector<Decimale> totaleGiorni;
    Decimale totale;
    int voci = 0;
    // What could not be read, each named: a file, or an entry whose date or
    // hours are no date or number. Those entries are not counted.
    QStringList avvisi;
    bool annullato = false;
};

// Entries of one file named in the warnings; the others are counted in one
// more warning.
constexpr qint64 MassimoAvvisiPerFile = 20;

using Avanzamento = std::function<void(qint64 fatti, qint64 totale)>;

// Reads the program folder cartella. Dates in the files are read by the date
// rule with annoCorrente. avanzamento is told after each file; annulla, when
// set, stops the reading between two files (the result is then marked so and
// incomplete).
Esito Calcola(const QString &cartella, const Periodo &periodo, int annoCorrente, const Avanzamento &avanzamento = {},
              const std::atomic<bool> *annulla = nullptr);

} // namespace StraordinariMese
