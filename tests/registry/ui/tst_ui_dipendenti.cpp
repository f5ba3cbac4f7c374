// The registry window driven as a user drives it: layout, field rules typed
// on the real edits, hints, navigation, save, duplicate, the photo and the
// commands that open other windows. Files are checked byte for byte.

#include "common/Ambiente.h"
#include "common/Foto.h"
#include "common/Guasti.h"

#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmGuida.h"
#include "app/ui/TfrmConflitto.h"
#include "app/ui/UiForme.h"
#include "archive/TArchivioDipendenti.h"
#include "registry/ui/TfrmDipendenti.h"
#include "registry/ui/UiFotoDipendente.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;
using namespace Anagrafica;
using C = TSchedaDipendente;

namespace {

const QString Vuoto = u"informazione: "_s + QString::fromUtf16(Testi::ArchivioVuoto);

QByteArray Leggi(const QString &percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Scrivi(const QString &percorso, const QByteArray &dati)
{
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(dati), dati.size());
}

// Cards named "Dipendente 1" ... with a fiscal code, a mobile number and one
// attached document each.
void CreaArchivio(const QString &cartella, int schede)
{
    TArchivioDipendenti archivio(cartella);
    archivio.ApriArchivio();
    for (int i = 1; i <= schede; ++i) {
        TSchedaDipendente s;
        s.impostaCampo(C::Dipendente, QString(u"Dipendente "_s + QString::number(i)));
        s.impostaCampo(C::CodFisc, QString(u"CODICE"_s + QString::number(i)));
        s.impostaCampo(C::Cel, QString(u"33300"_s + QString::number(i)));
        s.impostaCampo(C::Qualifica, u"Impiegato"_s);
        s.impostaCampo(C::Reparto, u"Amministrazione"_s);
        s.impostaCampo(C::File01, QString(u"contratto"_s + QString::number(i) + u".pdf"_s));
        s.impostaCampo(C::Desc01, u"Contratto"_s);
        archivio.AccodaScheda(s);
    }
    archivio.ChiudiArchivio();
}

QImage Tinta(const QSize &dimensione, const QColor &colore)
{
    QImage immagine(dimensione, QImage::Format_RGB32);
    immagine.fill(colore);
    return immagine;
}

QByteArray Codifica(const QImage &immagine, const char *formato, int qualita = -1)
{
    QByteArray dati;
    QBuffer buffer(&dati);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, formato, qualita);
    return dati;
}

// A camera-sized JPEG made row by row, without holding the picture: the
// left half red, the right half blue.
QByteArray JpegGrande(int larghezza, int altezza)
{
    return JpegARighe(larghezza, altezza, 3, false, 75, [larghezza](int, uchar *campioni) {
        for (int x = 0; x < larghezza; ++x) {
            uchar *pixel = campioni + 3 * x;
            pixel[0] = x < larghezza / 2 ? 0xE0 : 0;
            pixel[1] = 0;
            pixel[2] = x < larghezza / 2 ? 0 : 0xE0;
        }
    });
}

QColor ColoreCentro(const QImage &immagine)
{
    return immagine.pixelColor(immagine.width() / 2, immagine.height() / 2);
}

