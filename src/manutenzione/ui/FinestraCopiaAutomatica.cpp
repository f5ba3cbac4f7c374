#include "manutenzione/ui/FinestraCopiaAutomatica.h"

#include "app/ui/UiLavoro.h"
#include "manutenzione/CopiaAutomatica.h"

#include <QProgressDialog>

namespace Manutenzione {

EsitoCopiaAutomatica CopiaAutomaticaConAvanzamento(const QString &cartella, const QDateTime &quando)
{
    EsitoCopiaAutomatica risultato;
    QProgressDialog avanzamento(QStringLiteral("Copia di sicurezza automatica in corso..."), QStringLiteral("Annulla"),
                                0, 1000);
    avanzamento.setObjectName(QStringLiteral("dlgCopiaAutomatica"));
    avanzamento.setWindowTitle(QStringLiteral(" Orvanta - copia automatica"));
    avanzamento.setAutoClose(false);
    avanzamento.setAutoReset(false);
    avanzamento.setMinimumDuration(700);
    avanzamento.setValue(0);
    {
        // The work ends before the progress window goes, with its own timer
        // that would show it again and the progress still queued for it.
        TLavoro lavoro;
        QObject::connect(&avanzamento, &QProgressDialog::canceled, &lavoro, &TLavoro::annulla);
        lavoro.avvia(
            [&](const TLavoro::Passo &passo) {
                risultato.esito = EseguiCopiaAutomatica(cartella, quando, passo, &lavoro.annullamento());
            },
            [&avanzamento](int valore) { avanzamento.setValue(valore); }, {});
        lavoro.attendi();
        risultato.annullata = lavoro.annullato();
    }
    return risultato;
}

} // namespace Manutenzione
