/*
 * Turns an overtime result into a Foglio table and writes it as CSV or as an xlsx workbook.
 * FoglioStraordinari builds a heading row, one row per employee and a total row, with one column
 * for each day of the period. Esporta saves that table alone for CSV, and for a workbook it adds a
 * warnings sheet when there are warnings.
 */
#include "summary/EsportaStraordinari.h"

#include "summary/Riepilogo.h"

namespace StraordinariMese {

Foglio FoglioStraordinari(const Esito &esito)
{
    const int giorni = static_cast<int>(esito.totaleGiorni.size());
    Foglio foglio;
    // The sheet is named after the file name with its "Straordinari_" prefix cut off, so only the
    // period part remains.
    foglio.nome = NomeFile(esito.periodo).mid(QStringLiteral("Straordinari_").size());
    foglio.righeFisse = 1;
    // There are five fixed columns, then one narrow column for each day, as many as totaleGiorni
    // holds.
    foglio.larghezze = {30, 18, 20, 8, 10};
    for (int g = 0; g < giorni; ++g)
        foglio.larghezze << 6;

    QList<CellaFoglio> intestazione {
        CellaFoglio::DiTesto(QStringLiteral("Dipendente"), true),
        CellaFoglio::DiTesto(QStringLiteral("Codice fiscale"), true),
        CellaFoglio::DiTesto(QStringLiteral("Nota"), true),
        CellaFoglio::DiTesto(QStringLiteral("Lavori"), true),
        CellaFoglio::DiTesto(QStringLiteral("Totale ore"), true),
    };
    for (int g = 0; g < giorni; ++g) {
        const QDate giorno = esito.periodo.inizio.addDays(g);
        CellaFoglio cella = CellaFoglio::DiNumero(QString::number(giorno.day()), true);
        // The shading that Ombreggiato gives a day is set on its heading cell, and giorniDi sets
        // it on every cell below.
        cella.ombreggiata = Ombreggiato(giorno);
        intestazione << cella;
    }
    foglio.righe << intestazione;

    const auto ore = [](const Decimale &valore) { return Riepilogo::TestoOre(valore); };
    const auto giorniDi = [&](QList<CellaFoglio> &riga, const std::vector<Decimale> &valori, bool grassetto) {
        for (int g = 0; g < giorni; ++g) {
            CellaFoglio cella;
            // A day with no hours gets an empty cell rather than a zero, but that cell is still
            // shaded.
            if (!valori[g].zero())
                cella = CellaFoglio::DiNumero(ore(valori[g]), grassetto);
            cella.ombreggiata = Ombreggiato(esito.periodo.inizio.addDays(g));
            riga << cella;
        }
    };
    for (const Dipendente &d : esito.dipendenti) {
        QList<CellaFoglio> riga {
            CellaFoglio::DiTesto(d.nome()),
            CellaFoglio::DiTesto(d.codiceFiscale),
            d.nota().isEmpty() ? CellaFoglio() : CellaFoglio::DiTesto(d.nota()),
            CellaFoglio::DiNumero(QString::number(d.voci.size())),
            CellaFoglio::DiNumero(ore(d.totale), true),
        };
        giorniDi(riga, d.giorni, false);
        foglio.righe << riga;
    }
    // The total row leaves the fiscal code and note columns empty; its count is esito.voci and its
    // days are esito.totaleGiorni.
    QList<CellaFoglio> totale {
        CellaFoglio::DiTesto(QStringLiteral("TOTALE"), true),
        CellaFoglio(),
        CellaFoglio(),
        CellaFoglio::DiNumero(QString::number(esito.voci), true),
        CellaFoglio::DiNumero(ore(esito.totale), true),
    };
    giorniDi(totale, esito.totaleGiorni, true);
    foglio.righe << totale;
    return foglio;
}

QString NomeFile(const Periodo &periodo)
{
    if (MeseIntero(periodo))
        return u"Straordinari_" + periodo.inizio.toString(u"yyyy-MM");
    return u"Straordinari_" + periodo.inizio.toString(u"yyyy-MM-dd") + u'_' + periodo.fine.toString(u"yyyy-MM-dd");
}

bool Esporta(const Esito &esito, const QString &percorso, Formato formato, QString *errore)
{
    const Foglio foglio = FoglioStraordinari(esito);
    // CSV gets the main table only; just the workbook can carry the warnings sheet.
    if (formato == Formato::Csv)
        return SalvaCsv(percorso, foglio, errore);
    // The workbook carries what could not be read on a sheet of its own.
    QList<Foglio> fogli {foglio};
    if (!esito.avvisi.isEmpty()) {
        Foglio avvisi;
        avvisi.nome = QStringLiteral("Avvisi");
        avvisi.larghezze = {120};
        avvisi.righe << QList<CellaFoglio> {
            CellaFoglio::DiTesto(QStringLiteral("Lavori non contati nei totali"), true)};
        for (const QString &avviso : esito.avvisi)
            avvisi.righe << QList<CellaFoglio> {CellaFoglio::DiTesto(avviso)};
        fogli << avvisi;
    }
    return SalvaXlsx(percorso, fogli, errore);
}

} // namespace StraordinariMese
