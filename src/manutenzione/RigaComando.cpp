/*
 * Parses the maintenance program's command line into a Richiesta and runs it. The overtime command
 * parses its own arguments. Otherwise LeggiRigaComando matches each argument against the Opzioni
 * table, accepting --cartella and --copie anywhere and at most one command, then resolves the
 * program folder and checks the number of copies. EseguiRigaComando prints the help or the parse
 * error and returns the folder when the window is wanted. Otherwise EseguiRichiesta takes up any
 * interrupted restore before dispatching, returning 0 on success and 1 on failure.
 */
#include "manutenzione/RigaComando.h"
#include "manutenzione/ComandoStraordinari.h"
#include "manutenzione/Copia.h"
#include "manutenzione/CopiaAutomatica.h"
#include "manutenzione/Esporta.h"
#include "manutenzione/Ripristino.h"
#include "manutenzione/Verifica.h"
#include <QDir>
#include <QFileInfo>

namespace Manutenzione {

QString TestoAiuto()
{
    return QStringLiteral(
        "Uso: orvanta-manutenzione [--cartella CARTELLA] COMANDO\n"
        "Senza comando si apre la finestra di manutenzione (sulla cartella data con --cartella).\n"
        "\n"
        "Comandi:\n"
        "  --verifica          legge tutti gli archivi ed elenca i problemi trovati, senza scrivere nulla\n"
        "  --copia DEST        scrive la copia di sicurezza in DEST (un file .zip, o una cartella\n"
        "                      in cui la copia prende il nome con data e ora)\n"
        "  --ripristina ZIP    sostituisce i dati con quelli della copia ZIP, dopo averne fatto una copia\n"
        "  --esporta CARTELLA  scrive le schede e i lavori in due file CSV per il foglio di calcolo\n"
        "  --copia-automatica CARTELLA [--copie N]\n"
        "                      a ogni chiusura di Orvanta scrive una copia di sicurezza in CARTELLA\n"
        "                      e tiene solo le N più recenti (da 1 a 99; se manca, 10)\n"
        "  --nessuna-copia-automatica\n"
        "                      non fa più la copia alla chiusura di Orvanta\n"
        "  --straordinari AAAA-MM DEST\n"
        "                      scrive gli straordinari del mese di ogni dipendente per le paghe in DEST:\n"
        "                      un file .xlsx o .csv, o una cartella in cui scrive i due file\n"
        "  --help              mostra questo testo\n"
        "\n"
        "--cartella indica la cartella del programma; se manca, quella dell'eseguibile.\n"
        "Stato d'uscita: 0 se il comando è riuscito (e la verifica non ha trovato problemi), 1 altrimenti.\n");
}

namespace {

// conValore means the next argument is taken as this option's value, whatever it looks like.
struct Opzione {
    const char16_t *nome;
    Richiesta::Comando comando; // Finestra for the options that name no command
    bool conValore;
};

// --cartella and --copie are settings rather than commands, so they map to Finestra and never set
// the request's command.
constexpr Opzione Opzioni[] = {
    {u"--verifica", Richiesta::Verifica, false},
    {u"--copia", Richiesta::Copia, true},
    {u"--ripristina", Richiesta::Ripristina, true},
    {u"--esporta", Richiesta::Esporta, true},
    {u"--copia-automatica", Richiesta::CopiaAutomatica, true},
    {u"--nessuna-copia-automatica", Richiesta::NessunaCopiaAutomatica, false},
    {u"--cartella", Richiesta::Finestra, true},
    {u"--copie", Richiesta::Finestra, true},
};

// Exact, case-sensitive match; "-h" is not listed because it is handled before the lookup.
const Opzione *TrovaOpzione(const QString &argomento)
{
    for (const Opzione &o : Opzioni)
        if (argomento == QStringView(o.nome))
            return &o;
    return nullptr;
}

// The number of copies to keep, when copie is one within the limits.
std::optional<int> NumeroCopie(const QString &copie)
{
    bool ok = false;
    const int numero = copie.toInt(&ok);
    if (!ok || numero < ImpostazioniCopiaAutomatica::MinimoCopie || numero > ImpostazioniCopiaAutomatica::MassimoCopie)
        return std::nullopt;
    return numero;
}

// The saved setting is read first, so turning the copy off writes back the old folder and count
// unchanged. Turning it on keeps the old count unless --copie gave one. The folder is checked
// before anything is written, and a problem leaves the file as it was.
int EseguiCopiaAutomatica(const Richiesta &richiesta, QTextStream &uscita, QTextStream &errori)
{
    ImpostazioniCopiaAutomatica impostazioni = LeggiCopiaAutomatica(richiesta.cartella);
    impostazioni.attiva = richiesta.comando == Richiesta::CopiaAutomatica;
    if (impostazioni.attiva) {
        if (richiesta.copie)
            impostazioni.copie = *richiesta.copie;
        impostazioni.cartella = QDir(richiesta.valore).absolutePath();
        const QString problema = ProblemaCartellaCopie(richiesta.cartella, impostazioni.cartella);
        if (!problema.isEmpty()) {
            errori << QStringLiteral("Copia automatica non impostata: %1\n").arg(problema);
            return 1;
        }
    }
    if (!SalvaCopiaAutomatica(richiesta.cartella, impostazioni)) {
        errori << QStringLiteral("Non è stato possibile scrivere l'impostazione in %1.\n")
                      .arg(QDir::toNativeSeparators(QDir(richiesta.cartella).filePath(NomeFileCopiaAutomatica)));
        return 1;
    }
    uscita << (impostazioni.attiva ? QStringLiteral("Copia automatica attiva: alla chiusura di Orvanta in %1, "
                                                    "tenendo le %2 più recenti.\n")
                                         .arg(QDir::toNativeSeparators(impostazioni.cartella))
                                         .arg(impostazioni.copie)
                                   : QStringLiteral("Copia automatica disattivata.\n"));
    return 0;
}

// Every finding is printed, then a count line; any finding at all makes the exit status 1.
int EseguiVerifica(const Richiesta &richiesta, const QDateTime &adesso, QTextStream &uscita)
{
    const EsitoVerifica esito = Verifica(richiesta.cartella, adesso.date().year());
    for (const QString &r : esito.rilievi)
        uscita << r << '\n';
    uscita << QStringLiteral("Verifica: %1 schede, %2 lavori, %3 problemi.\n")
                  .arg(esito.schede)
                  .arg(esito.lavori)
                  .arg(esito.rilievi.size());
    return esito.rilievi.isEmpty() ? 0 : 1;
}

} // namespace

// Parsing stops at the first problem, so --help counts only if it comes before any bad argument. A
// value is taken even when it looks like an option: "--copia --verifica" copies to a file named
// --verifica. An empty value is refused like a missing one.
Richiesta LeggiRigaComando(const QStringList &argomenti, const QString &cartellaPredefinita)
{
    // The month's overtime for the payroll reads its arguments its own way.
    if (ChiedeStraordinari(argomenti))
        return LeggiStraordinari(argomenti, cartellaPredefinita);
    Richiesta richiesta;
    QString cartella = cartellaPredefinita, primoComando, copie;
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString &a = argomenti[i];
        if (a == u"--help" || a == u"-h") {
            richiesta.comando = Richiesta::Aiuto;
            return richiesta;
        }
        const Opzione *opzione = TrovaOpzione(a);
        if (!opzione) {
            richiesta.errore = QStringLiteral("Argomento sconosciuto: %1\n\n").arg(a) + TestoAiuto();
            return richiesta;
        }
        if (opzione->conValore && (i + 1 >= argomenti.size() || argomenti[i + 1].isEmpty())) {
            richiesta.errore = QStringLiteral("Manca il valore di %1.\n").arg(a);
            return richiesta;
        }
        const QString valore = opzione->conValore ? argomenti[++i] : QString();
        if (a == u"--cartella") {
            cartella = valore;
        } else if (a == u"--copie") {
            copie = valore;
        } else if (!primoComando.isEmpty()) {
            // A second command is an error naming both, never a queue of commands.
            richiesta.errore = QStringLiteral("Un solo comando per volta: %1 e %2.\n").arg(primoComando, a);
            return richiesta;
        } else {
            primoComando = a;
            richiesta.comando = opzione->comando;
            richiesta.valore = valore;
        }
    }
    // Checked after the loop, so --copie may come before or after --copia-automatica.
    if (!copie.isEmpty() && richiesta.comando != Richiesta::CopiaAutomatica) {
        richiesta.errore = QStringLiteral("--copie si usa solo con --copia-automatica.\n");
        return richiesta;
    }
    // Relative folders resolve against the working directory, and the folder must already exist.
    richiesta.cartella = QDir(cartella).absolutePath();
    if (!QFileInfo(richiesta.cartella).isDir()) {
        richiesta.errore =
            QStringLiteral("La cartella %1 non esiste.\n").arg(QDir::toNativeSeparators(richiesta.cartella));
        return richiesta;
    }
    // An out-of-range count sets the error but the request is still returned; the caller checks
    // errore before running anything.
    if (!copie.isEmpty()) {
        richiesta.copie = NumeroCopie(copie);
        if (!richiesta.copie)
            richiesta.errore = QStringLiteral("Il numero di copie da tenere va da %1 a %2: %3.\n")
                                   .arg(ImpostazioniCopiaAutomatica::MinimoCopie)
                                   .arg(ImpostazioniCopiaAutomatica::MassimoCopie)
                                   .arg(copie);
    }
    return richiesta;
}

