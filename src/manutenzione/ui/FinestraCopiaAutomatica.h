#pragma once
// The automatic copy that the main program takes when a run ends, with its
// progress window.
#include "manutenzione/Operazione.h"

#include <QDateTime>
#include <QString>

namespace Manutenzione {

struct EsitoCopiaAutomatica {
    EsitoOperazione esito;
    bool annullata = false; // stopped by the user through "Annulla"
};

// Runs the automatic copy of cartella (EseguiCopiaAutomatica) on a thread of
// its own; a progress window with "Annulla" shows up when it takes more
// than a moment, so that the end of the run never seems to hang and can be
// cut short (leaving no copy). Returns once the copy has ended.
EsitoCopiaAutomatica CopiaAutomaticaConAvanzamento(const QString &cartella, const QDateTime &quando);

} // namespace Manutenzione
