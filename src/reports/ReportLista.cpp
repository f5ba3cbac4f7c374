/*
 * Builds the shared list layout and the three kinds of list content, then pours one into the
 * other. A window makes its ReportLista with ReportRegistro, ReportRiepilogo or ReportRicerca.
 * CreaReportLista builds the Report, and RiempiReportLista sets the title and body and sizes the
 * body box and its band from the line count, ready for Report::prepara. The object names given in
 * CreaReportLista are the ones RiempiReportLista looks up, so renaming one side alone makes
 * filling throw ErroreReport.
 */
#include "reports/ReportLista.h"

#include "app/Testo.h"

ReportLista ReportRegistro(const QString &dipendente, const QStringList &righe, const QString &totale)
{
    ReportLista report {u"Registro straordinari di " + Testo::Rifila(dipendente), righe};
    // The closing lines go after the rows, so the total always comes last; 3 rows give a body of 5
    // lines.
    report.righe << QStringLiteral("--------------------------") << u"TOTALE ATTIVITA':      " + Testo::Rifila(totale);
    return report;
}

ReportLista ReportRiepilogo(const QString &codiceFiscale, const QStringList &righe, const QString &intervallo,
                            const QString &totaleOre)
{
    ReportLista report {u"Riepilogo straordinari dipendente con C.F. " + Testo::Rifila(codiceFiscale), righe};
    report.righe << QStringLiteral("- - - - - - - - - - - - - - - -")
                 << u"INTERVALLO SELEZIONATO:    " + Testo::Rifila(intervallo)
                 << u"TOTALE LAVORI SVOLTI:      " + QString::number(righe.size())
                 << u"TOTALE ORE STRAORDINARIO:  " + Testo::Rifila(totaleOre);
    return report;
}

ReportLista ReportRicerca(const QStringList &righe)
{
    return {QStringLiteral("Riepilogo schede dipendenti in archivio"), righe};
}

std::unique_ptr<Report> CreaReportLista()
{
    auto report = std::make_unique<Report>(QStringLiteral("Riepilogo dati"));
    report->nomePagina = QStringLiteral("Page");
    report->formato = {ReportMm(210), ReportMm(297)};
    // formato stays the portrait A4 size; this orientation is what turns the printed sheet
    // landscape.
    report->orientamento = Orientamento::Orizzontale;
    const CarattereReport barra {QStringLiteral("Verdana"), 9, true, 0xFFFFFF};
    constexpr ColoreReport GrigioArdesia = 0x708090;

    auto *titolo = report->aggiungi(
        std::make_unique<BandaReport>(QStringLiteral("ReportTitle"), TipoBanda::TitoloReport, 30.23624));
    auto *txtTitolo = titolo->aggiungi(
        std::make_unique<TestoReport>(QStringLiteral("txtTitolo"), QRectF(7.55906, 3.77953, 1031.81169, 18.89765)));
    txtTitolo->impostaTesto(QStringLiteral("Riepilogo"));
    txtTitolo->carattere = barra;
    txtTitolo->riempimento = GrigioArdesia;
    txtTitolo->allineamento = Qt::AlignCenter;

    auto *dati = report->aggiungi(
        std::make_unique<BandaReport>(QStringLiteral("MasterData"), TipoBanda::DatiPrincipali, 105.82684));
    auto *txtRiepilogo = dati->aggiungi(
        std::make_unique<TestoReport>(QStringLiteral("txtRiepilogo"), QRectF(11.33859, 0, 1031.81169, 102.04731)));
    txtRiepilogo->righe.clear();
    txtRiepilogo->carattere = {QStringLiteral("Courier New"), 8, false, 0x000000};
    txtRiepilogo->allineamento = Qt::AlignLeft | Qt::AlignVCenter;
    // With a line height set, a body taller than the page goes on line by line on the next pages
    // instead of being cut.
    txtRiepilogo->altezzaRiga = AltezzaRigaLista;

    auto *piede =
        report->aggiungi(std::make_unique<BandaReport>(QStringLiteral("Footer"), TipoBanda::PiedeDati, 30.23624));
    auto *txtPagina = piede->aggiungi(
        std::make_unique<TestoReport>(QStringLiteral("txtPagina"), QRectF(11.33859, 7.55906, 1028.03216, 18.89765)));
    txtPagina->impostaTesto(QStringLiteral("Stampa eseguita in data [DATE]"));
    txtPagina->carattere = barra;
    txtPagina->carattere.punti = 8;
    txtPagina->riempimento = GrigioArdesia;
    txtPagina->allineamento = Qt::AlignCenter;
    // Without this flag "[DATE]" would print as typed.
    txtPagina->variabili = true;
    return report;
}

void RiempiReportLista(Report &frxReport, const ReportLista &lista)
{
    frxReport.oggetto<TestoReport>(QStringLiteral("txtTitolo")).impostaTesto(lista.titolo);
    auto &txtRiepilogo = frxReport.oggetto<TestoReport>(QStringLiteral("txtRiepilogo"));
    txtRiepilogo.righe.clear();
    // The rows are appended as they are, one list entry per printed line, not split on line feeds
    // the way impostaTesto splits.
    txtRiepilogo.righe << lista.righe;
    auto &MasterData = frxReport.oggetto<BandaReport>(QStringLiteral("MasterData"));
    // Height grows with the lines: 40 lines make a box 512.88 units high (40 × 12.822) and a band
    // of 522.88; an empty list gives a box of 0 and a band of 10.
    const double altezza = static_cast<double>(txtRiepilogo.righe.size()) * AltezzaRigaLista;
    txtRiepilogo.area.setHeight(altezza);
    MasterData.impostaAltezza(altezza + 10);
}
