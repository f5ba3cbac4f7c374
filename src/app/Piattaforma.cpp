#include "app/Piattaforma.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pwd.h>
#include <time.h>
#include <unistd.h>
#endif

namespace Piattaforma {

qint64 MillisecondiDelThread()
{
#ifdef Q_OS_WIN
    FILETIME creazione, fine, kernel, utente;
    if (!GetThreadTimes(GetCurrentThread(), &creazione, &fine, &kernel, &utente))
        return 0;
    const auto cento = [](const FILETIME &t) { return qint64(t.dwHighDateTime) << 32 | t.dwLowDateTime; };
    return (cento(kernel) + cento(utente)) / 10'000;
#else
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
#endif
}

QString NomeUtente()
{
#ifdef Q_OS_WIN
    wchar_t nome[257];
    DWORD lunghezza = 257;
    if (!GetUserNameW(nome, &lunghezza) || lunghezza == 0)
        return {};
    return QString::fromWCharArray(nome, int(lunghezza) - 1);
#else
    struct passwd voce {
    };
    struct passwd *trovata = nullptr;
    char spazio[4096];
    if (::getpwuid_r(::geteuid(), &voce, spazio, sizeof spazio, &trovata) != 0 || !trovata || !trovata->pw_name)
        return {};
    return QString::fromLocal8Bit(trovata->pw_name);
#endif
}

} // namespace Piattaforma
