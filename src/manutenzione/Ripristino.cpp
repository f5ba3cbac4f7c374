#include "manutenzione/Ripristino.h"

#include "app/FileSicuro.h"
#include "archive/FileRecord.h"
#include "archive/TArchivioDipendenti.h"
#include "manutenzione/BibliotecaZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Manutenzione {

namespace {

const QString NomeStatoRipristino = QStringLiteral(".ripristino_in_corso");
const QString CartellaNuovi = QStringLiteral(".ripristino_nuovo");
const QString CartellaVecchi = QStringLiteral(".ripristino_vecchio");

// What a restore exchanges: the data files at the root and the data folders.
QStringList Elementi()
{
    return FileRadice() + CartelleDati();
}

bool Presente(const QString &percorso)
{
    return QFileInfo::exists(percorso) || QFileInfo(percorso).isSymLink();
}

// libzip, loaded by ControllaCopia before any restore goes on.
const BibliotecaZip &Z()
{
    return *Zip();
}

// Writes the entries of a checked backup into the empty folder dentro.
bool Estrai(const QString &percorsoZip, const QString &dentro, const QStringList &voci, QString &errore)
{
    zip_t *zip = Z().zip_open(QFile::encodeName(percorsoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    if (!zip) {
        errore = QStringLiteral("la copia non si può riaprire");
        return false;
    }
    QByteArray blocco(1 << 16, Qt::Uninitialized);
    bool ok = true;
    for (const QString &nome : voci) {
        // The names were checked by ControllaCopia: a data file or a file
        // directly inside one of the data folders.
        const QString percorso = QDir(dentro).filePath(nome);
        QDir().mkpath(QFileInfo(percorso).absolutePath());
        zip_file_t *voce = Z().zip_fopen(zip, nome.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        QFile file(percorso);
        ok = voce && file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        zip_int64_t letti = 0;
        while (ok && (letti = Z().zip_fread(voce, blocco.data(), blocco.size())) > 0)
            ok = file.write(blocco.constData(), letti) == letti;
        ok = ok && letti == 0 && file.flush() && FileSicuro::Sincronizza(file);
        if (voce)
            Z().zip_fclose(voce);
        if (!ok) {
            errore = QStringLiteral("non si può scrivere %1").arg(QDir::toNativeSeparators(percorso));
            break;
        }
    }
    Z().zip_discard(zip);
    return ok;
}

// Saves the current data of cartella, when there are any, as a backup of
// their own in Copie_di_sicurezza. Empty when done; otherwise why not.
QString SalvaDatiAttuali(const QString &cartella, const QDateTime &quando, const Avanzamento &avanzamento)
{
    const QDir dir(cartella);
    if (!QFileInfo(dir.filePath(TArchivioDipendenti::NomeFile)).isFile())
        return {};
    const QString copie = dir.filePath(CartellaCopieRipristino);
    QDir().mkpath(copie);
    const QString prima = QDir(copie).filePath(
        NomeCopia(quando).replace(QStringLiteral("Orvanta_copia_"), QStringLiteral("Orvanta_prima_del_ripristino_")));
    const EsitoOperazione copia = Copia(cartella, prima, quando, avanzamento);
    if (copia.riuscita)
        return {};
    return QStringLiteral("la copia dei dati attuali non è riuscita (%1).").arg(copia.messaggio);
}

// Exchanges the data of cartella with those unpacked in nuovo by renames,
// the old ones going to vecchio. Which data were there before is kept in a
// list until every rename is done: a run killed part way is undone by
// RiprendiRipristino from it. On a failure the renames done are undone and
// false is returned.
bool Scambia(const QString &cartella, const QString &nuovo, const QString &vecchio)
{
    const QDir dir(cartella);
    const QStringList elementi = Elementi();
    QStringList presenti;
    for (const QString &nome : elementi)
        if (Presente(dir.filePath(nome)))
            presenti << nome;
    bool ok = FileSicuro::SalvaAtomico(dir.filePath(NomeStatoRipristino), presenti.join(u'\n').toUtf8() + '\n');
    QList<QPair<QString, QString>> fatti; // renames done, to undo on failure
    const auto sposta = [&](const QString &da, const QString &a) {
        ok = QDir().rename(da, a);
        if (ok)
            fatti.append({da, a});
    };
    for (const QString &nome : elementi)
        if (ok && presenti.contains(nome))
            sposta(dir.filePath(nome), QDir(vecchio).filePath(nome));
    for (const QString &nome : elementi)
        if (ok && QFileInfo::exists(QDir(nuovo).filePath(nome)))
            sposta(QDir(nuovo).filePath(nome), dir.filePath(nome));
    if (!ok) {
        for (auto i = fatti.crbegin(); i != fatti.crend(); ++i)
            QDir().rename(i->second, i->first);
    }
    FileSicuro::SincronizzaCartella(cartella);
    // The exchange is done (or undone) once the list is gone.
    QFile::remove(dir.filePath(NomeStatoRipristino));
    FileSicuro::SincronizzaCartella(cartella);
    return ok;
}

} // namespace

bool RiprendiRipristino(const QString &cartella)
{
    const QDir dir(cartella);
    const QString stato = dir.filePath(NomeStatoRipristino);
    const FileSicuro::Lettura lista = FileSicuro::LeggiFileRegolare(stato, 4096);
    if (lista.esito == FileSicuro::Lettura::Illeggibile)
        return false;
    if (lista.esito == FileSicuro::Lettura::Letto) {
        // Killed during the exchange: the data are put back as they were.
        const QStringList presenti = QString::fromUtf8(lista.dati).split(u'\n', Qt::SkipEmptyParts);
        const QStringList elementi = Elementi();
        bool ok = true;
        for (const QString &nome : elementi) {
            const QString qui = dir.filePath(nome);
            const QString via = QDir(dir.filePath(CartellaVecchi)).filePath(nome);
            const bool daRimettere = presenti.contains(nome) && Presente(via);
            if (!presenti.contains(nome) || daRimettere) {
                // What stands here now came from the backup.
                if (QFileInfo(qui).isDir() && !QFileInfo(qui).isSymLink())
                    QDir(qui).removeRecursively();
                else
                    QFile::remove(qui);
                if (Presente(qui))
                    ok = false;
            }
            if (daRimettere && !QDir().rename(via, qui))
                ok = false;
        }
        FileSicuro::SincronizzaCartella(cartella);
        // The list and the old data stay until everything is back, so that
        // the next start tries again and nothing of the old data is lost.
        if (!ok)
            return false;
        if (!QFile::remove(stato))
            return false;
        FileSicuro::SincronizzaCartella(cartella);
    }
    QDir(dir.filePath(CartellaNuovi)).removeRecursively();
    QDir(dir.filePath(CartellaVecchi)).removeRecursively();
    return true;
}

QString MessaggioRipresaFallita(const QString &cartella)
{
    return QStringLiteral(
               "Un ripristino interrotto ha lasciato i dati della cartella %1 a metà e non è stato possibile "
               "rimettere quelli di prima (sono nella cartella %2). Controllare che la cartella sia "
               "scrivibile e riavviare il programma.")
        .arg(QDir::toNativeSeparators(cartella), CartellaVecchi);
}

EsitoOperazione Ripristina(const QString &cartella, const QString &percorsoZip, const QDateTime &quando,
                           const Avanzamento &avanzamento)
{
    EsitoOperazione esito;
    const QString rifiutato = QStringLiteral("Ripristino non eseguito: %1 I dati attuali non sono stati toccati.");
    const InfoCopia info = ControllaCopia(percorsoZip, Tratto(avanzamento, 0, 300));
    if (!info.valida) {
        esito.messaggio = rifiutato.arg(info.messaggio);
        return esito;
    }
    const QString salvati = SalvaDatiAttuali(cartella, quando, Tratto(avanzamento, 300, 300));
    if (!salvati.isEmpty()) {
        esito.messaggio = rifiutato.arg(salvati);
        return esito;
    }

    // The backup unpacked beside the data, then exchanged by renames.
    const QDir dir(cartella);
    const QString nuovo = dir.filePath(CartellaNuovi);
    const QString vecchio = dir.filePath(CartellaVecchi);
    if (!RiprendiRipristino(cartella)) {
        esito.messaggio = rifiutato.arg(MessaggioRipresaFallita(cartella));
        return esito;
    }
    const auto rimuoviCartelle = [&] {
        QDir(nuovo).removeRecursively();
        QDir(vecchio).removeRecursively();
    };
    QString errore;
    if (!QDir().mkpath(nuovo) || !QDir().mkpath(vecchio) || !Estrai(percorsoZip, nuovo, info.file, errore)) {
        rimuoviCartelle();
        esito.messaggio = rifiutato.arg(errore.isEmpty() ? QStringLiteral("la cartella non è scrivibile.")
                                                         : QStringLiteral("%1.").arg(errore));
        return esito;
    }
    if (avanzamento)
        avanzamento(800, 1000);
    for (const QString &sotto : CartelleDati())
        QDir().mkpath(QDir(nuovo).filePath(sotto));

    // Saves of the main program wait while the archive is exchanged.
    QFile archivio(dir.filePath(TArchivioDipendenti::NomeFile));
    const bool bloccato =
        archivio.open(QIODevice::ReadOnly) && FileSicuro::Blocca(archivio, FileRecord::AttesaBloccoMs);
    if (archivio.isOpen() && !bloccato) {
        rimuoviCartelle();
        esito.messaggio = rifiutato.arg(QStringLiteral("l'archivio è occupato da un salvataggio in corso."));
        return esito;
    }
    const bool scambiati = Scambia(cartella, nuovo, vecchio);
    if (bloccato)
        FileSicuro::Sblocca(archivio);
    archivio.close();
    QDir(nuovo).removeRecursively();
    if (!scambiati) {
        esito.messaggio = rifiutato.arg(QStringLiteral("un file della cartella non si può sostituire."));
        return esito;
    }
    QDir(vecchio).removeRecursively();
    if (avanzamento)
        avanzamento(1000, 1000);
    esito.riuscita = true;
    esito.percorso = cartella;
    esito.file = info.file.size();
    esito.messaggio = QStringLiteral("Ripristino eseguito: %1 schede e %2 file della copia del %3.")
                          .arg(info.schede)
                          .arg(info.file.size())
                          .arg(info.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    return esito;
}

} // namespace Manutenzione
