// The webcam window with a fake camera that delivers numbered frames from a
// thread of its own: switching on and off, the live picture, capture, save,
// import into the registry's photo box, and stopping while frames keep
// arriving. The real camera seam runs too, on a machine with no camera.

#include "common/Ambiente.h"

#include "app/ui/UiCamera.h"
#include "app/ui/UiForme.h"
#include "archive/TArchivioDipendenti.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/TfrmWebCam.h"
#include "registry/ui/UiFotoDipendente.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

void Clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

int Numero(const TImmagine *immagine)
{
    return CameraFinta::Numero(immagine->pixmap().toImage());
}

QImage Immagine(const TImmagine *immagine)
{
    return immagine->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TstWebcam : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void apertura();
    void catturaPrimaDiAccendere();
    void liveSpegniCattura();
    void spegniMentreArrivano();
    void importa_data();
    void importa();
    void importaESalvaScheda();
    void annullaConCameraAccesa();
    void salva_data();
    void salva();
    void senzaCamera();

private:
    // Opens the window from the registry's command, shows it and runs passi
    // on it; returns whether it closed.
    bool apri(const std::function<void(TfrmWebCam &)> &passi);

    std::unique_ptr<Ambiente> env;
    TfrmDipendenti *f = nullptr;
};

void TstWebcam::init()
{
    env = std::make_unique<Ambiente>(true);
    f = env->app().frmDipendenti();
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
}

void TstWebcam::cleanup()
{
    f = nullptr;
    env.reset();
}

bool TstWebcam::apri(const std::function<void(TfrmWebCam &)> &passi)
{
    bool chiusa = false;
    int aperte = 0;
    env->app().impostaApriModale([&](QDialog &finestra) {
        ++aperte;
        auto &webcam = dynamic_cast<TfrmWebCam &>(finestra);
        QSignalSpy fine(&webcam, &QDialog::finished);
        webcam.show();
        if (QTest::qWaitForWindowExposed(&webcam))
            passi(webcam);
        chiusa = !fine.isEmpty();
        return webcam.result();
    });
    Clic(f->btnWebcam);
    env->app().impostaApriModale({});
    if (aperte != 1)
        qWarning("window opened %d times", aperte);
    // Whatever happened, the camera is off once the window is gone.
    if (env->camera().accesa())
        qWarning("camera left running");
    return chiusa && !env->camera().accesa();
}

void TstWebcam::apertura()
{
    QVERIFY(!apri([](TfrmWebCam &w) {
        QCOMPARE(w.windowTitle(), u" Cattura foto con webcam"_s);
        QCOMPARE(w.size(), QSize(807, 405));
        QCOMPARE(w.lblMemory->text(), u"euro_01"_s);
        QVERIFY(!w.lblMemory->isVisible() && !w.imgBianco->isVisible());
        QCOMPARE(Immagine(w.imgCamera), Immagine(w.imgBianco));
        QCOMPARE(w.imgTarget->pixmap().size(), QSize(307, 394)); // the photo placeholder
        QVERIFY(Immagine(w.imgTarget) != Immagine(w.imgBianco));
        QApplication::setActiveWindow(&w);
        w.btnAccendi->setFocus();
        // Nothing captured yet: the import button is off and the tab passes it.
        QVERIFY(!w.btnImportaFoto->isEnabled());
        const QList<QWidget *> giro = {w.btnAccendi, w.btnCattura, w.btnSalvaFotogramma, w.btnSpegni, w.btnClose};
        for (int i = 1; i < giro.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), giro[i]);
        }
        QTest::keyClick(w.btnClose, Qt::Key_Escape);
        QVERIFY(w.isVisible());
    }));
}

void TstWebcam::catturaPrimaDiAccendere()
{
    apri([](TfrmWebCam &w) {
        Clic(w.btnCattura);
        QCOMPARE(Immagine(w.imgTarget), Immagine(w.imgBianco));
        QVERIFY(!w.btnImportaFoto->isEnabled());
        Clic(w.btnClose);
    });
    QCOMPARE(env->camera().attivazioni.load(), 0);
}

