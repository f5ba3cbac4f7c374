// The photo zoom and the slideshow opened from the registry window: sized to
// the screen, closed by a click on the photo or around it; the zoom shows what
// the registry's photo box shows; the slideshow driven tick by tick over
// small archives, an empty one and one that cannot be read.

#include "common/Ambiente.h"

#include "app/ui/UiForme.h"
#include "archive/TArchivioDipendenti.h"
#include "registry/RegoleAnagrafica.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/TfrmSlideshow_Dipendenti.h"
#include "registry/ui/TfrmZoom.h"
#include "registry/ui/UiFotoDipendente.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Clicks with the left button, no modifiers, at the widget's centre. Tests use it both to press
// the registry's buttons and to click the photo or the panel that should close a window.
void Clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// The test colours by name, built once on first call. Jpeg paints with them and Mostra searches
// them in map order: giallo, rosso, verde.
const std::map<QString, QColor> &Colori()
{
    static const std::map<QString, QColor> colori = {
        {u"rosso"_s, QColor(220, 30, 30)}, {u"verde"_s, QColor(30, 190, 40)}, {u"giallo"_s, QColor(240, 220, 20)}};
    return colori;
}

// Each channel must differ by less than 24, so JPEG noise still matches. For example, (220,30,30)
// against (205,40,38) differs by 15, 10 and 8 and counts as rosso. The three test colours are far
// apart on at least one channel, so no shade matches two of them.
bool Vicino(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

// What a picture shows: the name of a test colour filling its middle, or
// "segnaposto" when it draws exactly what the placeholder draws.
QString Mostra(TImmagine *foto, TImmagine *segnaposto)
{
    // Grabs what the widget paints rather than the image it holds, so the answer reflects the
    // screen. The placeholder test is exact pixel equality and runs only when a placeholder is
    // given.
    const QImage visto = foto->grab().toImage();
    if (segnaposto && visto == segnaposto->grab().toImage())
        return u"segnaposto"_s;
    // Only the centre pixel is sampled. That is enough because every test photo is one solid
    // colour; a picture matching none of the colours gives "altro".
    const QColor centro = visto.pixelColor(visto.width() / 2, visto.height() / 2);
    for (const auto &[nome, colore] : Colori()) {
        if (Vicino(centro, colore))
            return nome;
    }
    return u"altro"_s;
}

// A solid-colour picture encoded as JPEG at quality 90 into memory. This gives the photo files
// real, decodable content of any size.
QByteArray Jpeg(const QColor &colore, QSize dimensione = QSize(400, 300))
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "JPG", 90);
    return dati;
}

} // namespace

// Each test function gets a fresh environment from init and drops it in cleanup. No archive, photo
// or message carries over between rows.
class TstZoomSlideshow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aspetto_data();
    void aspetto();
    void clicChiude_data();
    void clicChiude();
    void zoom_data();
    void zoom();
    void passoPasso_data();
    void passoPasso();
    void fotoAllaMisura();
    void archivioVuoto_data();
    void archivioVuoto();
    void archivioInaccessibile();

private:
    // Opens the window of comando from the registry, shows it and runs passi on it.
    void apri(QWidget *comando, const std::function<void(QDialog &)> &passi);
    // Opens the archive and appends cards named "Dipendente 1" to "Dipendente n", then closes it.
    // With 0, the archive is only opened and closed, which archivioVuoto uses to leave an empty
    // file.
    void creaArchivio(int schede);
    // Writes raw bytes as card numero's photo file, creating the photo folder first. A failed
    // QVERIFY here returns from this helper only; the failure is still recorded for the test.
    void scriviFoto(int numero, const QByteArray &dati);

    // env owns the environment. f is a non-owning pointer into it, cleared in cleanup before env
    // is reset.
    std::unique_ptr<Ambiente> env;
    TfrmDipendenti *f = nullptr;
};

