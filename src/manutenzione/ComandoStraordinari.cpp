#include "manutenzione/ComandoStraordinari.h"

#include "manutenzione/Ripristino.h"
#include "summary/EsportaStraordinari.h"
#include "summary/ReportStraordinari.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace Manutenzione {

int EseguiStraordinari(const QStringList &argomenti, const QString &cartellaPredefinita, const QDateTime &adesso,
                       QTextStream &uscita, QTextStream &errori)
{
    const QString Comando = QStringLiteral("--straordinari");
    if (!argomenti.contains(Comando) || argomenti.contains(u"--help"_qs) || argomenti.contains(u"-h"_qs))
        return NonStraordinari;
    QString cartella = cartellaPredefinita, mese, destinazione;
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString &a = argomenti[i];
        if (a == u"--cartella") {
            if (i + 1 >= argomenti.size() || argomenti[i + 1].isEmpty()) {
                errori << QStringLiteral("Manca il valore di --cartella.\n");
                return 1;
            }
            cartella = argomenti[++i];
        } else if (a == Comando && mese.isEmpty()) {
            if (i + 2 >= argomenti.size() || argomenti[i + 1].isEmpty() || argomenti[i + 2].isEmpty()) {
                errori << QStringLiteral("--straordinari vuole il mese (AAAA-MM) e la destinazione.\n");
                return 1;
            }
            mese = argomenti[++i];
            destinazione = argomenti[++i];
        } else {
            errori << QStringLiteral("Con --straordinari si può indicare solo --cartella: %1.\n").arg(a);
            return 1;
        }
    }
    static const QRegularExpression formaMese(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const auto trovato = formaMese.match(mese);
    const int numeroMese = trovato.hasMatch() ? trovato.captured(2).toInt() : 0;
    const int anno = trovato.hasMatch() ? trovato.captured(1).toInt() : 0;
    if (numeroMese < 1 || numeroMese > 12 || anno < 1) {
        errori << QStringLiteral("Mese non valido: %1 (si scrive AAAA-MM, per esempio 2026-11).\n").arg(mese);
        return 1;
    }
    cartella = QDir(cartella).absolutePath();
    if (!QFileInfo(cartella).isDir()) {
        errori << QStringLiteral("La cartella %1 non esiste.\n").arg(QDir::toNativeSeparators(cartella));
        return 1;
    }
    const StraordinariMese::Periodo periodo = StraordinariMese::Mese(anno, numeroMese);
    QList<std::pair<QString, StraordinariMese::Formato>> file;
    const QString nome = StraordinariMese::NomeFile(periodo);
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
    if (esito.avvisi.isEmpty())
        return 0;
    for (const QString &avviso : esito.avvisi)
        errori << avviso << '\n';
    errori
        << QStringLiteral("Attenzione: %1 avvisi, i lavori indicati non sono nel totale.\n").arg(esito.avvisi.size());
    return 1;
}

} // namespace Manutenzione