bool Vicino(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

// Types testo key by key; characters beyond ASCII arrive as their text.
void Digita(QWidget *campo, const QString &testo)
{
    for (const QChar c : testo) {
        if (c.unicode() < 128)
            QTest::keyClick(campo, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Clic(QWidget *comando)
{
    QTest::mouseClick(comando, Qt::LeftButton, {}, QPoint(comando->width() / 2, comando->height() / 2));
}

} // namespace

class TstDipendenti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void aspetto_data();
    void aspetto();
    void editEOrdine();
    void regoleDiDigitazione_data();
    void regoleDiDigitazione();
    void ibanIncollato();
    void invioEEvidenziazione();
    void suggerimenti();

    void navigazione_data();
    void navigazione();
    void archivioInaccessibile();
    void cartelleBloccate();
    void fotoSuDiscoPieno();

    void obbligatori_data();
    void obbligatori();
    void salvaNuovaScheda();
    void salvaRiscriveInPosto();
    void duplica();
    void segnoModifiche();

    void fotoSegueLaScheda();
    void fotoRisalvataIntatta();
    void caricaBitmapESalva();
    void fotoOstili_data();
    void fotoOstili();
    void fotoOltreIVecchiLimiti_data();
    void fotoOltreIVecchiLimiti();
    void fotoGrandeLettaDalFile();
    void esporta();

    void lavori_data();
    void lavori();
    void emailGuidaEUscita();

private:
    QString cartella() const { return env->cartella(); }
    QStringList &mostrati() { return env->messaggi().mostrati; }
    QString posizione() const { return f->lblPosizione->text(); }
    QByteArray archivio() const { return Leggi(env->percorso(TArchivioDipendenti::NomeFile)); }
    QString fileFoto(int n) const { return FileFoto(env->cartella(), n); }
    QImage segnaposto() const { return f->imgBianco->pixmap().toImage(); }
    void scriviFoto(int n, const QByteArray &dati);
    void compila(const QString &nome);

    std::unique_ptr<Ambiente> env;
    TfrmDipendenti *f = nullptr;
};

void TstDipendenti::init()
{
    env = std::make_unique<Ambiente>(true);
    f = env->app().frmDipendenti();
    f->resize(1200, 760);
    f->show();
    QApplication::setActiveWindow(f);
    QVERIFY(QTest::qWaitForWindowActive(f));
}

void TstDipendenti::cleanup()
{
    f = nullptr;
    env.reset();
}

void TstDipendenti::scriviFoto(int n, const QByteArray &dati)
{
    QDir().mkpath(CartellaFoto(cartella()));
    Scrivi(fileFoto(n), dati);
}

void TstDipendenti::compila(const QString &nome)
{
    f->txtDipendente->setText(nome);
    f->txtCodFisc->setText(u"RSSMRA80A01H501U"_s);
    f->txtCel->setText(u"3331234567"_s);
    f->txtQualifica->setText(u"Operaio"_s);
    f->txtReparto->setText(u"Magazzino"_s);
}

void TstDipendenti::aspetto_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("posto");
    QTest::newRow("cmdNuovo") << u"cmdNuovo"_s << QRect(24, 26, 37, 39);
    QTest::newRow("cmdFile") << u"cmdFile"_s << QRect(184, 26, 37, 39);
    QTest::newRow("cmdAnteprima") << u"cmdAnteprima"_s << QRect(238, 28, 148, 32);
    QTest::newRow("cmdStampa") << u"cmdStampa"_s << QRect(405, 28, 148, 32);
    QTest::newRow("lblPosizione") << u"lblPosizione"_s << QRect(649, 34, 91, 24);
    QTest::newRow("cmdUltimo") << u"cmdUltimo"_s << QRect(782, 26, 37, 39);
    QTest::newRow("cmdSlideshow") << u"cmdSlideshow"_s << QRect(838, 26, 37, 39);
    QTest::newRow("cmdEsci") << u"cmdEsci"_s << QRect(936, 26, 37, 39);
    QTest::newRow("imgFoto") << u"imgFoto"_s << QRect(38, 102, 307, 394);
    QTest::newRow("imgBianco") << u"imgBianco"_s << QRect(38, 102, 307, 394);
    QTest::newRow("btnCaricaFoto") << u"btnCaricaFoto"_s << QRect(38, 523, 108, 40);
    QTest::newRow("btnZoomFoto") << u"btnZoomFoto"_s << QRect(304, 523, 42, 40);
    QTest::newRow("btnCodFisc") << u"btnCodFisc"_s << QRect(582, 308, 22, 22);
    QTest::newRow("btnPartitaIva") << u"btnPartitaIva"_s << QRect(942, 308, 22, 22);
    QTest::newRow("btnEmail") << u"btnEmail"_s << QRect(582, 404, 22, 22);
    QTest::newRow("btnIban") << u"btnIban"_s << QRect(626, 548, 22, 22);
    QTest::newRow("btnLavori") << u"btnLavori"_s << QRect(766, 580, 197, 40);
    QTest::newRow("txtNote") << u"txtNote"_s << QRect(32, 596, 708, 22);
    QTest::newRow("txtRetribuzione") << u"txtRetribuzione"_s << QRect(790, 548, 174, 22);
}

void TstDipendenti::aspetto()
{
    QFETCH(QString, nome);
    QFETCH(QRect, posto);
    auto *controllo = f->findChild<QWidget *>(nome);
    QVERIFY(controllo);
    QCOMPARE(controllo->parentWidget(), f->panContainer);
    QCOMPARE(controllo->geometry(), posto);
    if (auto *comando = qobject_cast<TImmagine *>(controllo);
        comando && nome != u"imgBianco"_s && nome != u"imgFoto"_s) {
        QVERIFY(!comando->vuota()); // our picture was found
        QCOMPARE(comando->cursor().shape(), Qt::PointingHandCursor);
    }
}

void TstDipendenti::editEOrdine()
{
    QCOMPARE(f->windowTitle(), u" Orvanta - Anagrafica e Lavori"_s);
    QCOMPARE(f->panContainer->size(), QSize(996, 692));
    QCOMPARE(f->panContainer->geometry().center(), f->rect().center());
    // The hint line's text as created (once shown, the mouse may have emptied it).
    QCOMPARE(TfrmDipendenti().panInfo->text(), u"Pronto per archiviare una nuova scheda..."_s);
    QCOMPARE(f->imgBianco->pixmap().size(), QSize(307, 394));
    QVERIFY(!f->imgBianco->isVisible());
    for (QLabel *l : {f->lblFile01, f->lblFile02, f->lblFile03, f->lblDesc01, f->lblDesc02, f->lblDesc03})
        QVERIFY(!l->isVisible());
    QVERIFY(f->btnFocus->size().isEmpty());

    // Each edit: its field's capacity, the font, its caption 18 above, and
    // Tab leads to the next edit of the table.
    for (int i = 0; i < NumeroEdit; ++i) {
        const Edit &e = Edits[i];
        auto *campo = f->findChild<QLineEdit *>(QString::fromLatin1(e.nome));
        QVERIFY(campo);
        QCOMPARE(campo, f->edit(e.campo));
        QCOMPARE(campo->geometry(), QRect(e.x, e.y, e.larghezza, 22));
        // The IBAN's capacity applies once the blanks of a pasted one are
        // gone (ibanIncollato).
        if (campo != f->txtIban)
            QCOMPARE(campo->maxLength(), C::Capacita[e.campo]);
        QVERIFY(campo->font().bold());
        QCOMPARE(campo->font().pixelSize(), 12);
        auto *didascalia = f->findChild<QLabel *>(u"lbl"_s + QString::fromLatin1(e.nome + 3));
        QVERIFY(didascalia);
        QCOMPARE(didascalia->text(), QString::fromUtf16(e.didascalia));
        QCOMPARE(didascalia->y(), e.y - 18);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Tab);
        QVERIFY2(f->edit(Edits[(i + 1) % NumeroEdit].campo)->hasFocus(), e.nome);
    }
    QCOMPARE(f->txtSesso->alignment(), Qt::AlignCenter);
}

void TstDipendenti::regoleDiDigitazione_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("risultato");
    QTest::newRow("codfisc-maiuscolo") << u"txtCodFisc"_s << u"rssmra "_s << u"RSSMRA"_s;
    QTest::newRow("codfisc-blank-iniziale") << u"txtCodFisc"_s << u" abc"_s << u"ABC"_s;
    QTest::newRow("sesso-maiuscolo") << u"txtSesso"_s << u"f"_s << u"F"_s;
    QTest::newRow("sesso-a-accentata") << u"txtSesso"_s << u"à"_s << u"à"_s;
    QTest::newRow("sesso-un-carattere") << u"txtSesso"_s << u"mf"_s << u"M"_s;
    QTest::newRow("iban-maiuscolo") << u"txtIban"_s << u"it60x 0542"_s << u"IT60X0542"_s;
    QTest::newRow("email-rifilata") << u"txtEmail"_s << u" m.rossi@ditta.it "_s << u"m.rossi@ditta.it"_s;
    QTest::newRow("email-minuscole") << u"txtEmail"_s << u"Mario@X.it"_s << u"Mario@X.it"_s;
    QTest::newRow("cellulare-cifre") << u"txtCel"_s << u"+39 333a12"_s << u"3933312"_s;
    QTest::newRow("partitaiva-cifre") << u"txtPartitaIva"_s << u"IT 0123-4"_s << u"01234"_s;
    QTest::newRow("nome-libero") << u"txtDipendente"_s << u" rossi  mario "_s << u" rossi  mario "_s;
    QTest::newRow("cap-libero-limite") << u"txtCap"_s << u"00100 Roma!"_s << u"00100 Roma"_s;
}

void TstDipendenti::regoleDiDigitazione()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitato);
    QFETCH(QString, risultato);
    auto *edit = f->findChild<QLineEdit *>(campo);
    edit->setFocus();
    Digita(edit, digitato);
    QCOMPARE(edit->text(), risultato);
}

void TstDipendenti::ibanIncollato()
{
    // Pasted in its groups, an IBAN arrives whole; beyond its 27 characters
    // it is cut as typing is.
    f->txtIban->setFocus();
    QApplication::clipboard()->setText(u"it60 x054 2811 1010 0000 0123 456"_s);
    QTest::keySequence(f->txtIban, QKeySequence::Paste);
    QCOMPARE(f->txtIban->text(), u"IT60X0542811101000000123456"_s);
    Digita(f->txtIban, u"7"_s);
    QCOMPARE(f->txtIban->text(), u"IT60X0542811101000000123456"_s);
}

