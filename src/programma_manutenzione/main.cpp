// orvanta-manutenzione: the maintenance commands of a program folder, in a
// small window after the password check, or from the command line for
// scripts and scheduled jobs.
#include "app/Postazioni.h"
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
    // The folder the window works on: the executable's own, or --cartella.
    QString cartella;
    if (argc > 1) {
        int stato = 0;
        {
            // A command runs with no window and no password: only the owner of
            // the folder can run it so.
            QCoreApplication applicazione(argc, argv);
            QStringList argomenti = QCoreApplication::arguments();
            argomenti.removeFirst();
            QTextStream uscita(stdout), errori(stderr);
            stato = Manutenzione::EseguiRigaComando(argomenti, QCoreApplication::applicationDirPath(),
                                                    QDateTime::currentDateTime(), uscita, errori, &cartella);
        }
        if (stato != Manutenzione::ApriFinestra)
            return stato;
    }
    QApplication applicazione(argc, argv);
    QTranslator traduzioneQt;
    ImpostaApplicazione(traduzioneQt);
    if (cartella.isEmpty())
        cartella = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    TApplicazione app(cartella, ServiziQt());
    const Postazioni::Presenza presenza(cartella, QStringLiteral("Orvanta manutenzione"));
    TfrmManutenzione finestra;
    finestra.show();
    return applicazione.exec();
}