void TstZoomSlideshow::init()
{
    env = std::make_unique<Ambiente>(true);
    f = env->app().frmDipendenti();
    f->show();
    // Clicks sent before the window is exposed could be lost, so every test starts once the
    // registry is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(f));
}

void TstZoomSlideshow::cleanup()
{
    f = nullptr;
    env.reset();
}

// Replaces the application's modal run with a hook. The hook counts the opening, shows the dialog
// modelessly and runs passi inside the click that opened it. If the dialog never gets exposed,
// passi is skipped and only the count is checked.
void TstZoomSlideshow::apri(QWidget *comando, const std::function<void(QDialog &)> &passi)
{
    int aperte = 0;
    env->app().impostaApriModale([&](QDialog &finestra) {
        ++aperte;
        finestra.show();
        if (QTest::qWaitForWindowExposed(&finestra))
            passi(finestra);
        return 0;
    });
    // The hook runs during this click, so passi has finished before the click returns.
    Clic(comando);
    // Removes the hook so that later openings in the same environment do not reuse this frame's
    // captured references.
    env->app().impostaApriModale({});
    // Exactly one window must have opened for the command.
    QCOMPARE(aperte, 1);
}

void TstZoomSlideshow::creaArchivio(int schede)
{
    TArchivioDipendenti archivio(env->cartella());
    archivio.ApriArchivio();
    for (int i = 1; i <= schede; ++i) {
        TSchedaDipendente s;
        s.impostaCampo(TSchedaDipendente::Dipendente, QString(u"Dipendente "_s + QString::number(i)));
        archivio.AccodaScheda(s);
    }
    archivio.ChiudiArchivio();
}

void TstZoomSlideshow::scriviFoto(int numero, const QByteArray &dati)
{
    QVERIFY(QDir().mkpath(Anagrafica::CartellaFoto(env->cartella())));
    QFile file(Anagrafica::FileFoto(env->cartella(), numero));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(dati), dati.size());
}

void TstZoomSlideshow::aspetto_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("zoom") << u"zoom"_s << u" Fai clic sulla foto per chiudere questa finestra"_s;
    QTest::newRow("slideshow") << u"slideshow"_s << u" Slide show foto dipendenti"_s;
}

void TstZoomSlideshow::aspetto()
{
    QFETCH(QString, finestra);
    QFETCH(QString, titolo);
    apri(finestra == u"zoom" ? f->btnZoomFoto : f->cmdSlideshow, [&](QDialog &d) {
        QCOMPARE(d.windowTitle(), titolo);
        QVERIFY(d.windowState() & Qt::WindowMaximized);
        QCOMPARE(d.parentWidget(), f);
        const QSize schermo = d.screen()->geometry().size();
        // The photo area is the screen less 60 across and 90 down. On a 1920x1080 screen both the
        // panel and the photo are 1860x990, with the panel centred in the maximized window.
        const QSize area(schermo.width() - 60, schermo.height() - 90);
        auto *pannello = d.findChild<QWidget *>(u"panContainer"_s);
        auto *foto = d.findChild<TImmagine *>(u"imgFoto"_s);
        QVERIFY(pannello && foto);
        QCOMPARE(pannello->size(), area);
        QCOMPARE(foto->size(), area);
        QCOMPARE(pannello->geometry().center(), d.rect().center());
        if (auto *s = qobject_cast<TfrmSlideshow_Dipendenti *>(&d)) {
            // Before any tick the slideshow already runs a repeating 6-second timer. Its position
            // label is empty and hidden, and the photo draws the placeholder.
            QCOMPARE(s->Timer->interval(), 6000);
            QVERIFY(s->Timer->isActive() && !s->Timer->isSingleShot());
            QCOMPARE(s->lblPosizione->text(), u""_s);
            QVERIFY(!s->lblPosizione->isVisible() && !s->imgBianco->isVisible());
            QCOMPARE(Mostra(s->imgFoto, s->imgBianco), u"segnaposto"_s);
        }
    });
}