void TstDipendenti::invioEEvidenziazione()
{
    const auto interno = [](QWidget *w) { return w->grab().toImage().pixelColor(w->width() - 4, w->height() / 2); };
    f->txtDipendente->setFocus();
    for (int i = 0; i < NumeroEdit; ++i) {
        QLineEdit *corrente = f->edit(Edits[i].campo);
        QLineEdit *prossimo = f->edit(Edits[(i + 1) % NumeroEdit].campo);
        QVERIFY(corrente->hasFocus());
        QTest::keyClick(corrente, Qt::Key_Return);
        QVERIFY2(prossimo->hasFocus(), Edits[i].nome);
        QCOMPARE(corrente->text(), QString()); // Enter types nothing
        QCOMPARE(interno(corrente), QColor(0xF0, 0xF8, 0xFF));
        QCOMPARE(interno(prossimo), QColor(0xFF, 0xFF, 0x00));
    }
    QVERIFY(f->txtDipendente->hasFocus()); // txtNote led back to the first

    // A long text entered by Enter or Tab is selected with the caret at its
    // end; once the field is left it shows its beginning again.
    const QString lungo = u"Coordinamento dei turni, pianificazione settimanale della produzione, "
                          u"formazione dei nuovi assunti"_s;
    f->txtMansioni->setText(lungo);
    f->txtDisponibilita->setFocus();
    QTest::keyClick(f->txtDisponibilita, Qt::Key_Return);
    QCOMPARE(f->txtMansioni->cursorPosition(), lungo.size());
    QTest::keyClick(f->txtMansioni, Qt::Key_Return);
    QCOMPARE(f->txtMansioni->cursorPosition(), 0);
    QTest::keyClick(f->txtIban, Qt::Key_Backtab);
    QVERIFY(f->txtMansioni->hasFocus());
    QTest::keyClick(f->txtMansioni, Qt::Key_Tab);
    QCOMPARE(f->txtMansioni->cursorPosition(), 0);
    QCOMPARE(f->txtMansioni->text(), lungo);
}

void TstDipendenti::suggerimenti()
{
    const auto sopra = [](QWidget *w, QPoint p = QPoint(-1, -1)) {
        QTest::mouseMove(w, p.x() < 0 ? w->rect().center() : p);
    };
    for (const Suggerimento &s : Suggerimenti) {
        auto *comando = f->findChild<QWidget *>(QString::fromLatin1(s.nome));
        sopra(f->panContainer, QPoint(10, 5)); // background between commands
        QTRY_COMPARE(f->panInfo->text(), QString());
        sopra(comando);
        QTRY_COMPARE(f->panInfo->text(), QString::fromUtf16(s.testo));
    }
    // The photo and the boxes of the card area are background.
    sopra(f->imgFoto);
    QTRY_COMPARE(f->panInfo->text(), QString());
    // Card area, inner panel, a command-bar box, the photo commands' box, the
    // photo box, the navigation box.
    const QPoint fondi[] = {{20, 300}, {27, 300}, {400, 66}, {200, 540}, {34, 98}, {822, 66}};
    for (const QPoint &p : fondi) {
        sopra(f->cmdSalva);
        QTRY_VERIFY(!f->panInfo->text().isEmpty());
        sopra(f->panContainer, p);
        QTRY_COMPARE(f->panInfo->text(), QString());
    }
    // Elsewhere the line keeps its text: over an edit, a caption, the hint bar.
    sopra(f->cmdSalva);
    QTRY_COMPARE(f->panInfo->text(), u"Salva la scheda in archivio."_s);
    sopra(f->txtNazione);
    sopra(f->findChild<QWidget *>(u"lblNazione"_s));
    sopra(f->panContainer, QPoint(600, 660));
    QTest::qWait(20);
    QCOMPARE(f->panInfo->text(), u"Salva la scheda in archivio."_s);
    // Outside the panel, on the window itself.
    sopra(f, QPoint(2, 2));
    QTRY_COMPARE(f->panInfo->text(), QString());
}

void TstDipendenti::navigazione_data()
{
    // Moves: P first, I previous, A next, U last, N new, D duplicate. After
    // each move, the number shown; then every message of the whole run.
    QTest::addColumn<int>("schede");
    QTest::addColumn<QString>("mosse");
    QTest::addColumn<QStringList>("numeri");
    QTest::addColumn<QStringList>("messaggi");
    const QString duplicata = u"informazione: "_s + QString::fromUtf16(Testi::Duplicata);
    QTest::newRow("vuoto") << 0 << u"PUAI"_s << QStringList {u""_s, u""_s, u""_s, u""_s}
                           << QStringList {Vuoto, Vuoto, Vuoto, Vuoto};
    QTest::newRow("una") << 1 << u"AIAUP"_s << QStringList {u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s} << QStringList {};
    QTest::newRow("una-indietro-da-vuota") << 1 << u"I"_s << QStringList {u"1"_s} << QStringList {};
    QTest::newRow("tre") << 3 << u"AAAAIIIUP"_s
                         << QStringList {u"1"_s, u"2"_s, u"3"_s, u"3"_s, u"2"_s, u"1"_s, u"1"_s, u"3"_s, u"1"_s}
                         << QStringList {};
    QTest::newRow("tre-nuova-poi-avanti") << 3 << u"UNA"_s << QStringList {u"3"_s, u""_s, u"1"_s} << QStringList {};
    QTest::newRow("tre-duplicata-poi-indietro")
        << 3 << u"UDI"_s << QStringList {u"3"_s, u""_s, u"1"_s} << QStringList {duplicata};
}

void TstDipendenti::navigazione()
{
    QFETCH(int, schede);
    QFETCH(QString, mosse);
    QFETCH(QStringList, numeri);
    QFETCH(QStringList, messaggi);
    if (schede > 0)
        CreaArchivio(cartella(), schede);
    const QByteArray prima = archivio();
    f->txtDipendente->setText(u"digitato e perso"_s);
    const QHash<QChar, TImmagine *> comandi = {{u'P', f->cmdPrimo},  {u'I', f->cmdIndietro}, {u'A', f->cmdAvanti},
                                               {u'U', f->cmdUltimo}, {u'N', f->cmdNuovo},    {u'D', f->cmdDuplica}};
    for (int i = 0; i < mosse.size(); ++i) {
        Clic(comandi.value(mosse[i]));
        QCOMPARE(posizione(), numeri[i]);
        const int n = numeri[i].toInt();
        if (n > 0) { // the display step shows card n whole
            QCOMPARE(f->txtDipendente->text(), u"Dipendente "_s + QString::number(n));
            QCOMPARE(f->txtCodFisc->text(), u"CODICE"_s + QString::number(n));
            QCOMPARE(f->lblFile01->text(), u"contratto"_s + QString::number(n) + u".pdf"_s);
            for (int e = 0; e < NumeroEdit; ++e) // each text shown from its beginning
                QCOMPARE(f->edit(Edits[e].campo)->cursorPosition(), 0);
        } else if (schede == 0) { // the empty-archive message leaves the window as it was
            QCOMPARE(f->txtDipendente->text(), u"digitato e perso"_s);
        }
    }
    QCOMPARE(mostrati(), messaggi);
    // Navigation never writes: the archive exists (empty when it was not there).
    QVERIFY(QFile::exists(env->percorso(TArchivioDipendenti::NomeFile)));
    QCOMPARE(archivio(), prima);
}