void TstWebcam::liveSpegniCattura()
{
    QVERIFY(apri([this](TfrmWebCam &w) {
        Clic(w.btnAccendi);
        QVERIFY(env->camera().accesa());
        QTRY_VERIFY(Numero(w.imgCamera) >= 3);
        // Frames come one at a time and in order.
        int ultimo = Numero(w.imgCamera);
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(3);
            const int n = Numero(w.imgCamera);
            QVERIFY2(n >= ultimo, qPrintable(QString::number(n) + u" < "_s + QString::number(ultimo)));
            ultimo = n;
        }

        Clic(w.btnSpegni);
        QVERIFY(!env->camera().accesa());
        const int fermo = Numero(w.imgCamera);
        QTest::qWait(30);
        QCOMPARE(Numero(w.imgCamera), fermo); // the live picture keeps the last frame
        Clic(w.btnCattura);
        QCOMPARE(Numero(w.imgTarget), fermo);

        // A capture is a still copy: later frames leave it alone.
        Clic(w.btnAccendi);
        QTRY_VERIFY(Numero(w.imgCamera) != fermo);
        QCOMPARE(Numero(w.imgTarget), fermo);
        Clic(w.btnClose);
    }));
}

void TstWebcam::spegniMentreArrivano()
{
    // The camera's thread waits for the user-interface thread with a frame
    // in hand while the camera is switched off, again and again: switching
    // off returns every time and no frame shows afterwards.
    apri([this](TfrmWebCam &w) {
        for (int giro = 0; giro < 50; ++giro) {
            Clic(w.btnAccendi);
            // Without this thread's event loop the camera's thread soon
            // waits in its first report; on odd turns a few frames pass first.
            QThread::msleep(2);
            if (giro % 2)
                QCoreApplication::processEvents();
            QElapsedTimer tempo;
            tempo.start();
            Clic(w.btnSpegni);
            QVERIFY2(tempo.elapsed() < 2000, "switching off waited for the frame report");
            QVERIFY(!env->camera().accesa());
        }
        const int fermo = Numero(w.imgCamera);
        QTest::qWait(20);
        QCOMPARE(Numero(w.imgCamera), fermo);
        Clic(w.btnClose);
    });
    QCOMPARE(env->camera().attivazioni.load(), 50);
}

void TstWebcam::importa_data()
{
    QTest::addColumn<QString>("marca"); // empty: the registry's own
    QTest::addColumn<bool>("cattura");
    QTest::addColumn<bool>("importata");
    QTest::newRow("registro") << u""_s << true << true;
    // Nothing captured: the placeholder is never imported over the card's photo.
    QTest::newRow("senza-cattura") << u""_s << false << false;
    QTest::newRow("marca-iniziale") << u"lblMemory"_s << true << false;
    QTest::newRow("marca-con-blanchi") << u" euro_01 "_s << true << true;
}

void TstWebcam::importa()
{
    QFETCH(QString, marca);
    QFETCH(bool, cattura);
    QFETCH(bool, importata);
    const QImage prima = f->imgFoto->immagine();
    QImage catturata;
    const bool chiusa = apri([&](TfrmWebCam &w) {
        if (!marca.isEmpty())
            w.lblMemory->setText(marca);
        Clic(w.btnAccendi);
        QTRY_VERIFY(Numero(w.imgCamera) >= 1);
        if (cattura)
            Clic(w.btnCattura);
        catturata = Immagine(w.imgTarget);
        QCOMPARE(w.btnImportaFoto->isEnabled(), cattura);
        Clic(w.btnImportaFoto);
        if (cattura)
            QVERIFY(!env->camera().accesa());
        if (!importata) {
            QVERIFY(w.isVisible());
            Clic(w.btnClose);
        }
    });
    QVERIFY(chiusa);
    const QImage dopo = f->imgFoto->immagine().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(f->lblModificata->isVisible(), importata); // the card's photo is not saved yet
    if (importata) {
        QCOMPARE(dopo, catturata);
        if (cattura)
            QVERIFY(CameraFinta::Numero(dopo) >= 1);
    } else {
        QCOMPARE(f->imgFoto->immagine(), prima);
    }
    // Only the box changes: no photo file is written before the card is saved.
    QVERIFY(!QFileInfo::exists(env->percorso(u"Anagrafica"_s)) || QDir(env->percorso(u"Anagrafica"_s)).isEmpty());
}

