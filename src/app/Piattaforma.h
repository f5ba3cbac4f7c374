#pragma once
// The operating-system calls that are not about files (those are in
// FileSicuro), with a POSIX and a Windows half.

#include <QString>
#include <QtGlobal>

namespace Piattaforma {

// Milliseconds of processor time the calling thread has used.
qint64 MillisecondiDelThread();

// The name under which the user logged on to this workstation; empty when
// the system does not tell.
QString NomeUtente();

} // namespace Piattaforma
