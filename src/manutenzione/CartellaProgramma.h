#pragma once
// What a program folder holds, the one list that the copy, the restore, the
// check and the export work from: the files at its root and the data
// folders, each name taken from the module that owns the file.
#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

namespace Manutenzione {

// The data files at the root of a program folder: the employee archive and
// its rollback journal, the password store, the change history and its
// anchor (its index is made again from the history when needed).
QStringList FileRadice();

// The data folders of a program folder (work logs, photos, attachments),
// whose every file a backup holds.
QStringList CartelleDati();

// The data files of the folder, as paths relative to it with '/': the
// files at its root that are there, and every regular file of the data
// folders, rollback journals left out. Sorted.
QStringList FileDati(const QString &cartella);

// The names of the entries of cartella that match modello (without regard to
// case) and filtri, sorted by name. Only the names are kept, never an object
// per entry, so that a folder of a million work logs is listed in the memory
// its names take.
QStringList NomiInCartella(const QString &cartella, const QString &modello, QDir::Filters filtri);

// True when cartella (an existing folder) is one of the data folders of
// cartellaProgramma or lies inside one, by whatever path it is named: a
// backup written there would be held by every later backup.
bool TraIDati(const QString &cartellaProgramma, const QString &cartella);

// True when percorso (relative, '/') is a path a backup may hold.
bool PercorsoAmmesso(const QString &percorso);

// Reads a file of fixed records whole through the archive's read-only pass,
// calling visita for each whole record. Returns false, with a finding in
// Italian that names the file as nomeMostrato, when the file could not be
// read; notes stray tail bytes.
bool LeggiRecord(const QString &percorso, const QString &nomeMostrato, qsizetype dimensione, QStringList &rilievi,
                 const std::function<void(qint64 indice, const char *record)> &visita);

} // namespace Manutenzione
