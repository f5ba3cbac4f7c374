#pragma once
// The operating-system calls that are not about files (those are in
// FileSicuro), with a POSIX and a Windows half.

#include <QtGlobal>

namespace Piattaforma {

// Milliseconds of processor time the calling thread has used.
qint64 MillisecondiDelThread();

} // namespace Piattaforma
