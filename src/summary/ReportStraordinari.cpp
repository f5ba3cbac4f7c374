/*
 * Builds the printed layouts of a month's overtime: a landscape grid of every employee, day by
 * day, and one signature sheet per employee. Riga lays out one row of cells on a band and is
 * shared by the page header, the employee bands and the totals band, so all three keep the same
 * columns. Nomi names the cells of each band. The grid is returned unprepared, while the signature
 * sheets are prepared one at a time and only their pages are kept.
 */
#include "summary/ReportStraordinari.h"

#include "app/Orologio.h"
#include "reports/ReportLista.h"
#include "summary/Riepilogo.h"

namespace StraordinariMese {

namespace {

constexpr ColoreReport GrigioArdesia = 0x708090;
constexpr ColoreReport GrigioChiaro = 0xDDDDDD;
// This is the usable width of a band on the landscape page; the title bar, the grid and the
// warnings are sized against it.
const double LarghezzaBande = ReportMm(277);

// The columns of the grid, left to right, in report units.
constexpr double ColDipendente = 170;
constexpr double ColCodice = 110;
constexpr double ColLavori = 32;
constexpr double ColOre = 48;

// Day cells are named by their position in the period, not by the day of the month: g = 0 gives
// the prefix followed by "01", whatever date the period starts on.
QString NomeGiorno(const char *prefisso, int g)
{
    return QString::fromLatin1(prefisso) + QStringLiteral("%1").arg(g + 1, 2, 10, QLatin1Char('0'));
}

// Puts one row of cells on banda: the four fixed columns, then the days.
// testi holds 4 + giorni texts; grassetto for headings and totals.
void Riga(BandaReport &banda, const QStringList &nomi, const QStringList &testi, const Periodo &periodo, int giorni,
          bool grassetto, std::optional<ColoreReport> sfondo = std::nullopt)
{
    const double larghezze[4] = {ColDipendente, ColCodice, ColLavori, ColOre};
    // The width left after the four fixed columns is always split by 31, so a day column keeps the
    // same width in a shorter period and the grid then ends short of the right edge.
    const double giorno = giorni > 0 ? (LarghezzaBande - ColDipendente - ColCodice - ColLavori - ColOre) / 31 : 0;
    double x = 0;
    // The loop runs over the texts, so nomi must hold at least as many names; the first four texts
    // take the fixed widths and the rest take the day width.
    for (qsizetype i = 0; i < testi.size(); ++i) {
        const bool colonnaGiorno = i >= 4;
        const double w = colonnaGiorno ? giorno : larghezze[i];
        auto *cella = banda.aggiungi(std::make_unique<TestoReport>(nomi[i], QRectF(x, 0, w, AltezzaRigaGriglia)));
        // A blank at either end keeps neighbouring figures apart.
        cella->impostaTesto(testi[i]);
        cella->carattere = {QStringLiteral("Arial"), 6.5, grassetto, 0x000000};
        cella->allineamento = (i == 0 || i == 1 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
        cella->riempimento = sfondo;
        // A shaded day takes the light grey whatever sfondo is, so the heading row shows the
        // shading too.
        if (colonnaGiorno && Ombreggiato(periodo.inizio.addDays(i - 4)))
            cella->riempimento = GrigioChiaro;
        x += w;
    }
    // A thin rule under the row.
    auto *riga = banda.aggiungi(
        std::make_unique<RettangoloReport>(QStringLiteral("shpRiga"), QRectF(0, AltezzaRigaGriglia - 0.5, x, 0.5)));
    // The rule is as wide as the cells just placed (x after the loop) and fills the last half unit
    // of the row's height.
    riga->riempimento = 0x999999;
}

QStringList Nomi(const char *const fissi[4], const char *prefissoGiorno, int giorni)
{
    QStringList nomi;
    for (int i = 0; i < 4; ++i)
        nomi << QString::fromLatin1(fissi[i]);
    for (int g = 0; g < giorni; ++g)
        nomi << NomeGiorno(prefissoGiorno, g);
    return nomi;
}

// A day with no hours gets an empty text rather than a zero, so the grid shows figures only on
// worked days.
QStringList OreGiorni(const std::vector<Decimale> &giorni)
{
    QStringList testi;
    for (const Decimale &ore : giorni)
        testi << (ore.zero() ? QString() : Riepilogo::TestoOre(ore));
    return testi;
}

TestoReport *Barra(BandaReport &banda, const QString &nome, double top, const QString &testo, double punti)
{
    auto *barra = banda.aggiungi(
        std::make_unique<TestoReport>(nome, QRectF(ReportMm(2), top, LarghezzaBande - ReportMm(4), ReportMm(5))));
    barra->impostaTesto(testo);
    barra->carattere = {QStringLiteral("Verdana"), punti, true, 0xFFFFFF};
    barra->riempimento = GrigioArdesia;
    barra->allineamento = Qt::AlignCenter;
    return barra;
}

} // namespace

QString TitoloGriglia(const Periodo &periodo)
{
    return (MeseIntero(periodo) ? u"Straordinari del mese di " : u"Straordinari ") + TestoPeriodo(periodo);
}

QString Sintesi(const Esito &esito)
{
    // The singular is picked only for exactly one: 0 gives "0 dipendenti" and 1 gives "1
    // dipendente".
    const auto quanti = [](qsizetype n, const char *uno, const char *molti) -> QString {
        return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? uno : molti);
    };
    return TitoloGriglia(esito.periodo) + u": " + quanti(esito.dipendenti.size(), "dipendente", "dipendenti") + u", "
        + quanti(esito.voci, "lavoro", "lavori") + u", totale ore " + Riepilogo::TestoOre(esito.totale);
}

std::unique_ptr<Report> CreaReportGriglia(const Esito &esito)
{
    const int giorni = static_cast<int>(esito.totaleGiorni.size());
    auto report = std::make_unique<Report>(QStringLiteral("Straordinari del mese"));
    report->nomePagina = QStringLiteral("Page");
    report->orientamento = Orientamento::Orizzontale;

    auto *titolo = report->aggiungi(
        std::make_unique<BandaReport>(QStringLiteral("ReportTitle"), TipoBanda::TitoloReport, ReportMm(8)));
    Barra(*titolo, QStringLiteral("txtTitolo"), ReportMm(1), TitoloGriglia(esito.periodo), 9);

    auto *testata = report->aggiungi(
        std::make_unique<BandaReport>(QStringLiteral("PageHeader"), TipoBanda::TestataPagina, AltezzaRigaGriglia));
    const char *const colonne[4] = {"txtColDipendente", "txtColCodice", "txtColLavori", "txtColOre"};
    QStringList intestazioni {QStringLiteral("Dipendente"), QStringLiteral("Codice fiscale"), QStringLiteral("Lavori"),
                              QStringLiteral("Ore")};
    for (int g = 0; g < giorni; ++g)
        intestazioni << QString::number(esito.periodo.inizio.addDays(g).day());
    Riga(*testata, Nomi(colonne, "txtGiorno", giorni), intestazioni, esito.periodo, giorni, true, 0xEEEEEE);

    const char *const campi[4] = {"txtDipendente", "txtCodice", "txtLavori", "txtOre"};
    const QStringList nomiCampi = Nomi(campi, "txtGiorno", giorni);
    for (const Dipendente &d : esito.dipendenti) {
        auto *banda = report->aggiungi(
            std::make_unique<BandaReport>(QStringLiteral("MasterData"), TipoBanda::DatiPrincipali, AltezzaRigaGriglia));
        // Unlike the spreadsheet, the grid has no note column, so a note follows the name in
        // parentheses.
        const QString nome = d.nota().isEmpty() ? d.nome() : d.nome() + u" (" + d.nota() + u')';
        Riga(*banda, nomiCampi,
             QStringList {nome, d.codiceFiscale, QString::number(d.voci.size()), Riepilogo::TestoOre(d.totale)}
                 + OreGiorni(d.giorni),
             esito.periodo, giorni, false);
    }

    auto *righeTotali = report->aggiungi(
        std::make_unique<BandaReport>(QStringLiteral("Totali"), TipoBanda::DatiPrincipali, AltezzaRigaGriglia));
    // The totals reuse the row layout with their own names and bold text; the fiscal code column
    // stays blank.
    const char *const totali[4] = {"txtTotale", "txtTotCodice", "txtTotLavori", "txtTotOre"};
    Riga(*righeTotali, Nomi(totali, "txtTotGiorno", giorni),
         QStringList {QStringLiteral("TOTALE"), QString(), QString::number(esito.voci),
                      Riepilogo::TestoOre(esito.totale)}
             + OreGiorni(esito.totaleGiorni),
         esito.periodo, giorni, true);

    // What could not be read goes on paper too: the totals lack it.
    if (!esito.avvisi.isEmpty()) {
        // There is one line per warning plus one for the heading line, and the band adds 3 mm of
        // space above the text.
        const double altezza = double(esito.avvisi.size() + 1) * AltezzaRigaLista;
        auto *avvisi = report->aggiungi(
            std::make_unique<BandaReport>(QStringLiteral("Avvisi"), TipoBanda::DatiPrincipali, altezza + ReportMm(3)));
        auto *txtAvvisi = avvisi->aggiungi(std::make_unique<TestoReport>(
            QStringLiteral("txtAvvisi"), QRectF(0, ReportMm(3), LarghezzaBande, altezza)));
        txtAvvisi->righe = QStringList {QStringLiteral("Lavori non contati nei totali:")} + esito.avvisi;
        txtAvvisi->carattere = {QStringLiteral("Arial"), 7, false, 0xA00000};
        txtAvvisi->allineamento = Qt::AlignLeft | Qt::AlignVCenter;
        txtAvvisi->altezzaRiga = AltezzaRigaLista;
    }

    auto *piede =
        report->aggiungi(std::make_unique<BandaReport>(QStringLiteral("Footer"), TipoBanda::PiedeDati, ReportMm(9)));
    // The bar's text carries the placeholder [DATE], and the bar is marked variabili.
    Barra(*piede, QStringLiteral("txtPagina"), ReportMm(3), QStringLiteral("Stampa eseguita in data [DATE]"), 8)
        ->variabili = true;
    return report;
}

ReportPreparato PreparaFogliFirma(const Esito &esito, const IOrologio &orologio)
{
    ReportPreparato fogli {QStringLiteral("Straordinari da firmare"), {}};
    for (const Dipendente &d : esito.dipendenti) {
        QStringList righe;
        for (const Voce &voce : d.voci)
            righe << RigaLavoro(voce.lavoro);
        righe << QStringLiteral("- - - - - - - - - - - - - - - -") << u"CODICE FISCALE:            " + d.codiceFiscale
              << u"TOTALE LAVORI SVOLTI:      " + QString::number(d.voci.size())
              << u"TOTALE ORE STRAORDINARIO:  " + Riepilogo::TestoOre(d.totale);
        if (!d.nota().isEmpty())
            righe << u"NOTA:                      " + d.nota();
        // Each employee gets a fresh list report; it is prepared with the clock, only its pages
        // are kept, and it is destroyed at the end of the iteration.
        const auto report = CreaReportLista();
        RiempiReportLista(*report, {u"Straordinari di " + TestoPeriodo(esito.periodo) + u" - " + d.nome(), righe});

        auto *firme = report->aggiungi(
            std::make_unique<BandaReport>(QStringLiteral("Firme"), TipoBanda::PiedeDati, ReportMm(30)));
        // Each signature is a 90 mm label with a black line of one unit 18 mm below it; the line
        // is named after the label with "txt" turned into "shp", e.g. shpFirmaDipendente.
        const auto firma = [&](const char *nome, double x, const QString &testo) {
            auto *etichetta = firme->aggiungi(std::make_unique<TestoReport>(
                QString::fromLatin1(nome), QRectF(x, ReportMm(6), ReportMm(90), ReportMm(5))));
            etichetta->impostaTesto(testo);
            etichetta->carattere = {QStringLiteral("Verdana"), 9, false, 0x000000};
            etichetta->allineamento = Qt::AlignLeft | Qt::AlignVCenter;
            auto *linea = firme->aggiungi(std::make_unique<RettangoloReport>(
                QString::fromLatin1(nome).replace(QStringLiteral("txt"), QStringLiteral("shp")),
                QRectF(x, ReportMm(24), ReportMm(90), 1)));
            linea->riempimento = 0x000000;
        };
        firma("txtFirmaDipendente", ReportMm(10), QStringLiteral("Firma del dipendente"));
        firma("txtFirmaResponsabile", ReportMm(170), QStringLiteral("Firma del responsabile"));
        fogli.pagine << report->prepara(orologio).pagine;
    }
    return fogli;
}

} // namespace StraordinariMese
