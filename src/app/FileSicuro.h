#pragma once
// Durable writes: a synced file handle, and whole-file replacement that never
// leaves a half-written file under the real name.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QFile;
class QFileDevice;

namespace FileSicuro {

// Hands the file's written data to the disk (fdatasync, FlushFileBuffers).
bool Sincronizza(QFileDevice &file);
// Takes an exclusive lock on the whole of an open file, trying for up to
// attesaMs milliseconds. The lock is a POSIX record lock owned by the open
// file (not by the process), the kind that NFS and SMB clients pass to the
// file server, so that copies of the program on several workstations exclude
// one another; a whole-file flock is taken beside it for older copies that
// know only that one. Occupato when another holder keeps it that long;
// NonSupportato when the file system refuses locks (ENOLCK and kin), which is
// never taken for a lock held.
enum class EsitoBlocco { Preso, Occupato, NonSupportato, Fallito };
EsitoBlocco BloccaFile(QFileDevice &file, int attesaMs);
// The same, true only when the lock was taken.
bool Blocca(QFileDevice &file, int attesaMs);
void Sblocca(QFileDevice &file);
// Whether another open file (in this process or any other, on this
// workstation or another one) holds a lock on the open file.
enum class StatoBlocco { Libero, Tenuto, Ignoto };
StatoBlocco BloccoAltrui(QFileDevice &file);

// True when the open file is a regular file (not a pipe, a device or a
// socket put in its place).
bool Regolare(QFileDevice &file);

// Makes the entries of a folder durable: a file created, renamed or removed
// there survives a power cut only once its folder is synced.
bool SincronizzaCartella(const QString &cartella);

// Replaces (or creates) percorso with dati: a temporary file in the same
// folder is written, flushed and synced, each step checked, then renamed over
// the old file. On any failure the temporary file is removed, the old file
// stays whole and false is returned, with the system's error code in *errore
// when given. Temporary files of percorso that an earlier replacement left
// behind (killed before its rename) are removed.
bool SalvaAtomico(const QString &percorso, const QByteArray &dati, int *errore = nullptr);

// True when a and b name one and the same file on disk: the same path, a
// symbolic link to it or a hard link. False when either does not exist.
bool StessoFile(const QString &a, const QString &b);

enum class EsitoCopia {
    Copiata,
    StessoFile, // sorgente is destinazione itself; nothing was touched
    SorgenteIllegibile, // not a regular file, or a read failed
    ScritturaFallita,
    Annullata, // stopped by avanzamento; nothing was touched
};

// Told the bytes copied so far after each piece; false stops the copy.
using AvanzamentoCopia = std::function<bool(qint64 copiati)>;

// Copies the regular file sorgente onto destinazione the way SalvaAtomico
// writes, piece by piece so that a file of any size passes through a small
// buffer. The copy keeps the permission bits of sorgente. An existing
// destinazione is replaced only by a whole, synced copy; on any failure it
// stays as it was and no temporary file is left. On a failure, *errore (when
// given) receives the system's error code, 0 when there is none (a source that
// is not a regular file).
EsitoCopia CopiaAtomica(const QString &sorgente, const QString &destinazione, int *errore = nullptr,
                        const AvanzamentoCopia &avanzamento = {});

// Creates the folder percorso with any missing folder above it; true when it
// exists as a folder afterwards. On a failure, *errore receives the system's
// error code.
bool CreaCartella(const QString &percorso, int *errore = nullptr);

// The system's reason for the error code errore, told in Italian without a
// final full stop ("il disco è pieno"). Code 0, which a copy gives for a
// source that is not a regular file, says so.
QString Causa(int errore);

// Reads a whole file that the program did not write itself and must not trust:
// only a regular file of at most massimo bytes is read (a pipe, a device or a
// folder in its place is never opened for reading, so nothing can block or
// flood the program). Mancante when nothing is there, a dangling link
// included; Illeggibile for anything else that cannot be read so.
struct Lettura {
    enum Esito { Letto, Mancante, Illeggibile };
    Esito esito = Illeggibile;
    QByteArray dati;
};
Lettura LeggiFileRegolare(const QString &percorso, qint64 massimo);

// Opens percorso for reading with the same care, for a caller that reads it
// piece by piece: Letto when file is open on a regular file of at most
// massimo bytes.
Lettura::Esito ApriFileRegolare(QFile &file, const QString &percorso, qint64 massimo);

// What tells one state of a file from another without reading it: size,
// modification time and file identity. Two equal marks mean the file was not
// rewritten or replaced in between (as far as the file system's clock can
// tell); a missing file has the mark of nothing.
struct Impronta {
    bool esiste = false;
    qint64 dimensione = 0;
    qint64 modificaNs = 0;
    quint64 identita = 0;
    bool operator==(const Impronta &) const = default;
};
Impronta ImprontaFile(const QString &percorso);
// True when the mark's time is within the last few seconds: another write in
// the same tick of the file system's clock would leave the mark unchanged, so
// a recent mark proves nothing.
bool Recente(const Impronta &impronta);
// Puts the whole file temporaneo, already synced, in the place of
// destinazione by one rename over it, then syncs the folder: at every moment
// destinazione is the old file or the new one, never missing. False, with
// both left as they were, when the rename fails (destinazione a folder, or on
// another file system).
bool Installa(const QString &temporaneo, const QString &destinazione);

// Removes the file percorso when it goes out of scope, unless released: the
// temporary file of a write that has not yet been installed.
class Temporaneo
{
public:
    explicit Temporaneo(QString percorso);
    ~Temporaneo();
    Temporaneo(const Temporaneo &) = delete;
    Temporaneo &operator=(const Temporaneo &) = delete;

    const QString &percorso() const { return m_percorso; }
    // The file is kept from now on (it has been installed, or it is the result).
    void rilascia() { m_percorso.clear(); }

private:
    QString m_percorso;
};

// Ignores the signal that a write beyond the process's file-size limit
// raises, so that such a write fails with an error that is reported instead
// of killing the program.
void IgnoraLimiteDimensione();

} // namespace FileSicuro