void TstZoomSlideshow::clicChiude_data()
{
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("dove");
    // Four rows: each window, clicked on its photo or on the panel around it.
    for (const QString &finestra : {u"zoom"_s, u"slideshow"_s}) {
        for (const QString &dove : {u"imgFoto"_s, u"panContainer"_s})
            QTest::newRow(qPrintable(finestra + u'-' + dove)) << finestra << dove;
    }
}

void TstZoomSlideshow::clicChiude()
{
    // Also before the slideshow's first tick.
    QFETCH(QString, finestra);
    QFETCH(QString, dove);
    // One card, so the slideshow would have something to show if it ticked before the click.
    creaArchivio(1);
    apri(finestra == u"zoom" ? f->btnZoomFoto : f->cmdSlideshow, [&](QDialog &d) {
        // The spy must exist before the click to catch the single finished signal.
        QSignalSpy fine(&d, &QDialog::finished);
        Clic(d.findChild<QWidget *>(dove));
        QCOMPARE(fine.size(), 1);
        QVERIFY(!d.isVisible());
        if (auto *s = qobject_cast<TfrmSlideshow_Dipendenti *>(&d))
            QCOMPARE(s->lblPosizione->text(), u""_s);
    });
    QVERIFY(env->messaggi().mostrati.isEmpty());
}

void TstZoomSlideshow::zoom_data()
{
    QTest::addColumn<QString>("foto"); // a colour, or "" for the registry's placeholder
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<bool>("daFile"); // loaded from a JPEG file, else given whole (camera)
    QTest::newRow("foto-grande") << u"giallo"_s << QSize(4000, 3000) << false;
    QTest::newRow("foto-piccola") << u"verde"_s << QSize(120, 90) << false;
    QTest::newRow("file-grande") << u"rosso"_s << QSize(3000, 2000) << true;
    QTest::newRow("segnaposto") << u""_s << QSize() << false;
}

void TstZoomSlideshow::zoom()
{
    QFETCH(QString, foto);
    QFETCH(QSize, dimensione);
    QFETCH(bool, daFile);
    // Three ways to fill the registry's box: decode a JPEG file with the placeholder image as
    // fallback, set an image directly, or leave the placeholder ("segnaposto" row).
    if (daFile) {
        scriviFoto(1, Jpeg(Colori().at(foto), dimensione));
        f->imgFoto->caricaFile(Anagrafica::FileFoto(env->cartella(), 1), f->imgBianco->pixmap().toImage());
        QTRY_VERIFY(!f->imgFoto->inDecodifica());
    } else if (!foto.isEmpty()) {
        QImage immagine(dimensione, QImage::Format_RGB32);
        immagine.fill(Colori().at(foto));
        f->imgFoto->impostaImmagine(immagine);
    }
    // Snapshot taken before zooming; it is both the reference for the zoom's proportions and the
    // check that zooming leaves the registry untouched.
    const QImage registro = f->imgFoto->immagine();
    apri(f->btnZoomFoto, [&](QDialog &d) {
        auto &z = dynamic_cast<TfrmZoom &>(d);
        QTRY_VERIFY(!z.inDecodifica()); // a large photo file is decoded away from the window
        const QPixmap mostrata = z.imgFoto->pixmap();
        QVERIFY(!mostrata.isNull());
        // No larger than the area shown, proportions of the registry's picture.
        const QSize massimo = z.imgFoto->size() * z.imgFoto->devicePixelRatioF();
        QVERIFY(mostrata.width() <= massimo.width() && mostrata.height() <= massimo.height());
        // Proportions within 0.02: a 4000x3000 photo (1.333) may show as 1320x990 but not as
        // 1860x990.
        QVERIFY(qAbs(double(mostrata.width()) / mostrata.height() - double(registro.width()) / registro.height())
                < 0.02);
        if (foto.isEmpty()) {
            // Both sides are converted to RGB32 first, so a difference in pixel format alone does
            // not fail the placeholder row.
            QCOMPARE(mostrata.toImage().convertToFormat(QImage::Format_RGB32),
                     registro.convertToFormat(QImage::Format_RGB32));
        } else {
            QCOMPARE(Mostra(z.imgFoto, nullptr), foto);
        }
    });
    // The registry's box is untouched.
    QCOMPARE(f->imgFoto->immagine(), registro);
}

