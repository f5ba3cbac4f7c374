// The employee card report: its layout, the print and preview windows
// opened from the registry window, the values and photo on the prepared
// page, failures, and the card painted on PDF and on a picture.

#include "common/Ambiente.h"
#include "common/TestoPdf.h"

#include "registry/ui/FinestraScheda.h"
#include "registry/ui/TfrmAnteprimaDipendenti.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/TfrmStampaDipendenti.h"
#include "registry/ui/UiFotoDipendente.h"
#include "reports/ReportScheda.h"
#include "reports/ui/UscitaReport.h"

#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>

namespace {

// Picks which registry command apri drives: Stampa calls cmdStampaClick, Anteprima calls
// cmdAnteprimaClick. It is registered as a metatype below so that finestre_data can put it in a
// column.
enum class Azione { Stampa, Anteprima };

// Looks a named item up on the first prepared page only. It returns the item when exactly one item
// has that name, and otherwise a default-constructed item, so a missing or repeated name shows up
// as failed comparisons rather than a crash. value(0) gives an empty page when the report has no
// pages.
const VoceStampata &Voce(const ReportPreparato &report, const QString &nome)
{
    // It is static so the reference that Voce returns stays valid after the call.
    static const VoceStampata nessuna;
    const QList<const VoceStampata *> voci = report.pagine.value(0).vociDi(nome);
    return voci.size() == 1 ? *voci.first() : nessuna;
}

// Joins the item's lines with '\n'. For a missing item this is the text of the default item.
QString TestoDi(const ReportPreparato &report, const QString &nome)
{
    return Voce(report, nome).righe.join(u'\n');
}

// A solid image in RGB32, so every pixel compares equal to colore in the checks below.
QImage Tinta(QSize dimensione, QColor colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return immagine;
}

} // namespace

// Needed by QTest::addColumn<Azione> and QFETCH in finestre.
Q_DECLARE_METATYPE(Azione)

class TestReportScheda : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void layout();
    void finestre_data();
    void finestre();
    void valori();
    void foto_data();
    void foto();
    void foto_grande();
    void pdf();

private:
    // Opens the window of azione from the registry window's command, shows
    // it and presses the action button (or "Annulla").
    void apri(Azione azione, bool annulla = false);
    // Finds a line edit of the registry window by object name. A name with no match gives null,
    // and the test then crashes at setText instead of failing.
    QLineEdit *edit(const char *nome)
    {
        return m_env->app().frmDipendenti()->findChild<QLineEdit *>(QString::fromLatin1(nome));
    }
    ReportPreparato stampaScheda();

    // Rebuilt in init and dropped in cleanup, so each test function and each data row starts from
    // a fresh environment and fresh report and message records.
    std::unique_ptr<Ambiente> m_env;
    // Titles of the windows that apri opened during the current test, in order. It is cleared in
    // init.
    QStringList m_titoli;
};

void TestReportScheda::init()
{
    m_env = std::make_unique<Ambiente>(true);
    m_titoli.clear();
}

void TestReportScheda::cleanup()
{
    m_env.reset();
}

void TestReportScheda::apri(Azione azione, bool annulla)
{
    // Stands in for the application's modal open. It records the title, shows the window without
    // exec, clicks the chosen button and hands back the window's result, as a modal run would.
    m_env->app().impostaApriModale([this, annulla](QDialog &finestra) {
        m_titoli << finestra.windowTitle();
        finestra.show();
        auto *pulsante =
            finestra.findChild<QPushButton *>(annulla ? QStringLiteral("btnAnnulla") : QStringLiteral("btnStampa"));
        // A large photo is decoded away from the window, the action held until
        // then; should it never end, the click does nothing and the checks fail.
        static_cast<void>(QTest::qWaitFor(
            [&] { return finestra.findChild<QPushButton *>(QStringLiteral("btnStampa"))->isEnabled(); }));
        // With annulla this is btnAnnulla. The result returned next is whatever that button leaves
        // on the window.
        pulsante->click();
        return finestra.result();
    });
    // The command runs after the hook is installed, so the window it opens goes through the hook.
    TfrmDipendenti &registro = *m_env->app().frmDipendenti();
    if (azione == Azione::Stampa)
        registro.cmdStampaClick();
    else
        registro.cmdAnteprimaClick();
}

