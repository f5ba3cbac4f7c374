// The list reports: the lines each window puts in, the split of a long body
// over pages (title on the first, date line after the last line), and the
// painting of the pages on a PDF.

#include "reports/ReportLista.h"
#include "reports/ui/UscitaReport.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

class TestReportLista : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void contenuti();
    void impaginazione_data();
    void impaginazione();
    void pdf();
};

void TestReportLista::contenuti()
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

void TestReportLista::impaginazione_data()
{
    QTest::addColumn<int>("righe");
    QTest::addColumn<QList<PaginaReport>>("pagine");
    // 718.1 units of page: 30.2 of title leave room for 53 lines on the
    // first page, 56 on the others.
    QTest::newRow("vuoto") << 0 << QList<PaginaReport> {{true, 0, 0, true}};
    QTest::newRow("cinque-righe") << 5 << QList<PaginaReport> {{true, 0, 5, true}};
    QTest::newRow("prima-pagina-piena-data-dopo")
        << 53 << QList<PaginaReport> {{true, 0, 53, false}, {false, 53, 0, true}};
    QTest::newRow("due-pagine") << 80 << QList<PaginaReport> {{true, 0, 53, false}, {false, 53, 27, true}};
    QTest::newRow("centinaia") << 300 << QList<PaginaReport> {{true, 0, 53, false},    {false, 53, 56, false},
                                                              {false, 109, 56, false}, {false, 165, 56, false},
                                                              {false, 221, 56, false}, {false, 277, 23, true}};
}

void TestReportLista::impaginazione()
{
    QFETCH(int, righe);
    QFETCH(QList<PaginaReport>, pagine);
    const QList<PaginaReport> calcolate = ImpaginaReportLista(righe);
    QCOMPARE(calcolate, pagine);
    int totale = 0;
    for (const PaginaReport &pagina : calcolate)
        totale += pagina.righe;
    QCOMPARE(totale, righe);
}

void TestReportLista::pdf()
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(u"lista.pdf"_qs);
    ReportLista report =
        ReportRegistro(u"Mario Rossi"_qs, QStringList(80, u"Inventario   Data: 07/03/2014"_qs), u"80"_qs);
    int pagine = 0;
    {
        QPdfWriter pdf(percorso);
        pagine = DipingiReportLista(pdf, report, QDate(2014, 3, 7));
    }
    QCOMPARE(pagine, 2);
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contenuto = file.readAll();
    QCOMPARE(contenuto.count("/Type /Page\n") + contenuto.count("/Type /Page\r") + contenuto.count("/Type /Page "), 2);
    // Landscape A4: 842 x 595 points.
    QVERIFY(contenuto.contains("/MediaBox [0 0 842.000000 595.000000]"));

    // A page range chosen in the print dialog paints those pages only.
    QPdfWriter seconda(cartella.filePath(u"seconda.pdf"_qs));
    QCOMPARE(DipingiReportLista(seconda, report, QDate(2014, 3, 7), 2, 2), 1);
}

QTEST_MAIN(TestReportLista)
#include "tst_report_lista.moc"
