#pragma once
// The overtime summary without windows: the checks of the period form, the
// dates it composes, which entries fall within a period, the total of hours
// and its text, and the reading of a work-log file for one period.

#include "app/TipoMessaggio.h"
#include "archive/TSchedaLavoro.h"
#include "summary/Decimale.h"

#include <QDate>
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

// The entries of one work-log file within a period, in file order.
struct EsitoRiepilogo {
    QStringList righe; // RigaLavoro of each entry taken
    Decimale totale; // exact sum of their hours
    // False when the loading stopped: the file could not be opened or read,
    // a date did not follow the date rule, or the hours were no number. The
    // rows taken before the stop are kept; an entry stopped by its hours has
    // its row listed last.
    bool completo = false;
};

// Reads the file at percorso (creating it empty when missing). The period
// and the entries' dates are read with the date rule and annoCorrente.
EsitoRiepilogo Calcola(const QString &percorso, const QString &dataInizio, const QString &dataFine, int annoCorrente);

} // namespace Riepilogo
