#include "app/FileSicuro.h"
#include "programma/Programma.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // A write beyond a file-size limit must fail with an error the archive
    // reports, not kill the program.
    FileSicuro::IgnoraLimiteDimensione();
    QApplication applicazione(argc, argv);
    QTranslator traduzioneQt;
    ImpostaApplicazione(traduzioneQt);
    // The run ends when the login window or the launcher is closed, not when
    // the last window happens to be hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    TProgramma orvanta(QDir(QCoreApplication::applicationDirPath()).absolutePath(), ServiziQt());
    if (!orvanta.Avvia())
        return 1;
    const int stato = applicazione.exec();
    orvanta.Concludi();
    return stato;
}
