#pragma once
// The change history Storico_Modifiche.txt beside the employee archive: one
// line for every save of a card or a work entry, appended and never
// rewritten: when, from which workstation and user, which card, and for each
// field that changed its old and new text.
//
// A line is UTF-8 text, its fields separated by tabs (a tab, a line feed, a
// carriage return and a backslash inside a field are written \t \n \r \\):
//
//   number  time  workstation  user  kind  card  entry  name  id  count
//   (field  old  new) x count  checksum
//
// number counts the entries from 1; time is ISO 8601 with its offset from
// UTC; kind is "nuova scheda", "scheda", "nuovo lavoro" or "lavoro"; card is
// the card's record number, entry the work entry's (0 for a card); id ties the
// entry to the rollback journal of its save; checksum is the hex SHA-256 of
// the previous entry's checksum, a line feed and this line up to the tab
// before the checksum (the first entry chains to an empty checksum). An
// entry edited, removed or put in the middle breaks the chain from there on.
//
// Beside it, Storico_Modifiche.ancora holds the number and checksum of the
// last entry, so that a history cut at its end is told too; and
// Storico_Modifiche.indice lists where each card's entries start, so that a
// card's entries are found without reading the whole history. The index is
// derived: it is made again from the history whenever it does not match it.

#include "archive/FileRecord.h"
#include "archive/TSchedaDipendente.h"
#include "archive/TSchedaLavoro.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Storico {

inline const QString NomeFile = QStringLiteral("Storico_Modifiche.txt");
inline const QString NomeAncora = QStringLiteral("Storico_Modifiche.ancora");
inline const QString NomeIndice = QStringLiteral("Storico_Modifiche.indice");

enum class Tipo { NuovaScheda, Scheda, NuovoLavoro, Lavoro };
QString NomeTipo(Tipo tipo);

// The name under which the history shows a card's field, and its photo.
QString NomeCampo(TSchedaDipendente::Campo campo);
inline const QString CampoFoto = QStringLiteral("Foto");
// The names of a work entry's fields, in their order.
inline const QStringList CampiLavoro = {QStringLiteral("Data"), QStringLiteral("Attività"), QStringLiteral("Luogo"),
                                        QStringLiteral("Orario"), QStringLiteral("Ore")};

struct Modifica {
    QString campo;
    QString prima;
    QString dopo;
    bool operator==(const Modifica &) const = default;
};

struct Voce {
    qint64 numero = 0;
    QDateTime quando;
    QString postazione;
    QString utente;
    Tipo tipo = Tipo::Scheda;
    int scheda = 0;
    int lavoro = 0;
    QString dipendente;
    QByteArray id;
    QList<Modifica> modifiche;
    QByteArray impronta;
};

// The fields that differ between two cards (or two work entries), in the
// order the card shows them. The texts are those stored.
QList<Modifica> DifferenzeScheda(const TSchedaDipendente &prima, const TSchedaDipendente &dopo);
QList<Modifica> DifferenzeLavoro(const Lavoro &prima, const Lavoro &dopo);

// A new id for an entry: 32 hex digits from the system's random source.
QByteArray NuovoId();

// The card a save belongs to, as the history names it.
struct Soggetto {
    int scheda = 0;
    QString dipendente;
};

// An entry of this workstation and its user, at this moment, with a new id.
Voce NuovaVoce(Tipo tipo, const Soggetto &soggetto, QList<Modifica> modifiche);

// The step that appends voce to the history of cartellaProgramma, joined to
// the write of a card or a work entry, and the question its journal asks
// when replayed. The step appends nothing for a rewrite that changes
// nothing (a new card or entry is always recorded), and
// fills in the card's or the entry's number when the write is an append
// (set voce.scheda or voce.lavoro to 0 for that).
FileRecord::PassoUnito Passo(const QString &cartellaProgramma, const Voce &voce);
FileRecord::PassoFatto Fatto(const QString &cartellaProgramma);

// The line of an entry (without its line feed), chained to precedente.
QByteArray Riga(const Voce &voce, QByteArrayView precedente);
// An entry read back from its line; nothing when the line is not one.
// The checksum is read as written, not checked here.
std::optional<Voce> LeggiRiga(QByteArrayView riga);

// The history of one program folder. Every call opens and closes the files
// it needs; failures throw ErroreAccesso.
class TStorico
{
public:
    explicit TStorico(const QString &cartellaProgramma);
    QString percorso() const { return m_percorso; }

    // Numbers, chains and appends voce under the history's lock, and hands
    // it to the disk before returning. A line that a crash cut short at the
    // end of the history is removed first.
    void Accoda(Voce &voce);

    // True when an entry with this id is in the history.
    bool Contiene(QByteArrayView id) const;

    // The entries of one card, newest first.
    QList<Voce> VociScheda(int scheda) const;
    // Every entry from the first, in order, as far as the history is whole
    // lines when the call starts; stops when visita returns false.
    void Scorri(const std::function<bool(const Voce &)> &visita) const;
    // The entries from da on that scelta accepts, newest first, read from
    // the end of the history backwards.
    QList<Voce> VociDal(const QDateTime &da, const std::function<bool(const Voce &)> &scelta) const;

private:
    QString m_cartella;
    QString m_percorso;
};

// The saves of the last giorni days before adesso that changed a card's
// IBAN, newest first.
QList<Voce> CambiIban(const QString &cartellaProgramma, const QDateTime &adesso, int giorni = 30);

// What the check of a history found.
struct Verifica {
    bool presente = false; // a history exists (older folders have none)
    qint64 voci = 0; // whole entries read
    // The first entry that does not hold together with the ones before it
    // (0 when the chain is whole), and the card it names, if it can be read.
    qint64 primaGuasta = 0;
    int scheda = 0;
    QString problema; // empty when the history is whole
    // A line cut short at the end by an interrupted save: not a change.
    bool codaInterrotta = false;
};
Verifica VerificaStorico(const QString &cartellaProgramma);

} // namespace Storico
