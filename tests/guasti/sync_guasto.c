/* Loaded with LD_PRELOAD into one test: while the environment variable
 * ORV_GUASTO_SYNC is set, fdatasync and fsync fail with EIO, as a disk that
 * cannot keep what it was given. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>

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