void TstDipendenti::archivioInaccessibile()
{
    // A folder where the archive should be: it cannot be opened as a file.
    QVERIFY(QDir(cartella()).mkdir(TArchivioDipendenti::NomeFile));
    const QString errore = u"errore: "_s + MessaggioAccessoArchivio;
    Clic(f->cmdPrimo);
    QCOMPARE(mostrati(), QStringList {errore});
    mostrati().clear();
    compila(u"Rossi Mario"_s);
    f->lblPosizione->setText(u"2"_s);
    Clic(f->cmdSalva);
    QCOMPARE(mostrati(), QStringList {errore});
    QCOMPARE(posizione(), u"2"_s);
    QCOMPARE(f->txtDipendente->text(), u"Rossi Mario"_s);
    QVERIFY(!QFile::exists(fileFoto(2)));
}

void TstDipendenti::cartelleBloccate()
{
    CreaArchivio(cartella(), 2);
    const QByteArray foto1 = Codifica(Tinta({40, 40}, Qt::red), "jpg");
    scriviFoto(1, foto1);
    const QString bmp = env->percorso(u"nuova.bmp"_s);
    QVERIFY(Tinta({20, 30}, Qt::blue).save(bmp, "BMP"));
    {
        // Only the photo folder is locked: the card is saved, the box shows
        // the placeholder, the old photo file stays whole and nothing is left.
        Immutabile bloccata(CartellaFoto(cartella()));
        if (!bloccata.attivo())
            QSKIP("chattr +i is not available here");
        Clic(f->cmdPrimo);
        env->dialoghi().risposte = {bmp};
        Clic(f->btnCaricaFoto);
        f->txtNote->setText(u"modificata"_s);
        Clic(f->cmdSalva);
        QCOMPARE(mostrati(), QStringList {u"informazione: "_s + QString::fromUtf16(Testi::SchedaRiscritta)});
        QCOMPARE(f->imgFoto->immagine(), segnaposto());
        QCOMPARE(Leggi(fileFoto(1)), foto1);
        QCOMPARE(Contenuto(CartellaFoto(cartella())), QStringList {u"Scheda_Dipendente_1.jpg"_s});
    }
    TArchivioDipendenti a(cartella());
    a.ApriArchivio();
    QCOMPARE(a.LeggiScheda(1).campo(C::Note), u"modificata"_s);
    a.ChiudiArchivio();

    // The whole program folder locked: the archive message before any photo.
    mostrati().clear();
    QFile::remove(env->percorso(TArchivioDipendenti::NomeFile));
    QDir(CartellaFoto(cartella())).removeRecursively();
    // The change history of the saves above stays as it is.
    const QStringList prima = Contenuto(cartella());
    Immutabile bloccata(cartella());
    Clic(f->cmdSalva);
    QCOMPARE(mostrati(), QStringList {u"errore: "_s + MessaggioAccessoArchivio});
    QCOMPARE(Contenuto(cartella()), prima);
    QVERIFY(prima.contains(u"nuova.bmp"_s));
}

void TstDipendenti::fotoSuDiscoPieno()
{
    // The disk fills up while the new photo is written: the card is saved,
    // the old photo file stays whole and no temporary file is left.
    CreaArchivio(cartella(), 1);
    const QByteArray foto1 = Codifica(Tinta({40, 40}, Qt::red), "jpg");
    scriviFoto(1, foto1);
    const QString nuova = env->percorso(u"nuova.jpg"_s);
    Scrivi(nuova, Codifica(Rumore({300, 300}), "jpg", 95));
    QVERIFY(QFileInfo(nuova).size() > 20000);
    Clic(f->cmdPrimo);
    env->dialoghi().risposte = {nuova};
    Clic(f->btnCaricaFoto);
    f->txtNote->setText(u"modificata"_s);
    {
        LimiteDimensioneFile limite(10000); // room for the card and its journal
        if (!limite.attivo())
            QSKIP("setrlimit(RLIMIT_FSIZE) refused on this machine");
        Clic(f->cmdSalva);
    }
    QCOMPARE(mostrati(), QStringList {u"informazione: "_s + QString::fromUtf16(Testi::SchedaRiscritta)});
    QCOMPARE(Leggi(fileFoto(1)), foto1);
    QCOMPARE(Contenuto(CartellaFoto(cartella())), QStringList {u"Scheda_Dipendente_1.jpg"_s});
    QCOMPARE(f->imgFoto->immagine(), segnaposto());
    TArchivioDipendenti a(cartella());
    a.ApriArchivio();
    QCOMPARE(a.LeggiScheda(1).campo(C::Note), u"modificata"_s);
    a.ChiudiArchivio();

    // The placeholder shown after the failure is no change of the picture:
    // saving again, with room on the disk, keeps the old photo.
    Clic(f->cmdSalva);
    QCOMPARE(Leggi(fileFoto(1)), foto1);
}

void TstDipendenti::obbligatori_data()
{
    QTest::addColumn<QStringList>("valori"); // name, code, mobile, qualification, department
    QTest::addColumn<QString>("avviso");
    QTest::addColumn<QString>("fuoco");
    QTest::newRow("tutto-vuoto") << QStringList {u""_s, u""_s, u""_s, u""_s, u""_s}
                                 << QString::fromUtf16(Obbligatori[0].avviso) << u"txtDipendente"_s;
    QTest::newRow("nome-blank") << QStringList {u" "_s, u"X"_s, u"1"_s, u"Q"_s, u"R"_s}
                                << QString::fromUtf16(Obbligatori[0].avviso) << u"txtDipendente"_s;
    QTest::newRow("senza-codice") << QStringList {u"Rossi"_s, u""_s, u"1"_s, u"Q"_s, u"R"_s}
                                  << QString::fromUtf16(Obbligatori[1].avviso) << u"txtCodFisc"_s;
    QTest::newRow("senza-cellulare") << QStringList {u"Rossi"_s, u"X"_s, u""_s, u"Q"_s, u"R"_s}
                                     << QString::fromUtf16(Obbligatori[2].avviso) << u"txtCel"_s;
    QTest::newRow("senza-qualifica") << QStringList {u"Rossi"_s, u"X"_s, u"1"_s, u""_s, u""_s}
                                     << QString::fromUtf16(Obbligatori[3].avviso) << u"txtQualifica"_s;
    QTest::newRow("senza-reparto") << QStringList {u"Rossi"_s, u"X"_s, u"1"_s, u"Q"_s, u""_s}
                                   << QString::fromUtf16(Obbligatori[4].avviso) << u"txtReparto"_s;
}

void TstDipendenti::obbligatori()
{
    QFETCH(QStringList, valori);
    QFETCH(QString, avviso);
    QFETCH(QString, fuoco);
    CreaArchivio(cartella(), 2);
    const QByteArray prima = archivio();
    Clic(f->cmdUltimo);
    QLineEdit *campi[] = {f->txtDipendente, f->txtCodFisc, f->txtCel, f->txtQualifica, f->txtReparto};
    for (int i = 0; i < 5; ++i)
        campi[i]->setText(valori[i]);
    f->txtNote->setFocus();
    Clic(f->cmdSalva);
    QCOMPARE(mostrati(), QStringList {u"avviso: "_s + avviso});
    QCOMPARE(QApplication::focusWidget()->objectName(), fuoco);
    QCOMPARE(archivio(), prima);
    QCOMPARE(posizione(), u"2"_s);
    QVERIFY(!QFile::exists(fileFoto(2)));
}

