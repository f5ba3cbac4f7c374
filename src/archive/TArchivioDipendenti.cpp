/*
 * Maps the archive's card numbers, counted from 1, onto the records of a FileRecord sized to one
 * card, counted from 0, so every read, write and append shifts by one. ApriArchivio opens the file
 * that the other calls read and write. RiscriviScheda hands FileRecord a check that copies the
 * card on disk into the result, compares it by field values and then asks the joined part whether
 * it changed; the part's own write goes along to run once the card is written.
 */
#include "archive/TArchivioDipendenti.h"

#include "archive/ErroreAccesso.h"

#include <QDir>

#include <cstring>

TArchivioDipendenti::TArchivioDipendenti(const QString &cartellaProgramma)
    : m_percorso(QDir(cartellaProgramma).filePath(NomeFile)), m_file(TSchedaDipendente::Dimensione)
{}

void TArchivioDipendenti::ApriArchivio()
{
    m_file.apri(m_percorso);
}

int TArchivioDipendenti::ContaSchede() const
{
    return static_cast<int>(m_file.conta());
}

void TArchivioDipendenti::LeggiScheda(int numero, TSchedaDipendente &scheda)
{
    m_file.leggi(numero - 1, scheda.byte());
}

TSchedaDipendente TArchivioDipendenti::LeggiScheda(int numero)
{
    TSchedaDipendente scheda;
    LeggiScheda(numero, scheda);
    return scheda;
}

void TArchivioDipendenti::ScriviScheda(int numero, const TSchedaDipendente &scheda)
{
    m_file.scrivi(numero - 1, scheda.byte());
}

TArchivioDipendenti::Riscrittura TArchivioDipendenti::RiscriviScheda(int numero, const TSchedaDipendente &letta,
                                                                     const TSchedaDipendente &nuova,
                                                                     const ParteUnita &unita)
{
    Riscrittura esito;
    esito.scritta = m_file.scriviSeInvariato(
        numero - 1, nuova.byte(),
        [&](const char *suDisco) {
            // Copied before any comparison, so that when the write is refused the caller gets the
            // card exactly as it is on disk.
            std::memcpy(esito.suDisco.byte(), suDisco, TSchedaDipendente::Dimensione);
            // A card that already reads as nuova is accepted too, so repeating a save that already
            // landed rewrites it instead of reporting a conflict.
            if (!esito.suDisco.stessiValori(letta) && !esito.suDisco.stessiValori(nuova))
                return false;
            // Reached only when the card matches, so parteCambiata stays false when the card
            // itself changed; with no invariata function the part counts as unchanged.
            esito.parteCambiata = unita.invariata && !unita.invariata();
            return !esito.parteCambiata;
        },
        unita.scrivi);
    return esito;
}

int TArchivioDipendenti::AccodaScheda(const TSchedaDipendente &scheda)
{
    // accoda gives the new record's index from 0; index 4 becomes card 5.
    return static_cast<int>(m_file.accoda(scheda.byte())) + 1;
}

void TArchivioDipendenti::ChiudiArchivio()
{
    m_file.chiudi();
}

void TArchivioDipendenti::ScorriSchede(const std::function<void(int, const TSchedaDipendente &)> &visita)
{
    // One buffer serves every record, so visita sees it overwritten by the next card.
    TSchedaDipendente scheda;
    m_file.scorri([&](qint64 indice, const char *byte) {
        std::memcpy(scheda.byte(), byte, TSchedaDipendente::Dimensione);
        visita(static_cast<int>(indice) + 1, scheda);
    });
}
