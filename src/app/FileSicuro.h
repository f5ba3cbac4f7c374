#pragma once
// Durable writes: a synced file handle, and whole-file replacement that never
// leaves a half-written file under the real name.

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace FileSicuro {

// Hands the file's written data to the disk (fdatasync, FlushFileBuffers).
bool Sincronizza(QFileDevice &file);

// Replaces (or creates) percorso with dati: a temporary file in the same
// folder is written, flushed and synced, each step checked, then renamed over
// the old file. On any failure the temporary file is removed, the old file
// stays whole and false is returned.
bool SalvaAtomico(const QString &percorso, const QByteArray &dati);

} // namespace FileSicuro
