// The list report painted: on PDF, read back with pdftotext, through a
// printer with a page range, and in the preview window.

#include "common/Ambiente.h"
#include "common/TestoPdf.h"

#include "reports/ReportLista.h"
#include "reports/ui/AnteprimaReport.h"
#include "reports/ui/UscitaReport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class OrologioFisso : public IOrologio
{
public:
    QDate oggi() const override { return {2014, 3, 7}; }
};

// The register list of n rows, prepared.
ReportPreparato Registro(int righe)
{
    QStringList corpo;
    for (int i = 0; i < righe; ++i)
        corpo << QStringLiteral("%1/03/2014  Inventario di magazzino [%2]").arg(i % 28 + 1, 2, 10, QChar(u'0')).arg(i);
    const auto frxReport = CreaReportLista();
    RiempiReportLista(*frxReport, ReportRegistro(u"Mario Rossi"_qs, corpo, QString::number(righe)));
    return frxReport->prepara(OrologioFisso());
}

} // namespace

class TestReportLista : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pdf();
    void intervallo_di_pagine();
    void anteprima();
    void dialogo_di_stampa_e_anteprima();

private:
    QTemporaryDir m_cartella;
};

void TestReportLista::pdf()
{
    const QString percorso = m_cartella.filePath(u"lista.pdf"_qs);
    {
        QPdfWriter pdf(percorso);
        QCOMPARE(StampaPagine(pdf, Registro(80)), 2);
    }
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Landscape A4: 842 x 595 points.
    QVERIFY(file.readAll().contains("/MediaBox [0 0 842.000000 595.000000]"));

    const QStringList pagine = PaginePdf(percorso);
    QCOMPARE(pagine.size(), 2);
    QVERIFY(pagine[0].contains(u"Registro straordinari di Mario Rossi"_qs));
    QVERIFY(pagine[0].contains(u"01/03/2014 Inventario di magazzino [0]"_qs));
    QVERIFY(pagine[0].contains(u"[52]"_qs));
    QVERIFY(!pagine[0].contains(u"[53]"_qs));
    QVERIFY(!pagine[0].contains(u"Stampa eseguita"_qs));
    QVERIFY(!pagine[1].contains(u"Registro straordinari"_qs));
    QVERIFY(pagine[1].contains(u"[53]"_qs));
    QVERIFY(pagine[1].contains(u"[79]"_qs));
    QVERIFY(pagine[1].contains(u"--------------------------"_qs));
    QVERIFY(pagine[1].contains(u"TOTALE ATTIVITA': 80"_qs));
    // The date line comes after the last line of the body.
    const qsizetype totale = pagine[1].indexOf(u"TOTALE ATTIVITA'"_qs);
    const qsizetype data = pagine[1].indexOf(u"Stampa eseguita in data 07/03/2014"_qs);
    QVERIFY(totale >= 0 && data > totale);
}

void TestReportLista::intervallo_di_pagine()
{
    // The page range chosen in the print dialog reaches the printer as the
    // printer's settings; only those pages print.
    const ReportPreparato report = Registro(200);
    QCOMPARE(report.pagine.size(), 4);
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    const QString percorso = m_cartella.filePath(u"intervallo.pdf"_qs);
    stampante.setOutputFileName(percorso);
    stampante.setPrintRange(QPrinter::PageRange);
    stampante.setFromTo(2, 3);
    StampaSuStampante(stampante, report);
    const QStringList pagine = PaginePdf(percorso);
    QCOMPARE(pagine.size(), 2);
    QVERIFY(pagine[0].contains(u"[53]"_qs));
    QVERIFY(pagine[1].contains(u"[164]"_qs));
    QVERIFY(!pagine[1].contains(u"[165]"_qs));
    QVERIFY(!pagine[1].contains(u"Stampa eseguita"_qs));

    // All pages when no range is chosen.
    stampante.setPrintRange(QPrinter::AllPages);
    StampaSuStampante(stampante, report);
    QCOMPARE(PaginePdf(percorso).size(), 4);

    // A printer that cannot be painted on reports the failure.
    QPrinter guasta(QPrinter::HighResolution);
    guasta.setOutputFormat(QPrinter::PdfFormat);
    guasta.setOutputFileName(m_cartella.filePath(u"manca/cartella/x.pdf"_qs));
    QVERIFY_THROWS_EXCEPTION(ErroreReport, StampaSuStampante(guasta, report));
}

