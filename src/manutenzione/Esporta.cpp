/*
 * Writes the employee cards and every work log as two CSV files in a destination folder. Esporta
 * checks that the archive exists, creates the folder and opens both files under temporary names
 * before reading anything. It then streams each card through EsportaSchede, noting fiscal codes in
 * an IndiceCodici, and each work-log file through EsportaLavori, naming the employee by reading
 * again the first card with the log's code. The files are closed, synced and moved to their final
 * names only after every source has been read and no cancellation was asked for.
 */
#include "manutenzione/Esporta.h"
#include "app/FileSicuro.h"
#include "app/Testo.h"
#include "archive/LetturaRecord.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "archive/TSchedaDipendente.h"
#include "archive/TSchedaLavoro.h"
#include "manutenzione/CartellaProgramma.h"
#include "manutenzione/IndiceCodici.h"
#include "summary/Riepilogo.h"
#include <QDir>
#include <QFile>

#include <algorithm>

namespace Manutenzione {

namespace {

// A date the way the summary reads it, as dd/mm/yyyy; any other text as it stands.
QString DataCsv(const QString &testo, int annoCorrente)
{
    // annoCorrente goes to the summary's own parser; text it does not recognize passes through
    // unchanged, so nothing typed on a card is lost in the export.
    const auto data = Riepilogo::Data(testo, annoCorrente);
    return data ? data->toString(QStringLiteral("dd/MM/yyyy")) : testo;
}

// Hours the summary can parse are rewritten by TestoOre; anything else is kept as typed.
QString OreCsv(const QString &testo)
{
    const auto ore = Riepilogo::Ore(testo);
    return ore ? Riepilogo::TestoOre(*ore) : testo;
}

} // namespace

// Fields are joined by ';' and quoted only when needed, with inner quotes doubled: the fields x
// and a"b;c give x;"a""b;c". An empty list gives an empty line.
QByteArray RigaCsv(const QStringList &campi)
{
    QByteArray riga;
    for (qsizetype i = 0; i < campi.size(); ++i) {
        if (i)
            riga += ';';
        const QString &c = campi[i];
        // A bare ';' would start a new column and a bare CR or LF a new row, so such fields must
        // be quoted.
        if (c.contains(u';') || c.contains(u'"') || c.contains(u'\n') || c.contains(u'\r')) {
            QString quotato = c;
            quotato.replace(u'"', u"\"\""_qs);
            riga += '"' + quotato.toUtf8() + '"';
        } else {
            riga += c.toUtf8();
        }
    }
    return riga;
}

namespace {

// The UTF-8 byte-order mark, written before each header so the spreadsheet reads the text as
// UTF-8.
const QByteArray Bom = "\xEF\xBB\xBF";
const QByteArray FineRiga = "\r\n";

// Every failure message starts the same way, with the reason after the colon.
QString Fallita(const QString &perche)
{
    return QStringLiteral("Esportazione non riuscita: %1").arg(perche);
}

// The header of the cards' file: their number first, then every field.
QStringList IntestazioneSchede()
{
    // The static_assert below stops the build if the card gains or loses a field without a
    // matching column name here.
    QStringList intestazione {QStringLiteral("Numero")};
    const char *const nomi[] = {"Dipendente",
                                "Sesso",
                                "Data di nascita",
                                "Cittadinanza",
                                "Luogo di nascita",
                                "Indirizzo",
                                "Città",
                                "CAP",
                                "Nazione",
                                "Codice fiscale",
                                "Stato civile",
                                "Partita IVA",
                                "Titolo di studio",
                                "Lingue",
                                "Email",
                                "Telefono",
                                "Cellulare",
                                "Qualifica",
                                "Reparto",
                                "Disponibilità",
                                "Mansioni",
                                "IBAN",
                                "Data di assunzione",
                                "Retribuzione",
                                "Note",
                                "Allegato 1",
                                "Allegato 2",
                                "Allegato 3",
                                "Descrizione 1",
                                "Descrizione 2",
                                "Descrizione 3"};
    static_assert(std::size(nomi) == TSchedaDipendente::NumeroCampi);
    for (const char *n : nomi)
        intestazione << QString::fromUtf8(n);
    return intestazione;
}

// One of the two files, written under a temporary name beside its own and
// put in its place only when both are whole.
struct FileCsv {
    // The final name, which the temporary file replaces in installa.
    QString percorso;
    FileSicuro::Temporaneo temporaneo;
    QFile file;
    // Sticky: once a write fails it stays false, and later writes are skipped by the
    // short-circuit.
    bool scritto = true;

