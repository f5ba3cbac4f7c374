#include "app/FileSicuro.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace FileSicuro {

bool SincronizzaCartella(const QString &cartella)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool riuscito = ::fsync(fd) == 0;
    ::close(fd);
    return riuscito;
#else
    Q_UNUSED(cartella);
    return true;
#endif
}

namespace {

#ifndef Q_OS_WIN
// Errors by which a file system says that it keeps no locks at all: an NFS
// mount without its lock manager, a FUSE or SMB mount that refuses them.
bool BloccoNonSupportato(int errore)
{
    return errore == ENOLCK || errore == EOPNOTSUPP || errore == ENOTSUP || errore == ENOSYS;
}

// One lock request on the whole file, by the open file as owner. Kernels
// without such locks take the older kind, owned by the process.
int RichiestaBlocco(int fd, int comando, short tipo, struct flock &dove)
{
    dove = {};
    dove.l_type = tipo;
    dove.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    const int ofd = comando == F_GETLK ? F_OFD_GETLK : F_OFD_SETLK;
    const int esito = ::fcntl(fd, ofd, &dove);
    if (esito == 0 || errno != EINVAL)
        return esito;
    dove = {};
    dove.l_type = tipo;
    dove.l_whence = SEEK_SET;
#endif
    return ::fcntl(fd, comando, &dove);
}
#endif

} // namespace

EsitoBlocco BloccaFile(QFileDevice &file, int attesaMs)
{
    const int fd = file.handle();
    if (fd < 0)
        return EsitoBlocco::Fallito;
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
#ifdef Q_OS_WIN
        OVERLAPPED dove {};
        if (LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)),
                       LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &dove))
            return EsitoBlocco::Preso;
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING)
            return EsitoBlocco::Fallito;
#else
        // A file open for reading only takes a shared lock: it keeps writers
        // out, not other readers.
        const bool scrittura = file.openMode().testFlag(QIODevice::WriteOnly);
        struct flock dove {
        };
        if (RichiestaBlocco(fd, F_SETLK, scrittura ? F_WRLCK : F_RDLCK, dove) == 0) {
            // Older copies of the program lock with flock only. Where flock is
            // refused or kept local, the record lock above is the one that
            // counts.
            if (::flock(fd, (scrittura ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0 || errno != EWOULDBLOCK)
                return EsitoBlocco::Preso;
            RichiestaBlocco(fd, F_SETLK, F_UNLCK, dove);
        } else if (BloccoNonSupportato(errno)) {
            return EsitoBlocco::NonSupportato;
        } else if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            return EsitoBlocco::Fallito;
        }
#endif
        if (tempo.elapsed() >= attesaMs)
            return EsitoBlocco::Occupato;
        // Tried again often: a copy that saves again and again frees the
        // lock only for the moment between two saves, and a waiter that
        // looked seldom would never find it free.
        QThread::msleep(2);
    }
}

bool Blocca(QFileDevice &file, int attesaMs)
{
    return BloccaFile(file, attesaMs) == EsitoBlocco::Preso;
}

void Sblocca(QFileDevice &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return;
#ifdef Q_OS_WIN
    OVERLAPPED dove {};
    UnlockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), 0, MAXDWORD, MAXDWORD, &dove);
#else
    ::flock(fd, LOCK_UN);
    struct flock dove {
    };
    RichiestaBlocco(fd, F_SETLK, F_UNLCK, dove);
#endif
}

StatoBlocco BloccoAltrui(QFileDevice &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return StatoBlocco::Ignoto;
#ifdef Q_OS_WIN
    // A lock held elsewhere makes a try fail; a try that succeeds is undone.
    OVERLAPPED dove {};
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &dove)) {
        UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &dove);
        return StatoBlocco::Libero;
    }
    return GetLastError() == ERROR_LOCK_VIOLATION ? StatoBlocco::Tenuto : StatoBlocco::Ignoto;