// The rows expect each tick to advance the label from empty to 1, 2 and so on. After the last card
// the label shows 0 and the last photo stays. A label beyond the archive, as in 5 of 2, stays
// there on the placeholder.
void TstZoomSlideshow::passoPasso_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<QStringList>("foto"); // card n's photo file: a colour, "" none, "testo" not a picture
    QTest::addColumn<QString>("posizione"); // the position before the first tick
    QTest::addColumn<QStringList>("passi"); // after each tick: what is shown, and the position

    QTest::newRow("tre-la-seconda-senza-foto")
        << 3 << QStringList {u"rosso"_s, u""_s, u"giallo"_s} << u""_s
        << QStringList {u"rosso 1"_s, u"segnaposto 2"_s, u"giallo 3"_s, u"giallo 0"_s,
                        u"rosso 1"_s, u"segnaposto 2"_s, u"giallo 3"_s};
    QTest::newRow("una-scheda") << 1 << QStringList {u"verde"_s} << u""_s
                                << QStringList {u"verde 1"_s, u"verde 0"_s, u"verde 1"_s, u"verde 0"_s};
    QTest::newRow("foto-illeggibile") << 2 << QStringList {u"testo"_s, u"verde"_s} << u""_s
                                      << QStringList {u"segnaposto 1"_s, u"verde 2"_s, u"verde 0"_s};
    QTest::newRow("cartella-foto-mancante")
        << 1 << QStringList {u""_s} << u""_s << QStringList {u"segnaposto 1"_s, u"segnaposto 0"_s};
    QTest::newRow("posizione-oltre-archivio")
        << 2 << QStringList {u"rosso"_s, u"verde"_s} << u"5"_s << QStringList {u"segnaposto 5"_s, u"segnaposto 5"_s};
}

void TstZoomSlideshow::passoPasso()
{
    QFETCH(int, schede);
    QFETCH(QStringList, foto);
    QFETCH(QString, posizione);
    QFETCH(QStringList, passi);
    creaArchivio(schede);
    // Photo file n belongs to card n. An empty entry writes no file and "testo" writes bytes that
    // are not an image.
    for (int n = 1; n <= foto.size(); ++n) {
        if (foto[n - 1] == u"testo")
            scriviFoto(n, "non sono una foto");
        else if (!foto[n - 1].isEmpty())
            scriviFoto(n, Jpeg(Colori().at(foto[n - 1]), QSize(1200, 900)));
    }
    apri(f->cmdSlideshow, [&](QDialog &d) {
        auto &s = dynamic_cast<TfrmSlideshow_Dipendenti &>(d);
        // The label set before the first tick is the starting position the show reads.
        s.lblPosizione->setText(posizione);
        QStringList visti;
        for (qsizetype i = 0; i < passi.size(); ++i) {
            // Calls the tick slot directly instead of waiting 6 seconds per step. It then waits
            // for any background decode before reading the picture.
            s.TimerTimer();
            QTRY_VERIFY(!s.inDecodifica());
            visti << Mostra(s.imgFoto, s.imgBianco) + u' ' + s.lblPosizione->text();
        }
        QCOMPARE(visti, passi);
        QVERIFY(s.isVisible() && s.Timer->isActive());
    });
    QVERIFY(env->messaggi().mostrati.isEmpty());
    // In "cartella-foto-mancante" no photo is written, so the photo folder found here was made by
    // the show.
    if (posizione.isEmpty())
        QVERIFY(QFileInfo(Anagrafica::CartellaFoto(env->cartella())).isDir());
}