void TstDipendenti::salvaNuovaScheda()
{
    // With no archive file the first save makes card 1.
    compila(u"  Bianchi Anna"_s);
    f->txtNote->setText(u"prima "_s);
    Clic(f->cmdSalva);
    QCOMPARE(posizione(), u"1"_s);
    QCOMPARE(mostrati(), QStringList {u"informazione: La scheda corrente è stata inserita in archivio."_s});
    QCOMPARE(archivio().size(), C::Dimensione);
    QCOMPARE(f->txtDipendente->text(), u"  Bianchi Anna"_s); // the edit keeps what was typed

    // On an archive of 4 cards the new card becomes card 5.
    QFile::remove(env->percorso(TArchivioDipendenti::NomeFile));
    CreaArchivio(cartella(), 4);
    const QByteArray prima = archivio();
    mostrati().clear();
    Clic(f->cmdNuovo);
    compila(u"Verdi Luca "_s);
    f->txtSesso->setText(u"M"_s);
    f->lblFile02->setText(u" contratto.pdf"_s);
    Clic(f->cmdSalva);
    QCOMPARE(posizione(), u"5"_s);
    QCOMPARE(mostrati(), QStringList {u"informazione: La scheda corrente è stata inserita in archivio."_s});
    const QByteArray dopo = archivio();
    QCOMPARE(dopo.size(), 5 * C::Dimensione);
    QCOMPARE(dopo.left(prima.size()), prima);
    TSchedaDipendente nuova;
    std::memcpy(nuova.byte(), dopo.constData() + 4 * C::Dimensione, C::Dimensione);
    QCOMPARE(nuova.campo(C::Dipendente), u"Verdi Luca"_s);
    QCOMPARE(QByteArray(nuova.byte(), 11), QByteArray("\x0AVerdi Luca", 11)); // stored trimmed
    QCOMPARE(nuova.campo(C::Sesso), u"M"_s);
    QCOMPARE(nuova.campo(C::File02), u"contratto.pdf"_s);
    QCOMPARE(nuova.campo(C::Note), QString());

    // Saved without a photo: its file holds the placeholder, as a JPEG.
    QImageReader lettore(fileFoto(5));
    QCOMPARE(lettore.format(), QByteArray("jpeg"));
    const QImage foto = lettore.read();
    QCOMPARE(foto.size(), QSize(307, 394));
    QVERIFY(Vicino(ColoreCentro(foto), ColoreCentro(segnaposto())));
    QVERIFY(Vicino(foto.pixelColor(3, 3), segnaposto().pixelColor(3, 3)));
}

void TstDipendenti::salvaRiscriveInPosto()
{
    CreaArchivio(cartella(), 3);
    const QByteArray prima = archivio();
    Clic(f->cmdAvanti);
    Clic(f->cmdAvanti);
    QCOMPARE(posizione(), u"2"_s);
    // Another person's data over card 2: still card 2, no new card.
    compila(u"Neri Paola"_s);
    f->txtMansioni->setText(u"Contabilità"_s);
    Clic(f->cmdSalva);
    QCOMPARE(mostrati(),
             QStringList {u"informazione: Le modifiche apportate alla scheda corrente sono state "
                          u"salvate in archivio."_s});
    QCOMPARE(posizione(), u"2"_s);
    QCOMPARE(QApplication::focusWidget(), f->btnFocus); // taken at the start, kept after
    const QByteArray dopo = archivio();
    QCOMPARE(dopo.size(), prima.size());
    QCOMPARE(dopo.left(C::Dimensione), prima.left(C::Dimensione));
    QCOMPARE(dopo.mid(2 * C::Dimensione), prima.mid(2 * C::Dimensione));
    TArchivioDipendenti a(cartella());
    a.ApriArchivio();
    const TSchedaDipendente due = a.LeggiScheda(2);
    a.ChiudiArchivio();
    QCOMPARE(due.campo(C::Dipendente), u"Neri Paola"_s);
    QCOMPARE(due.campo(C::Mansioni), u"Contabilità"_s);
    QCOMPARE(due.campo(C::File01), u"contratto2.pdf"_s); // attachments kept
    QVERIFY(QFile::exists(fileFoto(2)));
}

void TstDipendenti::segnoModifiche()
{
    // The mark shows while the card differs from what was read or saved,
    // whatever changed it, and goes with Salva or with leaving the card.
    CreaArchivio(cartella(), 2);
    const auto segnata = [this] {
        const bool segno = f->lblModificata->isVisible();
        if (segno != (f->cmdSalva->graphicsEffect() != nullptr))
            qWarning("the number's mark and Salva's glow disagree");
        return segno && f->modificata();
    };
    QVERIFY(!segnata()); // the empty card, as opened
    f->txtNote->setText(u"x"_s);
    QVERIFY(segnata());
    Clic(f->cmdNuovo);
    QVERIFY(!segnata());

    Clic(f->cmdPrimo);
    QVERIFY(!segnata());
    QCOMPARE(f->lblModificata->text(), u"non salvata"_s);
    f->txtNote->setFocus();
    Digita(f->txtNote, u"a"_s);
    QVERIFY(segnata());
    QTest::keyClick(f->txtNote, Qt::Key_Backspace); // back to what was read
    QVERIFY(!segnata());
    f->lblDesc02->setText(u"Patente"_s); // as Apply of the attachments leaves it
    QVERIFY(!f->lblModificata->isVisible()); // labels are looked at when the window returns
    QVERIFY(f->modificata());
    f->lblDesc02->clear();
    Clic(f->btnCancFoto);
    QVERIFY(segnata());
    Clic(f->cmdAvanti);
    QVERIFY(!segnata());

    f->txtMansioni->setText(u"Contabilità"_s);
    QVERIFY(segnata());
    Clic(f->cmdSalva);
    QVERIFY(!segnata());
    Clic(f->cmdDuplica);
    QVERIFY(segnata()); // a copy the archive does not hold
    mostrati().clear();
}

