#pragma once
// The overtime summary without windows: the checks of the period form, the
// dates it composes, which entries fall within a period, the total of hours
// and its text, and the reading of a work-log file for one period.

#include "app/TipoMessaggio.h"
#include "archive/TSchedaLavoro.h"
#include "summary/Decimale.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Riepilogo {

// Number of a month from its Italian name, compared trimmed and lower-cased
// ("Gennaio", "gennaio", " GENNAIO " give 1); 0 for any other text.
int NumeroMese(QStringView nome);
// The twelve names as the drop-down lists show them, and the 31 days "01".."31".
QStringList NomiMesi();
QStringList Giorni();

// What stays in a day or month field when the focus leaves it: the text
// itself when it is one of the list's values (trimmed), otherwise nothing.
bool GiornoAmmesso(QStringView testo);
bool MeseAmmesso(QStringView testo);

// giorno/mm/anno with the month's two-digit number, each part trimmed; empty
// when mese names no month.
QString ComponiData(QStringView giorno, QStringView mese, QStringView anno);

// The fields of the period form, as they stand.
struct CampiPeriodo {
    QString cliente;
    QString giornoInizio, meseInizio, annoInizio;
    QString giornoFine, meseFine, annoFine;
};

enum class Campo { Nessuno, Cliente, GiornoInizio, MeseInizio, AnnoInizio, GiornoFine, MeseFine, AnnoFine };
using ::TipoMessaggio;

struct EsitoPeriodo {
    bool valido = false; // the summary may be shown
    QString dataInizio, dataFine; // the composed dates, as far as they were composed
    TipoMessaggio tipo = TipoMessaggio::Nessuno;
    QString testo;
    Campo fuoco = Campo::Nessuno; // where the focus goes; Nessuno: it stays
};

// The seven checks of the form in their order, then the two composed dates
// (each must exist) and their order.
EsitoPeriodo ControllaPeriodo(const CampiPeriodo &campi, int annoCorrente);

// The date of a text by the rule of DataValida, or nothing.
std::optional<QDate> Data(QStringView testo, int annoCorrente);

// True when inizio <= data <= fine, whole days, both ends included.
inline bool NelPeriodo(const QDate &data, const QDate &inizio, const QDate &fine)
{
    return inizio <= data && data <= fine;
}

// The hours of an entry, exactly as written: a decimal number with the comma
// as its only separator (3, 2,5, -1, 1,5E2), blanks around it allowed, within
// the range of a double; nothing for an empty text or any other character.
std::optional<Decimale> Ore(QStringView testo);
// The text of a total of hours, on screen and on paper alike: the exact
// value with a decimal comma, no thousands separator, no trailing zeros and
// no exponent (9, 5,5, 0,3, 100).
QString TestoOre(const Decimale &ore);

// An entry of a work-log file that could not be read: its record number
// (from 1) and what is wrong with it, for the user.
struct VoceIlleggibile {
    int numero = 0;
    QString motivo;
    bool operator==(const VoceIlleggibile &) const = default;
};

// The entries of one work-log file within a period, in file order.
struct EsitoRiepilogo {
    QStringList righe; // RigaLavoro of each entry taken
    Decimale totale; // exact sum of their hours
    // False when the file could not be opened or read (or the period's
    // dates are not dates): nothing is listed.
    bool letto = false;
    // Entries left out because their date does not follow the date rule (in
    // the period or not) or, in the period, their hours are no number; a
    // piece of a record at the end of the file. They are neither listed nor
    // counted in the total.
    QList<VoceIlleggibile> problemi;
    // The list and the total hold the whole period.
    bool completo() const { return letto && problemi.isEmpty(); }
};

// Reads the file at percorso (creating it empty when missing). The period
// and the entries' dates are read with the date rule and annoCorrente.
EsitoRiepilogo Calcola(const QString &percorso, const QString &dataInizio, const QString &dataFine, int annoCorrente);

// The warning of a summary that is not complete, naming the employee's
// fiscal code codice and each entry left out (the first ten).
QString AvvisoIncompleto(const QString &codice, const EsitoRiepilogo &esito);

// Added to the total of hours of a summary that is not complete, on screen
// and on paper.
inline constexpr char16_t SegnoIncompleto[] = u" (incompleto)";

} // namespace Riepilogo
