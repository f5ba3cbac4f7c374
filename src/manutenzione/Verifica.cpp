/*
 * Checks a program folder without writing to it and collects each problem as one Italian line.
 * Verifica builds one Passata, which holds the result and an index of fiscal codes. The steps run
 * in order: journals of interrupted saves, every card of the employee archive, fiscal codes shared
 * by several cards, each work-log file, and photos. Findings about attached documents are added
 * last. Passata keeps references into the caller's EsitoVerifica, so it must not outlive it. The
 * photo check relies on the card count, so it must run after the archive has been read.
 */
#include "manutenzione/Verifica.h"
#include "app/Testo.h"
#include "archive/FileRecord.h"
#include "archive/LetturaRecord.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "archive/TSchedaDipendente.h"
#include "archive/TSchedaLavoro.h"
#include "checks/Identificativi.h"
#include "manutenzione/CartellaProgramma.h"
#include "manutenzione/IndiceCodici.h"
#include "registry/Allegati.h"
#include "registry/RegoleAnagrafica.h"
#include "summary/Riepilogo.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Manutenzione {

namespace {

// The order must match the order of TSchedaDipendente::Posizione and Capacita. ControllaLunghezze
// pairs nomi[c] with posizione[c] and capacita[c] by index alone, so a shifted name would be
// blamed on the wrong field.
const char *const NomiCampiScheda[TSchedaDipendente::NumeroCampi] = {
    "Dipendente", "Sesso",     "DataNasc", "Cittadinanza",  "LuogoNasc", "Indirizzo", "Citta",   "Cap",
    "Nazione",    "CodFisc",   "Civile",   "PartitaIva",    "Studio",    "Lingue",    "Email",   "Tel",
    "Cel",        "Qualifica", "Reparto",  "Disponibilita", "Mansioni",  "Iban",      "DataAss", "Retribuzione",
    "Note",       "File01",    "File02",   "File03",        "Desc01",    "Desc02",    "Desc03",
};
// Indexed like TSchedaLavoro::Posizione and Capacita, for the same pairing by index in
// ControllaLunghezze.
const char *const NomiCampiLavoro[TSchedaLavoro::NumeroCampi] = {"Data", "Attivita", "Luogo", "Orario", "TotOre"};

// The length bytes over their field's capacity, as findings. chi makes the
// record's name, only when there is something to report.
template<std::size_t N, typename Chi>
void ControllaLunghezze(const char *record, const std::array<int, N> &posizione, const std::array<int, N> &capacita,
                        const char *const *nomi, const Chi &chi, QStringList &rilievi)
{
    // Each field's length byte sits at its position in the record and is compared with that
    // field's capacity. For example, a capacity of 30 and a byte of 200 gives "dichiara 200
    // caratteri, più dei 30". chi is called only when a finding is made.
    for (std::size_t c = 0; c < N; ++c) {
        // The cast to unsigned char keeps the value in 0..255 where char is signed, so byte 0xC8
        // reads as 200, not -56.
        const int lunghezza = static_cast<unsigned char>(record[posizione[c]]);
        if (lunghezza > capacita[c])
            rilievi << QStringLiteral("%1: il campo %2 dichiara %3 caratteri, più dei %4 che può contenere.")
                           .arg(chi(), QLatin1String(nomi[c]))
                           .arg(lunghezza)
                           .arg(capacita[c]);
    }
}

// A field of a record read in place, without copying the record.
QString Campo(const char *record, TSchedaDipendente::Campo c)
{
    return CampiTesto::Leggi(record + TSchedaDipendente::Posizione[c], TSchedaDipendente::Capacita[c]);
}

QString Campo(const char *record, TSchedaLavoro::Campo c)
{
    return CampiTesto::Leggi(record + TSchedaLavoro::Posizione[c], TSchedaLavoro::Capacita[c]);
}

// One pass of the check over a folder: what it has learnt so far and where
// its findings go.
struct Passata {
    // These three references tie the pass to the caller's objects. rilievi is esito.rilievi, so
    // findings land directly in the result.
    const QString &cartella;
    const int annoCorrente;
    EsitoVerifica &esito;
    QStringList &rilievi;
    // Maps each non-empty fiscal code to the numbers of the cards that carry it. It is filled by
    // scheda and read by doppi and lavori.
    IndiceCodici codici;
    QStringList allegati; // findings about attached documents, told last
    // The archive is opened a second time for random reads by card index, used only to name cards
    // in findings.
    LetturaRecord::Consulta schede;

    Passata(const QString &c, int anno, EsitoVerifica &e)
        : cartella(c), annoCorrente(anno), esito(e), rilievi(e.rilievi),
          schede(QDir(c).filePath(TArchivioDipendenti::NomeFile), TSchedaDipendente::Dimensione)
    {}