// Prints through the registry window, then takes the first report that the environment recorded as
// printed. If nothing was printed, value(0) gives an empty report.
ReportPreparato TestReportScheda::stampaScheda()
{
    apri(Azione::Stampa);
    return m_env->report().stampati.value(0);
}

void TestReportScheda::layout()
{
    // The bare layout, with no edits filled in, prepared with the fake clock.
    const auto repDocumento = CreaReportScheda();
    OrologioFinto orologio;
    const ReportPreparato &report = repDocumento->prepara(orologio);
    QCOMPARE(report.pagine.size(), 1);
    const PaginaStampata &pagina = report.pagine.first();
    // A4 portrait, 10 mm margins.
    QCOMPARE(pagina.formato, QSizeF(ReportMm(210), ReportMm(297)));
    QCOMPARE(pagina.margini, QMarginsF(ReportMm(10), ReportMm(10), ReportMm(10), ReportMm(10)));
    // Counts the items of each kind on the page: 49 rectangles, 49 texts and one image.
    QMap<TipoOggetto, int> conta;
    for (const VoceStampata &voce : pagina.voci)
        ++conta[voce.tipo];
    QCOMPARE(conta.value(TipoOggetto::Rettangolo), 49);
    QCOMPARE(conta.value(TipoOggetto::Testo), 49);
    QCOMPARE(conta.value(TipoOggetto::Immagine), 1);

    // Areas are built with ReportMm and are relative to the printable area inside the 10 mm
    // margins. valori shifts them by the margins to reach sheet coordinates.
    QCOMPARE(Voce(report, u"txtDipendente"_qs).area, QRectF(ReportMm(2), ReportMm(2.2), ReportMm(186), ReportMm(6)));
    QCOMPARE(Voce(report, u"txtDipendente"_qs).carattere, (CarattereReport {u"Arial"_qs, 12, false, 0xFFFFFF}));
    QCOMPARE(Voce(report, u"imgLogo"_qs).area, QRectF(ReportMm(1), ReportMm(11), ReportMm(188), ReportMm(140)));
    // A box: royal blue header with its caption, a value box below.
    QCOMPARE(Voce(report, u"shpTitoloCodFisc"_qs).area,
             QRectF(ReportMm(142), ReportMm(167), ReportMm(47), ReportMm(4.8)));
    // A caption box has a fill colour. The value box below it has no fill, only a black border.
    QCOMPARE(Voce(report, u"shpTitoloCodFisc"_qs).riempimento, std::optional<ColoreReport>(0x4169E1));
    QCOMPARE(TestoDi(report, u"lblTitoloCodFisc"_qs), u"CODICE FISCALE"_qs);
    QCOMPARE(Voce(report, u"lblTitoloCodFisc"_qs).carattere, (CarattereReport {u"Arial"_qs, 8, true, 0xFFFFFF}));
    QCOMPARE(Voce(report, u"shpValoreCodFisc"_qs).riempimento, std::nullopt);
    QCOMPARE(Voce(report, u"shpValoreCodFisc"_qs).bordo, std::optional<ColoreReport>(0x000000));
    QCOMPARE(Voce(report, u"txtCodFisc"_qs).area, QRectF(ReportMm(143), ReportMm(173.4), ReportMm(45), ReportMm(4)));
    QCOMPARE(Voce(report, u"txtCodFisc"_qs).carattere, (CarattereReport {u"Arial"_qs, 8, false, 0x000000}));
    QCOMPARE(Voce(report, u"txtCodFisc"_qs).allineamento, Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(Voce(report, u"txtSesso"_qs).allineamento, Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(Voce(report, u"txtNote"_qs).area.width(), ReportMm(186));
    // The languages memo is named in lower case and found all the same.
    QVERIFY(repDocumento->trova<TestoReport>(u"txtLingue"_qs));
    QCOMPARE(repDocumento->trova(u"txtLingue"_qs)->nome, u"txtlingue"_qs);
    // Each of the 25 memo names in MemoScheda must resolve to a text item.
    QCOMPARE(MemoScheda.size(), 25u);
    for (const char *nome : MemoScheda)
        QVERIFY2(repDocumento->trova<TestoReport>(QString::fromLatin1(nome)), nome);
}

// Each row gives the action, whether Annulla is pressed, whether report output fails, the expected
// window title (with its leading space), how many reports are produced and the expected warning
// (empty for none).
void TestReportScheda::finestre_data()
{
    QTest::addColumn<Azione>("azione");
    QTest::addColumn<bool>("annulla");
    QTest::addColumn<bool>("guasto");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<int>("fatti");
    QTest::addColumn<QString>("messaggio");
    const QString Stampa = u" Stampa documento"_qs;
    const QString Anteprima = u" Anteprima di stampa"_qs;
    QTest::newRow("stampa") << Azione::Stampa << false << false << Stampa << 1 << QString();
    QTest::newRow("anteprima") << Azione::Anteprima << false << false << Anteprima << 1 << QString();
    QTest::newRow("stampa-annulla") << Azione::Stampa << true << false << Stampa << 0 << QString();
    QTest::newRow("anteprima-annulla") << Azione::Anteprima << true << false << Anteprima << 0 << QString();
    // On failure nothing is recorded and exactly one warning is shown. The expected text carries
    // the "avviso: " prefix ahead of the message.
    QTest::newRow("stampa-guasta") << Azione::Stampa << false << true << Stampa << 0
                                   << u"avviso: Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\r"
                                      "Si consiglia di ridurre le dimensioni della foto."_qs;
    QTest::newRow("anteprima-guasta")
        << Azione::Anteprima << false << true << Anteprima << 0
        << u"avviso: Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon fine.\n\r\n\r"
           "Si consiglia di ridurre le dimensioni della foto."_qs;
}

void TestReportScheda::finestre()
{
    QFETCH(Azione, azione);
    QFETCH(bool, annulla);
    QFETCH(bool, guasto);
    QFETCH(QString, titolo);
    QFETCH(int, fatti);
    QFETCH(QString, messaggio);
    // Makes report output fail, so the window's error path runs.
    m_env->report().guasto = guasto;
    edit("txtDipendente")->setText(u"Mario Rossi"_qs);
    apri(azione, annulla);
    QCOMPARE(m_titoli, QStringList {titolo});
    // fatte is the record of the chosen action and altre the other one. altre must stay empty, so
    // a print never also makes a preview and the other way round.
    const auto &fatte = azione == Azione::Stampa ? m_env->report().stampati : m_env->report().anteprime;
    const auto &altre = azione == Azione::Stampa ? m_env->report().anteprime : m_env->report().stampati;
    QCOMPARE(fatte.size(), fatti);
    QVERIFY(altre.isEmpty());
    // Exactly one message when one is expected, none otherwise.
    QCOMPARE(m_env->messaggi().mostrati, messaggio.isEmpty() ? QStringList() : QStringList {messaggio});
    if (fatti)
        QCOMPARE(TestoDi(fatte.first(), u"txtDipendente"_qs), u"Mario Rossi"_qs);
}

void TestReportScheda::valori()
{
    // The edits as they stand, unsaved, trimmed; brackets as typed.
    const QString mansioni = QString(u"Magazziniere "_qs).repeated(20).left(250);
    edit("txtDipendente")->setText(u"   "_qs);
    edit("txtLingue")->setText(u"  inglese [B2], francese [A1] "_qs);
    // 13 characters repeated 20 times makes 260, and left(250) keeps 19 whole words plus "Mag".
    // The text therefore ends without a blank, and trimmed() leaves it unchanged.
    edit("txtMansioni")->setText(mansioni);
    edit("txtSesso")->setText(u"M"_qs);
    edit("txtNote")->setText(u"[DATE]"_qs);
    edit("txtCitta")->setText(u" Roma\t"_qs);
    // The report takes the values from the edits as they stand, without saving the card.
    const ReportPreparato report = stampaScheda();
    QCOMPARE(report.pagine.size(), 1);
    // An empty name gives an empty title, never the layout's placeholder.
    QCOMPARE(Voce(report, u"txtDipendente"_qs).righe, QStringList {QString()});
    // The memo is looked up under its stored lower-case name.
    QCOMPARE(TestoDi(report, u"txtlingue"_qs), u"inglese [B2], francese [A1]"_qs);
    QCOMPARE(TestoDi(report, u"txtNote"_qs), u"[DATE]"_qs);
    QCOMPARE(TestoDi(report, u"txtCitta"_qs), u"Roma"_qs);
    QCOMPARE(TestoDi(report, u"txtSesso"_qs), u"M"_qs);
    // The whole duty line, on one line in its box; the painter cuts it.
    QCOMPARE(Voce(report, u"txtMansioni"_qs).righe, QStringList {mansioni.trimmed()});
    QCOMPARE(Voce(report, u"txtMansioni"_qs).area.width(), ReportMm(186));
    QCOMPARE(TestoDi(report, u"txtEmail"_qs), QString());

    // Painted on a picture of the sheet at 96 dpi, the duty line stops at its
    // box: the strip between the box and the sheet's edge stays white.
    QImage foglio(qRound(report.pagine[0].formato.width()), qRound(report.pagine[0].formato.height()),
                  QImage::Format_RGB32);
    foglio.fill(Qt::white);
    {
        QPainter painter(&foglio);
        DipingiPagina(painter, report.pagine[0], QRectF(foglio.rect()));
    }
    // Adding the 10 mm margins turns the box from printable-area coordinates into sheet
    // coordinates.
    const QRectF riga = Voce(report, u"txtMansioni"_qs).area.translated(ReportMm(10), ReportMm(10));
    // Each non-white pixel right of the box adds 1. Each dark pixel inside the box adds 1000. A
    // total of at least 1000 means the line was printed, and a total that divides by 1000 means
    // nothing spilled past the box.
    int inchiostro = 0;
    for (int y = qCeil(riga.top()); y < riga.bottom(); ++y) {
        // The strip starts 2 px after 199 mm, which is 752 px, so at x = 754.
        for (int x = qRound(ReportMm(10 + 189)) + 2; x < foglio.width(); ++x)
            inchiostro += foglio.pixelColor(x, y) != QColor(Qt::white);
        // Inside the box the line is printed.
        for (int x = qRound(riga.left()); x < riga.right(); ++x)
            inchiostro += foglio.pixelColor(x, y).lightness() < 128 ? 1000 : 0;
    }
    QVERIFY2(inchiostro >= 1000, "the duty line is not printed");
    QCOMPARE(inchiostro % 1000, 0);
}

// Expected rectangles are in mm on the printable area. The frame imgLogo is 188×140 at (1, 11),
// and the photo is centred in it keeping its aspect. For example, 300×1200 at height 140 is 35
// wide, and centred on x = 95 its left edge is 77.5.
void TestReportScheda::foto_data()
{
    QTest::addColumn<QImage>("foto");
    QTest::addColumn<QRectF>("attesa"); // mm, on the printable area
    QTest::newRow("alta-e-stretta") << Tinta({300, 1200}, Qt::red) << QRectF(95 - 17.5, 11, 35, 140);
    // A 4:1 photo at width 188 is 47 high, centred on y = 11 + 70 = 81.
    QTest::newRow("larga") << Tinta({4000, 1000}, Qt::red) << QRectF(1, 81 - 23.5, 188, 47);
    // Scaled to the print size first (2220 pixels across), then fitted.
    QTest::newRow("sottilissima") << Tinta({8000, 2}, Qt::red) << QRectF(1, 81 - 188.0 / 2220 / 2, 188, 188.0 / 2220);
    // 94×70 has the frame's own 188:140 aspect, so it is enlarged to fill the whole frame.
    QTest::newRow("piccola-si-ingrandisce") << Tinta({94, 70}, Qt::red) << QRectF(1, 11, 188, 140);
}

void TestReportScheda::foto()
{
    QFETCH(QImage, foto);
    QFETCH(QRectF, attesa);
    // Sets the photo directly, with no file and no decoding.
    m_env->app().frmDipendenti()->imgFoto->impostaImmagine(foto);
    const VoceStampata &voce = Voce(stampaScheda(), u"imgLogo"_qs);
    QVERIFY(voce.immagine);
    QCOMPARE(voce.immagine->pixelColor(0, 0), QColor(Qt::red));
    // Divides by ReportMm(1) to get mm, then compares to the hundredth of a mm, so float error
    // does not fail the test.
    const QRectF inMm(voce.areaImmagine.topLeft() / ReportMm(1), voce.areaImmagine.size() / ReportMm(1));
    QCOMPARE(qRound(inMm.left() * 100), qRound(attesa.left() * 100));
    QCOMPARE(qRound(inMm.top() * 100), qRound(attesa.top() * 100));
    QCOMPARE(qRound(inMm.width() * 100), qRound(attesa.width() * 100));
    QCOMPARE(qRound(inMm.height() * 100), qRound(attesa.height() * 100));
}

void TestReportScheda::foto_grande()
{
    // A card without a photo prints the registry's blank picture.
    TfrmDipendenti &registro = *m_env->app().frmDipendenti();
    // The blank picture is set as the photo, and its size must reach the report unchanged.
    registro.imgFoto->impostaImmagine(registro.imgBianco->pixmap().toImage());
    QVERIFY(!registro.imgBianco->pixmap().isNull());
    QCOMPARE(Voce(stampaScheda(), u"imgLogo"_qs).immagine->size(), registro.imgBianco->pixmap().size());
    // Clears the record so that the next stampaScheda reads the new print, not this one.
    m_env->report().stampati.clear();

    // A 12-megapixel photo file reaches the report decoded straight at the
    // size it prints: no full-size copy is held.
    const QString percorso = m_env->percorso(u"grande.jpg"_qs);
    // 4000×3000 is the 12-megapixel photo, written as a JPEG.
    QVERIFY(QImageWriter(percorso).write(Tinta({4000, 3000}, Qt::darkGreen)));
    registro.imgFoto->caricaFile(percorso, registro.imgBianco->pixmap().toImage());
    // caricaFile decodes away from the window, so the test waits until decoding ends before
    // printing.
    QTRY_VERIFY(!registro.imgFoto->inDecodifica());
    const VoceStampata &voce = Voce(stampaScheda(), u"imgLogo"_qs);
    QVERIFY(voce.immagine);
    QVERIFY(voce.immagine->width() <= 2220 && voce.immagine->height() <= 1654);
    QVERIFY(voce.immagine->width() >= 1000);
    // The printed area keeps the photo's 4:3 aspect: 4000/3000 → 133.
    QCOMPARE(qRound(voce.areaImmagine.width() / voce.areaImmagine.height() * 100), 133);

    // A photo that cannot be copied gives the stock picture.
    registro.imgFoto->impostaPixmap(QPixmap());
    m_env->report().stampati.clear();
    const VoceStampata &scorta = Voce(stampaScheda(), u"imgLogo"_qs);
    QVERIFY(scorta.immagine && !scorta.immagine->isNull());
    QCOMPARE(scorta.immagine->size(), QSize(400, 400));
}

void TestReportScheda::pdf()
{
    edit("txtDipendente")->setText(u"Mario Rossi"_qs);
    edit("txtLuogoNasc")->setText(u"Roma"_qs);
    edit("txtLingue")->setText(u"inglese [B2]"_qs);
    edit("txtIban")->setText(u"IT60X0542811101000000123456"_qs);
    m_env->app().frmDipendenti()->imgFoto->impostaImmagine(Tinta({600, 800}, Qt::darkCyan));
    const ReportPreparato report = stampaScheda();
    const QString percorso = m_env->percorso(u"scheda.pdf"_qs);
    {
        QPdfWriter pdf(percorso);
        QCOMPARE(StampaPagine(pdf, report), 1);
    }
    const QStringList pagine = PaginePdf(percorso);
    QCOMPARE(pagine.size(), 1);
    for (const QString &atteso : {u"Mario Rossi"_qs, u"LUOGO DI NASCITA"_qs, u"Roma"_qs, u"LINGUE CONOSCIUTE"_qs,
                                  u"inglese [B2]"_qs, u"IT60X0542811101000000123456"_qs, u"NOTE"_qs})
        QVERIFY2(pagine[0].contains(atteso), qPrintable(atteso));
    QVERIFY(!pagine[0].contains(u"Nome"_qs));
    // The title comes first, the notes last.
    QVERIFY(pagine[0].indexOf(u"Mario Rossi"_qs) < pagine[0].indexOf(u"LUOGO DI NASCITA"_qs));
    QVERIFY(pagine[0].indexOf(u"MANSIONI"_qs) < pagine[0].indexOf(u"NOTE"_qs));
}

QTEST_MAIN(TestReportScheda)
#include "tst_report_scheda.moc"
