#include "manutenzione/Verifica.h"
#include "app/FileSicuro.h"
#include "app/Testo.h"
#include "archive/FileRecord.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "archive/TSchedaDipendente.h"
#include "archive/TSchedaLavoro.h"
#include "checks/Identificativi.h"
#include "manutenzione/LetturaRecord.h"
#include "registry/Allegati.h"
#include "registry/RegoleAnagrafica.h"
#include "summary/Riepilogo.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cstring>

namespace Manutenzione {

namespace {

const QString PrefissoLavori = QStringLiteral("Lavori_Dipendente_CF_");
const QString PrefissoFoto = QStringLiteral("Scheda_Dipendente_");

const char *const NomiCampiScheda[TSchedaDipendente::NumeroCampi] = {
    "Dipendente", "Sesso",     "DataNasc", "Cittadinanza",  "LuogoNasc", "Indirizzo", "Citta",   "Cap",
    "Nazione",    "CodFisc",   "Civile",   "PartitaIva",    "Studio",    "Lingue",    "Email",   "Tel",
    "Cel",        "Qualifica", "Reparto",  "Disponibilita", "Mansioni",  "Iban",      "DataAss", "Retribuzione",
    "Note",       "File01",    "File02",   "File03",        "Desc01",    "Desc02",    "Desc03",
};
const char *const NomiCampiLavoro[TSchedaLavoro::NumeroCampi] = {"Data", "Attivita", "Luogo", "Orario", "TotOre"};

// The length bytes over their field's capacity, as findings. chi is
// anything that gives the record's name: a text, or a function that makes it
// only when there is something to report.
inline QString Nome(const QString &chi)
{
    return chi;
}
template<typename Funzione> QString Nome(const Funzione &chi)
{
    return chi();
}

template<std::size_t N, typename Chi>
void ControllaLunghezze(const char *record, const std::array<int, N> &posizione, const std::array<int, N> &capacita,
                        const char *const *nomi, const Chi &chi, QStringList &rilievi)
{
    for (std::size_t c = 0; c < N; ++c) {
        const int lunghezza = static_cast<unsigned char>(record[posizione[c]]);
        if (lunghezza > capacita[c])
            rilievi << QStringLiteral("%1: il campo %2 dichiara %3 caratteri, più dei %4 che può contenere.")
                           .arg(Nome(chi), QLatin1String(nomi[c]))
                           .arg(lunghezza)
                           .arg(capacita[c]);
    }
}

struct Scheda {
    int numero = 0;
    QString nome;
};

} // namespace

QString NomeScheda(int numero, const QString &nome)
{
    return QStringLiteral("scheda n. %1 (%2)").arg(numero).arg(nome.isEmpty() ? QStringLiteral("senza nome") : nome);
}

EsitoVerifica Verifica(const QString &cartella, int annoCorrente, const Avanzamento &avanzamento,
                       const Annullamento *annulla)
{
    EsitoVerifica esito;
    QStringList &rilievi = esito.rilievi;
    const QDir dir(cartella);
    const QDir dirLavori(dir.filePath(TArchivioLavori::NomeCartella));

    // Rollback journals left by a save that did not finish.
    for (const QDir &d : {dir, dirLavori}) {
        const auto diari = d.entryList({QStringLiteral("*") + FileRecord::EstensioneDiario},
                                       QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &diario : diari)
            rilievi << QStringLiteral("%1: diario di un salvataggio interrotto; il programma lo riapplicherà "
                                      "alla prossima apertura dell'archivio.")
                           .arg(dir.relativeFilePath(d.filePath(diario)));
    }

    const QStringList fileLavori =
        dirLavori.entryList({PrefissoLavori + u"*.pro"}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    const qint64 daFare = 1 + fileLavori.size();
    qint64 fatti = 0;

    // The cards.
    const QString percorsoArchivio = dir.filePath(TArchivioDipendenti::NomeFile);
    QHash<QString, QList<Scheda>> perCodice; // fiscal code (trimmed) -> cards
    QStringList ordineCodici;
    QList<QPair<Scheda, QString>> allegati; // card, document name
    if (!QFileInfo::exists(percorsoArchivio)) {
        rilievi << QStringLiteral("%1: l'archivio dei dipendenti non c'è.").arg(TArchivioDipendenti::NomeFile);
    } else {
        TSchedaDipendente scheda;
        LeggiRecord(
            percorsoArchivio, TArchivioDipendenti::NomeFile, TSchedaDipendente::Dimensione, rilievi,
            [&](qint64 indice, const char *record) {
                std::memcpy(scheda.byte(), record, TSchedaDipendente::Dimensione);
                const Scheda s {static_cast<int>(indice + 1), scheda.campo(TSchedaDipendente::Dipendente)};
                const QString chi = NomeScheda(s.numero, s.nome);
                ++esito.schede;
                ControllaLunghezze(record, TSchedaDipendente::Posizione, TSchedaDipendente::Capacita, NomiCampiScheda,
                                   chi, rilievi);
                if (s.nome.isEmpty())
                    rilievi << chi + u": il nome del dipendente è vuoto.";
                const QString codice = scheda.campo(TSchedaDipendente::CodFisc);
                if (codice.isEmpty()) {
                    rilievi << chi + u": il codice fiscale è vuoto.";
                } else {
                    if (!CodFiscValido(Testo::Maiuscolo(codice)))
                        rilievi << chi + QStringLiteral(": il codice fiscale %1 non supera il controllo.").arg(codice);
                    auto &lista = perCodice[codice];
                    if (lista.isEmpty())
                        ordineCodici << codice;
                    lista << s;
                }
                const QString iva = scheda.campo(TSchedaDipendente::PartitaIva);
                if (!iva.isEmpty() && !PartitaIvaValida(iva))
                    rilievi << chi + QStringLiteral(": la partita IVA %1 non supera il controllo.").arg(iva);
                const QString iban = scheda.campo(TSchedaDipendente::Iban);
                if (!iban.isEmpty() && !IbanValido(iban))
                    rilievi << chi + QStringLiteral(": l'IBAN %1 non supera il controllo.").arg(iban);
                for (auto campo : {TSchedaDipendente::File01, TSchedaDipendente::File02, TSchedaDipendente::File03}) {
                    const QString documento = scheda.campo(campo);
                    if (!documento.isEmpty())
                        allegati.append({s, documento});
                }
            });
    }
    if (avanzamento)
        avanzamento(++fatti, daFare);

    // Two cards with one fiscal code.
    for (const QString &codice : std::as_const(ordineCodici)) {
        const auto &lista = perCodice[codice];
        if (lista.size() < 2)
            continue;
        QStringList nomi;
        for (const Scheda &s : lista)
            nomi << NomeScheda(s.numero, s.nome);
        rilievi << QStringLiteral("Stesso codice fiscale %1 su più schede: %2.").arg(codice, nomi.join(u", "));
    }

    // The work logs: those of no card, and entries the summary would stop at.
    TSchedaLavoro lavoro;
    for (const QString &nomeFile : fileLavori) {
        if (Annullato(annulla)) {
            esito.annullata = true;
            return esito;
        }
        const QString codice = nomeFile.mid(PrefissoLavori.size(), nomeFile.size() - PrefissoLavori.size() - 4);
        const QString mostrato = TArchivioLavori::NomeCartella + u'/' + nomeFile;
        const auto trovate = perCodice.constFind(codice);
        QString chi;
        if (trovate == perCodice.cend()) {
            rilievi << QStringLiteral("%1: registro dei lavori di nessuna scheda (codice fiscale %2).")
                           .arg(mostrato, codice);
            chi = mostrato;
        } else {
            chi = NomeScheda(trovate->first().numero, trovate->first().nome);
        }
        LeggiRecord(dirLavori.filePath(nomeFile), mostrato, TSchedaLavoro::Dimensione, rilievi,
                    [&](qint64 indice, const char *record) {
                        ++esito.lavori;
                        std::memcpy(lavoro.byte(), record, TSchedaLavoro::Dimensione);
                        // The entry's name, made only for a finding: a million
                        // entries are read, hardly any is reported.
                        const auto voce = [&] { return QStringLiteral("%1, lavoro n. %2").arg(chi).arg(indice + 1); };
                        ControllaLunghezze(record, TSchedaLavoro::Posizione, TSchedaLavoro::Capacita, NomiCampiLavoro,
                                           voce, rilievi);
                        const QString data = Testo::Rifila(lavoro.campo(TSchedaLavoro::Data));
                        if (!Riepilogo::Data(data, annoCorrente))
                            rilievi << voce()
                                    + QStringLiteral(": la data \"%1\" non è valida, il riepilogo si fermerebbe qui.")
                                          .arg(data);
                        const QString ore = lavoro.campo(TSchedaLavoro::TotOre);
                        if (!Riepilogo::Ore(ore))
                            rilievi << voce()
                                    + QStringLiteral(": le ore \"%1\" non sono un numero, il riepilogo si "
                                                     "fermerebbe qui.")
                                          .arg(ore);
                    });
        if (avanzamento)
            avanzamento(++fatti, daFare);
    }

    // Photos of no card.
    const QDir dirFoto(Anagrafica::CartellaFoto(cartella));
    const auto foto = dirFoto.entryList({PrefissoFoto + u"*.jpg"}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &nome : foto) {
        const QStringView cifre = QStringView(nome).mid(PrefissoFoto.size(), nome.size() - PrefissoFoto.size() - 4);
        bool numero = !cifre.isEmpty() && !cifre.startsWith(u'0');
        for (QChar c : cifre)
            numero = numero && c >= u'0' && c <= u'9';
        const qint64 n = numero ? cifre.toLongLong(&numero) : 0;
        if (!numero || n > esito.schede)
            rilievi << QStringLiteral("%1: foto di nessuna scheda.").arg(dir.relativeFilePath(dirFoto.filePath(nome)));
    }

    // Attached documents named on a card but missing.
    for (const auto &[s, documento] : std::as_const(allegati)) {
        const QString percorso = Allegati::Documento(cartella, documento);
        const QString chi = NomeScheda(s.numero, s.nome);
        if (percorso.isEmpty())
            rilievi << chi
                    + QStringLiteral(": il documento allegato \"%1\" ha un nome che non può essere un file.")
                          .arg(documento);
        else if (!QFileInfo(percorso).isFile())
            rilievi << chi + QStringLiteral(": manca il documento allegato \"%1\".").arg(documento);
    }
    return esito;
}

} // namespace Manutenzione