    // "scheda n. 12 (ROSSI MARIO)", the card read again for its name.
    QString nomeScheda(int numero)
    {
        TSchedaDipendente scheda;
        // numero counts from 1 and leggi takes a 0-based index. If the read fails, the name is
        // empty and NomeScheda writes "senza nome".
        const bool letta = schede.leggi(numero - 1, scheda.byte());
        return NomeScheda(numero, letta ? scheda.campo(TSchedaDipendente::Dipendente) : QString());
    }

    void diari();
    void scheda(qint64 indice, const char *record);
    void doppi();
    void lavori(const QString &percorso, const QString &mostrato, const QString &codice);
    void foto();
};

// Rollback journals left by a save that did not finish.
void Passata::diari()
{
    const QDir dir(cartella);
    // Journals are looked for both in the folder itself and in the work-log folder. Hidden and
    // system files are included, and each is reported relative to the program folder.
    for (const QDir &d : {dir, QDir(dir.filePath(TArchivioLavori::NomeCartella))}) {
        const auto diari = d.entryList({QStringLiteral("*") + FileRecord::EstensioneDiario},
                                       QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &diario : diari)
            rilievi << QStringLiteral("%1: diario di un salvataggio interrotto; il programma lo riapplicherà "
                                      "alla prossima apertura dell'archivio.")
                           .arg(dir.relativeFilePath(d.filePath(diario)));
    }
}

// One card: its fields, its codes and its attached documents.
void Passata::scheda(qint64 indice, const char *record)
{
    // The record index is 0-based, while the user sees numbers from 1: index 11 becomes "scheda n.
    // 12".
    const int numero = static_cast<int>(indice + 1);
    const QString nome = Campo(record, TSchedaDipendente::Dipendente);
    // The card's name, made only for a finding.
    const auto chi = [&] { return NomeScheda(numero, nome); };
    // Each card is counted before its checks, so cards with findings still count.
    ++esito.schede;
    ControllaLunghezze(record, TSchedaDipendente::Posizione, TSchedaDipendente::Capacita, NomiCampiScheda, chi,
                       rilievi);
    if (nome.isEmpty())
        rilievi << chi() + u": il nome del dipendente è vuoto.";
    const QString codice = Campo(record, TSchedaDipendente::CodFisc);
    if (codice.isEmpty()) {
        rilievi << chi() + u": il codice fiscale è vuoto.";
    } else {
        // The check uses the upper-cased code, but the code is reported and indexed as stored.
        if (!CodFiscValido(Testo::Maiuscolo(codice)))
            rilievi << chi() + QStringLiteral(": il codice fiscale %1 non supera il controllo.").arg(codice);
        // Only non-empty codes are indexed, including invalid ones, so empty codes are never
        // reported as shared.
        codici.aggiungi(codice, numero);
    }
    const QString iva = Campo(record, TSchedaDipendente::PartitaIva);
    // Partita IVA and IBAN are optional and are checked only when filled in.
    if (!iva.isEmpty() && !PartitaIvaValida(iva))
        rilievi << chi() + QStringLiteral(": la partita IVA %1 non supera il controllo.").arg(iva);
    const QString iban = Campo(record, TSchedaDipendente::Iban);
    if (!iban.isEmpty() && !IbanValido(iban))
        rilievi << chi() + QStringLiteral(": l'IBAN %1 non supera il controllo.").arg(iban);
    // Attached documents named on the card but missing.
    for (auto campo : {TSchedaDipendente::File01, TSchedaDipendente::File02, TSchedaDipendente::File03}) {
        const QString documento = Campo(record, campo);
        if (documento.isEmpty())
            continue;
        // An empty path means the stored name cannot name a file. These findings go to allegati
        // and are told after all others.
        const QString percorso = Allegati::Documento(cartella, documento);
        if (percorso.isEmpty())
            allegati << chi()
                    + QStringLiteral(": il documento allegato \"%1\" ha un nome che non può essere un file.")
                          .arg(documento);
        else if (!QFileInfo(percorso).isFile())
            allegati << chi() + QStringLiteral(": manca il documento allegato \"%1\".").arg(documento);
    }
}

// Two cards with one fiscal code.
void Passata::doppi()
{
    // For each shared code, every card carrying it is read back from the archive to get its name.
    const QList<IndiceCodici::Doppio> doppi = codici.doppi();
    for (const IndiceCodici::Doppio &d : doppi) {
        QStringList nomi;
        for (int numero : d.schede)
            nomi << nomeScheda(numero);
        rilievi << QStringLiteral("Stesso codice fiscale %1 su più schede: %2.").arg(d.codice, nomi.join(u", "));
    }
}

// One work log: of no card, and entries the summary would stop at.
void Passata::lavori(const QString &percorso, const QString &mostrato, const QString &codice)
{
    // 0 means no card has this code, since card numbers start from 1. Otherwise it is the first
    // card with the code.
    const int prima = codici.prima(codice);
    if (prima == 0)
        rilievi
            << QStringLiteral("%1: registro dei lavori di nessuna scheda (codice fiscale %2).").arg(mostrato, codice);
    // Whose entries these are, made at the first finding: a million entries
    // are read, hardly any is reported.
    QString chi;
    // chi is built once per log, at its first finding, and reused for all later entries of that
    // log.
    const auto voceDi = [&](qint64 indice) {
        if (chi.isEmpty())
            chi = prima == 0 ? mostrato : nomeScheda(prima);
        return QStringLiteral("%1, lavoro n. %2").arg(chi).arg(indice + 1);
    };
    // Each whole record of the log reaches the lambda with its 0-based index. Problems reading the
    // file itself go to rilievi.
    LeggiRecord(percorso, mostrato, TSchedaLavoro::Dimensione, rilievi, [&](qint64 indice, const char *record) {
        ++esito.lavori;
        const auto voce = [&] { return voceDi(indice); };
        ControllaLunghezze(record, TSchedaLavoro::Posizione, TSchedaLavoro::Capacita, NomiCampiLavoro, voce, rilievi);
        // The date is trimmed and completed with annoCorrente the way the summary reads it. An
        // entry it rejects is where the summary would stop.
        const QString data = Testo::Rifila(Campo(record, TSchedaLavoro::Data));
        if (!Riepilogo::Data(data, annoCorrente))
            rilievi << voce()
                    + QStringLiteral(": la data \"%1\" non è valida, il riepilogo si fermerebbe qui.").arg(data);
        const QString ore = Campo(record, TSchedaLavoro::TotOre);
        if (!Riepilogo::Ore(ore))
            rilievi << voce()
                    + QStringLiteral(": le ore \"%1\" non sono un numero, il riepilogo si fermerebbe qui.").arg(ore);
    });
}

// Photos of no card.
void Passata::foto()
{
    const QDir dir(cartella);
    const QDir dirFoto(Anagrafica::CartellaFoto(cartella));
    const QStringList foto = NomiInCartella(
        dirFoto.path(), Anagrafica::PrefissoFoto + u'*' + Anagrafica::EstensioneFoto, QDir::Files | QDir::Hidden);
    for (const QString &nome : foto) {
        // A photo whose name gives no number, or a number above the cards read, belongs to no
        // card. With 40 cards, a photo numbered 41 is reported.
        const std::optional<qint64> numero = Anagrafica::NumeroDaFileFoto(nome);
        if (!numero || *numero > esito.schede)
            rilievi << QStringLiteral("%1: foto di nessuna scheda.").arg(dir.relativeFilePath(dirFoto.filePath(nome)));
    }
}

} // namespace