    // The temporary file sits beside the final one, with ".parziale" appended to its name.
    explicit FileCsv(const QString &p) : percorso(p), temporaneo(p + QStringLiteral(".parziale")) {}
    bool apri()
    {
        // A leftover from an earlier run is removed first, because NewOnly makes the open fail on
        // an existing file.
        QFile::remove(temporaneo.percorso());
        file.setFileName(temporaneo.percorso());
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    // Both a short write and an earlier failure leave scritto false; the failure is only reported
    // by chiudi.
    void scrivi(const QByteArray &byte) { scritto = scritto && file.write(byte) == byte.size(); }
    void riga(const QStringList &campi) { scrivi(RigaCsv(campi) + FineRiga); }
    bool chiudi()
    {
        // Flushed and synced to disk before closing, so a full disk or an I/O error surfaces here
        // rather than after installation.
        scritto = scritto && file.flush() && FileSicuro::Sincronizza(file);
        file.close();
        return scritto;
    }
    // rilascia is called only after a successful Installa, so the Temporaneo gives up the path
    // only once the file carries its final name.
    bool installa()
    {
        if (!FileSicuro::Installa(temporaneo.percorso(), percorso))
            return false;
        temporaneo.rilascia();
        return true;
    }
};

// The cards, one line each, as they are read.
bool EsportaSchede(const QString &percorsoArchivio, int annoCorrente, FileCsv &csv, IndiceCodici &codici, int &quante,
                   QStringList &problemi)
{
    // Record indices from LeggiRecord start at 0 and card numbers at 1, so the first record is
    // written as card "1". Write errors are not returned here; they show at chiudi.
    return LeggiRecord(percorsoArchivio, TArchivioDipendenti::NomeFile, TSchedaDipendente::Dimensione, problemi,
                       [&](qint64 indice, const char *record) {
                           TSchedaDipendente scheda;
                           std::copy(record, record + TSchedaDipendente::Dimensione, scheda.byte());
                           QStringList campi {QString::number(indice + 1)};
                           for (int c = 0; c < TSchedaDipendente::NumeroCampi; ++c) {
                               QString v = scheda.campo(static_cast<TSchedaDipendente::Campo>(c));
                               // Birth and hiring dates are normalized; every other field is
                               // written as the card reads it.
                               if (c == TSchedaDipendente::DataNasc || c == TSchedaDipendente::DataAss)
                                   v = DataCsv(v, annoCorrente);
                               campi << v;
                           }
                           const QString codice = scheda.campo(TSchedaDipendente::CodFisc);
                           // Cards with an empty code are not indexed, so a work log can never be
                           // matched to them.
                           if (!codice.isEmpty())
                               codici.aggiungi(codice, static_cast<int>(indice + 1));
                           csv.riga(campi);
                           ++quante;
                       });
}

// The entries of one work log, each with its employee's fiscal code and name.
bool EsportaLavori(const QString &percorso, const QString &mostrato, const QString &codice, const QString &dipendente,
                   int annoCorrente, FileCsv &csv, qint64 &voci, QStringList &problemi)
{
    // Each row is the log's code and employee name, the entry's 1-based number within its log, the
    // date, activity, place, time and hours.
    return LeggiRecord(percorso, mostrato, TSchedaLavoro::Dimensione, problemi, [&](qint64 indice, const char *record) {
        TSchedaLavoro voce;
        std::copy(record, record + TSchedaLavoro::Dimensione, voce.byte());
        const Lavoro l = voce.lavoro();
        // The date is trimmed before parsing, since stored fields may carry padding.
        csv.riga({codice, dipendente, QString::number(indice + 1), DataCsv(Testo::Rifila(l.data), annoCorrente),
                  l.attivita, l.luogo, l.orario, OreCsv(l.totOre)});
        ++voci;
    });
}

} // namespace

EsitoOperazione Esporta(const QString &cartella, const QString &destinazione, int annoCorrente,
                        const Avanzamento &avanzamento, const Annullamento *annulla)
{
    EsitoOperazione esito;
    const QDir dir(cartella);
    const QString percorsoArchivio = dir.filePath(TArchivioDipendenti::NomeFile);
    // Without the employee archive nothing is done, not even creating the destination.
    if (!QFileInfo(percorsoArchivio).isFile()) {
        esito.messaggio = Fallita(QStringLiteral("nella cartella %1 non c'è l'archivio dei dipendenti.")
                                      .arg(QDir::toNativeSeparators(cartella)));
        return esito;
    }
    // The same message serves a failed open and a failed close or installation.
    const QString nonScritti =
        Fallita(QStringLiteral("i file non si possono scrivere in %1.").arg(QDir::toNativeSeparators(destinazione)));
    // mkpath creates missing parents and also succeeds on a folder that already exists.
    if (!QDir().mkpath(destinazione)) {
        esito.messaggio =
            Fallita(QStringLiteral("la cartella %1 non si può creare.").arg(QDir::toNativeSeparators(destinazione)));
        return esito;
    }
    // Both files are written as they are read, never held whole in memory.
    const QDir uscita(destinazione);
    // Both files are opened before any reading, so a folder that cannot be written fails at once.
    FileCsv schede(uscita.filePath(NomeCsvSchede)), lavori(uscita.filePath(NomeCsvLavori));
    if (!schede.apri() || !lavori.apri()) {
        esito.messaggio = nonScritti;
        return esito;
    }
    QStringList problemi;
    schede.scrivi(Bom);
    schede.riga(IntestazioneSchede());
    IndiceCodici codici;
    int quante = 0;
    // An unreadable card archive ends the export; LeggiRecord's findings become the message and
    // neither file is installed.
    if (!EsportaSchede(percorsoArchivio, annoCorrente, schede, codici, quante, problemi)) {
        esito.messaggio = Fallita(problemi.join(u' '));
        return esito;
    }

    lavori.scrivi(Bom);
    lavori.riga({QStringLiteral("Codice fiscale"), QStringLiteral("Dipendente"), QStringLiteral("Numero"),
                 QStringLiteral("Data"), QStringLiteral("Attività"), QStringLiteral("Luogo"), QStringLiteral("Orario"),
                 QStringLiteral("Ore")});
    // Only files matching the work-log pattern are read; other files in that folder are ignored.
    const QDir dirLavori(dir.filePath(TArchivioLavori::NomeCartella));
    const QStringList fileLavori = NomiInCartella(dirLavori.path(), TArchivioLavori::Modello(), QDir::Files);
    // Opened once on the card archive, so each employee name is read from disk by card number.
    LetturaRecord::Consulta consulta(percorsoArchivio, TSchedaDipendente::Dimensione);
    qint64 voci = 0;
    // Cancellation is checked before each log file, so a request takes effect between files.
    for (qsizetype f = 0; f < fileLavori.size(); ++f) {
        if (Annullato(annulla))
            break;
        const QString &nomeFile = fileLavori[f];
        const QString codice = TArchivioLavori::CodiceDaNome(nomeFile);
        // The name of the first card with the code, read again from the archive.
        QString dipendente;
        TSchedaDipendente scheda;
        // prima returns 0 when no card carries the code, leaving the name empty; card numbers
        // start at 1 and Consulta counts from 0, hence numero - 1.
        if (const int numero = codici.prima(codice); numero > 0 && consulta.leggi(numero - 1, scheda.byte()))
            dipendente = scheda.campo(TSchedaDipendente::Dipendente);
        // The shown name, folder/file, identifies the log in any finding.
        if (!EsportaLavori(dirLavori.filePath(nomeFile), TArchivioLavori::NomeCartella + u'/' + nomeFile, codice,
                           dipendente, annoCorrente, lavori, voci, problemi)) {
            esito.messaggio = Fallita(problemi.join(u' '));
            return esito;
        }
        // The total counts one step beyond the files, kept for closing and installing: with 3 logs
        // the bar reads 1/4, 2/4, 3/4, then 1/1 at the end.
        if (avanzamento)
            avanzamento(f + 1, fileLavori.size() + 1);
    }
    // A cancellation seen during the loop stops here, before anything is installed.
    if (Annullato(annulla)) {
        esito.messaggio = QStringLiteral("Esportazione annullata: nessun file è stato scritto.");
        return esito;
    }
    // Both files are closed and synced before either is installed.
    if (!schede.chiudi() || !lavori.chiudi() || !schede.installa() || !lavori.installa()) {
        esito.messaggio = nonScritti;
        return esito;
    }
    if (avanzamento)
        avanzamento(1, 1);
    esito.riuscita = true;
    esito.percorso = destinazione;
    esito.file = 2;
    esito.messaggio = QStringLiteral("Esportazione eseguita: %1 schede e %2 lavori in %3 e %4.")
                          .arg(quante)
                          .arg(voci)
                          .arg(QDir::toNativeSeparators(uscita.filePath(NomeCsvSchede)),
                               QDir::toNativeSeparators(uscita.filePath(NomeCsvLavori)));
    return esito;
}

} // namespace Manutenzione