#else
    struct flock dove {
    };
    if (RichiestaBlocco(fd, F_GETLK, F_WRLCK, dove) != 0)
        return StatoBlocco::Ignoto;
    return dove.l_type == F_UNLCK ? StatoBlocco::Libero : StatoBlocco::Tenuto;
#endif
}

bool Regolare(QFileDevice &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
#ifdef Q_OS_WIN
    return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) == FILE_TYPE_DISK;
#else
    struct stat stato {
    };
    return ::fstat(fd, &stato) == 0 && S_ISREG(stato.st_mode);
#endif
}

bool Sincronizza(QFileDevice &file)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
#ifdef Q_OS_WIN
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != 0;
#else
    return ::fdatasync(fd) == 0;
#endif
}

namespace {

// Removes the temporary files that an earlier replacement of percorso left
// when it was killed between writing and renaming (percorso + "." + six
// letters or digits). Only regular files that have not changed for a while
// go, so that a replacement under way in another copy of the program keeps
// its file.
void RimuoviAvanzi(const QString &percorso)
{
    const QFileInfo info(percorso);
    const QDir cartella = info.absoluteDir();
    const QString prefisso = info.fileName() + u'.';
    const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList candidati =
        cartella.entryInfoList({prefisso + u"??????"_s}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &avanzo : candidati) {
        const QString nome = avanzo.fileName();
        const QStringView coda = QStringView(nome).sliced(prefisso.size());
        const bool nomeTemporaneo = std::all_of(coda.begin(), coda.end(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        });
        if (nomeTemporaneo && !avanzo.isSymLink() && avanzo.lastModified().toUTC() < limite)
            QFile::remove(avanzo.absoluteFilePath());
    }
}

// The error code of the call that just failed, kept before anything else
// can change it.
int UltimoErrore()
{
    return errno;
}

// Writes percorso whole through scrivi, or leaves it as it was. On a failure
// *errore holds the system's code of the step that failed (0 when scrivi
// failed without one).
bool ScriviAtomico(const QString &percorso, const std::function<bool(QFileDevice &)> &scrivi, int *errore = nullptr)
{
    int codice = 0;
    const auto fallita = [&](int c) {
        if (errore)
            *errore = c;
        return false;
    };
    // QSaveFile::commit() of Qt 6.4 ignores failures of its final flush and
    // sync and would rename a truncated file over a good one, so every step is
    // checked here and a failure cancels the write before commit().
    QSaveFile file(percorso);
    file.setDirectWriteFallback(false);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        codice = UltimoErrore();
        // QSaveFile refuses a folder or a file it may not replace before
        // asking the system.
        if (codice == 0) {
            const QFileInfo esistente(percorso);
            codice = esistente.isDir() ? EISDIR : esistente.exists() ? EACCES : 0;
        }
        return fallita(codice);
    }
    bool scritto = scrivi(file);
    if (!scritto)
        codice = UltimoErrore();
    else {
        errno = 0;
        scritto = file.flush() && Sincronizza(file);
        if (!scritto)
            codice = UltimoErrore();
    }
    if (!scritto) {
        file.cancelWriting();
        file.commit();
        return fallita(codice);
    }
    errno = 0;
    if (!file.commit())
        return fallita(UltimoErrore());
    SincronizzaCartella(QFileInfo(percorso).absolutePath());
    RimuoviAvanzi(percorso);
    return true;
}

} // namespace

bool SalvaAtomico(const QString &percorso, const QByteArray &dati, int *errore)
{
    return ScriviAtomico(
        percorso, [&dati](QFileDevice &file) { return file.write(dati) == dati.size(); }, errore);
}

bool StessoFile(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    // The volume and the file index name a file whatever path reached it.
    const auto identita = [](const QString &percorso, BY_HANDLE_FILE_INFORMATION &info) {
        const HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(percorso).utf16()), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        const bool letto = GetFileInformationByHandle(h, &info) != 0;
        CloseHandle(h);
        return letto;
    };
    BY_HANDLE_FILE_INFORMATION ia {}, ib {};
    return identita(a, ia) && identita(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber
        && ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
#else
    struct stat sa {
    }, sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
}

