#include "manutenzione/Esporta.h"
#include "app/FileSicuro.h"
#include "app/Testo.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "archive/TSchedaDipendente.h"
#include "archive/TSchedaLavoro.h"
#include "manutenzione/LetturaRecord.h"
#include "summary/Riepilogo.h"
#include <QDir>
#include <QHash>
#include <cstring>

namespace Manutenzione {

namespace {

const QString PrefissoLavori = QStringLiteral("Lavori_Dipendente_CF_");

// A date the way the summary reads it, as dd/mm/yyyy; any other text as it stands.
QString DataCsv(const QString &testo, int annoCorrente)
{
    const auto data = Riepilogo::Data(testo, annoCorrente);
    return data ? data->toString(QStringLiteral("dd/MM/yyyy")) : testo;
}

QString OreCsv(const QString &testo)
{
    const auto ore = Riepilogo::Ore(testo);
    return ore ? Riepilogo::TestoOre(*ore) : testo;
}

} // namespace

QByteArray RigaCsv(const QStringList &campi)
{
    QByteArray riga;
    for (qsizetype i = 0; i < campi.size(); ++i) {
        if (i)
            riga += ';';
        const QString &c = campi[i];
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

EsitoOperazione Esporta(const QString &cartella, const QString &destinazione, int annoCorrente,
                        const Avanzamento &avanzamento, const Annullamento *annulla)
{
    EsitoOperazione esito;
    const QString fallita = QStringLiteral("Esportazione non riuscita: %1");
    const QDir dir(cartella);
    const QString percorsoArchivio = dir.filePath(TArchivioDipendenti::NomeFile);
    if (!QFileInfo(percorsoArchivio).isFile()) {
        esito.messaggio = fallita.arg(QStringLiteral("nella cartella %1 non c'è l'archivio dei dipendenti.")
                                          .arg(QDir::toNativeSeparators(cartella)));
        return esito;
    }
    if (!QDir().mkpath(destinazione)) {
        esito.messaggio = fallita.arg(
            QStringLiteral("la cartella %1 non si può creare.").arg(QDir::toNativeSeparators(destinazione)));
        return esito;
    }
    const QByteArray Bom = "\xEF\xBB\xBF";
    const QByteArray FineRiga = "\r\n";
    QStringList problemi;

    // The cards, with their number first.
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
    QByteArray schede = Bom + RigaCsv(intestazione) + FineRiga;
    QHash<QString, QString> nomePerCodice;
    TSchedaDipendente scheda;
    int quante = 0;
    const bool lette = LeggiRecord(percorsoArchivio, TArchivioDipendenti::NomeFile, TSchedaDipendente::Dimensione,
                                   problemi, [&](qint64 indice, const char *record) {
                                       std::memcpy(scheda.byte(), record, TSchedaDipendente::Dimensione);
                                       QStringList campi {QString::number(indice + 1)};
                                       for (int c = 0; c < TSchedaDipendente::NumeroCampi; ++c) {
                                           QString v = scheda.campo(static_cast<TSchedaDipendente::Campo>(c));
                                           if (c == TSchedaDipendente::DataNasc || c == TSchedaDipendente::DataAss)
                                               v = DataCsv(v, annoCorrente);
                                           campi << v;
                                       }
                                       const QString codice = scheda.campo(TSchedaDipendente::CodFisc);
                                       if (!codice.isEmpty() && !nomePerCodice.contains(codice))
                                           nomePerCodice.insert(codice, scheda.campo(TSchedaDipendente::Dipendente));
                                       schede += RigaCsv(campi) + FineRiga;
                                       ++quante;
                                   });
    if (!lette) {
        esito.messaggio = fallita.arg(problemi.join(u' '));
        return esito;
    }

    // The work entries, each with its employee's fiscal code and name.
    QByteArray lavori = Bom
        + RigaCsv({QStringLiteral("Codice fiscale"), QStringLiteral("Dipendente"), QStringLiteral("Numero"),
                   QStringLiteral("Data"), QStringLiteral("Attività"), QStringLiteral("Luogo"),
                   QStringLiteral("Orario"), QStringLiteral("Ore")})
        + FineRiga;
    const QDir dirLavori(dir.filePath(TArchivioLavori::NomeCartella));
    const QStringList fileLavori = dirLavori.entryList({PrefissoLavori + u"*.pro"}, QDir::Files, QDir::Name);
    TSchedaLavoro voce;
    qint64 voci = 0;
    for (qsizetype f = 0; f < fileLavori.size(); ++f) {
        if (Annullato(annulla))
            break;
        const QString &nomeFile = fileLavori[f];
        const QString codice = nomeFile.mid(PrefissoLavori.size(), nomeFile.size() - PrefissoLavori.size() - 4);
        const QString dipendente = nomePerCodice.value(codice);
        const bool letto = LeggiRecord(dirLavori.filePath(nomeFile), TArchivioLavori::NomeCartella + u'/' + nomeFile,
                                       TSchedaLavoro::Dimensione, problemi, [&](qint64 indice, const char *record) {
                                           std::memcpy(voce.byte(), record, TSchedaLavoro::Dimensione);
                                           const Lavoro l = voce.lavoro();
                                           lavori += RigaCsv({codice, dipendente, QString::number(indice + 1),
                                                              DataCsv(Testo::Rifila(l.data), annoCorrente), l.attivita,
                                                              l.luogo, l.orario, OreCsv(l.totOre)})
                                               + FineRiga;
                                           ++voci;
                                       });
        if (!letto) {
            esito.messaggio = fallita.arg(problemi.join(u' '));
            return esito;
        }
        if (avanzamento)
            avanzamento(f + 1, fileLavori.size() + 1);
    }
    if (Annullato(annulla)) {
        esito.messaggio = QStringLiteral("Esportazione annullata: nessun file è stato scritto.");
        return esito;
    }
    const QDir uscita(destinazione);
    if (!FileSicuro::SalvaAtomico(uscita.filePath(NomeCsvSchede), schede)
        || !FileSicuro::SalvaAtomico(uscita.filePath(NomeCsvLavori), lavori)) {
        esito.messaggio = fallita.arg(
            QStringLiteral("i file non si possono scrivere in %1.").arg(QDir::toNativeSeparators(destinazione)));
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
