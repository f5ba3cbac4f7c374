/*
 * Turns the --straordinari command line into a Richiesta and runs it. ChiedeStraordinari picks the
 * command out of the arguments. LeggiStraordinari checks the arguments and fills mese, valore (the
 * destination) and cartella. EseguiStraordinari takes that request, decides the output files from
 * the destination, calls RiprendiRipristino on the folder, computes the month once and exports it
 * to each file, returning the process exit status 0 or 1.
 */
#include "manutenzione/ComandoStraordinari.h"

#include "manutenzione/Ripristino.h"
#include "summary/EsportaStraordinari.h"
#include "summary/ReportStraordinari.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Manutenzione {

namespace {
const QString Comando = QStringLiteral("--straordinari");
} // namespace

// Position does not matter: "--straordinari" anywhere in the list selects this command, unless
// "--help" or "-h" also appears anywhere.
bool ChiedeStraordinari(const QStringList &argomenti)
{
    return argomenti.contains(Comando) && !argomenti.contains(u"--help"_qs) && !argomenti.contains(u"-h"_qs);
}

Richiesta LeggiStraordinari(const QStringList &argomenti, const QString &cartellaPredefinita)
{
    Richiesta richiesta;
    richiesta.comando = Richiesta::Straordinari;
    QString cartella = cartellaPredefinita, mese;
    // Every argument must be consumed by one of the two options. A repeated --cartella keeps its
    // last value, while a second --straordinari after mese is set falls to the error branch.
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString &a = argomenti[i];
        if (a == u"--cartella") {
            if (i + 1 >= argomenti.size() || argomenti[i + 1].isEmpty()) {
                richiesta.errore = QStringLiteral("Manca il valore di --cartella.\n");
                return richiesta;
            }
            cartella = argomenti[++i];
        } else if (a == Comando && mese.isEmpty()) {
            // Both values must follow, so "--straordinari 2026-11" alone fails here (size 2, i 0,
            // i+2 is 2) rather than reading past the end.
            if (i + 2 >= argomenti.size() || argomenti[i + 1].isEmpty() || argomenti[i + 2].isEmpty()) {
                richiesta.errore = QStringLiteral("--straordinari vuole il mese (AAAA-MM) e la destinazione.\n");
                return richiesta;
            }
            mese = argomenti[++i];
            richiesta.valore = argomenti[++i];
        } else {
            richiesta.errore = QStringLiteral("Con --straordinari si può indicare solo --cartella: %1.\n").arg(a);
            return richiesta;
        }
    }
    // This is also reached with mese empty when no --straordinari was given, which is then
    // reported as an invalid month. "2026-11" gives anno 2026 and month 11, while "2026-13" and
    // "0000-05" are refused by the range test.
    static const QRegularExpression formaMese(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const auto trovato = formaMese.match(mese);
    const int numeroMese = trovato.hasMatch() ? trovato.captured(2).toInt() : 0;
    const int anno = trovato.hasMatch() ? trovato.captured(1).toInt() : 0;
    if (numeroMese < 1 || numeroMese > 12 || anno < 1) {
        richiesta.errore = QStringLiteral("Mese non valido: %1 (si scrive AAAA-MM, per esempio 2026-11).\n").arg(mese);
        return richiesta;
    }
    richiesta.mese = QDate(anno, numeroMese, 1);
    // When the absolute path is not a directory, the request still carries mese and cartella, with
    // errore set beside them.
    richiesta.cartella = QDir(cartella).absolutePath();
    if (!QFileInfo(richiesta.cartella).isDir())
        richiesta.errore =
            QStringLiteral("La cartella %1 non esiste.\n").arg(QDir::toNativeSeparators(richiesta.cartella));
    return richiesta;
}

int EseguiStraordinari(const Richiesta &richiesta, const QDateTime &adesso, QTextStream &uscita, QTextStream &errori)
{
    const QString &cartella = richiesta.cartella;
    const QString &destinazione = richiesta.valore;
    const StraordinariMese::Periodo periodo = StraordinariMese::Mese(richiesta.mese.year(), richiesta.mese.month());
    QList<std::pair<QString, StraordinariMese::Formato>> file;
    const QString nome = StraordinariMese::NomeFile(periodo);
    // An existing folder gets both formats under the name NomeFile gives the period. Otherwise the
    // extension, in any case, picks one format. A path with neither is refused before
    // RiprendiRipristino is ever called.
    if (QFileInfo(destinazione).isDir()) {
        const QDir dir(destinazione);
        file = {{dir.absoluteFilePath(nome + u".xlsx"), StraordinariMese::Formato::Xlsx},
                {dir.absoluteFilePath(nome + u".csv"), StraordinariMese::Formato::Csv}};
    } else if (destinazione.endsWith(u".xlsx", Qt::CaseInsensitive)) {
        file = {{QFileInfo(destinazione).absoluteFilePath(), StraordinariMese::Formato::Xlsx}};
    } else if (destinazione.endsWith(u".csv", Qt::CaseInsensitive)) {
        file = {{QFileInfo(destinazione).absoluteFilePath(), StraordinariMese::Formato::Csv}};
    } else {
        errori << QStringLiteral("La destinazione %1 non è una cartella esistente né un file .xlsx o .csv.\n")
                      .arg(QDir::toNativeSeparators(destinazione));
        return 1;
    }

    if (!RiprendiRipristino(cartella)) {
        errori << MessaggioRipresaFallita(cartella) << '\n';
        return 1;
    }
    const StraordinariMese::Esito esito = StraordinariMese::Calcola(cartella, periodo, adesso.date().year());
    // Files are written in list order and the first failure returns 1. With a folder as
    // destination, a failed .xlsx leaves no .csv, while a failed .csv leaves the .xlsx already
    // written.
    for (const auto &[percorso, formato] : file) {
        QString errore;
        if (!StraordinariMese::Esporta(esito, percorso, formato, &errore)) {
            errori << QStringLiteral("Esportazione non riuscita. %1\n").arg(errore);
            return 1;
        }
    }
    QStringList scritti;
    for (const auto &voce : file)
        scritti << QDir::toNativeSeparators(voce.first);
    uscita << StraordinariMese::Sintesi(esito) << QStringLiteral("; scritto %1.\n").arg(scritti.join(u" e "));
    // Warnings make the status 1 even though the summary was printed and every file written.
    if (esito.avvisi.isEmpty())
        return 0;
    for (const QString &avviso : esito.avvisi)
        errori << avviso << '\n';
    errori
        << QStringLiteral("Attenzione: %1 avvisi, i lavori indicati non sono nel totale.\n").arg(esito.avvisi.size());
    return 1;
}

} // namespace Manutenzione
