// The window of the maintenance program, as a plugin that the executable
// loads only when no command is given: the commands of scripts and
// scheduled jobs never load the widgets.
#include "app/Postazioni.h"
#include "app/ui/UiApplicazione.h"
#include "manutenzione/ui/TfrmManutenzione.h"
#include "programma/Programma.h"

#include <QApplication>
#include <QTranslator>

extern "C" Q_DECL_EXPORT int OrvantaFinestraManutenzione(int *argc, char **argv, const QString *cartella)
{
    QApplication applicazione(*argc, argv);
    QTranslator traduzioneQt;
    ImpostaApplicazione(traduzioneQt);
    TApplicazione app(*cartella, ServiziQt());
    // Marked as in the folder, like the main program, so that a restore
    // elsewhere waits for it.
    const Postazioni::Presenza presenza(*cartella, QStringLiteral("Orvanta manutenzione"));
    TfrmManutenzione finestra;
    finestra.show();
    return applicazione.exec();
}
