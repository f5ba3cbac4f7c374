#pragma once
// The check of a whole program folder without writing anything: the employee
// archive, every work-log file, the photos and the attached documents. Each
// problem found is one line of plain Italian that names the file and, where
// there is one, the card (number and name) so that a clerk can find it in
// the registry.
#include "manutenzione/Operazione.h"
#include <QString>
#include <QStringList>

namespace Manutenzione {

struct EsitoVerifica {
    QStringList rilievi; // one line per problem, in the order found
    int schede = 0; // whole cards read
    qint64 lavori = 0; // whole work entries read
    bool annullata = false; // stopped through its Annullamento before the end
};

// Reads the folder cartella. Each file is read under the same lock that a
// save holds, so a save under way is never read half done. annoCorrente
// completes two-digit years the way the summary does.
EsitoVerifica Verifica(const QString &cartella, int annoCorrente, const Avanzamento &avanzamento = {},
                       const Annullamento *annulla = nullptr);

// "scheda n. 12 (ROSSI MARIO)", or "(senza nome)" for an empty name.
QString NomeScheda(int numero, const QString &nome);

} // namespace Manutenzione
