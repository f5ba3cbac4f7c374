/*
 * Reads files of fixed-size records for read-only callers, without ever writing them. Scorri
 * passes once over every whole record in blocks, holding the same advisory lock that writers take,
 * and reports how far it got. Consulta reads single records again by index: it opens the file at
 * its first read and locks around each read.
 */
#include "archive/LetturaRecord.h"

#include "app/FileSicuro.h"
#include "archive/FileRecord.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace LetturaRecord {

Esito Scorri(const QString &percorso, qsizetype dimensione, const std::function<void(qint64, const char *)> &visita)
{
    Esito esito;
    // Opened without waiting and checked on the handle: one look-up of the
    // path per file, and a pipe put in a file's place cannot block the read.
    QFile file;
    if (FileSicuro::ApriFileRegolare(file, percorso, std::numeric_limits<qint64>::max())
        != FileSicuro::Lettura::Letto) {
        // Once the open has failed, a path that is still a regular file means it could not be
        // opened (NonApribile); anything else, or nothing, gives NonRegolare.
        esito.stato = QFileInfo(percorso).isFile() ? Esito::NonApribile : Esito::NonRegolare;
        return esito;
    }
    if (!FileSicuro::Blocca(file, FileRecord::AttesaBloccoMs)) {
        esito.stato = Esito::Occupato;
        return esito;
    }
    const qint64 totale = file.size();
    // Only whole records are visited: 1000 bytes of 300-byte records give 3 records, and a tail of
    // 100 bytes is reported as coda.
    const qint64 interi = totale / dimensione;
    constexpr qint64 RecordPerBlocco = 4096;
    QByteArray blocco;
    esito.stato = Esito::Letto;
    for (qint64 indice = 0; indice < interi;) {
        // Blocks of at most 4096 records bound the memory used: 10000 records are read as 4096,
        // 4096 and 1808.
        const qint64 quanti = std::min(RecordPerBlocco, interi - indice);
        blocco.resize(quanti * dimensione);
        if (file.read(blocco.data(), blocco.size()) != blocco.size()) {
            esito.stato = Esito::Interrotto;
            break;
        }
        for (qint64 i = 0; i < quanti; ++i)
            visita(indice + i, blocco.constData() + i * dimensione);
        indice += quanti;
        // This is updated after each block, so on Interrotto it counts only the records visited
        // before the failed read.
        esito.record = indice;
    }
    FileSicuro::Sblocca(file);
    if (esito.stato == Esito::Letto)
        esito.coda = totale % dimensione;
    return esito;
}

Consulta::Consulta(const QString &percorso, qsizetype dimensione) : m_percorso(percorso), m_dimensione(dimensione)
{}

bool Consulta::leggi(qint64 indice, char *destinazione)
{
    // Opened at the first look-up and kept open for the next ones.
    if (!m_file.isOpen()
        && FileSicuro::ApriFileRegolare(m_file, m_percorso, std::numeric_limits<qint64>::max())
            != FileSicuro::Lettura::Letto)
        return false;
    if (indice < 0 || !FileSicuro::Blocca(m_file, FileRecord::AttesaBloccoMs))
        return false;
    // An index past the end gives a short read, so this returns false.
    const bool letto = m_file.seek(indice * m_dimensione) && m_file.read(destinazione, m_dimensione) == m_dimensione;
    FileSicuro::Sblocca(m_file);
    return letto;
}

} // namespace LetturaRecord