void TstDipendenti::duplica()
{
    CreaArchivio(cartella(), 3);
    // On the empty card: the warning, nothing changes.
    f->txtDipendente->setText(u"nuovo"_s);
    Clic(f->cmdDuplica);
    QCOMPARE(mostrati(), QStringList {u"avviso: "_s + QString::fromUtf16(Testi::DuplicaNonSalvata)});
    QCOMPARE(f->txtDipendente->text(), u"nuovo"_s);
    mostrati().clear();

    const QByteArray foto3 = Codifica(Tinta({64, 48}, Qt::red), "jpg");
    scriviFoto(3, foto3);
    Clic(f->cmdUltimo);
    f->lblFile02->setText(u"documento.pdf"_s);
    QVERIFY(Vicino(ColoreCentro(f->imgFoto->immagine()), Qt::red));
    f->txtNote->setFocus();
    Clic(f->cmdDuplica);
    QCOMPARE(mostrati(),
             QStringList {u"informazione: E' ora possibile apportare le proprie modifiche alla scheda "
                          u"corrente.\n\r\n\rAl termine premere Salva per inserire la scheda in "
                          u"archivio."_s});
    QCOMPARE(posizione(), QString());
    QCOMPARE(f->txtDipendente->text(), u"Dipendente 3"_s);
    QCOMPARE(f->txtCodFisc->text(), u"CODICE3"_s);
    for (QLabel *l : {f->lblFile01, f->lblFile02, f->lblFile03, f->lblDesc01, f->lblDesc02, f->lblDesc03})
        QCOMPARE(l->text(), QString());
    QCOMPARE(f->imgFoto->immagine(), segnaposto());
    QVERIFY(f->txtDipendente->hasFocus());

    const QByteArray prima = archivio();
    Clic(f->cmdSalva);
    QCOMPARE(posizione(), u"4"_s);
    const QByteArray dopo = archivio();
    QCOMPARE(dopo.left(prima.size()), prima); // card 3 untouched
    TSchedaDipendente quattro;
    std::memcpy(quattro.byte(), dopo.constData() + 3 * C::Dimensione, C::Dimensione);
    QCOMPARE(quattro.campo(C::Dipendente), u"Dipendente 3"_s);
    QCOMPARE(quattro.campo(C::File01), QString());
    QCOMPARE(QImageReader(fileFoto(4)).size(), QSize(307, 394));
    QCOMPARE(Leggi(fileFoto(3)), foto3);
}

void TstDipendenti::fotoSegueLaScheda()
{
    CreaArchivio(cartella(), 3);
    const QByteArray foto2 = Codifica(Tinta({400, 300}, Qt::blue), "jpg");
    scriviFoto(2, foto2);

    struct Passo {
        TImmagine *comando;
        const char *attesa; // "foto" or "segnaposto"
    };
    const Passo passi[] = {
        {f->cmdPrimo, "segnaposto"}, // saved before any photo existed
        {f->cmdAvanti, "foto"},       {f->btnCancFoto, "segnaposto"}, // removed, not saved ...
        {f->cmdAvanti, "segnaposto"}, {f->cmdIndietro, "foto"}, // ... so it comes back
        {f->cmdNuovo, "segnaposto"},  {f->cmdAvanti, "segnaposto"},   {f->cmdAvanti, "foto"},
    };
    for (const Passo &p : passi) {
        Clic(p.comando);
        const QImage immagine = f->imgFoto->immagine();
        if (qstrcmp(p.attesa, "foto") == 0) {
            QCOMPARE(immagine.size(), QSize(400, 300));
            QVERIFY(Vicino(ColoreCentro(immagine), Qt::blue));
            // Shown scaled to the box, proportions kept.
            QCOMPARE(f->imgFoto->pixmap().size(), QSize(307, 230));
        } else {
            QCOMPARE(immagine, segnaposto());
        }
    }
    QCOMPARE(Leggi(fileFoto(2)), foto2);
    QVERIFY(!QFile::exists(fileFoto(1)));
    QVERIFY(mostrati().isEmpty());

    // Removed and saved: the file now holds the placeholder.
    Clic(f->btnCancFoto);
    Clic(f->cmdSalva);
    QCOMPARE(QImageReader(fileFoto(2)).size(), QSize(307, 394));
}

void TstDipendenti::fotoRisalvataIntatta()
{
    CreaArchivio(cartella(), 2);
    // A photo of low quality: encoding it again would change its bytes.
    const QByteArray originale = Codifica(Rumore({120, 90}), "jpg", 40);
    scriviFoto(1, originale);
    Clic(f->cmdPrimo);
    Clic(f->cmdSalva);
    QCOMPARE(Leggi(fileFoto(1)), originale);
    Clic(f->cmdSalva);
    QCOMPARE(Leggi(fileFoto(1)), originale);

    // The file changed behind the window: the picture was not changed in the
    // window, so the save leaves the file to whoever changed it.
    const QByteArray verde = Codifica(Tinta({10, 10}, Qt::green), "jpg");
    scriviFoto(1, verde);
    Clic(f->cmdSalva);
    QCOMPARE(Leggi(fileFoto(1)), verde);

    // A picture put into the box from elsewhere is encoded anew.
    f->imgFoto->impostaPixmap(QPixmap::fromImage(Tinta({50, 40}, Qt::yellow)));
    Clic(f->cmdSalva);
    const QImage scritta(fileFoto(1));
    QCOMPARE(scritta.size(), QSize(50, 40));
    QVERIFY(Vicino(ColoreCentro(scritta), Qt::yellow));

    // Card 1's photo shown as card 2 after a save there is written anew too.
    // Card 2 on disk is not the card the window read, so the save asks
    // first; the answer is to overwrite.
    Clic(f->cmdPrimo);
    const QByteArray attuale = Leggi(fileFoto(1));
    f->lblPosizione->setText(u"2"_s);
    env->app().impostaApriModale([](QDialog &) { return int(TfrmConflitto::Sovrascrivi); });
    Clic(f->cmdSalva);
    QVERIFY(QFile::exists(fileFoto(2)));
    QCOMPARE(QImage(fileFoto(2)).size(), QSize(50, 40));
    QCOMPARE(Leggi(fileFoto(1)), attuale);
}

void TstDipendenti::caricaBitmapESalva()
{
    CreaArchivio(cartella(), 1);
    const QString bmp = env->percorso(u"ritratto.bmp"_s);
    QVERIFY(Tinta({200, 500}, QColor(0x80, 0x20, 0x20)).save(bmp, "BMP"));

    // Cancelled: nothing changes.
    Clic(f->cmdPrimo);
    Clic(f->btnCaricaFoto);
    QCOMPARE(f->imgFoto->immagine(), segnaposto());
    const auto &richiesta = env->dialoghi().richieste.constLast();
    QCOMPARE(richiesta.tipo, u"apri"_s);
    QCOMPARE(richiesta.titolo, u"Selezionare un file di immagine in formato Jpeg o Bitmap."_s);
    QCOMPARE(richiesta.filtri,
             (QList<FiltroFile> {{u"Immagine JPEG (*.jpg; *.jpeg)"_s, {u"*.jpg"_s, u"*.jpeg"_s}},
                                 {u"Immagine Bitmap (*.bmp)"_s, {u"*.bmp"_s}}}));

    env->dialoghi().risposte.push_back(bmp);
    Clic(f->btnCaricaFoto);
    QCOMPARE(f->imgFoto->immagine().size(), QSize(200, 500));
    QVERIFY(!QFile::exists(fileFoto(1))); // nothing stored until the card is saved
    Clic(f->cmdSalva);
    QImageReader lettore(fileFoto(1));
    QCOMPARE(lettore.format(), QByteArray("jpeg"));
    const QImage scritta = lettore.read();
    QCOMPARE(scritta.size(), QSize(200, 500)); // at its own size, not the box's
    QVERIFY(Vicino(ColoreCentro(scritta), QColor(0x80, 0x20, 0x20)));
}

