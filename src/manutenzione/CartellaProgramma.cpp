/*
 * Knows which files and folders under the program folder hold data, and reads record files for the
 * maintenance commands. FileRadice and CartelleDati name the data, and FileDati lists what exists
 * of it. PercorsoAmmesso tells whether a relative path names one of those places, and TraIDati
 * whether a folder lies inside a data folder. LeggiRecord reads a record file through
 * LetturaRecord::Scorri, adding an Italian line to rilievi for each problem.
 */
#include "manutenzione/CartellaProgramma.h"

#include "access/ArchivioPassword.h"
#include "archive/FileRecord.h"
#include "archive/LetturaRecord.h"
#include "archive/Storico.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "registry/Allegati.h"
#include "registry/RegoleAnagrafica.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace Manutenzione {

QStringList FileRadice()
{
    // Relative names in the program folder. The second is the rollback journal of the employees'
    // archive, which FileDati leaves out but PercorsoAmmesso accepts.
    return {TArchivioDipendenti::NomeFile, TArchivioDipendenti::NomeFile + FileRecord::EstensioneDiario,
            ArchivioPassword::NomeFile, Storico::NomeFile, Storico::NomeAncora};
}

QStringList CartelleDati()
{
    return {TArchivioLavori::NomeCartella, Anagrafica::NomeCartellaFoto, Allegati::NomeCartella};
}

QStringList NomiInCartella(const QString &cartella, const QString &modello, QDir::Filters filtri)
{
    QStringList nomi;
    // modello is a single name filter, and voci.fileName gives the bare name without the folder.
    QDirIterator voci(cartella, {modello}, filtri);
    while (voci.hasNext()) {
        voci.next();
        nomi << voci.fileName();
    }
    // By name, as QDir::Name sorts: code unit by code unit.
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

QStringList FileDati(const QString &cartella)
{
    const QDir dir(cartella);
    QStringList file;
    // A rollback journal belongs to a save under way (each record is read
    // under the lock that save holds) and may be gone by the time it is read.
    const auto giornale = [](const QString &nome) { return nome.endsWith(FileRecord::EstensioneDiario); };
    // Root files are kept only when they exist as regular files.
    for (const QString &nome : FileRadice())
        if (!giornale(nome) && QFileInfo(dir.filePath(nome)).isFile())
            file << nome;
    for (const QString &sotto : CartelleDati()) {
        // The listing's own look at each entry tells a regular file from a
        // pipe, a device or a dangling link; only the names are kept.
        QDirIterator voci(dir.filePath(sotto), QDir::Files | QDir::Hidden | QDir::System);
        while (voci.hasNext()) {
            voci.next();
            if (voci.fileInfo().isFile() && !giornale(voci.fileName()))
                file << sotto + u'/' + voci.fileName();
        }
    }
    file.sort();
    return file;
}

bool TraIDati(const QString &cartellaProgramma, const QString &cartella)
{
    // canonicalFilePath resolves links and is empty for a path that does not exist, so a missing
    // folder never counts as being among the data.
    const QString canonica = QFileInfo(cartella).canonicalFilePath();
    if (canonica.isEmpty())
        return false;
    for (const QString &sotto : CartelleDati()) {
        const QString dati = QFileInfo(QDir(cartellaProgramma).filePath(sotto)).canonicalFilePath();
        // Appending '/' keeps a sibling whose name merely starts with a data folder's name from
        // counting as inside it. A data folder that does not exist is skipped.
        if (!dati.isEmpty() && (canonica == dati || canonica.startsWith(dati + u'/')))
            return true;
    }
    return false;
}

bool PercorsoAmmesso(const QString &percorso)
{
    // Names are compared exactly, case included.
    if (FileRadice().contains(percorso))
        return true;
    const qsizetype barra = percorso.indexOf(u'/');
    if (barra < 0 || !CartelleDati().contains(percorso.left(barra)))
        return false;
    const QString nome = percorso.mid(barra + 1);
    // Exactly one name below a data folder: no deeper folder, no . or .., no backslash and no NUL
    // character. For example, "Allegati/" is rejected because its name is empty.
    return !nome.isEmpty() && nome != u"." && nome != u".." && !nome.contains(u'/') && !nome.contains(u'\\')
        && !nome.contains(QChar(0));
}

bool LeggiRecord(const QString &percorso, const QString &nomeMostrato, qsizetype dimensione, QStringList &rilievi,
                 const std::function<void(qint64, const char *)> &visita)
{
    const LetturaRecord::Esito esito = LetturaRecord::Scorri(percorso, dimensione, visita);
    switch (esito.stato) {
    // Letto is the only success; a trailing partial record is reported but does not make the read
    // fail.
    case LetturaRecord::Esito::Letto:
        if (esito.coda != 0)
            rilievi << QStringLiteral("%1: %2 byte in coda dopo l'ultimo record intero (un record incompleto).")
                           .arg(nomeMostrato)
                           .arg(esito.coda);
        return true;
    case LetturaRecord::Esito::NonRegolare:
        rilievi << QStringLiteral("%1: non è un file ordinario, non è stato letto.").arg(nomeMostrato);
        return false;
    case LetturaRecord::Esito::NonApribile:
        rilievi << QStringLiteral("%1: non si può aprire in lettura (permessi mancanti o errore del disco).")
                       .arg(nomeMostrato);
        return false;
    case LetturaRecord::Esito::Occupato:
        rilievi << QStringLiteral("%1: occupato da un salvataggio in corso, non è stato letto.").arg(nomeMostrato);
        return false;
    case LetturaRecord::Esito::Interrotto:
        // Interrotto goes on to the report after the switch, which gives esito.record as the
        // record after which reading stopped.
        break;
    }
    rilievi << QStringLiteral("%1: lettura interrotta dopo il record n. %2.").arg(nomeMostrato).arg(esito.record);
    return false;
}

} // namespace Manutenzione
