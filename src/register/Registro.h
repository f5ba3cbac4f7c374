#pragma once
// The overtime register without windows: the rows of a work-log file, the
// entry behind a row, the checks before a save, and the save itself.

#include "app/TipoMessaggio.h"
#include "archive/TSchedaLavoro.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Registro {

// The rows (RigaLavoro) of every entry whose date is not empty, in file
// order. completo is false when the file could not be opened or read: the
// rows read before the failure are kept.
struct EsitoElenco {
    QStringList righe;
    bool completo = false;
};
EsitoElenco Elenca(const QString &percorso);

// The entry shown by riga: of the entries whose row, trimmed, equals riga
// trimmed (case included), the last one in the file. Throws ErroreAccesso.
struct Voce {
    int numero = 0; // record number, from 1
    Lavoro lavoro; // its fields, trimmed
};
std::optional<Voce> CercaPerRiga(const QString &percorso, const QString &riga);

// Entry numero as it is on disk now, fields trimmed; nothing when the file
// holds no such entry or cannot be read.
std::optional<Lavoro> Leggi(const QString &percorso, int numero);

using ::TipoMessaggio;

// The first check that the five edits fail, with its message and the field
// that takes the focus; valido when all pass. The date is checked untrimmed.
struct EsitoControllo {
    bool valido = false;
    TipoMessaggio tipo = TipoMessaggio::Nessuno;
    QString testo;
    TSchedaLavoro::Campo fuoco = TSchedaLavoro::Data;
};
EsitoControllo Controlla(const Lavoro &campi, int annoCorrente);

// The date as stored: the typed text, trimmed. A date typed without a year
// or with a year of one or two digits would be read in another year once the
// calendar moves on, so it is stored whole as dd/mm/yyyy instead.
QString DataDaSalvare(const QString &testo, int annoCorrente);

// Overwrites entry numero when it is above 0 and still holds letto (the
// entry as the window read it), otherwise appends. numero is the record
// number written; when another copy of the program changed the entry since
// it was read, nothing is written and loro is the entry as it is on disk.
// Throws ErroreAccesso; a failed write leaves the file as it was.
struct EsitoSalva {
    int numero = 0;
    std::optional<Lavoro> loro;
};
EsitoSalva Salva(const QString &percorso, int numero, const Lavoro &lavoro, const Lavoro &letto);

} // namespace Registro