void TstWebcam::importaESalvaScheda()
{
    // The imported frame becomes the card's photo file when the card is saved.
    TArchivioDipendenti archivio(env->cartella());
    archivio.ApriArchivio();
    TSchedaDipendente scheda;
    scheda.impostaCampo(TSchedaDipendente::Dipendente, u"ROSSI MARIO"_s);
    scheda.impostaCampo(TSchedaDipendente::CodFisc, u"RSSMRA80A01H501U"_s);
    scheda.impostaCampo(TSchedaDipendente::Cel, u"333000"_s);
    scheda.impostaCampo(TSchedaDipendente::Qualifica, u"Impiegato"_s);
    scheda.impostaCampo(TSchedaDipendente::Reparto, u"Amministrazione"_s);
    archivio.AccodaScheda(scheda);
    archivio.ChiudiArchivio();
    Clic(f->cmdPrimo);
    int catturato = -1;
    QVERIFY(apri([&](TfrmWebCam &w) {
        Clic(w.btnAccendi);
        QTRY_VERIFY(Numero(w.imgCamera) >= 1);
        Clic(w.btnCattura);
        catturato = Numero(w.imgTarget);
        Clic(w.btnImportaFoto);
    }));
    const QString file = env->percorso(u"Anagrafica/Scheda_Dipendente_1.jpg"_s);
    QVERIFY(!QFileInfo::exists(file));
    Clic(f->cmdSalva);
    const QImage salvata(file);
    QCOMPARE(salvata.size(), QSize(64, 48));
    const QColor atteso = CameraFinta::Fotogramma(catturato).pixelColor(32, 24);
    QVERIFY(qAbs(salvata.pixelColor(32, 24).red() - atteso.red()) < 8);
}

void TstWebcam::annullaConCameraAccesa()
{
    const QImage prima = f->imgFoto->immagine();
    QVERIFY(apri([this](TfrmWebCam &w) {
        Clic(w.btnAccendi);
        QTRY_VERIFY(Numero(w.imgCamera) >= 1);
        Clic(w.btnCattura);
        Clic(w.btnClose);
        QVERIFY(!env->camera().accesa());
    }));
    QCOMPARE(f->imgFoto->immagine(), prima);
}

void TstWebcam::salva_data()
{
    QTest::addColumn<QString>("scelta"); // name in the folder; empty: cancelled
    QTest::addColumn<QString>("esistente"); // a file already there
    QTest::addColumn<bool>("risposta");
    QTest::addColumn<QString>("scritto"); // the file that holds the frame; empty for none
    QTest::addColumn<bool>("domanda");
    QTest::addColumn<QString>("motivo"); // of the warning of a failed save; empty for none

    QTest::newRow("proposto") << u"Foto.jpg"_s << u""_s << true << u"Foto.jpg"_s << false << u""_s;
    QTest::newRow("annullato") << u""_s << u""_s << true << u""_s << false << u""_s;
    QTest::newRow("senza-estensione") << u"scatto"_s << u""_s << true << u"scatto.jpg"_s << false << u""_s;
    QTest::newRow("completato-esistente-si")
        << u"scatto"_s << u"scatto.jpg"_s << true << u"scatto.jpg"_s << true << u""_s;
    QTest::newRow("completato-esistente-no") << u"scatto"_s << u"scatto.jpg"_s << false << u""_s << true << u""_s;
    // A failed save is told and the captured photo stays.
    QTest::newRow("estensione-senza-codifica")
        << u"scatto.xyz"_s << u""_s << true << u""_s << false
        << u"l'estensione del nome non indica un formato di immagine conosciuto"_s;
    QTest::newRow("cartella-mancante") << u"manca/Foto.jpg"_s << u""_s << true << u""_s << false
                                       << u"il file o la cartella non esiste"_s;
    QTest::newRow("al-posto-una-cartella")
        << u"cartella.jpg"_s << u"cartella.jpg/"_s << true << u""_s << false << u"al posto del file c'è una cartella"_s;
}