// Every command except overtime first takes up an interrupted restore, even the window and the
// help, which then return 0.
int EseguiRichiesta(const Richiesta &richiesta, const QDateTime &adesso, QTextStream &uscita, QTextStream &errori)
{
    // It checks its destination before it takes up an interrupted restore.
    if (richiesta.comando == Richiesta::Straordinari)
        return EseguiStraordinari(richiesta, adesso, uscita, errori);
    if (!RiprendiRipristino(richiesta.cartella)) {
        errori << MessaggioRipresaFallita(richiesta.cartella) << '\n';
        return 1;
    }
    EsitoOperazione esito;
    switch (richiesta.comando) {
    case Richiesta::Finestra:
    case Richiesta::Aiuto:
    case Richiesta::Straordinari:
        return 0;
    case Richiesta::CopiaAutomatica:
    case Richiesta::NessunaCopiaAutomatica:
        return EseguiCopiaAutomatica(richiesta, uscita, errori);
    case Richiesta::Verifica:
        return EseguiVerifica(richiesta, adesso, uscita);
    case Richiesta::Copia: {
        QString destinazione = richiesta.valore;
        // An existing folder receives a backup named for adesso; any other value is the path of
        // the file itself.
        if (QFileInfo(destinazione).isDir())
            destinazione = QDir(destinazione).filePath(NomeCopia(adesso));
        // Other workstations only bring a warning on the error stream; the copy still goes ahead.
        if (const auto altre = Postazioni::Altre(richiesta.cartella); !altre.isEmpty())
            errori << AvvisoCopiaCondivisa(altre) << '\n';
        esito = Copia(richiesta.cartella, QFileInfo(destinazione).absoluteFilePath(), adesso);
        break;
    }
    case Richiesta::Ripristina:
        esito = Ripristina(richiesta.cartella, richiesta.valore, adesso);
        break;
    case Richiesta::Esporta:
        esito = Esporta(richiesta.cartella, richiesta.valore, adesso.date().year());
        break;
    }
    (esito.riuscita ? uscita : errori) << esito.messaggio << '\n';
    return esito.riuscita ? 0 : 1;
}

// Help is checked before the error, because LeggiRigaComando returns on --help before any error
// can be set. cartellaFinestra, when given, receives the resolved folder for the window.
int EseguiRigaComando(const QStringList &argomenti, const QString &cartellaPredefinita, const QDateTime &adesso,
                      QTextStream &uscita, QTextStream &errori, QString *cartellaFinestra)
{
    const Richiesta richiesta = LeggiRigaComando(argomenti, cartellaPredefinita);
    if (richiesta.comando == Richiesta::Aiuto) {
        uscita << TestoAiuto();
        return 0;
    }
    if (!richiesta.errore.isEmpty()) {
        errori << richiesta.errore;
        return 1;
    }
    if (richiesta.comando == Richiesta::Finestra) {
        if (cartellaFinestra)
            *cartellaFinestra = richiesta.cartella;
        return ApriFinestra;
    }
    return EseguiRichiesta(richiesta, adesso, uscita, errori);
}

} // namespace Manutenzione
