/* Loaded with LD_PRELOAD into fault tests:
 * - while ORV_GUASTO_SYNC is set, fdatasync and fsync fail with EIO, as a
 *   disk that cannot keep what it was given;
 * - while ORV_GUASTO_BYTE=N is set, writes to regular files succeed for N
 *   bytes in all (the last one short), then fail with ENOSPC, as a disk that
 *   fills up. (Lock failures: see the end of the file.) */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

static int guasto(void)
{
    return getenv("ORV_GUASTO_SYNC") != NULL;
}

int fdatasync(int fd)
{
    if (guasto()) {
        errno = EIO;
        return -1;
    }
    int (*vero)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    return vero(fd);
}

int fsync(int fd)
{
    if (guasto()) {
        errno = EIO;
        return -1;
    }
    int (*vero)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return vero(fd);
}

static long long scritti = 0;

/* How many of n bytes may be written to fd now; -1 when none. */
static ssize_t ammessi(int fd, size_t n)
{
    const char *budget = getenv("ORV_GUASTO_BYTE");
    struct stat stato;
    if (budget == NULL || fstat(fd, &stato) != 0 || !S_ISREG(stato.st_mode))
        return (ssize_t)n;
    const long long resto = atoll(budget) - scritti;
    if (resto <= 0)
        return -1;
    return (ssize_t)((long long)n < resto ? (long long)n : resto);
}

ssize_t write(int fd, const void *dati, size_t n)
{
    ssize_t (*vero)(int, const void *, size_t) = (ssize_t(*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
    const ssize_t quanti = ammessi(fd, n);
    if (quanti < 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t fatti = vero(fd, dati, (size_t)quanti);
    if (fatti > 0)
        scritti += fatti;
    return fatti;
}

/* While ORV_GUASTO_BLOCCHI is set, every lock request (fcntl record locks
 * and flock) fails with ENOLCK, as a network mount without a lock manager. */
#include <fcntl.h>
#include <stdarg.h>
#include <sys/file.h>

static int senza_blocchi(int cmd)
{
    if (getenv("ORV_GUASTO_BLOCCHI") == NULL)
        return 0;
    switch (cmd) {
    case F_SETLK:
    case F_SETLKW:
    case F_GETLK:
#ifdef F_OFD_SETLK
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
    case F_OFD_GETLK:
#endif
        return 1;
    default:
        return 0;
    }
}

static int inoltra(const char *nome, int fd, int cmd, void *argomento)
{
    if (senza_blocchi(cmd)) {
        errno = ENOLCK;
        return -1;
    }
    int (*vero)(int, int, ...) = (int (*)(int, int, ...))dlsym(RTLD_NEXT, nome);
    return vero(fd, cmd, argomento);
}

int fcntl(int fd, int cmd, ...)
{
    va_list argomenti;
    va_start(argomenti, cmd);
    void *argomento = va_arg(argomenti, void *);
    va_end(argomenti);
    return inoltra("fcntl", fd, cmd, argomento);
}

int fcntl64(int fd, int cmd, ...)
{
    va_list argomenti;
    va_start(argomenti, cmd);
    void *argomento = va_arg(argomenti, void *);
    va_end(argomenti);
    return inoltra("fcntl64", fd, cmd, argomento);
}

int flock(int fd, int operazione)
{
    if (getenv("ORV_GUASTO_BLOCCHI") != NULL) {
        errno = ENOLCK;
        return -1;
    }
    int (*vero)(int, int) = (int (*)(int, int))dlsym(RTLD_NEXT, "flock");
    return vero(fd, operazione);
}
