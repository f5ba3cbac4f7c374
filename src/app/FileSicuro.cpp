#include "app/FileSicuro.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace FileSicuro {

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

// After a rename the new directory entry is durable only once the folder
// itself is synced.
void SincronizzaCartella(const QString &cartella)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(cartella);
#endif
}

} // namespace

bool SalvaAtomico(const QString &percorso, const QByteArray &dati)
{
    // QSaveFile::commit() of Qt 6.4 ignores failures of its final flush and
    // sync and would rename a truncated file over a good one, so every step is
    // checked here and a failure cancels the write before commit().
    QSaveFile file(percorso);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool scritto = file.write(dati) == dati.size() && file.flush() && Sincronizza(file);
    if (!scritto) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit())
        return false;
    SincronizzaCartella(QFileInfo(percorso).absolutePath());
    return true;
}

} // namespace FileSicuro
