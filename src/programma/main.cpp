#include "access/ui/TfrmPassword.h"
#include "programma/Programma.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <csignal>

int main(int argc, char *argv[])
{
#ifdef SIGXFSZ
    // A write beyond a file-size limit must fail with an error the archive
    // reports, not kill the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication applicazione(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    // Qt's own texts (file dialogs, the overwrite question, edit menus) in Italian.
    QTranslator traduzioneQt;
    if (traduzioneQt.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduzioneQt);
    // The run ends when the login window or the launcher is closed, not when
    // the last window happens to be hidden.
    QApplication::setQuitOnLastWindowClosed(false);

    TProgramma orvanta(QDir(QCoreApplication::applicationDirPath()).absolutePath(), ServiziQt());
    orvanta.CreaFinestre();
    orvanta.app().frmPassword()->show();
    return applicazione.exec();
}