void TstDipendenti::fotoOstili_data()
{
    QTest::addColumn<QByteArray>("dati");
    const QByteArray jpeg = Codifica(Rumore({200, 200}), "jpg", 90);
    // A 50-megapixel JPEG as far as its header tells: the frame size patched.
    QByteArray enorme = Codifica(Tinta({16, 16}, Qt::gray), "jpg");
    const qsizetype sof = enorme.indexOf(QByteArray::fromHex("FFC0"));
    QVERIFY(sof > 0);
    enorme.replace(sof + 5, 4,
                   QByteArray::fromHex("186A"
                                       "1F40")); // 6250 × 8000
    // A bitmap whose header claims 40000 × 40000.
    QByteArray bitmap = Codifica(Tinta({4, 4}, Qt::gray), "bmp");
    const qint32 lato = 40000;
    bitmap.replace(18, 4, QByteArray(reinterpret_cast<const char *>(&lato), 4));
    bitmap.replace(22, 4, QByteArray(reinterpret_cast<const char *>(&lato), 4));
    QTest::newRow("testo-chiamato-jpg") << QByteArray("questa non e' una foto\n");
    QTest::newRow("jpeg-troncato") << jpeg.left(jpeg.size() / 2);
    QTest::newRow("jpeg-solo-intestazione") << jpeg.left(300);
    QTest::newRow("jpeg-50-megapixel") << enorme;
    QTest::newRow("bitmap-40000") << bitmap;
    QTest::newRow("bitmap-troncato") << Codifica(Rumore({300, 300}), "bmp").left(5000);
    QTest::newRow("png") << Codifica(Tinta({8, 8}, Qt::red), "png");
    QTest::newRow("vuoto") << QByteArray();
}

void TstDipendenti::fotoOstili()
{
    QFETCH(QByteArray, dati);
    const QString buona = env->percorso(u"buona.jpg"_s);
    const QString cattiva = env->percorso(u"cattiva.jpg"_s);
    Scrivi(buona, Codifica(Tinta({30, 30}, Qt::red), "jpg"));
    Scrivi(cattiva, dati);

    // Loaded by the user: the placeholder replaces what the box held.
    env->dialoghi().risposte = {buona, cattiva};
    Clic(f->btnCaricaFoto);
    QVERIFY(Vicino(ColoreCentro(f->imgFoto->immagine()), Qt::red));
    Clic(f->btnCaricaFoto);
    QTRY_VERIFY(!f->imgFoto->inDecodifica()); // a large header is decoded in the background
    QCOMPARE(f->imgFoto->immagine(), segnaposto());

    // As a card's photo file: the placeholder too, and the card is shown.
    CreaArchivio(cartella(), 1);
    scriviFoto(1, dati);
    Clic(f->cmdPrimo);
    QCOMPARE(f->txtDipendente->text(), u"Dipendente 1"_s);
    QTRY_VERIFY(!f->imgFoto->inDecodifica());
    QCOMPARE(f->imgFoto->immagine(), segnaposto());
    QVERIFY(mostrati().isEmpty());

    // A plain save keeps the file the box could not show, byte for byte.
    Clic(f->cmdSalva);
    QCOMPARE(Leggi(fileFoto(1)), dati);
}

void TstDipendenti::fotoOltreIVecchiLimiti_data()
{
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QSize>("dimensione");
    const QByteArray rumore = Codifica(Rumore({200, 200}), "jpg", 90);
    QVERIFY(rumore.endsWith("\xFF\xD9"));
    QByteArray progressivo;
    QBuffer buffer(&progressivo);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter scrittore(&buffer, "jpeg");
    scrittore.setProgressiveScanWrite(true);
    QVERIFY(scrittore.write(Rumore({640, 480})));
    QTest::newRow("48-megapixel") << JpegGrande(8000, 6000) << QSize(8000, 6000);
    QTest::newRow("senza-marcatore-finale") << rumore.chopped(2) << QSize(200, 200);
    QTest::newRow("progressivo") << progressivo << QSize(640, 480);
}

void TstDipendenti::fotoOltreIVecchiLimiti()
{
    // Valid photos that an earlier decoder refused: they are shown, and a
    // plain save of the card leaves their file as it was.
    QFETCH(QByteArray, dati);
    QFETCH(QSize, dimensione);
    CreaArchivio(cartella(), 1);
    scriviFoto(1, dati);
    Clic(f->cmdPrimo);
    QTRY_VERIFY(!f->imgFoto->inDecodifica());
    const QSize mostrata = f->imgFoto->pixmap().size();
    const QSize riquadro = f->imgFoto->size();
    QCOMPARE(mostrata,
             dimensione.boundedTo(riquadro) == dimensione ? dimensione
                                                          : dimensione.scaled(riquadro, Qt::KeepAspectRatio));
    QVERIFY(f->imgFoto->immagine() != segnaposto());
    Clic(f->cmdSalva);
    QCOMPARE(mostrati(), QStringList {u"informazione: "_s + QString::fromUtf16(Testi::SchedaRiscritta)});
    QCOMPARE(Leggi(fileFoto(1)), dati);
}

void TstDipendenti::fotoGrandeLettaDalFile()
{
    // A photo file too large to be held is read again from its file whenever
    // it is wanted: the box keeps none of its bytes, a loaded one is stored
    // byte for byte, and one changed on disk after it was loaded is not
    // stored at all (the box no longer knows what the user saw).
    CreaArchivio(cartella(), 1);
    const QByteArray rosso = Imbottito(Codifica(Tinta({300, 200}, Qt::red), "jpg"), 9 << 20);
    const QString ritratto = env->percorso(u"ritratto.jpg"_s);
    Scrivi(ritratto, rosso);
    Clic(f->cmdPrimo);
    env->dialoghi().risposte = {ritratto};
    Clic(f->btnCaricaFoto);
    QTRY_VERIFY(!f->imgFoto->inDecodifica());
    QVERIFY(Vicino(ColoreCentro(f->imgFoto->pixmap().toImage()), Qt::red));
    QVERIFY(f->imgFoto->fonte().inFile());
    QVERIFY(f->imgFoto->fonte().dati.isEmpty());
    Clic(f->cmdSalva);
    QCOMPARE(Leggi(fileFoto(1)), rosso);
    QFile::remove(ritratto); // the card's own file is read from now on
    QCOMPARE(f->imgFoto->immagine().size(), QSize(300, 200));

    const QByteArray verde = Imbottito(Codifica(Tinta({300, 200}, Qt::green), "jpg"), 9 << 20);
    Scrivi(ritratto, verde);
    env->dialoghi().risposte = {ritratto};
    Clic(f->btnCaricaFoto);
    QTRY_VERIFY(!f->imgFoto->inDecodifica());
    QVERIFY(Vicino(ColoreCentro(f->imgFoto->pixmap().toImage()), Qt::green));
    Scrivi(ritratto, verde + "altro");
    Clic(f->cmdSalva);
    QCOMPARE(Leggi(fileFoto(1)), rosso);
    QCOMPARE(f->imgFoto->immagine(), segnaposto());
}