void TstWebcam::salva()
{
    QFETCH(QString, scelta);
    QFETCH(QString, esistente);
    QFETCH(bool, risposta);
    QFETCH(QString, scritto);
    QFETCH(bool, domanda);
    QFETCH(QString, motivo);
    QTemporaryDir cartella;
    const QByteArray vecchio = "un file che c'era";
    if (esistente.endsWith(u'/')) {
        QVERIFY(QDir(cartella.path()).mkpath(esistente));
        esistente.clear();
    } else if (!esistente.isEmpty()) {
        QFile file(cartella.filePath(esistente));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(vecchio) == vecchio.size());
    }
    env->dialoghi().risposte = {scelta.isEmpty() ? QString() : cartella.filePath(scelta)};
    env->messaggi().risposte = {risposta};
    int catturato = -1;
    apri([&](TfrmWebCam &w) {
        Clic(w.btnAccendi);
        QTRY_VERIFY(Numero(w.imgCamera) >= 1);
        Clic(w.btnSpegni);
        Clic(w.btnCattura);
        catturato = Numero(w.imgTarget);
        Clic(w.btnSalvaFotogramma);
        QCOMPARE(Numero(w.imgTarget), catturato);
        QVERIFY(w.btnImportaFoto->isEnabled());
        Clic(w.btnClose);
    });
    QCOMPARE(env->dialoghi().richieste.size(), 1);
    const auto &richiesta = env->dialoghi().richieste[0];
    QCOMPARE(richiesta.tipo, u"salva"_s);
    QCOMPARE(richiesta.titolo, u"Selezionare la cartella in cui si desidera salvare il file Jpeg."_s);
    QCOMPARE(richiesta.filtri, (QList<FiltroFile> {{u"File Jpeg (*.jpg)"_s, {u"*.jpg"_s}}}));
    QCOMPARE(richiesta.nomeProposto, u"Foto.jpg"_s);
    QCOMPARE(env->messaggi().mostrati.size(), (domanda ? 1 : 0) + (motivo.isEmpty() ? 0 : 1));
    if (domanda)
        QVERIFY(env->messaggi().mostrati[0].startsWith(u"conferma: "_s));
    if (!motivo.isEmpty()) {
        const QString avviso = env->messaggi().mostrati.last();
        QVERIFY2(avviso.startsWith(u"avviso: Impossibile salvare la foto nel file:"_s), qPrintable(avviso));
        QVERIFY2(avviso.contains(u"Motivo: "_s + motivo + u"."_s), qPrintable(avviso));
    }
    if (!scritto.isEmpty()) {
        QImageReader lettore(cartella.filePath(scritto));
        QCOMPARE(lettore.format(), QByteArray("jpeg"));
        const QImage letta = lettore.read();
        QCOMPARE(letta.size(), QSize(64, 48));
        // JPEG keeps the colour close, not exact.
        const QColor c = letta.pixelColor(32, 24);
        const QColor atteso = CameraFinta::Fotogramma(catturato).pixelColor(32, 24);
        QVERIFY(qAbs(c.red() - atteso.red()) < 8 && qAbs(c.blue() - atteso.blue()) < 8);
    }
    if (!esistente.isEmpty() && esistente != scritto) {
        QFile file(cartella.filePath(esistente));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), vecchio);
    }
}

void TstWebcam::senzaCamera()
{
    // The real camera seam on a machine without a camera (the test machines):
    // switching on says so in the live picture, without a message box; a
    // capture of that picture cannot be imported; the window closes cleanly.
    cleanup();
    env = std::make_unique<Ambiente>(true, std::make_unique<CameraQt>());
    f = env->app().frmDipendenti();
    int aperte = 0;
    bool chiusa = false;
    const auto passi = [&](TfrmWebCam &w) {
        Clic(w.btnAccendi);
        QTest::qWait(300);
        QVERIFY(Immagine(w.imgCamera) != Immagine(w.imgBianco));
        QCOMPARE(w.imgCamera->pixmap().size(), w.imgBianco->pixmap().size());
        Clic(w.btnCattura);
        QCOMPARE(Immagine(w.imgTarget), Immagine(w.imgCamera));
        QVERIFY(!w.btnImportaFoto->isEnabled());
        Clic(w.btnSpegni);
        Clic(w.btnAccendi);
        Clic(w.btnClose);
    };
    env->app().impostaApriModale([&](QDialog &finestra) {
        ++aperte;
        auto &w = dynamic_cast<TfrmWebCam &>(finestra);
        QSignalSpy fine(&w, &QDialog::finished);
        w.show();
        passi(w);
        chiusa = fine.size() == 1;
        return 0;
    });
    Clic(f->btnWebcam);
    QCOMPARE(aperte, 1);
    QVERIFY(chiusa);
    QVERIFY(env->messaggi().mostrati.isEmpty());
}

QTEST_MAIN(TstWebcam)
#include "tst_webcam.moc"
