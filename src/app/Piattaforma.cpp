/*
 * Reads the calling thread's processor time with one system call per platform, chosen at compile
 * time.
 */
#include "app/Piattaforma.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <time.h>
#endif

namespace Piattaforma {

qint64 MillisecondiDelThread()
{
#ifdef Q_OS_WIN
    FILETIME creazione, fine, kernel, utente;
    if (!GetThreadTimes(GetCurrentThread(), &creazione, &fine, &kernel, &utente))
        return 0;
    const auto cento = [](const FILETIME &t) { return qint64(t.dwHighDateTime) << 32 | t.dwLowDateTime; };
    // FILETIME counts 100-nanosecond units, so 25,000,000 units of kernel plus user time divided
    // by 10,000 gives 2,500 ms.
    return (cento(kernel) + cento(utente)) / 10'000;
#else
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
#endif
}

} // namespace Piattaforma