void TstDipendenti::esporta()
{
    const QString destinazione = env->percorso(u"Foto.jpg"_s);
    env->dialoghi().risposte = {env->percorso(u"ritratto.bmp"_s)};
    QVERIFY(Tinta({90, 120}, Qt::darkGreen).save(env->percorso(u"ritratto.bmp"_s), "BMP"));
    Clic(f->btnCaricaFoto);

    // Cancelled: nothing written.
    Clic(f->btnSalvaFoto);
    const auto &richiesta = env->dialoghi().richieste.constLast();
    QCOMPARE(richiesta.tipo, u"salva"_s);
    QCOMPARE(richiesta.titolo, u"Selezionare la cartella in cui si desidera salvare il file Jpeg."_s);
    QCOMPARE(richiesta.filtri, (QList<FiltroFile> {{u"File Jpeg (*.jpg)"_s, {u"*.jpg"_s}}}));
    QCOMPARE(richiesta.nomeProposto, u"Foto.jpg"_s);
    QVERIFY(!QFile::exists(destinazione));

    // Confirmed: a JPEG of the picture at its own size, over an older file.
    Scrivi(destinazione, "vecchio");
    env->dialoghi().risposte = {destinazione};
    Clic(f->btnSalvaFoto);
    QImageReader lettore(destinazione);
    QCOMPARE(lettore.format(), QByteArray("jpeg"));
    QCOMPARE(lettore.size(), QSize(90, 120));

    // The placeholder is exported as well.
    Clic(f->btnCancFoto);
    env->dialoghi().risposte = {destinazione};
    Clic(f->btnSalvaFoto);
    QCOMPARE(QImageReader(destinazione).size(), QSize(307, 394));

    // A pipe chosen as the picture would block a reader: refused at once.
    const QString pipe = env->percorso(u"pipe.jpg"_s);
    QCOMPARE(QProcess::execute(u"mkfifo"_s, {pipe}), 0);
    env->dialoghi().risposte = {pipe};
    Clic(f->btnCaricaFoto);
    QCOMPARE(f->imgFoto->immagine(), segnaposto());

    // A file that cannot be written: the photo stays, the user is told.
    Clic(f->btnCaricaFoto); // cancelled: still the placeholder
    env->dialoghi().risposte = {env->percorso(u"ritratto.bmp"_s), env->percorso(u"manca/Foto.jpg"_s),
                                env->percorso(u"Foto.xyz"_s)};
    Clic(f->btnCaricaFoto);
    Clic(f->btnSalvaFoto);
    Clic(f->btnSalvaFoto);
    const QString avviso = u"avviso: "_s + QString::fromUtf16(Testi::FotoNonEsportata);
    QCOMPARE(mostrati(), (QStringList {avviso, avviso}));
    QCOMPARE(f->imgFoto->immagine().size(), QSize(90, 120));
    QVERIFY(!QFile::exists(env->percorso(u"Foto.xyz"_s)));
}

void TstDipendenti::lavori_data()
{
    QTest::addColumn<bool>("salvata");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("avviso"); // empty: the register opens
    QTest::addColumn<QString>("fuoco");
    QTest::newRow("non-salvata") << false << u"Rossi"_s << u"RSS"_s << QString::fromUtf16(Testi::LavoriNonSalvata)
                                 << u"txtNote"_s;
    QTest::newRow("senza-nome") << true << u" "_s << u"RSS"_s << QString::fromUtf16(Testi::LavoriSenzaNome)
                                << u"txtDipendente"_s;
    QTest::newRow("codice-cancellato") << true << u"Rossi"_s << u""_s << QString::fromUtf16(Testi::LavoriSenzaCodice)
                                       << u"txtCodFisc"_s;
    QTest::newRow("codice-cambiato") << true << u"Rossi"_s << u"NUOVOCODICE"_s << QString() << QString();
}

void TstDipendenti::lavori()
{
    QFETCH(bool, salvata);
    QFETCH(QString, nome);
    QFETCH(QString, codice);
    QFETCH(QString, avviso);
    QFETCH(QString, fuoco);
    if (salvata) {
        CreaArchivio(cartella(), 4);
        Clic(f->cmdUltimo);
    }
    f->txtDipendente->setText(nome);
    f->txtCodFisc->setText(codice);
    f->txtNote->setFocus();
    QStringList aperte;
    QString codiceLetto;
    QWidget *genitore = nullptr;
    env->app().impostaApriModale([&](QDialog &finestra) {
        aperte << QString::fromLatin1(finestra.metaObject()->className());
        genitore = finestra.parentWidget();
        codiceLetto = f->txtCodFisc->text();
        return 0;
    });
    Clic(f->btnLavori);
    if (avviso.isEmpty()) {
        QVERIFY(mostrati().isEmpty());
        QCOMPARE(aperte, QStringList {u"TfrmLavori_Svolti"_s});
        QCOMPARE(genitore, f);
        QCOMPARE(codiceLetto, codice);
    } else {
        QCOMPARE(mostrati(), QStringList {u"avviso: "_s + avviso});
        QVERIFY(aperte.isEmpty());
        QCOMPARE(QApplication::focusWidget()->objectName(), fuoco);
    }
}

void TstDipendenti::emailGuidaEUscita()
{
    Clic(f->btnEmail);
    f->txtEmail->setText(u" anna.bianchi@ditta.it"_s);
    Clic(f->btnEmail);
    QCOMPARE(env->shell().aperti, (QStringList {u"\"mailto:\""_s, u"\"mailto:anna.bianchi@ditta.it\""_s}));

    QString titolo, testo;
    env->app().impostaApriModale([&](QDialog &finestra) {
        if (auto *guida = qobject_cast<TfrmGuida *>(&finestra)) {
            titolo = guida->lblTitolo->text();
            testo = guida->txtGuida->toPlainText();
        }
        return 0;
    });
    Clic(f->cmdGuida);
    QCOMPARE(titolo, TitoloGuida());
    QVERIFY(testo.startsWith(u"L'app Anagrafica e Lavori è uno schedario"_s));
    QVERIFY(testo.contains(u"stampata su carta."_s));

    // Leaving shows the launcher; showing again gives the empty card.
    CreaArchivio(cartella(), 2);
    Clic(f->cmdUltimo);
    f->panInfo->setText(u"resta"_s);
    Clic(f->cmdEsci);
    QVERIFY(!f->isVisible());
    QVERIFY(env->app().frmAvvio()->isVisible());
    QCOMPARE(f->txtDipendente->text(), u"Dipendente 2"_s); // kept while hidden
    f->show();
    QCOMPARE(posizione(), QString());
    QCOMPARE(f->txtDipendente->text(), QString());
    QCOMPARE(f->lblFile01->text(), QString());
    QCOMPARE(f->imgFoto->immagine(), segnaposto());
    QCOMPARE(f->panInfo->text(), u"resta"_s);
    // The title bar's close does the same.
    f->close();
    QVERIFY(!f->isVisible());
    QVERIFY(mostrati().isEmpty());
}

QTEST_MAIN(TstDipendenti)
#include "tst_ui_dipendenti.moc"
