/* Loaded with LD_PRELOAD into fault tests:
 * - while ORV_GUASTO_SYNC is set, fdatasync and fsync fail with EIO, as a
 *   disk that cannot keep what it was given;
 * - while ORV_GUASTO_BYTE=N is set, writes to regular files succeed for N
 *   bytes in all (the last one short), then fail with ENOSPC, as a disk that
 *   fills up. */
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
