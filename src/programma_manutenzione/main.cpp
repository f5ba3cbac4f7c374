// orvanta-manutenzione: the maintenance commands of a program folder, from
// the command line for scripts and scheduled jobs.
#include "manutenzione/RigaComando.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // A write beyond a file-size limit must fail with an error that is
    // reported, not kill the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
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
