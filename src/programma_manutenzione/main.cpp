// orvanta-manutenzione: the maintenance commands of a program folder, in a
// small window after the password check, or from the command line for
// scripts and scheduled jobs.
#include "app/ui/UiApplicazione.h"
#include "manutenzione/RigaComando.h"
#include "manutenzione/ui/TfrmManutenzione.h"
#include "programma/Programma.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>

#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // A write beyond a file-size limit must fail with an error that is
    // reported, not kill the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (argc > 1) {
        // No window and no password: only the owner of the folder can run it so.
        QCoreApplication applicazione(argc, argv);
        QStringList argomenti = QCoreApplication::arguments();
        argomenti.removeFirst();
        QTextStream uscita(stdout), errori(stderr);
        const int stato = Manutenzione::EseguiRigaComando(argomenti, QCoreApplication::applicationDirPath(),
                                                          QDateTime::currentDateTime(), uscita, errori);
        if (stato != Manutenzione::ApriFinestra)
            return stato;
        errori << Manutenzione::TestoAiuto();
        return 1;
    }
    QApplication applicazione(argc, argv);
    QTranslator traduzioneQt;
    ImpostaApplicazione(traduzioneQt);
    TApplicazione app(QDir(QCoreApplication::applicationDirPath()).absolutePath(), ServiziQt());
    TfrmManutenzione finestra;
    finestra.show();
    return applicazione.exec();
}
