#pragma once
// The restore of a program folder from a backup, and the take-up of a
// restore that was interrupted.
#include "app/Postazioni.h"
#include "manutenzione/Copia.h"
#include <QDateTime>
#include <QString>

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
// their workstations.
QString MessaggioCartellaInUso(const QList<Postazioni::Postazione> &altre);

// The message for the user when RiprendiRipristino returned false.
QString MessaggioRipresaFallita(const QString &cartella);

// Where Ripristina keeps the copy of the data it replaces.
inline const QString CartellaCopieRipristino = QStringLiteral("Copie_di_sicurezza");

} // namespace Manutenzione
