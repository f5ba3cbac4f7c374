#pragma once
// The rules of the registry window that need no widgets: the working copy
// of a card and its fields, the mandatory fields of a save, the step each
// navigation command takes, the photo file of a card, the routing of the code
// check and the texts of the window's messages.

#include "app/ComandoShell.h"
#include "archive/TSchedaDipendente.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace Anagrafica {

// The window's working copy of a card: one text per field, as the controls
// hold it (not trimmed).
using Valori = std::array<QString, TSchedaDipendente::NumeroCampi>;

// Every field from its control's text, through the store rule of the archive.
TSchedaDipendente SchedaDaValori(const Valori &valori);
// Every field as text (trimmed), as the display step puts it into the controls.
Valori ValoriDaScheda(const TSchedaDipendente &scheda);

// A mandatory field of a save and the warning shown when it is empty.
struct Obbligatorio {
    TSchedaDipendente::Campo campo;
    const char16_t *avviso;
};
extern const std::array<Obbligatorio, 5> Obbligatori;
// The first mandatory field whose text, trimmed, is empty; nullptr when all
// are filled.
const Obbligatorio *PrimoMancante(const Valori &valori);

// The record number that lblPosizione names: its trimmed text, when that is a
// decimal number of at least 1.
std::optional<int> NumeroScheda(QStringView posizione);

// What a navigation command does, given lblPosizione and the record count.
enum class Comando { Primo, Indietro, Avanti, Ultimo };
struct Passo {
    enum Azione {
        Niente, // the archive is closed, nothing changes
        ArchivioVuoto, // the empty-archive message
        Mostra, // show card `scheda`
    };
    Azione azione = Niente;
    int scheda = 0;
    // Next on an empty archive also empties lblPosizione.
    bool svuotaPosizione = false;
};
Passo PassoNavigazione(Comando comando, QStringView posizione, int conta);

// The folder of the photos and the photo file of card numero, under the
// program folder: Anagrafica/Scheda_Dipendente_<numero>.jpg.
inline const QString NomeCartellaFoto = QStringLiteral("Anagrafica");
inline const QString PrefissoFoto = QStringLiteral("Scheda_Dipendente_");
inline const QString EstensioneFoto = QStringLiteral(".jpg");
QString CartellaFoto(const QString &cartellaProgramma);
QString FileFoto(const QString &cartellaProgramma, int numero);

// The question asked before a card's IBAN is changed: old and new side by
// side, and the advice to confirm the change with the employee in person.
QString DomandaCambioIban(const QString &prima, const QString &dopo);
// The card number that the name of a photo file carries (written as
// FileFoto writes it: no leading zero); nothing for any other name.
std::optional<qint64> NumeroDaFileFoto(QStringView nome);

// btnCodFisc: a code made only of digits is a VAT number.
bool CodiceDaPartitaIva(QStringView codiceRifilato);

// Texts of the window's message boxes.
namespace Testi {
inline constexpr char16_t ArchivioVuoto[] = u"L'archivio non contiene nessuna scheda.";
inline constexpr char16_t SchedaRiscritta[] =
    u"Le modifiche apportate alla scheda corrente sono state salvate in archivio.";
inline constexpr char16_t SchedaInserita[] = u"La scheda corrente è stata inserita in archivio.";
inline constexpr char16_t DuplicaNonSalvata[] =
    u"Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata "
    u"inserita in archivio.";
inline constexpr char16_t Duplicata[] = u"E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
                                        u"Al termine premere Salva per inserire la scheda in archivio.";
inline constexpr char16_t LavoriNonSalvata[] =
    u"Attenzione: la registrazione dei lavori straordinari può avvenire soltanto dopo aver salvato "
    u"la scheda del dipendente.";
inline constexpr char16_t LavoriSenzaNome[] =
    u"Attenzione: per registrare i lavori straordinari è necessario indicare il nome del dipendente.";
inline constexpr char16_t LavoriSenzaCodice[] =
    u"Attenzione: per registrare i lavori straordinari è necessario indicare il codice fiscale del "
    u"dipendente.";
inline constexpr char16_t FotoNonEsportata[] = u"Attenzione: non è stato possibile salvare la foto nel file indicato.";
} // namespace Testi

} // namespace Anagrafica
