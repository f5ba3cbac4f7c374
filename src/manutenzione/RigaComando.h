#pragma once
// The maintenance commands without a window, for scripts and scheduled jobs:
//   --verifica, --copia DEST, --ripristina ZIP, --esporta DIR, --straordinari
//   AAAA-MM DEST, --help,
//   --cartella DIR (the program folder; by default the executable's own).
#include <QDateTime>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace Manutenzione {

// The exit status of a run: 0 when the command did what it was asked and
// (for --verifica) found nothing, 1 otherwise. ApriFinestra when the
// arguments name no command, so the window is to be shown.
constexpr int ApriFinestra = -1;

// argomenti without the program's name. Messages for the user go to uscita,
// errors to errori, in Italian. When the window is to be shown, cartella
// receives the program folder it is to work on (the one of --cartella, which
// must exist, or cartellaPredefinita).
int EseguiRigaComando(const QStringList &argomenti, const QString &cartellaPredefinita, const QDateTime &adesso,
                      QTextStream &uscita, QTextStream &errori, QString *cartellaFinestra = nullptr);

QString TestoAiuto();

// A command line read into what it asks, before anything runs.
struct Richiesta {
    enum Comando {
        Finestra,
        Aiuto,
        Verifica,
        Copia,
        Ripristina,
        Esporta,
        CopiaAutomatica,
        NessunaCopiaAutomatica,
        Straordinari
    };
    Comando comando = Finestra;
    QString cartella; // the program folder, as given or by default
    QString valore; // what the command works on: DEST, ZIP or CARTELLA
    QDate mese; // --straordinari: the first day of the month
    std::optional<int> copie; // --copie, with --copia-automatica
    QString errore; // the arguments do not make a command: what to tell on errori
};
Richiesta LeggiRigaComando(const QStringList &argomenti, const QString &cartellaPredefinita);

// Runs a command read without error (not Finestra), as EseguiRigaComando.
int EseguiRichiesta(const Richiesta &richiesta, const QDateTime &adesso, QTextStream &uscita, QTextStream &errori);

} // namespace Manutenzione
