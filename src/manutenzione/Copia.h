#pragma once
// The backup of a program folder: one .zip file holding the employee
// archive, the work logs, the photos, the attached documents and the
// password store, and the check that reads such a file back.
#include "app/Postazioni.h"
#include "manutenzione/Verifica.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Manutenzione {

struct EsitoOperazione {
    bool riuscita = false;
    QString messaggio; // the Italian sentence that tells what happened
    QString percorso; // the file or folder written, when one was
    int file = 0; // files copied, restored or exported
};

// The data files of the folder, as paths relative to it with '/': the
// archive and its journal, the password store, and every regular file of
// the work-log, photo and attachment folders. Sorted.
QStringList FileDati(const QString &cartella);

// The data folders of a program folder (work logs, photos, attachments),
// whose every file a backup holds.
QStringList CartelleDati();

// True when cartella (an existing folder) is one of the data folders of
// cartellaProgramma or lies inside one, by whatever path it is named: a
// backup written there would be held by every later backup.
bool TraIDati(const QString &cartellaProgramma, const QString &cartella);

// "Orvanta_copia_2024-03-01_14-05-09.zip"
QString NomeCopia(const QDateTime &quando);

// Writes the backup of cartella to destinazione (a .zip path). Each file is
// read under the lock that saves hold on it, so no save under way can tear
// it. The zip is written under a temporary name beside destinazione, synced,
// every entry is read back against its checksum, and only then is it renamed
// to destinazione; on any failure nothing is left under either name.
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

// True when percorso (relative, '/') is a path a backup may hold.
bool PercorsoAmmesso(const QString &percorso);

} // namespace Manutenzione

namespace Manutenzione {

// Replaces the data of cartella with those of the backup zip, refused while
// another program works on the folder (Postazioni). The zip is
// first read back whole (ControllaCopia); then the current data are saved as
// a backup of their own in the folder Copie_di_sicurezza of cartella; then
// the zip is unpacked beside the data and the data files and folders are
// exchanged by renames, put back as they were if one fails.
EsitoOperazione Ripristina(const QString &cartella, const QString &zip, const QDateTime &quando,
                           const Avanzamento &avanzamento = {});

// Finishes what a restore killed part way left: while its list of the data
// present before is there, the data are put back as they were; its working
// folders are removed. Ripristina calls it first; so do every command and
// the main program when it starts. False when the old data could not all be
// put back: the list and the old data are then left where they are, for a
// later run to finish, and nothing must work on the folder meanwhile.
bool RiprendiRipristino(const QString &cartella);

// Why a restore is refused while other programs work on the folder, naming
// their workstations; and the warning before a copy taken meanwhile.
QString MessaggioCartellaInUso(const QList<Postazioni::Postazione> &altre);
QString AvvisoCopiaCondivisa(const QList<Postazioni::Postazione> &altre);

// The message for the user when RiprendiRipristino returned false.
QString MessaggioRipresaFallita(const QString &cartella);

// Where Ripristina keeps the copy of the data it replaces.
inline const QString CartellaCopieRipristino = QStringLiteral("Copie_di_sicurezza");

} // namespace Manutenzione