void TstZoomSlideshow::fotoAllaMisura()
{
    // A photo larger than the screen is decoded at the size shown, in the
    // background: the show of a large archive of camera photos keeps its
    // memory flat and its window responsive.
    creaArchivio(1);
    // 3000x2000 is meant to exceed the display area, forcing a scaled decode.
    scriviFoto(1, Jpeg(Colori().at(u"rosso"_s), QSize(3000, 2000)));
    apri(f->cmdSlideshow, [&](QDialog &d) {
        auto &s = dynamic_cast<TfrmSlideshow_Dipendenti &>(d);
        s.TimerTimer();
        // Decoded away from the window, which keeps showing what it showed.
        QVERIFY(s.inDecodifica());
        QCOMPARE(Mostra(s.imgFoto, s.imgBianco), u"segnaposto"_s);
        QTRY_VERIFY(!s.inDecodifica());
        QCOMPARE(Mostra(s.imgFoto, s.imgBianco), u"rosso"_s);
        const QSize area = s.imgFoto->size() * s.imgFoto->devicePixelRatioF();
        const QSize tenuta = s.imgFoto->pixmap().size();
        // The held pixmap fits the area in device pixels; on failure the message gives its actual
        // size.
        QVERIFY2(tenuta.width() <= area.width() && tenuta.height() <= area.height(),
                 qPrintable(u"%1x%2"_s.arg(tenuta.width()).arg(tenuta.height())));
    });
}

void TstZoomSlideshow::archivioVuoto_data()
{
    QTest::addColumn<bool>("esiste");
    QTest::newRow("mancante") << false;
    QTest::newRow("vuoto") << true;
}

void TstZoomSlideshow::archivioVuoto()
{
    QFETCH(bool, esiste);
    // Path taken before anything runs; in the "mancante" row no archive file exists when the
    // slideshow opens.
    const QString percorso = env->percorso(TArchivioDipendenti::NomeFile);
    if (esiste)
        creaArchivio(0);
    apri(f->cmdSlideshow, [&](QDialog &d) {
        auto &s = dynamic_cast<TfrmSlideshow_Dipendenti &>(d);
        QSignalSpy fine(&s, &QDialog::finished);
        s.TimerTimer();
        // One tick over no cards shows a single information message, stops the timer and closes
        // the window.
        QCOMPARE(env->messaggi().mostrati, QStringList {u"informazione: L'archivio non contiene nessuna scheda."_s});
        QCOMPARE(s.lblPosizione->text(), u""_s);
        QVERIFY(!s.Timer->isActive());
        QCOMPARE(fine.size(), 1);
    });
    // In both rows the archive file exists afterwards and is empty.
    QVERIFY(QFileInfo(percorso).isFile());
    QCOMPARE(QFileInfo(percorso).size(), 0);
}

void TstZoomSlideshow::archivioInaccessibile()
{
    // The archive's name taken by a folder: every tick shows the archive
    // message, and the show goes on trying.
    QVERIFY(QDir().mkpath(env->percorso(TArchivioDipendenti::NomeFile)));
    apri(f->cmdSlideshow, [&](QDialog &d) {
        auto &s = dynamic_cast<TfrmSlideshow_Dipendenti &>(d);
        s.TimerTimer();
        s.TimerTimer();
        // Two ticks, two error messages: each tick retries, and the timer keeps running.
        QCOMPARE(env->messaggi().mostrati, QStringList(2, u"errore: "_s + MessaggioAccessoArchivio));
        QVERIFY(s.isVisible() && s.Timer->isActive());
        QCOMPARE(Mostra(s.imgFoto, s.imgBianco), u"segnaposto"_s);
    });
}

QTEST_MAIN(TstZoomSlideshow)
#include "tst_zoom_slideshow.moc"
