#include "manutenzione/Copia.h"
#include "access/ArchivioPassword.h"
#include "app/FileSicuro.h"
#include "app/Postazioni.h"
#include "archive/FileRecord.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TArchivioLavori.h"
#include "archive/TSchedaDipendente.h"
#include "registry/Allegati.h"
#include "registry/RegoleAnagrafica.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <zip.h>

#include <sys/stat.h>

#include <limits>
#include <optional>

namespace Manutenzione {

namespace {

// The archive comment that marks a backup of this program: marker, the time
// of the copy (ISO 8601) and the number of cards.
constexpr char Marca[] = "Orvanta copia di sicurezza";

QStringList FileRadice()
{
    return {TArchivioDipendenti::NomeFile, TArchivioDipendenti::NomeFile + FileRecord::EstensioneDiario,
            ArchivioPassword::NomeFile};
}

// A source for libzip that opens its file only when the zip is being
// written, and holds the lock that saves take on it for as long as it is
// read, so that each file is copied as a save left it, never half written.
struct FileBloccato {
    QString percorso;
    QFile file;
    QString *errore = nullptr;
    const Annullamento *annulla = nullptr;
    zip_error_t zerr {};
    std::optional<time_t> modificato;
};

zip_int64_t LeggiBloccato(void *stato, void *dati, zip_uint64_t lunghezza, zip_source_cmd_t comando)
{
    auto *f = static_cast<FileBloccato *>(stato);
    switch (comando) {
    case ZIP_SOURCE_OPEN:
        if (FileSicuro::ApriFileRegolare(f->file, f->percorso, std::numeric_limits<qint64>::max())
            != FileSicuro::Lettura::Letto) {
            *f->errore = QStringLiteral("non si può leggere %1").arg(f->percorso);
            zip_error_set(&f->zerr, ZIP_ER_OPEN, 0);
            return -1;
        }
        if (!FileSicuro::Blocca(f->file, FileRecord::AttesaBloccoMs)) {
            *f->errore = QStringLiteral("%1 è occupato da un salvataggio in corso").arg(f->percorso);
            f->file.close();
            zip_error_set(&f->zerr, ZIP_ER_OPEN, 0);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_READ: {
        if (Annullato(f->annulla)) {
            zip_error_set(&f->zerr, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        const qint64 letti = f->file.read(static_cast<char *>(dati), static_cast<qint64>(lunghezza));
        if (letti < 0) {
            *f->errore = QStringLiteral("lettura di %1 fallita").arg(f->percorso);
            zip_error_set(&f->zerr, ZIP_ER_READ, 0);
            return -1;
        }
        return letti;
    }
    case ZIP_SOURCE_CLOSE:
        FileSicuro::Sblocca(f->file);
        f->file.close();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(dati);
        zip_stat_init(st);
        // Asked more than once per file; the time of change is looked up once.
        if (!f->modificato)
            f->modificato = QFileInfo(f->percorso).lastModified().toSecsSinceEpoch();
        st->mtime = *f->modificato;
        st->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&f->zerr, dati, lunghezza);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&f->zerr);
        delete f;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&f->zerr, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

QString ErroreZip(zip_t *zip)
{
    return QString::fromLocal8Bit(zip_strerror(zip));
}

void Rimuovi(const QString &percorso)
{
    QFile::remove(percorso);
}

} // namespace

QStringList CartelleDati()
{
    return {TArchivioLavori::NomeCartella, QStringLiteral("Anagrafica"), QStringLiteral("Documenti_Allegati")};
}

bool TraIDati(const QString &cartellaProgramma, const QString &cartella)
{
    const QString canonica = QFileInfo(cartella).canonicalFilePath();
    if (canonica.isEmpty())
        return false;
    for (const QString &sotto : CartelleDati()) {
        const QString dati = QFileInfo(QDir(cartellaProgramma).filePath(sotto)).canonicalFilePath();
        if (!dati.isEmpty() && (canonica == dati || canonica.startsWith(dati + u'/')))
            return true;
    }
    return false;
}

QStringList FileDati(const QString &cartella)
{
    const QDir dir(cartella);
    QStringList file;
    for (const QString &nome : FileRadice())
        if (QFileInfo(dir.filePath(nome)).isFile())
            file << nome;
    for (const QString &sotto : CartelleDati()) {
        const QDir d(dir.filePath(sotto));
        // The listing's own look at each entry tells a regular file from a
        // pipe, a device or a dangling link.
        const auto voci = d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &voce : voci)
            if (voce.isFile())
                file << sotto + u'/' + voce.fileName();
    }
    file.sort();
    return file;
}

bool PercorsoAmmesso(const QString &percorso)
{
    if (FileRadice().contains(percorso))
        return true;
    const qsizetype barra = percorso.indexOf(u'/');
    if (barra < 0 || !CartelleDati().contains(percorso.left(barra)))
        return false;
    const QString nome = percorso.mid(barra + 1);
    return !nome.isEmpty() && nome != u"." && nome != u".." && !nome.contains(u'/') && !nome.contains(u'\\')
        && !nome.contains(QChar(0));
}

QString NomeCopia(const QDateTime &quando)
{
    return QStringLiteral("Orvanta_copia_") + quando.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"))
        + QStringLiteral(".zip");
}

EsitoOperazione Copia(const QString &cartella, const QString &destinazione, const QDateTime &quando,
                      const Avanzamento &avanzamento, const Annullamento *annulla)
{
    EsitoOperazione esito;
    const QDir dir(cartella);
    if (!QFileInfo(dir.filePath(TArchivioDipendenti::NomeFile)).isFile()) {
        esito.messaggio = QStringLiteral("Nella cartella %1 non c'è l'archivio dei dipendenti: nessuna copia fatta.")
                              .arg(QDir::toNativeSeparators(cartella));
        return esito;
    }
    if (TraIDati(cartella, QFileInfo(destinazione).absolutePath())) {
        esito.messaggio = QStringLiteral("Copia di sicurezza non riuscita: la destinazione %1 è tra i dati del "
                                         "programma, dove ogni copia finirebbe nella successiva. Scegliere un'altra "
                                         "cartella.")
                              .arg(QDir::toNativeSeparators(destinazione));
        return esito;
    }
    const QStringList file = FileDati(cartella);
    const QString temporaneo = destinazione + QStringLiteral(".parziale");
    Rimuovi(temporaneo);
    const QString fallita = QStringLiteral("Copia di sicurezza non riuscita (%1): nessun file è stato sostituito.");

    int errore = 0;
    zip_t *zip = zip_open(QFile::encodeName(temporaneo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, errore);
        esito.messaggio =
            fallita.arg(QStringLiteral("non si può creare %1: %2")
                            .arg(QDir::toNativeSeparators(temporaneo), QString::fromLocal8Bit(zip_error_strerror(&e))));
        zip_error_fini(&e);
        return esito;
    }
    QString erroreLettura;
    const qint64 dimensioneArchivio = QFileInfo(dir.filePath(TArchivioDipendenti::NomeFile)).size();
    const QByteArray commento = QByteArray(Marca) + ';' + quando.toString(Qt::ISODate).toLatin1() + ';'
        + QByteArray::number(dimensioneArchivio / TSchedaDipendente::Dimensione);
    bool ok = zip_set_archive_comment(zip, commento.constData(), static_cast<zip_uint16_t>(commento.size())) == 0;
    for (const QString &nome : file) {
        if (!ok)
            break;
        auto *stato = new FileBloccato;
        stato->percorso = dir.filePath(nome);
        stato->errore = &erroreLettura;
        stato->annulla = annulla;
        zip_error_init(&stato->zerr);
        zip_source_t *sorgente = zip_source_function(zip, LeggiBloccato, stato);
        if (!sorgente) {
            delete stato;
            ok = false;
            break;
        }
        const zip_int64_t indice = zip_file_add(zip, nome.toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            zip_source_free(sorgente);
            ok = false;
            break;
        }
        zip_set_file_compression(zip, indice, ZIP_CM_DEFLATE, 1);
        zip_file_set_external_attributes(zip, indice, 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644) << 16);
    }
    struct Progresso {
        const Avanzamento *avanzamento;
    } progresso {&avanzamento};
    if (avanzamento)
        zip_register_progress_callback_with_state(
            zip, 0.01,
            [](zip_t *, double quota, void *s) {
                (*static_cast<Progresso *>(s)->avanzamento)(static_cast<qint64>(quota * 900), 1000);
            },
            nullptr, &progresso);
    if (annulla)
        zip_register_cancel_callback_with_state(
            zip, [](zip_t *, void *a) { return Annullato(static_cast<const Annullamento *>(a)) ? 1 : 0; }, nullptr,
            const_cast<Annullamento *>(annulla));
    const QString annullata = QStringLiteral("Copia di sicurezza annullata: nessun file è stato scritto.");
    if (!ok) {
        esito.messaggio = fallita.arg(ErroreZip(zip));
        zip_discard(zip);
        Rimuovi(temporaneo);
        return esito;
    }
    if (zip_close(zip) != 0) {
        esito.messaggio = Annullato(annulla)
            ? annullata
            : fallita.arg(erroreLettura.isEmpty() ? ErroreZip(zip) : QDir::toNativeSeparators(erroreLettura));
        zip_discard(zip);
        Rimuovi(temporaneo);
        return esito;
    }
    // The zip as written: made durable, then read back whole.
    {
        QFile scritto(temporaneo);
        if (!scritto.open(QIODevice::ReadOnly) || !FileSicuro::Sincronizza(scritto)) {
            esito.messaggio = fallita.arg(QStringLiteral("la copia non si può scrivere sul disco"));
            Rimuovi(temporaneo);
            return esito;
        }
    }
    const InfoCopia controllo = ControllaCopia(
        temporaneo,
        [&](qint64 fatti, qint64 totale) {
            if (avanzamento)
                avanzamento(900 + fatti * 100 / std::max<qint64>(totale, 1), 1000);
        },
        annulla);
    if (Annullato(annulla)) {
        esito.messaggio = annullata;
        Rimuovi(temporaneo);
        return esito;
    }
    if (!controllo.valida || controllo.file != file) {
        esito.messaggio =
            fallita.arg(controllo.valida ? QStringLiteral("la copia riletta non è completa")
                                         : QStringLiteral("la copia riletta è difettosa: ") + controllo.messaggio);
        Rimuovi(temporaneo);
        return esito;
    }
    if (QFileInfo::exists(destinazione) && !QFile::remove(destinazione)) {
        esito.messaggio = fallita.arg(
            QStringLiteral("il file %1 esiste e non si può sostituire").arg(QDir::toNativeSeparators(destinazione)));
        Rimuovi(temporaneo);
        return esito;
    }
    if (!QFile::rename(temporaneo, destinazione)) {
        esito.messaggio =
            fallita.arg(QStringLiteral("il file %1 non si può creare").arg(QDir::toNativeSeparators(destinazione)));
        Rimuovi(temporaneo);
        return esito;
    }
    FileSicuro::SincronizzaCartella(QFileInfo(destinazione).absolutePath());
    if (avanzamento)
        avanzamento(1000, 1000);
    esito.riuscita = true;
    esito.percorso = destinazione;
    esito.file = file.size();
    esito.messaggio = QStringLiteral("Copia di sicurezza eseguita: %1 file, %2 schede, in %3.")
                          .arg(file.size())
                          .arg(controllo.schede)
                          .arg(QDir::toNativeSeparators(destinazione));
    return esito;
}

InfoCopia ControllaCopia(const QString &percorsoZip, const Avanzamento &avanzamento, const Annullamento *annulla)
{
    InfoCopia info;
    const QString nomeMostrato = QDir::toNativeSeparators(percorsoZip);
    if (!QFileInfo(percorsoZip).isFile()) {
        info.messaggio = QStringLiteral("%1 non è un file.").arg(nomeMostrato);
        return info;
    }
    int errore = 0;
    zip_t *zip = zip_open(QFile::encodeName(percorsoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!zip) {
        info.messaggio = QStringLiteral("%1 non è un file zip integro.").arg(nomeMostrato);
        return info;
    }
    const auto rifiuta = [&](const QString &perche) {
        info = {};
        info.messaggio = perche;
        zip_discard(zip);
        return info;
    };
    int lunghezza = 0;
    const char *commento = zip_get_archive_comment(zip, &lunghezza, ZIP_FL_ENC_RAW);
    const QList<QByteArray> parti = QByteArray(commento ? commento : "", lunghezza).split(';');
    if (parti.size() != 3 || parti[0] != Marca)
        return rifiuta(QStringLiteral("%1 non è una copia di sicurezza di Orvanta.").arg(nomeMostrato));
    info.quando = QDateTime::fromString(QString::fromLatin1(parti[1]), Qt::ISODate);
    const zip_int64_t voci = zip_get_num_entries(zip, 0);
    QByteArray blocco(1 << 16, Qt::Uninitialized);
    QSet<QString> visti; // a folder holds 100,000 work logs: no scan of a list per entry
    visti.reserve(static_cast<qsizetype>(std::min<zip_int64_t>(voci, 1 << 22)));
    for (zip_int64_t i = 0; i < voci; ++i) {
        const char *nomeVoce = zip_get_name(zip, i, ZIP_FL_ENC_STRICT);
        const QString nome = nomeVoce ? QString::fromUtf8(nomeVoce) : QString();
        if (!PercorsoAmmesso(nome) || visti.contains(nome))
            return rifiuta(QStringLiteral("%1 contiene un percorso non ammesso: \"%2\".").arg(nomeMostrato, nome));
        zip_uint8_t sistema = 0;
        zip_uint32_t attributi = 0;
        if (zip_file_get_external_attributes(zip, i, 0, &sistema, &attributi) == 0 && sistema == ZIP_OPSYS_UNIX) {
            const mode_t modo = attributi >> 16;
            if ((modo & S_IFMT) != 0 && (modo & S_IFMT) != S_IFREG)
                return rifiuta(
                    QStringLiteral("%1 contiene \"%2\", che non è un file ordinario.").arg(nomeMostrato, nome));
        }
        zip_file_t *voce = zip_fopen_index(zip, i, 0);
        if (!voce)
            return rifiuta(QStringLiteral("%1: la voce \"%2\" non si può leggere.").arg(nomeMostrato, nome));
        qint64 totale = 0;
        zip_int64_t letti = 0;
        while (!Annullato(annulla) && (letti = zip_fread(voce, blocco.data(), blocco.size())) > 0)
            totale += letti;
        zip_fclose(voce);
        if (Annullato(annulla))
            return rifiuta(QStringLiteral("Controllo della copia annullato."));
        // libzip compares the checksum once the entry is read to its end.
        if (letti < 0)
            return rifiuta(QStringLiteral("%1: la voce \"%2\" è danneggiata.").arg(nomeMostrato, nome));
        if (nome == TArchivioDipendenti::NomeFile)
            info.schede = static_cast<int>(totale / TSchedaDipendente::Dimensione);
        info.file << nome;
        visti.insert(nome);
        if (avanzamento)
            avanzamento(i + 1, voci);
    }
    zip_discard(zip);
    if (!info.file.contains(TArchivioDipendenti::NomeFile)) {
        info.file.clear();
        info.messaggio = QStringLiteral("%1 non contiene l'archivio dei dipendenti.").arg(nomeMostrato);
        return info;
    }
    info.file.sort();
    info.valida = true;
    return info;
}

namespace {

const QString NomeStatoRipristino = QStringLiteral(".ripristino_in_corso");
const QString CartellaNuovi = QStringLiteral(".ripristino_nuovo");
const QString CartellaVecchi = QStringLiteral(".ripristino_vecchio");

// Writes the entries of a checked backup into the empty folder dentro.
bool Estrai(const QString &percorsoZip, const QString &dentro, const QStringList &voci, QString &errore)
{
    zip_t *zip = zip_open(QFile::encodeName(percorsoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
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
        zip_file_t *voce = zip_fopen(zip, nome.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        QFile file(percorso);
        ok = voce && file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        zip_int64_t letti = 0;
        while (ok && (letti = zip_fread(voce, blocco.data(), blocco.size())) > 0)
            ok = file.write(blocco.constData(), letti) == letti;
        ok = ok && letti == 0 && file.flush() && FileSicuro::Sincronizza(file);
        if (voce)
            zip_fclose(voce);
        if (!ok) {
            errore = QStringLiteral("non si può scrivere %1").arg(QDir::toNativeSeparators(percorso));
            break;
        }
    }
    zip_discard(zip);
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
        const QStringList elementi = FileRadice() + CartelleDati();
        bool ok = true;
        for (const QString &nome : elementi) {
            const QString qui = dir.filePath(nome);
            const QString via = QDir(dir.filePath(CartellaVecchi)).filePath(nome);
            const bool daRimettere = presenti.contains(nome) && (QFileInfo::exists(via) || QFileInfo(via).isSymLink());
            if (!presenti.contains(nome) || daRimettere) {
                // What stands here now came from the backup.
                if (QFileInfo(qui).isDir() && !QFileInfo(qui).isSymLink())
                    QDir(qui).removeRecursively();
                else
                    QFile::remove(qui);
                if (QFileInfo::exists(qui) || QFileInfo(qui).isSymLink())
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

QString MessaggioCartellaInUso(const QList<Postazioni::Postazione> &altre)
{
    return QStringLiteral("la cartella è in uso su %1: %2. Chiudere il programma su quelle postazioni e riprovare.")
        .arg(altre.size() == 1 ? QStringLiteral("un'altra postazione") : QStringLiteral("altre postazioni"),
             Postazioni::Descrivi(altre));
}

QString AvvisoCopiaCondivisa(const QList<Postazioni::Postazione> &altre)
{
    return QStringLiteral("Attenzione: la cartella è in uso anche su %1 (%2). La copia comprende ogni file come "
                          "era al momento della copia: un salvataggio fatto durante la copia su quelle postazioni "
                          "potrebbe esserne escluso.")
        .arg(altre.size() == 1 ? QStringLiteral("un'altra postazione") : QStringLiteral("altre postazioni"),
             Postazioni::Descrivi(altre));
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
    // Another program working on the folder would go on saving into data
    // that the restore takes away.
    const auto inUso = [&] {
        const QList<Postazioni::Postazione> altre = Postazioni::Altre(cartella);
        if (!altre.isEmpty())
            esito.messaggio = rifiutato.arg(MessaggioCartellaInUso(altre));
        return !altre.isEmpty();
    };
    if (inUso())
        return esito;
    const InfoCopia info = ControllaCopia(percorsoZip, [&](qint64 fatti, qint64 totale) {
        if (avanzamento)
            avanzamento(fatti * 300 / std::max<qint64>(totale, 1), 1000);
    });
    if (!info.valida) {
        esito.messaggio = rifiutato.arg(info.messaggio);
        return esito;
    }
    const QDir dir(cartella);

    // The current data, first saved as a backup of their own.
    if (QFileInfo(dir.filePath(TArchivioDipendenti::NomeFile)).isFile()) {
        const QString copie = dir.filePath(CartellaCopieRipristino);
        QDir().mkpath(copie);
        const QString prima = QDir(copie).filePath(NomeCopia(quando).replace(
            QStringLiteral("Orvanta_copia_"), QStringLiteral("Orvanta_prima_del_ripristino_")));
        const EsitoOperazione copia = Copia(cartella, prima, quando, [&](qint64 fatti, qint64 totale) {
            if (avanzamento)
                avanzamento(300 + fatti * 300 / std::max<qint64>(totale, 1), 1000);
        });
        if (!copia.riuscita) {
            esito.messaggio =
                rifiutato.arg(QStringLiteral("la copia dei dati attuali non è riuscita (%1).").arg(copia.messaggio));
            return esito;
        }
    }

    // The backup unpacked beside the data, then exchanged by renames.
    const QString nuovo = dir.filePath(CartellaNuovi);
    const QString vecchio = dir.filePath(CartellaVecchi);
    QString errore;
    if (!RiprendiRipristino(cartella)) {
        esito.messaggio = rifiutato.arg(MessaggioRipresaFallita(cartella));
        return esito;
    }
    if (!QDir().mkpath(nuovo) || !QDir().mkpath(vecchio) || !Estrai(percorsoZip, nuovo, info.file, errore)) {
        QDir(nuovo).removeRecursively();
        QDir(vecchio).removeRecursively();
        esito.messaggio = rifiutato.arg(errore.isEmpty() ? QStringLiteral("la cartella non è scrivibile.")
                                                         : QStringLiteral("%1.").arg(errore));
        return esito;
    }
    if (avanzamento)
        avanzamento(800, 1000);
    for (const QString &sotto : CartelleDati())
        QDir().mkpath(QDir(nuovo).filePath(sotto));

    if (inUso()) {
        QDir(nuovo).removeRecursively();
        QDir(vecchio).removeRecursively();
        return esito;
    }
    // Saves of the main program wait while the archive is exchanged.
    QFile archivio(dir.filePath(TArchivioDipendenti::NomeFile));
    const bool bloccato =
        archivio.open(QIODevice::ReadOnly) && FileSicuro::Blocca(archivio, FileRecord::AttesaBloccoMs);
    if (archivio.isOpen() && !bloccato) {
        QDir(nuovo).removeRecursively();
        QDir(vecchio).removeRecursively();
        esito.messaggio = rifiutato.arg(QStringLiteral("l'archivio è occupato da un salvataggio in corso."));
        return esito;
    }
    const QStringList elementi = FileRadice() + CartelleDati();
    // Which data were there before, kept until every rename is done: a run
    // killed part way is undone by RiprendiRipristino from this list.
    QStringList presenti;
    for (const QString &nome : elementi)
        if (QFileInfo::exists(dir.filePath(nome)) || QFileInfo(dir.filePath(nome)).isSymLink())
            presenti << nome;
    bool ok = FileSicuro::SalvaAtomico(dir.filePath(NomeStatoRipristino), presenti.join(u'\n').toUtf8() + '\n');
    QList<QPair<QString, QString>> fatti; // renames done, to undo on failure
    for (const QString &nome : elementi) {
        if (!ok)
            break;
        const QString qui = dir.filePath(nome);
        if (!presenti.contains(nome))
            continue;
        const QString via = QDir(vecchio).filePath(nome);
        if (!QDir().rename(qui, via)) {
            ok = false;
            break;
        }
        fatti.append({qui, via});
    }
    for (const QString &nome : elementi) {
        if (!ok)
            break;
        const QString da = QDir(nuovo).filePath(nome);
        if (!QFileInfo::exists(da))
            continue;
        const QString qui = dir.filePath(nome);
        if (!QDir().rename(da, qui)) {
            ok = false;
            break;
        }
        fatti.append({da, qui});
    }
    if (!ok) {
        for (auto i = fatti.crbegin(); i != fatti.crend(); ++i)
            QDir().rename(i->second, i->first);
    }
    FileSicuro::SincronizzaCartella(cartella);
    // The exchange is done (or undone) once the list is gone.
    QFile::remove(dir.filePath(NomeStatoRipristino));
    FileSicuro::SincronizzaCartella(cartella);
    if (bloccato)
        FileSicuro::Sblocca(archivio);
    archivio.close();
    QDir(nuovo).removeRecursively();
    if (ok)
        QDir(vecchio).removeRecursively();
    if (!ok) {
        esito.messaggio = rifiutato.arg(QStringLiteral("un file della cartella non si può sostituire."));
        return esito;
    }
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