QString NomeScheda(int numero, const QString &nome)
{
    // An empty name gives "scheda n. 7 (senza nome)".
    return QStringLiteral("scheda n. %1 (%2)").arg(numero).arg(nome.isEmpty() ? QStringLiteral("senza nome") : nome);
}

EsitoVerifica Verifica(const QString &cartella, int annoCorrente, const Avanzamento &avanzamento,
                       const Annullamento *annulla)
{
    EsitoVerifica esito;
    // esito must be declared first: Passata binds references to it and to its rilievi.
    Passata passata(cartella, annoCorrente, esito);
    const QDir dir(cartella);
    const QDir dirLavori(dir.filePath(TArchivioLavori::NomeCartella));
    passata.diari();

    // The logs are listed first, to know the total number of steps. With 3 logs, daFare is 4: the
    // archive reports 1/4 and each log reports 2/4 to 4/4.
    const QStringList fileLavori =
        NomiInCartella(dirLavori.path(), TArchivioLavori::Modello(), QDir::Files | QDir::System | QDir::Hidden);
    const qint64 daFare = 1 + fileLavori.size();
    qint64 fatti = 0;

    const QString percorsoArchivio = dir.filePath(TArchivioDipendenti::NomeFile);
    // A missing archive is a finding, not a stop. The later steps still run with zero cards, so
    // every numbered photo is then reported.
    if (!QFileInfo::exists(percorsoArchivio))
        esito.rilievi << QStringLiteral("%1: l'archivio dei dipendenti non c'è.").arg(TArchivioDipendenti::NomeFile);
    else
        LeggiRecord(percorsoArchivio, TArchivioDipendenti::NomeFile, TSchedaDipendente::Dimensione, esito.rilievi,
                    [&](qint64 indice, const char *record) { passata.scheda(indice, record); });
    if (avanzamento)
        avanzamento(++fatti, daFare);
    passata.doppi();

    for (const QString &nomeFile : fileLavori) {
        // Cancellation is checked only before each log, never inside the archive pass. The result
        // keeps the findings made so far, without the photo and attachment ones.
        if (Annullato(annulla)) {
            esito.annullata = true;
            return esito;
        }
        passata.lavori(dirLavori.filePath(nomeFile), TArchivioLavori::NomeCartella + u'/' + nomeFile,
                       TArchivioLavori::CodiceDaNome(nomeFile));
        if (avanzamento)
            avanzamento(++fatti, daFare);
    }
    passata.foto();
    // Attachment findings are appended last, after the photo findings.
    esito.rilievi += passata.allegati;
    return esito;
}

} // namespace Manutenzione