EsitoCopia CopiaAtomica(const QString &sorgente, const QString &destinazione, int *errore,
                        const AvanzamentoCopia &avanzamento)
{
    int codice = 0;
    const auto esito = [&](EsitoCopia e) {
        if (errore)
            *errore = e == EsitoCopia::Copiata || e == EsitoCopia::StessoFile ? 0 : codice;
        return e;
    };
    // Regular files only: a pipe or a device could block for ever or never end.
    const QFileInfo info(sorgente);
    if (!info.isFile()) {
        codice = info.exists() ? 0 : ENOENT;
        return esito(EsitoCopia::SorgenteIllegibile);
    }
    // Copying a file onto itself through the temporary file would work, but
    // it would rewrite a document for nothing and break its hard links.
    if (StessoFile(sorgente, destinazione))
        return esito(EsitoCopia::StessoFile);
    QFile origine;
    errno = 0;
    if (ApriFileRegolare(origine, sorgente, std::numeric_limits<qint64>::max()) != Lettura::Letto) {
        codice = UltimoErrore();
        return esito(EsitoCopia::SorgenteIllegibile);
    }

    constexpr qint64 Pezzo = 1024 * 1024;
    bool letto = true;
    bool annullata = false;
    const bool copiata = ScriviAtomico(
        destinazione,
        [&](QFileDevice &file) {
#ifndef Q_OS_WIN
            // The copy keeps the source's permission bits: a private
            // document stays private.
            struct stat stato {
            };
            if (::fstat(origine.handle(), &stato) != 0 || ::fchmod(file.handle(), stato.st_mode & 07777) != 0)
                return false;
#endif
            QByteArray buffer(Pezzo, Qt::Uninitialized);
            qint64 copiati = 0;
            for (;;) {
                errno = 0;
                const qint64 n = origine.read(buffer.data(), Pezzo);
                if (n < 0)
                    return letto = false;
                if (n == 0)
                    return true;
                if (file.write(buffer.constData(), n) != n)
                    return false;
                copiati += n;
                if (avanzamento && !avanzamento(copiati)) {
                    errno = 0;
                    annullata = true;
                    return false;
                }
            }
        },
        &codice);
    if (copiata)
        return esito(EsitoCopia::Copiata);
    if (annullata)
        return esito(EsitoCopia::Annullata);
    return esito(letto ? EsitoCopia::ScritturaFallita : EsitoCopia::SorgenteIllegibile);
}

bool CreaCartella(const QString &percorso, int *errore)
{
    errno = 0;
    if (QDir().mkpath(percorso))
        return true;
    int codice = UltimoErrore();
    // mkpath stops at a file standing where a folder should be without an
    // error code of its own.
    if (codice == 0 || codice == EEXIST)
        codice = ENOTDIR;
    if (errore)
        *errore = codice;
    return false;
}

QString Causa(int errore)
{
    switch (errore) {
    case ENOSPC:
        return u"il disco è pieno"_s;
#ifdef EDQUOT
    case EDQUOT:
        return u"lo spazio su disco assegnato all'utente è esaurito"_s;
#endif
    case EFBIG:
        return u"il file è più grande di quanto il disco o il sistema consentano"_s;
    case EROFS:
        return u"il disco è in sola lettura"_s;
    case EACCES:
    case EPERM:
        return u"accesso negato: mancano i permessi necessari"_s;
    case ENOENT:
        return u"il file o la cartella non esiste"_s;
    case ENOTDIR:
        return u"un file occupa il posto di una cartella del percorso"_s;
    case EISDIR:
        return u"al posto del file c'è una cartella"_s;
    case ENAMETOOLONG:
        return u"il nome o il percorso è troppo lungo"_s;
    case EIO:
        return u"errore di lettura o scrittura del disco"_s;
    case EMFILE:
    case ENFILE:
        return u"troppi file aperti"_s;
    case EBUSY:
    case ETXTBSY:
        return u"il file è in uso"_s;
    case ENOMEM:
        return u"memoria insufficiente"_s;
    case EXDEV:
        return u"il file si trova su un altro disco"_s;
    case 0:
        return u"non è un file regolare (è una cartella, una periferica o una pipe)"_s;
    default:
        return u"errore di sistema n. "_s + QString::number(errore);
    }
}

