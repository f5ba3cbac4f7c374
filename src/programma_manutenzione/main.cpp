// orvanta-manutenzione: the maintenance commands of a program folder, from
// the command line for scripts and scheduled jobs, or in a small window
// after the password check. The commands run on Qt Core alone; the window,
// with the whole stack of widgets, lives in a plugin beside the executable
// (orvanta-manutenzione-finestra) that is loaded only when it is asked for.
#include "app/FileSicuro.h"
#include "manutenzione/RigaComando.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QTextStream>

namespace {

// The plugin's entry point: shows the window on cartella until it is closed.
using FinestraManutenzione = int (*)(int *argc, char **argv, const QString *cartella);

} // namespace

int main(int argc, char *argv[])
{
    FileSicuro::IgnoraLimiteDimensione();
    // The folder the window works on: the executable's own, or --cartella.
    QString cartella, plugin;
    {
        // A command runs with no window and no password: only the owner of
        // the folder can run it so.
        QCoreApplication applicazione(argc, argv);
        QStringList argomenti = QCoreApplication::arguments();
        argomenti.removeFirst();
        QTextStream uscita(stdout), errori(stderr);
        const int stato = Manutenzione::EseguiRigaComando(argomenti, QCoreApplication::applicationDirPath(),
                                                          QDateTime::currentDateTime(), uscita, errori, &cartella);
        if (stato != Manutenzione::ApriFinestra)
            return stato;
        plugin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvanta-manutenzione-finestra"));
    }
    QLibrary libreria(plugin);
    const auto finestra = reinterpret_cast<FinestraManutenzione>(libreria.resolve("OrvantaFinestraManutenzione"));
    if (!finestra) {
        QTextStream(stderr) << QStringLiteral("La finestra di manutenzione non si può aprire: manca il file %1 "
                                              "accanto al programma, o non è leggibile.\n")
                                   .arg(QDir::toNativeSeparators(plugin));
        return 1;
    }
    return finestra(&argc, argv, &cartella);
}
