// The report engine's preparation, read on the prepared pages: the list
// layout as its windows fill it, the split of a long body over pages, the
// date, and objects found by name without regard to case.

#include "app/Orologio.h"
#include "reports/ReportLista.h"

#include <QTest>

namespace {

class OrologioFisso : public IOrologio
{
public:
    QDate oggi() const override { return {2014, 3, 7}; }
};

// What one prepared page of a list report carries: whether the title bar
// is on it, the first body line and how many, whether the date line is.
struct PaginaLista {
    bool titolo = false;
    int primaRiga = 0;
    int righe = 0;
    bool piede = false;
    bool operator==(const PaginaLista &) const = default;
};

QList<PaginaLista> Leggi(const ReportPreparato &report, const QStringList &corpo)
{
    QList<PaginaLista> pagine;
    int riga = 0;
    for (const PaginaStampata &pagina : report.pagine) {
        PaginaLista letta {!pagina.vociDi(u"txtTitolo"_qs).isEmpty(), riga, 0,
                           !pagina.vociDi(u"txtPagina"_qs).isEmpty()};
        for (const VoceStampata *voce : pagina.vociDi(u"txtRiepilogo"_qs)) {
            // The lines go on in order from the previous page.
            for (const QString &testo : voce->righe)
                if (testo != corpo.value(riga++))
                    return {};
            letta.righe += static_cast<int>(voce->righe.size());
        }
        pagine << letta;
    }
    return pagine;
}

} // namespace

Q_DECLARE_METATYPE(QList<PaginaLista>)

class TestReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void contenuti();
    void altezze_data();
    void altezze();
    void impaginazione_data();
    void impaginazione();
    void testataRipetuta();
    void data();
    void ricerca_per_nome();
};

void TestReport::contenuti()
{
    const QStringList righe {u"riga uno  "_qs, u"  riga due"_qs, u"riga tre"_qs};
    QCOMPARE(ReportRegistro(u" Mario Rossi "_qs, righe, u" 3 "_qs),
             (ReportLista {u"Registro straordinari di Mario Rossi"_qs,
                           righe + QStringList {u"--------------------------"_qs, u"TOTALE ATTIVITA':      3"_qs}}));
    QCOMPARE(ReportRegistro(u"Mario Rossi"_qs, {}, u"0"_qs).righe,
             (QStringList {u"--------------------------"_qs, u"TOTALE ATTIVITA':      0"_qs}));

    const ReportLista riepilogo = ReportRiepilogo(u"RSSMRA80A01H501U "_qs, righe.mid(0, 2),
                                                  u" Dal   01/03/2014   al   31/03/2014"_qs, u"5,5 "_qs);
    QCOMPARE(riepilogo.titolo, u"Riepilogo straordinari dipendente con C.F. RSSMRA80A01H501U"_qs);
    QCOMPARE(riepilogo.righe,
             (QStringList {righe[0], righe[1], u"- - - - - - - - - - - - - - - -"_qs,
                           u"INTERVALLO SELEZIONATO:    Dal   01/03/2014   al   31/03/2014"_qs,
                           u"TOTALE LAVORI SVOLTI:      2"_qs, u"TOTALE ORE STRAORDINARIO:  5,5"_qs}));
    // The three labels line up their values.
    for (int i = 3; i < 6; ++i)
        QVERIFY(riepilogo.righe[i].at(26) == u' ' && riepilogo.righe[i].at(27) != u' ');

    QCOMPARE(ReportRicerca({}), (ReportLista {u"Riepilogo schede dipendenti in archivio"_qs, {}}));
}

void TestReport::altezze_data()
{
    QTest::addColumn<ReportLista>("lista");
    QTest::addColumn<double>("corpo");
    QTest::addColumn<double>("banda");
    const QStringList tre(3, u"01/03/2014  Inventario"_qs);
    QTest::newRow("registro-3-righe") << ReportRegistro(u"Mario Rossi"_qs, tre, u"3"_qs) << 64.11 << 74.11;
    QTest::newRow("ricerca-vuota") << ReportRicerca({}) << 0.0 << 10.0;
    QTest::newRow("riepilogo-2-righe") << ReportRiepilogo(u"X"_qs, tre.mid(1), u"Dal"_qs, u"5,5"_qs) << 6 * 12.822
                                       << 6 * 12.822 + 10;
}