Lettura::Esito ApriFileRegolare(QFile &file, const QString &percorso, qint64 massimo)
{
#ifdef Q_OS_WIN
    const QFileInfo info(percorso);
    if (!info.exists()) // nothing there, or a link to nothing
        return Lettura::Mancante;
    if (!info.isFile() || info.size() > massimo)
        return Lettura::Illeggibile;
    file.setFileName(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return Lettura::Illeggibile;
#else
    // Opened without waiting, and checked on the open handle, so that a pipe
    // there cannot block the read. Nothing there, a link to nothing or a
    // file where a folder should be is a missing file.
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? Lettura::Mancante : Lettura::Illeggibile;
    struct stat stato {
    };
    if (::fstat(fd, &stato) != 0 || !S_ISREG(stato.st_mode) || stato.st_size > massimo
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Lettura::Illeggibile;
    }
#endif
    return Lettura::Letto;
}

Lettura LeggiFileRegolare(const QString &percorso, qint64 massimo)
{
    Lettura lettura;
    QFile file;
    lettura.esito = ApriFileRegolare(file, percorso, massimo);
    if (lettura.esito != Lettura::Letto)
        return lettura;
    lettura.esito = Lettura::Illeggibile;
    // The file may grow while it is read: at most massimo + 1 bytes are taken.
    QByteArray dati(qsizetype(qMin(file.size(), massimo)) + 1, Qt::Uninitialized);
    qint64 letti = 0;
    while (letti < dati.size()) {
        const qint64 n = file.read(dati.data() + letti, dati.size() - letti);
        if (n < 0)
            return lettura;
        if (n == 0)
            break;
        letti += n;
    }
    if (letti > massimo)
        return lettura;
    dati.truncate(letti);
    lettura.dati = std::move(dati);
    lettura.esito = Lettura::Letto;
    return lettura;
}

Impronta ImprontaFile(const QString &percorso)
{
    Impronta impronta;
#ifdef Q_OS_WIN
    const QFileInfo info(percorso);
    if (!info.exists())
        return impronta;
    impronta.esiste = true;
    impronta.dimensione = info.size();
    impronta.modificaNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
#else
    struct stat stato {
    };
    if (::stat(QFile::encodeName(percorso).constData(), &stato) != 0)
        return impronta;
    impronta.esiste = true;
    impronta.dimensione = stato.st_size;
    impronta.modificaNs = qint64(stato.st_mtim.tv_sec) * 1000000000 + stato.st_mtim.tv_nsec;
    // A file replaced by a rename is another file, even with the same size
    // and time.
    impronta.identita = quint64(stato.st_ino) ^ (quint64(stato.st_dev) << 40);
#endif
    return impronta;
}

bool Recente(const Impronta &impronta)
{
    const qint64 adessoNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
    return impronta.esiste && impronta.modificaNs > adessoNs - qint64(3) * 1000000000;
}

bool Installa(const QString &temporaneo, const QString &destinazione)
{
#ifdef Q_OS_WIN
    const bool fatto = MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(temporaneo).utf16()),
                                   reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(destinazione).utf16()),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
        != 0;
#else
    const bool fatto =
        std::rename(QFile::encodeName(temporaneo).constData(), QFile::encodeName(destinazione).constData()) == 0;
#endif
    if (fatto)
        SincronizzaCartella(QFileInfo(destinazione).absolutePath());
    return fatto;
}

Temporaneo::Temporaneo(QString percorso) : m_percorso(std::move(percorso))
{}

Temporaneo::~Temporaneo()
{
    if (!m_percorso.isEmpty())
        QFile::remove(m_percorso);
}

void IgnoraLimiteDimensione()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace FileSicuro
