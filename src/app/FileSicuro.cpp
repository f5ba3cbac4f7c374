#include "app/FileSicuro.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <algorithm>

#include <functional>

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

bool Blocca(QFileDevice &file, int attesaMs)
{
    const int fd = file.handle();
    if (fd < 0)
        return false;
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
#ifdef Q_OS_WIN
        OVERLAPPED dove {};
        if (LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(fd)),
                       LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &dove))
            return true;
#else
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
#endif
        if (tempo.elapsed() >= attesaMs)
            return false;
        QThread::msleep(20);
    }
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

// Writes percorso whole through scrivi, or leaves it as it was.
bool ScriviAtomico(const QString &percorso, const std::function<bool(QFileDevice &)> &scrivi)
{
    // QSaveFile::commit() of Qt 6.4 ignores failures of its final flush and
    // sync and would rename a truncated file over a good one, so every step is
    // checked here and a failure cancels the write before commit().
    QSaveFile file(percorso);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool scritto = scrivi(file) && file.flush() && Sincronizza(file);
    if (!scritto) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit())
        return false;
    SincronizzaCartella(QFileInfo(percorso).absolutePath());
    RimuoviAvanzi(percorso);
    return true;
}

} // namespace

bool SalvaAtomico(const QString &percorso, const QByteArray &dati)
{
    return ScriviAtomico(percorso, [&dati](QFileDevice &file) { return file.write(dati) == dati.size(); });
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

EsitoCopia CopiaAtomica(const QString &sorgente, const QString &destinazione)
{
    // Regular files only: a pipe or a device could block for ever or never end.
    if (!QFileInfo(sorgente).isFile())
        return EsitoCopia::SorgenteIllegibile;
    // Copying a file onto itself through the temporary file would work, but
    // it would rewrite a document for nothing and break its hard links.
    if (StessoFile(sorgente, destinazione))
        return EsitoCopia::StessoFile;
    QFile origine(sorgente);
    if (!origine.open(QIODevice::ReadOnly))
        return EsitoCopia::SorgenteIllegibile;

    constexpr qint64 Pezzo = 1024 * 1024;
    bool letto = true;
    const bool copiata = ScriviAtomico(destinazione, [&](QFileDevice &file) {
        QByteArray buffer(Pezzo, Qt::Uninitialized);
        for (;;) {
            const qint64 n = origine.read(buffer.data(), Pezzo);
            if (n < 0)
                return letto = false;
            if (n == 0)
                return true;
            if (file.write(buffer.constData(), n) != n)
                return false;
        }
    });
    if (copiata)
        return EsitoCopia::Copiata;
    return letto ? EsitoCopia::ScritturaFallita : EsitoCopia::SorgenteIllegibile;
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
