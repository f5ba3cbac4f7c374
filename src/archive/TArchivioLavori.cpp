/*
 * Names and locates one employee's work-log file and reads and writes its fixed-size entries
 * through a FileRecord sized to TSchedaLavoro, entry numbers counting from 1 over records from 0.
 * PercorsoLavori gives the path that ApriLavori opens before any other call; an empty path, from a
 * name that NomeFileAmmesso refuses, makes ApriLavori throw. RiscriviLavoro compares entries as
 * they read back once stored, so text the file would trim or cut anyway does not count as a
 * change.
 */
#include "archive/TArchivioLavori.h"

#include "app/NomiFile.h"
#include "app/Testo.h"
#include "archive/ErroreAccesso.h"

#include <QDir>

#include <cstring>

TArchivioLavori::TArchivioLavori() : m_file(TSchedaLavoro::Dimensione)
{}

QString TArchivioLavori::NomeFile(const QString &codiceFiscale)
{
    return PrefissoFile + Testo::Rifila(codiceFiscale) + EstensioneFile;
}

QString TArchivioLavori::CodiceDaNome(QStringView nomeFile)
{
    // As the folder's listing matches the pattern: without regard to case.
    if (nomeFile.size() <= PrefissoFile.size() + EstensioneFile.size()
        || !nomeFile.startsWith(PrefissoFile, Qt::CaseInsensitive)
        || !nomeFile.endsWith(EstensioneFile, Qt::CaseInsensitive))
        return {};
    return nomeFile.sliced(PrefissoFile.size(), nomeFile.size() - PrefissoFile.size() - EstensioneFile.size())
        .toString();
}

QString TArchivioLavori::Modello()
{
    return PrefissoFile + u'*' + EstensioneFile;
}

QString TArchivioLavori::PercorsoLavori(const QString &cartellaProgramma, const QString &codiceFiscale)
{
    QDir programma(cartellaProgramma);
    // A folder that cannot be created is not reported here: the open fails.
    programma.mkpath(NomeCartella);
    const QString nome = NomeFile(codiceFiscale);
    if (!NomeFileAmmesso(nome))
        return {};
    return QDir(programma.filePath(NomeCartella)).filePath(nome);
}

void TArchivioLavori::ApriLavori(const QString &percorso)
{
    if (percorso.isEmpty())
        throw ErroreAccesso("codice fiscale non ammesso come nome di file");
    m_file.apri(percorso);
}

QList<Lavoro> TArchivioLavori::LeggiLavori()
{
    QList<Lavoro> lavori;
    // Reserved from the record count, so appending whole entries does not regrow the list.
    lavori.reserve(ContaLavori());
    ScorriLavori([&](int, const TSchedaLavoro &scheda) { lavori.append(scheda.lavoro()); });
    return lavori;
}

void TArchivioLavori::ScorriLavori(const std::function<void(int, const TSchedaLavoro &)> &visita)
{
    TSchedaLavoro scheda;
    m_file.scorri([&](qint64 indice, const char *byte) {
        std::memcpy(scheda.byte(), byte, TSchedaLavoro::Dimensione);
        visita(static_cast<int>(indice) + 1, scheda);
    });
}

int TArchivioLavori::ContaLavori() const
{
    return static_cast<int>(m_file.conta());
}

Lavoro TArchivioLavori::LeggiLavoro(int numero)
{
    TSchedaLavoro scheda;
    m_file.leggi(numero - 1, scheda.byte());
    return scheda.lavoro();
}

int TArchivioLavori::ScriviLavoro(int numero, const Lavoro &lavoro)
{
    m_file.scrivi(numero - 1, TSchedaLavoro(lavoro).byte());
    // The number comes back as given; unlike AccodaLavoro, no new number is made.
    return numero;
}

std::optional<Lavoro> TArchivioLavori::RiscriviLavoro(int numero, const Lavoro &letto, const Lavoro &lavoro)
{
    const TSchedaLavoro nuova(lavoro);
    // Both compared as they read once stored: trimmed, in the code page, cut
    // to their fields.
    const Lavoro attesi[] = {TSchedaLavoro(letto).lavoro(), nuova.lavoro()};
    std::optional<Lavoro> suDisco;
    const bool scritto = m_file.scriviSeInvariato(numero - 1, nuova.byte(), [&](const char *byte) {
        TSchedaLavoro scheda;
        std::memcpy(scheda.byte(), byte, TSchedaLavoro::Dimensione);
        suDisco = scheda.lavoro();
        // Accepting lavoro too lets a repeated save of the same entry succeed instead of reporting
        // a conflict.
        return *suDisco == attesi[0] || *suDisco == attesi[1];
    });
    // No value means written; a value means refused and carries the entry on disk.
    if (scritto)
        return std::nullopt;
    return suDisco;
}

int TArchivioLavori::AccodaLavoro(const Lavoro &lavoro)
{
    // accoda gives the new record's index from 0; index 0 becomes entry 1.
    return static_cast<int>(m_file.accoda(TSchedaLavoro(lavoro).byte())) + 1;
}

void TArchivioLavori::ChiudiLavori()
{
    m_file.chiudi();
}
