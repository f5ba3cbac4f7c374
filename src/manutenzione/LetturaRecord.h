#pragma once
// Reading a whole file of fixed records for the maintenance commands.
#include "app/FileSicuro.h"
#include "archive/FileRecord.h"
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace Manutenzione {

// Reads a file of fixed records whole, under the save lock, a block at a
// time; calls visita for each whole record. Returns false (with a finding)
// when the file could not be read; notes stray tail bytes.
template<typename Visita>
bool LeggiRecord(const QString &percorso, const QString &nomeMostrato, qsizetype dimensione, QStringList &rilievi,
                 Visita &&visita)
{
    // Opened without waiting and checked on the handle: one look-up of the
    // path per file, and a pipe put in a file's place cannot block the read.
    QFile file;
    if (FileSicuro::ApriFileRegolare(file, percorso, std::numeric_limits<qint64>::max())
        != FileSicuro::Lettura::Letto) {
        if (!QFileInfo(percorso).isFile())
            rilievi << QStringLiteral("%1: non è un file ordinario, non è stato letto.").arg(nomeMostrato);
        else
            rilievi << QStringLiteral("%1: non si può aprire in lettura (permessi mancanti o errore del disco).")
                           .arg(nomeMostrato);
        return false;
    }
    if (!FileSicuro::Blocca(file, FileRecord::AttesaBloccoMs)) {
        rilievi << QStringLiteral("%1: occupato da un salvataggio in corso, non è stato letto.").arg(nomeMostrato);
        return false;
    }
    const qint64 totale = file.size();
    const qint64 interi = totale / dimensione;
    constexpr qint64 RecordPerBlocco = 4096;
    QByteArray blocco;
    bool letto = true;
    for (qint64 indice = 0; indice < interi && letto;) {
        const qint64 quanti = std::min(RecordPerBlocco, interi - indice);
        blocco.resize(quanti * dimensione);
        if (file.read(blocco.data(), blocco.size()) != blocco.size()) {
            rilievi << QStringLiteral("%1: lettura interrotta dopo il record n. %2.").arg(nomeMostrato).arg(indice);
            letto = false;
            break;
        }
        for (qint64 i = 0; i < quanti; ++i)
            visita(indice + i, blocco.constData() + i * dimensione);
        indice += quanti;
    }
    FileSicuro::Sblocca(file);
    if (letto && totale % dimensione != 0)
        rilievi << QStringLiteral("%1: %2 byte in coda dopo l'ultimo record intero (un record incompleto).")
                       .arg(nomeMostrato)
                       .arg(totale % dimensione);
    return letto;
}

} // namespace Manutenzione
