#include "manutenzione/RigaComando.h"
#include "manutenzione/ComandoStraordinari.h"
#include "manutenzione/Copia.h"
#include "manutenzione/CopiaAutomatica.h"
#include "manutenzione/Esporta.h"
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

int EseguiRigaComando(const QStringList &argomenti, const QString &cartellaPredefinita, const QDateTime &adesso,
                      QTextStream &uscita, QTextStream &errori, QString *cartellaFinestra)
{
    if (const int esito = EseguiStraordinari(argomenti, cartellaPredefinita, adesso, uscita, errori);
        esito != NonStraordinari)
        return esito;
    QString cartella = cartellaPredefinita;
    QString comando, valore, copie;
    const QStringList conValore {
        QStringLiteral("--copia"),    QStringLiteral("--ripristina"),       QStringLiteral("--esporta"),
        QStringLiteral("--cartella"), QStringLiteral("--copia-automatica"), QStringLiteral("--copie")};
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString &a = argomenti[i];
        if (a == u"--help" || a == u"-h") {
            uscita << TestoAiuto();
            return 0;
        }
        const bool serveValore = conValore.contains(a);
        if (a != u"--verifica" && a != u"--nessuna-copia-automatica" && !serveValore) {
            errori << QStringLiteral("Argomento sconosciuto: %1\n\n").arg(a) << TestoAiuto();
            return 1;
        }
        if (serveValore && (i + 1 >= argomenti.size() || argomenti[i + 1].isEmpty())) {
            errori << QStringLiteral("Manca il valore di %1.\n").arg(a);
            return 1;
        }
        if (a == u"--cartella") {
            cartella = argomenti[++i];
            continue;
        }
        if (a == u"--copie") {
            copie = argomenti[++i];
            continue;
        }
        if (!comando.isEmpty()) {
            errori << QStringLiteral("Un solo comando per volta: %1 e %2.\n").arg(comando, a);
            return 1;
        }
        comando = a;
        if (serveValore)
            valore = argomenti[++i];
    }
    if (!copie.isEmpty() && comando != u"--copia-automatica") {
        errori << QStringLiteral("--copie si usa solo con --copia-automatica.\n");
        return 1;
    }
    cartella = QDir(cartella).absolutePath();
    if (!QFileInfo(cartella).isDir()) {
        errori << QStringLiteral("La cartella %1 non esiste.\n").arg(QDir::toNativeSeparators(cartella));
        return 1;
    }
    if (comando.isEmpty()) {
        if (cartellaFinestra)
            *cartellaFinestra = cartella;
        return ApriFinestra;
    }

    if (!RiprendiRipristino(cartella)) {
        errori << MessaggioRipresaFallita(cartella) << '\n';
        return 1;
    }
    if (comando == u"--copia-automatica" || comando == u"--nessuna-copia-automatica") {
        ImpostazioniCopiaAutomatica impostazioni = LeggiCopiaAutomatica(cartella);
        impostazioni.attiva = comando == u"--copia-automatica";
        if (impostazioni.attiva) {
            bool ok = copie.isEmpty();
            const int numero = copie.toInt(&ok);
            if (!copie.isEmpty()
                && (!ok || numero < ImpostazioniCopiaAutomatica::MinimoCopie
                    || numero > ImpostazioniCopiaAutomatica::MassimoCopie)) {
                errori << QStringLiteral("Il numero di copie da tenere va da %1 a %2: %3.\n")
                              .arg(ImpostazioniCopiaAutomatica::MinimoCopie)
                              .arg(ImpostazioniCopiaAutomatica::MassimoCopie)
                              .arg(copie);
                return 1;
            }
            if (!copie.isEmpty())
                impostazioni.copie = numero;
            impostazioni.cartella = QDir(valore).absolutePath();
            const QString problema = ProblemaCartellaCopie(cartella, impostazioni.cartella);
            if (!problema.isEmpty()) {
                errori << QStringLiteral("Copia automatica non impostata: %1\n").arg(problema);
                return 1;
            }
        }
        if (!SalvaCopiaAutomatica(cartella, impostazioni)) {
            errori << QStringLiteral("Non è stato possibile scrivere l'impostazione in %1.\n")
                          .arg(QDir::toNativeSeparators(QDir(cartella).filePath(NomeFileCopiaAutomatica)));
            return 1;
        }
        uscita << (impostazioni.attiva
                       ? QStringLiteral("Copia automatica attiva: alla chiusura di Orvanta in %1, tenendo le %2 "
                                        "più recenti.\n")
                             .arg(QDir::toNativeSeparators(impostazioni.cartella))
                             .arg(impostazioni.copie)
                       : QStringLiteral("Copia automatica disattivata.\n"));
        return 0;
    }
    if (comando == u"--verifica") {
        const EsitoVerifica esito = Verifica(cartella, adesso.date().year());
        for (const QString &r : esito.rilievi)
            uscita << r << '\n';
        uscita << QStringLiteral("Verifica: %1 schede, %2 lavori, %3 problemi.\n")
                      .arg(esito.schede)
                      .arg(esito.lavori)
                      .arg(esito.rilievi.size());
        return esito.rilievi.isEmpty() ? 0 : 1;
    }
    EsitoOperazione esito;
    if (comando == u"--copia") {
        QString destinazione = valore;
        if (QFileInfo(destinazione).isDir())
            destinazione = QDir(destinazione).filePath(NomeCopia(adesso));
        esito = Copia(cartella, QFileInfo(destinazione).absoluteFilePath(), adesso);
    } else if (comando == u"--ripristina") {
        esito = Ripristina(cartella, valore, adesso);
    } else {
        esito = Esporta(cartella, valore, adesso.date().year());
    }
    (esito.riuscita ? uscita : errori) << esito.messaggio << '\n';
    return esito.riuscita ? 0 : 1;
}

} // namespace Manutenzione