void TestReport::altezze()
{
    QFETCH(ReportLista, lista);
    QFETCH(double, corpo);
    QFETCH(double, banda);
    const auto frxReport = CreaReportLista();
    // A print after another starts afresh: nothing of the first remains.
    RiempiReportLista(*frxReport, ReportRegistro(u"Prima"_qs, QStringList(70, u"x"_qs), u"70"_qs));
    frxReport->prepara(OrologioFisso());
    RiempiReportLista(*frxReport, lista);
    QCOMPARE(frxReport->oggetto<TestoReport>(u"txtRiepilogo"_qs).area.height(), corpo);
    QCOMPARE(frxReport->oggetto<BandaReport>(u"MasterData"_qs).altezza(), banda);

    const ReportPreparato &preparato = frxReport->prepara(OrologioFisso());
    QCOMPARE(preparato.pagine.size(), 1);
    const PaginaStampata &pagina = preparato.pagine.first();
    // A4 landscape, 10 mm margins, in units of 1/96 inch.
    QCOMPARE(qRound(pagina.formato.width() * 100), qRound(1122.52 * 100));
    QCOMPARE(qRound(pagina.formato.height() * 100), qRound(793.70 * 100));
    QCOMPARE(qRound(pagina.margini.left() * 1000), qRound(37.795 * 1000));
    QCOMPARE(pagina.vociDi(u"txtTitolo"_qs).first()->righe, QStringList {lista.titolo});
    const VoceStampata &titolo = *pagina.vociDi(u"txtTitolo"_qs).first();
    QCOMPARE(titolo.area, QRectF(7.55906, 3.77953, 1031.81169, 18.89765));
    QCOMPARE(titolo.carattere, (CarattereReport {u"Verdana"_qs, 9, true, 0xFFFFFF}));
    QCOMPARE(titolo.riempimento, std::optional<ColoreReport>(0x708090));
    const VoceStampata &corpoStampato = *pagina.vociDi(u"txtRiepilogo"_qs).first();
    QCOMPARE(corpoStampato.righe, lista.righe);
    QCOMPARE(corpoStampato.carattere, (CarattereReport {u"Courier New"_qs, 8, false, 0x000000}));
    QCOMPARE(corpoStampato.area.top(), 30.23624);
    QCOMPARE(corpoStampato.area.height(), corpo);
    // The date line follows the body's band.
    const VoceStampata &piede = *pagina.vociDi(u"txtPagina"_qs).first();
    QCOMPARE(piede.area.top(), 30.23624 + banda + 7.55906);
    QCOMPARE(piede.carattere.punti, 8.0);
    QCOMPARE(pagina.voci.size(), 3);
}

void TestReport::impaginazione_data()
{
    QTest::addColumn<int>("righe");
    QTest::addColumn<QList<PaginaLista>>("pagine");
    // 718.1 units of page: 30.2 of title leave room for 53 lines on the
    // first page, 56 on the others.
    QTest::newRow("vuoto") << 0 << QList<PaginaLista> {{true, 0, 0, true}};
    QTest::newRow("cinque-righe") << 5 << QList<PaginaLista> {{true, 0, 5, true}};
    QTest::newRow("prima-pagina-piena-data-dopo")
        << 53 << QList<PaginaLista> {{true, 0, 53, false}, {false, 53, 0, true}};
    QTest::newRow("spazio-sotto-il-corpo-non-entra")
        << 52 << QList<PaginaLista> {{true, 0, 52, false}, {false, 52, 0, true}};
    QTest::newRow("data-sotto-l-ultima-riga") << 50 << QList<PaginaLista> {{true, 0, 50, true}};
    QTest::newRow("due-pagine") << 80 << QList<PaginaLista> {{true, 0, 53, false}, {false, 53, 27, true}};
    QTest::newRow("centinaia") << 300 << QList<PaginaLista> {{true, 0, 53, false},    {false, 53, 56, false},
                                                             {false, 109, 56, false}, {false, 165, 56, false},
                                                             {false, 221, 56, false}, {false, 277, 23, true}};
}