void TestReportLista::anteprima()
{
    Ambiente env;
    const ReportPreparato report = Registro(120);
    QList<int> stampe;
    AnteprimaReport finestra(report,
                             [&](QWidget *, const ReportPreparato &r) { stampe << static_cast<int>(r.pagine.size()); });
    QVERIFY(finestra.isModal());
    for (const char *nome : {"btnStampa", "btnZoomMeno", "btnZoomPiu", "btnSchermoIntero", "btnChiudi"})
        QVERIFY2(finestra.findChild<QPushButton *>(QString::fromLatin1(nome)), nome);

    // The pages stand one below the other, as large as the zoom says.
    QCOMPARE(finestra.lblZoom->text(), u"100%"_qs);
    const QRect prima = finestra.panPagine->areaPagina(0);
    QCOMPARE(prima.size(), QSize(1123, 794));
    QVERIFY(finestra.panPagine->areaPagina(2).top() > finestra.panPagine->areaPagina(1).bottom());
    finestra.btnZoomPiu->click();
    QCOMPARE(finestra.lblZoom->text(), u"125%"_qs);
    QCOMPARE(finestra.panPagine->areaPagina(0).width(), 1403);
    finestra.btnZoomMeno->click();
    finestra.btnZoomMeno->click();
    QCOMPARE(finestra.lblZoom->text(), u"75%"_qs);
    finestra.btnZoomPiu->click();

    // The title bar is painted slate grey where the layout puts it.
    const QImage immagine = finestra.panPagine->grab(prima).toImage();
    QCOMPARE(immagine.pixelColor(qRound(37.8 + 30), qRound(37.8 + 12)), QColor(0x70, 0x80, 0x90));
    QCOMPARE(immagine.pixelColor(qRound(37.8 + 30), qRound(37.8 + 1)), QColor(Qt::white));

    finestra.btnStampa->click();
    QCOMPARE(stampe, QList<int> {3});
    finestra.btnChiudi->click();
    QCOMPARE(finestra.result(), int(QDialog::Accepted));

    // Opened, the preview shows the whole first page at any window size,
    // until a zoom is chosen.
    AnteprimaReport aperta(report, {});
    for (const QSize dimensione : {QSize(1000, 700), QSize(1366, 740)}) {
        aperta.resize(dimensione);
        aperta.show();
        QVERIFY(QTest::qWaitForWindowExposed(&aperta));
        const QRect pagina = aperta.panPagine->areaPagina(0);
        const QRect vista(-aperta.panPagine->pos(), aperta.panScorrimento->viewport()->size());
        QVERIFY2(vista.contains(pagina), qPrintable(aperta.lblZoom->text()));
        QVERIFY(pagina.height() > vista.height() * 3 / 4 || pagina.width() > vista.width() * 3 / 4);
    }
    aperta.btnZoomPiu->click();
    const QString scelto = aperta.lblZoom->text();
    aperta.resize(800, 600);
    QCOMPARE(aperta.lblZoom->text(), scelto);
}

void TestReportLista::dialogo_di_stampa_e_anteprima()
{
    // The print dialog offers printing to a PDF file even with no printer
    // installed, numbers the report's pages, and when cancelled prints
    // nothing and says nothing. The preview window is opened the same way.
    Ambiente env;
    const ReportPreparato report = Registro(120);
    QStringList voci;
    int minimo = 0, massimo = 0;
    bool visto = false;
    QTimer::singleShot(0, this, [&] {
        auto *dialogo = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        visto = true;
        minimo = dialogo->minPage();
        massimo = dialogo->maxPage();
        for (const QComboBox *scelta : dialogo->findChildren<QComboBox *>())
            for (int i = 0; i < scelta->count(); ++i)
                voci << scelta->itemText(i);
        dialogo->reject();
    });
    UscitaReportQt uscita;
    uscita.stampa(nullptr, report);
    QVERIFY(visto);
    QCOMPARE(minimo, 1);
    QCOMPARE(massimo, 3);
    QVERIFY2(voci.filter(u"PDF"_qs, Qt::CaseInsensitive).size() > 0, qPrintable(voci.join(u", "_qs)));
    QVERIFY(env.messaggi().mostrati.isEmpty());

    // The preview opens modal and maximised; full screen and back.
    bool massimizzata = false, intero = false, tornata = false;
    QTimer::singleShot(0, this, [&] {
        auto *anteprima = qobject_cast<AnteprimaReport *>(QApplication::activeModalWidget());
        if (!anteprima)
            return;
        massimizzata = anteprima->windowState().testFlag(Qt::WindowMaximized);
        anteprima->btnSchermoIntero->click();
        intero = anteprima->windowState().testFlag(Qt::WindowFullScreen);
        anteprima->btnSchermoIntero->click();
        tornata = !anteprima->windowState().testFlag(Qt::WindowFullScreen)
            && anteprima->windowState().testFlag(Qt::WindowMaximized);
        anteprima->btnChiudi->click();
    });
    uscita.anteprima(nullptr, report);
    QVERIFY(massimizzata);
    QVERIFY(intero);
    QVERIFY(tornata);

    // An empty report cannot be printed or previewed.
    QVERIFY_THROWS_EXCEPTION(ErroreReport, uscita.stampa(nullptr, ReportPreparato {}));
    QVERIFY_THROWS_EXCEPTION(ErroreReport, uscita.anteprima(nullptr, ReportPreparato {}));
}

QTEST_MAIN(TestReportLista)
#include "tst_report_lista.moc"
