// One save of the fault tests, run as a child process that the test kills or
// starves: rewrites card 2 of the archive in the given folder as the registry
// saves it (checked against the card read, with its entry in the change
// history), or appends a card over the stray tail of the file (with its
// entry), or ("accoda-molte") appends 200 cards one action at a time. Exits
// 0 when the saves succeeded, 1 when one reported a failure.

#include "archive/ErroreAccesso.h"
#include "archive/TArchivioDipendenti.h"

#include <QByteArray>
#include <QString>

#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    TSchedaDipendente nuova;
    nuova.impostaCampo(TSchedaDipendente::Dipendente, QString(50, u'N'));
    nuova.impostaCampo(TSchedaDipendente::Note, QString(200, u'n'));
    try {
        TArchivioDipendenti archivio(QString::fromLocal8Bit(argv[1]));
        const bool molte = std::strcmp(argv[2], "accoda-molte") == 0;
        for (int i = 0; i < (molte ? 200 : 1); ++i) {
            archivio.ApriArchivio();
            if (std::strcmp(argv[2], "riscrivi") == 0) {
                const TSchedaDipendente letta = archivio.LeggiScheda(2);
                if (!archivio.RiscriviScheda(2, letta, nuova).scritta)
                    return 1;
            } else
                archivio.AccodaScheda(nuova);
            archivio.ChiudiArchivio();
        }
    } catch (const ErroreAccesso &) {
        return 1;
    }
    return 0;
}