void TestReport::impaginazione()
{
    QFETCH(int, righe);
    QFETCH(QList<PaginaLista>, pagine);
    QStringList corpo;
    for (int i = 0; i < righe; ++i)
        corpo << u"riga "_qs + QString::number(i);
    const auto frxReport = CreaReportLista();
    RiempiReportLista(*frxReport, ReportRicerca(corpo));
    const ReportPreparato &preparato = frxReport->prepara(OrologioFisso());
    QCOMPARE(Leggi(preparato, corpo), pagine);
    // Every line stands inside the printable area of its page.
    for (const PaginaStampata &pagina : preparato.pagine)
        for (const VoceStampata &voce : pagina.voci)
            QVERIFY2(voce.area.bottom() <= 718.11 + 1e-6, qPrintable(voce.nome));
}

void TestReport::testataRipetuta()
{
    // A page header prints below the title on the first page and at the top
    // of every other; the body goes on below it.
    QStringList corpo;
    for (int i = 0; i < 300; ++i)
        corpo << u"riga "_qs + QString::number(i);
    const auto frxReport = CreaReportLista();
    RiempiReportLista(*frxReport, ReportRicerca(corpo));
    auto *testata = frxReport->aggiungi(std::make_unique<BandaReport>(u"PageHeader"_qs, TipoBanda::TestataPagina, 20));
    testata->aggiungi(std::make_unique<TestoReport>(u"txtTestata"_qs, QRectF(0, 0, 500, 20)))
        ->impostaTesto(u"Colonne"_qs);
    const ReportPreparato &preparato = frxReport->prepara(OrologioFisso());
    // 718.1 units of page: 52 lines under title and header, then 54 a page.
    QCOMPARE(Leggi(preparato, corpo),
             (QList<PaginaLista> {{true, 0, 52, false},
                                  {false, 52, 54, false},
                                  {false, 106, 54, false},
                                  {false, 160, 54, false},
                                  {false, 214, 54, false},
                                  {false, 268, 32, true}}));
    for (qsizetype p = 0; p < preparato.pagine.size(); ++p) {
        const PaginaStampata &pagina = preparato.pagine[p];
        QCOMPARE(pagina.vociDi(u"txtTestata"_qs).size(), 1);
        const double sotto = p == 0 ? 30.23624 + 20 : 20;
        QCOMPARE(pagina.vociDi(u"txtTestata"_qs).first()->area.bottom(), sotto);
        QVERIFY(pagina.vociDi(u"txtRiepilogo"_qs).first()->area.top() >= sotto - 1e-6);
    }

    // A header that leaves no room for a line still ends: one line a page.
    testata->impostaAltezza(715);
    RiempiReportLista(*frxReport, ReportRicerca(corpo.mid(0, 3)));
    QCOMPARE(frxReport->prepara(OrologioFisso()).pagine.size(), 4);
}

void TestReport::data()
{
    const auto frxReport = CreaReportLista();
    // Brackets typed into a text print as they are; only the date line has
    // the date variable.
    RiempiReportLista(*frxReport, {u"Titolo [DATE]"_qs, {u"[DATE] [Nome]"_qs}});
    const PaginaStampata pagina = frxReport->prepara(OrologioFisso()).pagine.first();
    QCOMPARE(pagina.vociDi(u"txtPagina"_qs).first()->righe, QStringList {u"Stampa eseguita in data 07/03/2014"_qs});
    QCOMPARE(pagina.vociDi(u"txtTitolo"_qs).first()->righe, QStringList {u"Titolo [DATE]"_qs});
    QCOMPARE(pagina.vociDi(u"txtRiepilogo"_qs).first()->righe, QStringList {u"[DATE] [Nome]"_qs});
    // The layout keeps its variable for the next print.
    QCOMPARE(frxReport->oggetto<TestoReport>(u"txtPagina"_qs).testo(), u"Stampa eseguita in data [DATE]"_qs);
}

void TestReport::ricerca_per_nome()
{
    const auto frxReport = CreaReportLista();
    QCOMPARE(frxReport->trova(u"MASTERDATA"_qs), frxReport->trova(u"MasterData"_qs));
    QVERIFY(frxReport->trova<BandaReport>(u"masterdata"_qs));
    QVERIFY(frxReport->trova<TestoReport>(u"TXTRIEPILOGO"_qs));
    // Of another kind, or missing.
    QVERIFY(!frxReport->trova<TestoReport>(u"MasterData"_qs));
    QVERIFY(!frxReport->trova(u"txtAltro"_qs));
    QVERIFY_THROWS_EXCEPTION(ErroreReport, frxReport->oggetto<TestoReport>(u"txtAltro"_qs));
}

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
