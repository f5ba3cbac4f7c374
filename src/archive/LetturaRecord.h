#pragma once
// The read-only pass over a whole file of fixed records, for the readers
// that take every record once (the check, the export): the file is opened
// for reading only, never created, and read a block at a time under the
// lock that saves hold, so a save under way is never read half done.

#include <QFile>
#include <QString>

#include <functional>

namespace LetturaRecord {

struct Esito {
    enum Stato {
        Letto, // every whole record was visited
        NonRegolare, // nothing there, or not a regular file (a pipe, a device, a folder)
        NonApribile, // a regular file that cannot be opened for reading
        Occupato, // a save held the lock longer than a write waits
        Interrotto, // a read failed part way
    };
    Stato stato = NonApribile;
    qint64 record = 0; // whole records visited
    qint64 coda = 0; // stray bytes after the last whole record, when Letto
};

// Calls visita(indice from 0, bytes of the record) for every whole record of
// percorso, records of dimensione bytes, in file order.
Esito Scorri(const QString &percorso, qsizetype dimensione,
             const std::function<void(qint64 indice, const char *record)> &visita);

// Single records of a file looked up again by number, each read under the
// lock, for a reader that keeps only record numbers while it passes over
// the files and reads a record again when it has to name it.
class Consulta
{
public:
    Consulta(const QString &percorso, qsizetype dimensione);
    Consulta(const Consulta &) = delete;
    Consulta &operator=(const Consulta &) = delete;

    // Record indice (from 0) into destinazione; false when it cannot be read.
    bool leggi(qint64 indice, char *destinazione);

private:
    QString m_percorso;
    qsizetype m_dimensione;
    QFile m_file;
};

} // namespace LetturaRecord
