#pragma once
// What the history window of a card shows and prints: one row for each field
// that a save changed, newest first, filtered by field.

#include "archive/Storico.h"
#include "reports/ReportLista.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace StoricoScheda {

struct Riga {
    QDateTime quando;
    QString postazione;
    QString utente;
    QString operazione; // "Nuova scheda", "Modifica", "Nuovo lavoro n. 3", "Lavoro n. 3"
    QString campo;
    QString prima;
    QString dopo;
    bool operator==(const Riga &) const = default;
};

// "dd/mm/yyyy hh:mm" in local time. Made only for the rows shown: a card's
// history may hold thousands.
QString TestoQuando(const QDateTime &quando);

// "3 modifiche in 2 salvataggi", in the singular where it is one.
QString TestoConteggio(qsizetype modifiche, qsizetype salvataggi);

// The filter's first choice: every field.
inline const QString TuttiICampi = QStringLiteral("Tutti i campi");

// The rows of voci (newest first, as the history gives them) whose field is
// campo, or all of them for TuttiICampi. An entry that changed no field (a
// card saved as it was) gives one row with an empty field.
QList<Riga> Righe(const QList<Storico::Voce> &voci, const QString &campo);
// The filter's choices: TuttiICampi, then the fields the entries name, in
// the order the card shows them (work entries' fields after).
QStringList Campi(const QList<Storico::Voce> &voci);

// The printed list: its title names the card and the filter; each row a
// line, long values wrapped under their own column.
ReportLista Report(const QString &dipendente, int scheda, const QString &campo, const QList<Riga> &righe);

} // namespace StoricoScheda
