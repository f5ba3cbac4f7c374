#include "manutenzione/Copia.h"

#include "app/FileSicuro.h"
#include "archive/FileRecord.h"
#include "archive/TArchivioDipendenti.h"
#include "archive/TSchedaDipendente.h"
#include "manutenzione/BibliotecaZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <limits>
#include <memory>
#include <optional>

namespace Manutenzione {

namespace {

// libzip, once Copia or ControllaCopia has found it loaded.
const BibliotecaZip &Z()
{
    return *Zip();
}

// The archive comment that marks a backup of this program: marker, the time
// of the copy (ISO 8601) and the number of cards.
constexpr char Marca[] = "Orvanta copia di sicurezza";

// Unix modes as the zip format keeps them, in the high half of an entry's
// external attributes: the kind of file, and a regular file rw-r--r--.
constexpr zip_uint32_t TipoFile = 0170000;
constexpr zip_uint32_t FileRegolare = 0100000;
constexpr zip_uint32_t ModoCopiato = FileRegolare | 0644;

QString Fallita(const QString &perche)
{
    return QStringLiteral("Copia di sicurezza non riuscita (%1): nessun file è stato sostituito.").arg(perche);
}

const QString Annullata = QStringLiteral("Copia di sicurezza annullata: nessun file è stato scritto.");

// A source for libzip that opens its file only when the zip is being
// written, and holds the lock that saves take on it for as long as it is
// read, so that each file is copied as a save left it, never half written.
// The file object and its path live only while its entry is written: a
// folder of many files costs one open file at a time, and each entry waiting
// its turn only a reference to its name in the list of files.
struct FileBloccato {
    const QDir *dir = nullptr;
    const QString *nome = nullptr;
    QString percorso; // while the entry is written
    std::unique_ptr<QFile> file;
    QString *errore = nullptr;
    const Annullamento *annulla = nullptr;
    zip_error_t zerr {};
    std::optional<time_t> modificato;
};

zip_int64_t ApriBloccato(FileBloccato *f)
{
    f->percorso = f->dir->filePath(*f->nome);
    f->file = std::make_unique<QFile>();
    if (FileSicuro::ApriFileRegolare(*f->file, f->percorso, std::numeric_limits<qint64>::max())
        != FileSicuro::Lettura::Letto) {
        *f->errore = QStringLiteral("non si può leggere %1").arg(f->percorso);
        f->file.reset();
        Z().zip_error_set(&f->zerr, ZIP_ER_OPEN, 0);
        return -1;
    }
    if (!FileSicuro::Blocca(*f->file, FileRecord::AttesaBloccoMs)) {
        *f->errore = QStringLiteral("%1 è occupato da un salvataggio in corso").arg(f->percorso);
        f->file.reset();
        Z().zip_error_set(&f->zerr, ZIP_ER_OPEN, 0);
        return -1;
    }
    return 0;
}

zip_int64_t LeggiBloccato(void *stato, void *dati, zip_uint64_t lunghezza, zip_source_cmd_t comando)
{
    auto *f = static_cast<FileBloccato *>(stato);
    switch (comando) {
    case ZIP_SOURCE_OPEN:
        return ApriBloccato(f);
    case ZIP_SOURCE_READ: {
        if (Annullato(f->annulla)) {
            Z().zip_error_set(&f->zerr, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        const qint64 letti = f->file->read(static_cast<char *>(dati), static_cast<qint64>(lunghezza));
        if (letti < 0) {
            *f->errore = QStringLiteral("lettura di %1 fallita").arg(f->percorso);
            Z().zip_error_set(&f->zerr, ZIP_ER_READ, 0);
            return -1;
        }
        return letti;
    }
    case ZIP_SOURCE_CLOSE:
        if (f->file) {
            FileSicuro::Sblocca(*f->file);
            f->file.reset();
        }
        f->percorso.clear();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(dati);
        Z().zip_stat_init(st);
        // Asked more than once per file; the time of change is looked up once.
        if (!f->modificato)
            f->modificato = QFileInfo(f->dir->filePath(*f->nome)).lastModified().toSecsSinceEpoch();
        st->mtime = *f->modificato;
        st->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return Z().zip_error_to_data(&f->zerr, dati, lunghezza);
    case ZIP_SOURCE_FREE:
        Z().zip_error_fini(&f->zerr);
        delete f;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return Z().zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        Z().zip_error_set(&f->zerr, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

QString ErroreZip(zip_t *zip)
{
    return QString::fromLocal8Bit(Z().zip_strerror(zip));
}

// Why the folder cannot be copied to destinazione; empty when it can.
QString ProblemaCopia(const QString &cartella, const QString &destinazione)
{
    if (!QFileInfo(QDir(cartella).filePath(TArchivioDipendenti::NomeFile)).isFile())
        return QStringLiteral("Nella cartella %1 non c'è l'archivio dei dipendenti: nessuna copia fatta.")
            .arg(QDir::toNativeSeparators(cartella));
    if (TraIDati(cartella, QFileInfo(destinazione).absolutePath()))
        return QStringLiteral("Copia di sicurezza non riuscita: la destinazione %1 è tra i dati del "
                              "programma, dove ogni copia finirebbe nella successiva. Scegliere un'altra "
                              "cartella.")
            .arg(QDir::toNativeSeparators(destinazione));
    return {};
}

// Adds every file of the list to zip as an entry read under the lock when
// the zip is written. False when libzip refused one.
bool AggiungiFile(zip_t *zip, const QDir &dir, const QStringList &file, QString *erroreLettura,
                  const Annullamento *annulla)
{
    for (const QString &nome : file) {
        auto *stato = new FileBloccato;
        stato->dir = &dir;
        stato->nome = &nome;
        stato->errore = erroreLettura;
        stato->annulla = annulla;
        Z().zip_error_init(&stato->zerr);
        zip_source_t *sorgente = Z().zip_source_function(zip, LeggiBloccato, stato);
        if (!sorgente) {
            delete stato;
            return false;
        }
        const zip_int64_t indice = Z().zip_file_add(zip, nome.toUtf8().constData(), sorgente, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            Z().zip_source_free(sorgente);
            return false;
        }
        Z().zip_set_file_compression(zip, indice, ZIP_CM_DEFLATE, 1);
        Z().zip_file_set_external_attributes(zip, indice, 0, ZIP_OPSYS_UNIX, ModoCopiato << 16);
    }
    return true;
}

// Writes the zip of the files of cartella to temporaneo, its progress over
// the first nine tenths of the bar. Empty when written; otherwise the
// message for the user.
QString ScriviZip(const QString &cartella, const QStringList &file, const QString &temporaneo, const QDateTime &quando,
                  const Avanzamento &avanzamento, const Annullamento *annulla)
{
    int errore = 0;
    zip_t *zip = Z().zip_open(QFile::encodeName(temporaneo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    if (!zip) {
        zip_error_t e;
        Z().zip_error_init_with_code(&e, errore);
        const QString messaggio =
            Fallita(QStringLiteral("non si può creare %1: %2")
                        .arg(QDir::toNativeSeparators(temporaneo), QString::fromLocal8Bit(Z().zip_error_strerror(&e))));
        Z().zip_error_fini(&e);
        return messaggio;
    }
    const QDir dir(cartella);
    QString erroreLettura;
    const qint64 dimensioneArchivio = QFileInfo(dir.filePath(TArchivioDipendenti::NomeFile)).size();
    const QByteArray commento = QByteArray(Marca) + ';' + quando.toString(Qt::ISODate).toLatin1() + ';'
        + QByteArray::number(dimensioneArchivio / TSchedaDipendente::Dimensione);
    const bool aggiunti =
        Z().zip_set_archive_comment(zip, commento.constData(), static_cast<zip_uint16_t>(commento.size())) == 0
        && AggiungiFile(zip, dir, file, &erroreLettura, annulla);
    if (!aggiunti) {
        const QString messaggio = Fallita(ErroreZip(zip));
        Z().zip_discard(zip);
        return messaggio;
    }
    if (avanzamento)
        Z().zip_register_progress_callback_with_state(
            zip, 0.01,
            [](zip_t *, double quota, void *a) {
                (*static_cast<const Avanzamento *>(a))(static_cast<qint64>(quota * 900), 1000);
            },
            nullptr, const_cast<Avanzamento *>(&avanzamento));
    if (annulla)
        Z().zip_register_cancel_callback_with_state(
            zip, [](zip_t *, void *a) { return Annullato(static_cast<const Annullamento *>(a)) ? 1 : 0; }, nullptr,
            const_cast<Annullamento *>(annulla));
    if (Z().zip_close(zip) != 0) {
        const QString messaggio = Annullato(annulla)
            ? Annullata
            : Fallita(erroreLettura.isEmpty() ? ErroreZip(zip) : QDir::toNativeSeparators(erroreLettura));
        Z().zip_discard(zip);
        return messaggio;
    }
    return {};
}

// Makes the zip as written durable, then reads it back whole against the
// list of files it must hold, its progress over the last tenth of the bar.
// Empty when it holds; otherwise the message for the user. schede receives
// the number of cards it holds.
QString RileggiZip(const QString &temporaneo, const QStringList &file, const Avanzamento &avanzamento,
                   const Annullamento *annulla, int &schede)
{
    {
        QFile scritto(temporaneo);
        if (!scritto.open(QIODevice::ReadOnly) || !FileSicuro::Sincronizza(scritto))
            return Fallita(QStringLiteral("la copia non si può scrivere sul disco"));
    }
    const InfoCopia controllo = ControllaCopia(temporaneo, Tratto(avanzamento, 900, 100), annulla);
    if (Annullato(annulla))
        return Annullata;
    if (!controllo.valida)
        return Fallita(QStringLiteral("la copia riletta è difettosa: ") + controllo.messaggio);
    if (controllo.file != file)
        return Fallita(QStringLiteral("la copia riletta non è completa"));
    schede = controllo.schede;
    return {};
}

// Reads entry i of zip to its end, which makes libzip compare its checksum.
// Empty when it is whole; otherwise why the backup is refused. totale
// receives its length.
QString LeggiVoce(zip_t *zip, zip_int64_t i, const QString &nome, const QString &nomeMostrato, QByteArray &blocco,
                  const Annullamento *annulla, qint64 &totale)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t attributi = 0;
    if (Z().zip_file_get_external_attributes(zip, i, 0, &sistema, &attributi) == 0 && sistema == ZIP_OPSYS_UNIX) {
        const zip_uint32_t tipo = (attributi >> 16) & TipoFile;
        if (tipo != 0 && tipo != FileRegolare)
            return QStringLiteral("%1 contiene \"%2\", che non è un file ordinario.").arg(nomeMostrato, nome);
    }
    zip_file_t *voce = Z().zip_fopen_index(zip, i, 0);
    if (!voce)
        return QStringLiteral("%1: la voce \"%2\" non si può leggere.").arg(nomeMostrato, nome);
    totale = 0;
    zip_int64_t letti = 0;
    while (!Annullato(annulla) && (letti = Z().zip_fread(voce, blocco.data(), blocco.size())) > 0)
        totale += letti;
    Z().zip_fclose(voce);
    if (Annullato(annulla))
        return QStringLiteral("Controllo della copia annullato.");
    if (letti < 0)
        return QStringLiteral("%1: la voce \"%2\" è danneggiata.").arg(nomeMostrato, nome);
    return {};
}

} // namespace

QString NomeCopia(const QDateTime &quando)
{
    return QStringLiteral("Orvanta_copia_") + quando.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"))
        + QStringLiteral(".zip");
}

EsitoOperazione Copia(const QString &cartella, const QString &destinazione, const QDateTime &quando,
                      const Avanzamento &avanzamento, const Annullamento *annulla)
{
    EsitoOperazione esito;
    esito.messaggio = ProblemaCopia(cartella, destinazione);
    if (!esito.messaggio.isEmpty())
        return esito;
    if (!Zip()) {
        esito.messaggio = Fallita(MessaggioZipMancante());
        return esito;
    }
    const QStringList file = FileDati(cartella);
    FileSicuro::Temporaneo temporaneo(destinazione + QStringLiteral(".parziale"));
    QFile::remove(temporaneo.percorso());
    esito.messaggio = ScriviZip(cartella, file, temporaneo.percorso(), quando, avanzamento, annulla);
    if (!esito.messaggio.isEmpty())
        return esito;
    int schede = 0;
    esito.messaggio = RileggiZip(temporaneo.percorso(), file, avanzamento, annulla, schede);
    if (!esito.messaggio.isEmpty())
        return esito;
    if (!FileSicuro::Installa(temporaneo.percorso(), destinazione)) {
        esito.messaggio = Fallita((QFileInfo::exists(destinazione) ? QStringLiteral("il file %1 esiste e non si può "
                                                                                    "sostituire")
                                                                   : QStringLiteral("il file %1 non si può creare"))
                                      .arg(QDir::toNativeSeparators(destinazione)));
        return esito;
    }
    temporaneo.rilascia();
    if (avanzamento)
        avanzamento(1000, 1000);
    esito.riuscita = true;
    esito.percorso = destinazione;
    esito.file = file.size();
    esito.messaggio = QStringLiteral("Copia di sicurezza eseguita: %1 file, %2 schede, in %3.")
                          .arg(file.size())
                          .arg(schede)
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
    if (!Zip()) {
        info.messaggio = QStringLiteral("%1 non si può leggere: %2.").arg(nomeMostrato, MessaggioZipMancante());
        return info;
    }
    int errore = 0;
    zip_t *zip = Z().zip_open(QFile::encodeName(percorsoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    if (!zip) {
        info.messaggio = QStringLiteral("%1 non è un file zip integro.").arg(nomeMostrato);
        return info;
    }
    const auto rifiuta = [&](const QString &perche) {
        info = {};
        info.messaggio = perche;
        Z().zip_discard(zip);
        return info;
    };
    int lunghezza = 0;
    const char *commento = Z().zip_get_archive_comment(zip, &lunghezza, ZIP_FL_ENC_RAW);
    const QList<QByteArray> parti = QByteArray(commento ? commento : "", lunghezza).split(';');
    if (parti.size() != 3 || parti[0] != Marca)
        return rifiuta(QStringLiteral("%1 non è una copia di sicurezza di Orvanta.").arg(nomeMostrato));
    info.quando = QDateTime::fromString(QString::fromLatin1(parti[1]), Qt::ISODate);
    const zip_int64_t voci = Z().zip_get_num_entries(zip, 0);
    QByteArray blocco(1 << 16, Qt::Uninitialized);
    QSet<QString> visti; // a folder holds 100,000 work logs: no scan of a list per entry
    visti.reserve(static_cast<qsizetype>(std::min<zip_int64_t>(voci, 1 << 22)));
    for (zip_int64_t i = 0; i < voci; ++i) {
        const char *nomeVoce = Z().zip_get_name(zip, i, ZIP_FL_ENC_STRICT);
        const QString nome = nomeVoce ? QString::fromUtf8(nomeVoce) : QString();
        if (!PercorsoAmmesso(nome) || visti.contains(nome))
            return rifiuta(QStringLiteral("%1 contiene un percorso non ammesso: \"%2\".").arg(nomeMostrato, nome));
        qint64 totale = 0;
        const QString problema = LeggiVoce(zip, i, nome, nomeMostrato, blocco, annulla, totale);
        if (!problema.isEmpty())
            return rifiuta(problema);
        if (nome == TArchivioDipendenti::NomeFile)
            info.schede = static_cast<int>(totale / TSchedaDipendente::Dimensione);
        info.file << nome;
        visti.insert(nome);
        if (avanzamento)
            avanzamento(i + 1, voci);
    }
    Z().zip_discard(zip);
    if (!info.file.contains(TArchivioDipendenti::NomeFile)) {
        info.file.clear();
        info.messaggio = QStringLiteral("%1 non contiene l'archivio dei dipendenti.").arg(nomeMostrato);
        return info;
    }
    info.file.sort();
    info.valida = true;
    return info;
}

} // namespace Manutenzione
