#pragma once
// The backup of a program folder: one .zip file holding the employee
// archive, the work logs, the photos, the attached documents and the
// password store, and the check that reads such a file back.
#include "app/Postazioni.h"
#include "manutenzione/CartellaProgramma.h"
#include "manutenzione/Operazione.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Manutenzione {

// "Orvanta_copia_2024-03-01_14-05-09.zip"
QString NomeCopia(const QDateTime &quando);

// The warning before a copy taken while other programs work on the folder,
// naming their workstations.
QString AvvisoCopiaCondivisa(const QList<Postazioni::Postazione> &altre);

// Writes the backup of cartella to destinazione (a .zip path). Each file is
// read under the lock that saves hold on it, so no save under way can tear
// it. The zip is written under a temporary name beside destinazione, synced,
// every entry is read back against its checksum, and only then is it renamed
// over destinazione; on any failure nothing is left under either name, and
// an older file under that name stays as it was.
EsitoOperazione Copia(const QString &cartella, const QString &destinazione, const QDateTime &quando,
                      const Avanzamento &avanzamento = {}, const Annullamento *annulla = nullptr);

// What a backup says of itself, once every entry has been read back whole.
struct InfoCopia {
    bool valida = false;
    QString messaggio; // why the file was refused
    QDateTime quando; // when the copy was taken
    int schede = 0; // cards in its archive
    QStringList file; // its entries, relative paths
};

// Opens zip and reads every entry back, checking its checksum, that it is a
// backup of this program, and that every entry is a plain file whose path
// stays inside a program folder among the data files.
InfoCopia ControllaCopia(const QString &zip, const Avanzamento &avanzamento = {},
                         const Annullamento *annulla = nullptr);

} // namespace Manutenzione
