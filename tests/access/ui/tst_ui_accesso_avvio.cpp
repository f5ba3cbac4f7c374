// The launcher and its small windows: the way to each application and back,
// the end of the run, the information, credits and help windows, the link
// texts and the launcher's guide topic.

#include "access/Accesso.h"
#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmGuida.h"
#include "access/ui/TfrmInfo.h"
#include "access/ui/TfrmPassword.h"
#include "access/ui/TfrmSplash.h"
#include "access/ui/UiAccesso.h"
#include "app/ui/UiForme.h"
#include "common/Ambiente.h"
#include "registry/ui/TfrmDipendenti.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// What a window opened on demand looked like when it was shown.
struct Aperta {
    // classe is the window's class name, didascalia its title bar text, and titolo and testo the
    // topic and text of a guide window.
    QString classe, didascalia, titolo, testo;
    QSize dimensione;
    QRect posto; // client area once shown
    QWidget *proprietario = nullptr;
    // True when the window has neither a close button nor minimise/maximise buttons in its title
    // bar.
    bool senzaPulsanti = false;
    // True only when clicking the window's own close button hid it.
    bool chiusaDaChiudi = false;
};

// The colour of a link label while the mouse button is held on it.
const QColor Arancio(0xFF, 0xA5, 0x00);
// The colour of a link label at rest.
const QColor BluScuro(0x00, 0x00, 0x8B);

} // namespace

// Each test gets a fresh environment and a maximised launcher. Modal windows are captured instead
// of run, so every test can see what opened, how it looked and where it stood.
class TstAvvioAccesso : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void applicazioniEdIndietro_data();
    void applicazioniEdIndietro();
    void uscita_data();
    void uscita();
    void sitoWeb();
    void finestrePiccole_data();
    void finestrePiccole();
    void contenutoDeiCrediti();
    void guidaDelLauncherSempreUguale();
    void argomentiDellaGuida();
    void testoGuidaAvvio();
    void collegamenti_data();
    void collegamenti();
    void guidaPdfConSpaziNelPercorso();
    void immaginiCliccabiliConManina();
    void guidaPdfNellaCartellaDelProgramma();

private:
    // Owns the application, its windows and the fake shell and message recorder for one test.
    std::unique_ptr<Ambiente> m_env;
    TfrmAvvio *m_avvio = nullptr;
    // The captured modal windows, in the order they were opened.
    QList<Aperta> m_aperte;
};

void TstAvvioAccesso::init()
{
    // A new environment for each test keeps windows and recorded shell calls from carrying over
    // between tests.
    m_env = std::make_unique<Ambiente>(true);
    m_avvio = m_env->app().frmAvvio();
    m_aperte.clear();
    // The hook replaces running a modal window. It records the window, shows it, clicks its close
    // button and returns 0 at once, so the caller never waits in a modal loop.
    m_env->app().impostaApriModale([this](QDialog &finestra) {
        Aperta a;
        a.classe = QString::fromLatin1(finestra.metaObject()->className());
        a.didascalia = finestra.windowTitle();
        a.dimensione = finestra.size();
        a.proprietario = finestra.parentWidget();
        a.senzaPulsanti = !(finestra.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
        if (auto *guida = qobject_cast<TfrmGuida *>(&finestra)) {
            a.titolo = guida->lblTitolo->text();
            a.testo = guida->txtGuida->toPlainText();
        }
        // The geometry is read only after show(), because the window takes its final place when it
        // is shown.
        finestra.show();
        a.posto = finestra.geometry();
        if (auto *chiudi = finestra.findChild<QPushButton *>(u"btnChiudi"_s)) {
            QTest::mouseClick(chiudi, Qt::LeftButton);
            a.chiusaDaChiudi = !finestra.isVisible();
        }
        m_aperte << a;
        return 0;
    });
    // The launcher is maximised and exposed first, so centring checks are made against its real
    // size.
    m_avvio->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(m_avvio));
}

void TstAvvioAccesso::cleanup()
{
    // Destroying the environment closes all its windows before the next init().
    m_env.reset();
}

void TstAvvioAccesso::applicazioniEdIndietro_data()
{
    QTest::addColumn<QString>("immagine");
    QTest::addColumn<QString>("applicazione");
    // The illustration and the button beside it must lead to the same window.
    QTest::newRow("illustrazione-anagrafica") << u"imgApp01"_s << u"frmDipendenti"_s;
    QTest::newRow("pulsante-anagrafica") << u"btnApp01"_s << u"frmDipendenti"_s;
    QTest::newRow("illustrazione-riepilogo") << u"imgApp02"_s << u"frmMenuRiepStraordinari"_s;
    QTest::newRow("pulsante-riepilogo") << u"btnApp02"_s << u"frmMenuRiepStraordinari"_s;
}

void TstAvvioAccesso::applicazioniEdIndietro()
{
    QFETCH(QString, immagine);
    QFETCH(QString, applicazione);
    // The cast gives both branches of the conditional the same type.
    QWidget *finestra = applicazione == u"frmDipendenti" ? static_cast<QWidget *>(m_env->app().frmDipendenti())
                                                         : m_env->app().frmMenuRiepStraordinari();
    auto *img = m_avvio->findChild<TImmagine *>(immagine);
    QVERIFY(img);
    // Opening an application hides the launcher and shows the application window maximised.
    QTest::mouseClick(img, Qt::LeftButton);
    QVERIFY(finestra->isVisible());
    QVERIFY(finestra->isMaximized());
    QVERIFY(!m_avvio->isVisible());

    // Closing the application brings the launcher back, maximised, without ending the run.
    finestra->close();
    QVERIFY(!finestra->isVisible());
    QVERIFY(m_avvio->isVisible());
    QVERIFY(m_avvio->isMaximized());
    QVERIFY(!m_env->app().terminata());
}

void TstAvvioAccesso::uscita_data()
{
    QTest::addColumn<bool>("daBarraDelTitolo");
    QTest::newRow("immagine-esci") << false;
    QTest::newRow("barra-del-titolo") << true;
}

void TstAvvioAccesso::uscita()
{
    QFETCH(bool, daBarraDelTitolo);
    QVERIFY(!m_env->app().frmPassword()->isVisible()); // the login window only waits hidden
    if (daBarraDelTitolo)
        m_avvio->close();
    else
        QTest::mouseClick(m_avvio->imgEsci, Qt::LeftButton);
    // Both ways out end the run with no message box, and so with no confirmation.
    QVERIFY(m_env->app().terminata());
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
}

void TstAvvioAccesso::sitoWeb()
{
    QTest::mouseClick(m_avvio->imgSito, Qt::LeftButton);
    // The site is handed to the fake shell, and the launcher stays open.
    QCOMPARE(m_env->shell().aperti, QStringList {u"https://www.orvanta.it"_s});
    QVERIFY(m_avvio->isVisible());
}

void TstAvvioAccesso::finestrePiccole_data()
{
    QTest::addColumn<QString>("immagine");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<bool>("sulLauncher"); // centred on the launcher, else on the screen
    // Expected title text, size, and whether the window is centred on the launcher or on the
    // screen.
    QTest::newRow("informazioni") << u"imgInfo"_s << u"TfrmInfo"_s << u" Informazioni su Orvanta"_s << QSize(473, 579)
                                  << false;
    QTest::newRow("crediti") << u"imgCopyright"_s << u"TfrmSplash"_s << u" Orvanta - a cura di Orvanta Software"_s
                             << QSize(661, 467) << true;
    QTest::newRow("guida") << u"imgGuida"_s << u"TfrmGuida"_s << u" Guida all'utilizzo del software"_s
                           << QSize(670, 572) << false;
}

void TstAvvioAccesso::finestrePiccole()
{
    QFETCH(QString, immagine);
    QFETCH(QString, classe);
    QFETCH(QString, didascalia);
    QFETCH(QSize, dimensione);
    QFETCH(bool, sulLauncher);
    QTest::mouseClick(m_avvio->findChild<TImmagine *>(immagine), Qt::LeftButton);
    // A click opens exactly one window.
    QCOMPARE(m_aperte.size(), 1);
    const Aperta &a = m_aperte.front();
    QCOMPARE(a.classe, classe);
    QCOMPARE(a.didascalia, didascalia);
    QCOMPARE(a.dimensione, dimensione);
    QCOMPARE(a.proprietario, m_avvio);
    // A tolerance of one pixel allows for rounding when halving an odd size; a width of 473 has no
    // whole-pixel centre.
    const QPoint centro = sulLauncher ? m_avvio->geometry().center() : m_avvio->screen()->availableGeometry().center();
    QVERIFY2((a.posto.center() - centro).manhattanLength() <= 1,
             qPrintable(u"centro %1,%2 invece di %3,%4"_s.arg(a.posto.center().x())
                            .arg(a.posto.center().y())
                            .arg(centro.x())
                            .arg(centro.y())));
    // The window has no title bar buttons, its own button closed it, and it opened nothing in the
    // shell.
    QVERIFY(a.senzaPulsanti);
    QVERIFY(a.chiusaDaChiudi);
    QVERIFY(m_avvio->isVisible());
    QVERIFY(m_env->shell().aperti.isEmpty());
}

// The credits panel holds the logo, the close button, the web icon and the
// link, where they belong, and nothing else.
void TstAvvioAccesso::contenutoDeiCrediti()
{
    TfrmSplash crediti(m_avvio);
    QMap<QString, QPoint> posti;
    // Only direct children of the panel are collected, so the map comparison also proves that it
    // holds no fifth widget.
    for (const QWidget *figlio : crediti.panContainer->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        posti.insert(figlio->objectName(), figlio->pos());
    const QMap<QString, QPoint> attesi {
        {u"imgLogo"_s, {8, 8}}, {u"btnChiudi"_s, {473, 402}}, {u"imgWeb"_s, {8, 400}}, {u"lnkWeb"_s, {54, 409}}};
    QCOMPARE(posti, attesi);
    QCOMPARE(crediti.imgLogo->size(), QSize(625, 380));
    QCOMPARE(crediti.btnChiudi->size(), QSize(160, 34));
    QCOMPARE(crediti.imgWeb->size(), QSize(39, 36));
    QCOMPARE(crediti.panContainer->size(), QSize(642, 448));
}

void TstAvvioAccesso::guidaDelLauncherSempreUguale()
{
    // Opened twice, the launcher's guide must show the same topic and text both times.
    QTest::mouseClick(m_avvio->imgGuida, Qt::LeftButton);
    QTest::mouseClick(m_avvio->imgGuida, Qt::LeftButton);
    QCOMPARE(m_aperte.size(), 2);
    // CRLF is replaced by LF because the text read back from the edit box has plain LF line
    // breaks.
    const QString atteso = Accesso::TestoGuidaAvvio().replace(u"\r\n"_s, u"\n"_s);
    for (const Aperta &a : std::as_const(m_aperte)) {
        QCOMPARE(a.titolo, u"Uno sguardo a Orvanta"_s);
        QCOMPARE(a.testo, atteso);
    }
}

void TstAvvioAccesso::argomentiDellaGuida()
{
    // Before its opener sets the topic, and as a service for another opener.
    TfrmGuida vuota(m_avvio);
    QCOMPARE(vuota.lblTitolo->text(), u"Argomento della guida."_s);
    QVERIFY(vuota.txtGuida->isReadOnly());

    // Mostra opens through the same modal hook, owned by the window passed in, with its CRLF
    // breaks shown as LF.
    TfrmGuida::Mostra(m_env->app().frmDipendenti(), u"App Anagrafica e Lavori"_s, u"Primo.\r\n\r\nSecondo."_s);
    QCOMPARE(m_aperte.size(), 1);
    QCOMPARE(m_aperte[0].titolo, u"App Anagrafica e Lavori"_s);
    QCOMPARE(m_aperte[0].testo, u"Primo.\n\nSecondo."_s);
    QCOMPARE(m_aperte[0].proprietario, m_env->app().frmDipendenti());

    // The registry window's own guide command, once that window has it.
    auto *cmdGuida = m_env->app().frmDipendenti()->findChild<QWidget *>(u"cmdGuida"_s);
    // The remaining checks are skipped when the registry window has no such command.
    if (!cmdGuida)
        QSKIP("the registry window has no guide command yet");
    m_env->app().frmDipendenti()->showMaximized();
    QTest::mouseClick(cmdGuida, Qt::LeftButton);
    QCOMPARE(m_aperte.size(), 2);
    QCOMPARE(m_aperte[1].titolo, u"App Anagrafica e Lavori"_s);
    QVERIFY(m_aperte[1].testo.startsWith(u"L'app Anagrafica e Lavori è uno schedario"_s));
}

void TstAvvioAccesso::testoGuidaAvvio()
{
    const QStringList frasi {
        u"Orvanta è un software rivolto ad aziende di qualsiasi genere che consente di registrare i lavori "
        u"straordinari di ogni lavoratore e calcolare in automatico le ore totalizzate in un qualsiasi intervallo "
        u"di tempo."_s,
        u"L'app Anagrafica e Lavori è uno schedario in cui registrare i dati dei dipendenti e ogni singolo lavoro "
        u"straordinario da loro svolto."_s,
        u"Lo schedario dei dipendenti è quindi un archivio storico in cui conservare informazioni anagrafiche e "
        u"recapiti di tutto il personale che collabora o ha collaborato con la propria azienda indicando al "
        u"contempo gli straordinari svolti nell'arco dell'intera carriera lavorativa."_s,
        u"Per inserire una scheda in archivio, bisogna fare clic sul pulsante Nuovo, compilare i campi di testo "
        u"che interessano, caricare la foto del dipendente e premere il pulsante Salva."_s,
        u"Il pulsante Duplica è utile se si ha bisogno di registrare due o più schede con dati molto simili perché "
        u"riferite, ad esempio, a dipendenti che lavorano nello stesso reparto o che hanno la stessa qualifica."_s,
        u"Per allegare una foto del dipendente, si può acquisirne l'immagine con la propria webcam."_s,
        u"E' possibile visualizzare la foto a tutto schermo facendo clic sull'icona dello zoom."_s,
        u"Il pulsante Slide Show mostra in sequenza, ad intervalli di sei secondi e a schermo intero, tutte le foto "
        u"dei dipendenti in archivio."_s,
        u"Per trovare le schede dei lavoratori in archivio è possibile utilizzare uno o più filtri di ricerca "
        u"contemporaneamente."_s,
        u"La funzione Allega file consente di abbinare a ciascun dipendente fino a tre file di qualsiasi genere che "
        u"potrebbero contenere, ad esempio, la copia acquisita allo scanner del documento di identità o del "
        u"contratto di lavoro firmato con l'azienda."_s,
        u"Dopo aver salvato la scheda anagrafica del dipendente, è possibile registrare i lavori straordinari "
        u"svolti per conto dell'azienda."_s,
        u"La scheda anagrafica di ogni singolo dipendente può essere visualizzata in anteprima o stampata su "
        u"carta."_s,
        u"L'app Riepilogo Straordinari consente di visualizzare e stampare riepiloghi dei lavori straordinari "
        u"svolti dai dipendenti calcolando in automatico  il totale delle ore effettuate."_s,
        u"Il codice fiscale utilizzato come filtro di ricerca può essere digitato sul momento o importato "
        u"dall'archivio anagrafico dei dipendenti."_s,
        u"Il riepilogo che si ottiene visualizza un elenco di tutti i lavori archiviati nel registro degli "
        u"straordinari nel periodo specificato, riportando per ognuno di essi il tipo di attività, la data, il "
        u"luogo e l'orario in cui tale attività è stata svolta e le ore di lavoro effettuate."_s,
        u"Il riepilogo degli straordinari visualizzato può essere stampato su carta facendo clic sull'apposito "
        u"pulsante."_s,
        u"Orvanta può essere utilizzato anche in una rete locale se si ha necessità di condividere gli archivi fra "
        u"più postazioni di lavoro."_s,
        u"L'accesso al software è protetto da una password aggiornabile dall'utente che può essere cambiata tutte "
        u"le volte che si desidera."_s,
        u"Orvanta può essere utilizzato anche su chiavetta USB."_s,
        u"Orvanta è quindi l'app ideale per qualsiasi azienda o associazione che necessiti di un registro in cui "
        u"annotare il lavoro straordinario del proprio personale, unitamente ad uno schedario dei lavoratori per "
        u"archiviare i dati anagrafici, i recapiti e uno storico di tutti gli straordinari svolti."_s,
    };
    // Paragraphs are separated by a blank CRLF line. There must be exactly 20, and none may
    // contain a line break inside it.
    const QStringList paragrafi = Accesso::TestoGuidaAvvio().split(u"\r\n\r\n"_s);
    QCOMPARE(paragrafi.size(), 20);
    for (qsizetype i = 0; i < 20; ++i) {
        const QString &p = paragrafi[i];
        QVERIFY2(p.startsWith(frasi[i]), qPrintable(u"paragrafo %1"_s.arg(i + 1)));
        QVERIFY2(!p.contains(u'\r') && !p.contains(u'\n'), qPrintable(u"paragrafo %1"_s.arg(i + 1)));
        // Indices 11 and 15 must equal their sentence exactly. Every other paragraph must run on
        // for more than 40 characters past it.
        if (i == 11 || i == 15)
            QCOMPARE(p, frasi[i]); // these two are one sentence each
        else
            QVERIFY2(p.size() > frasi[i].size() + 40, qPrintable(u"paragrafo %1"_s.arg(i + 1)));
    }
    // Indices 17 and 18 are checked for phrases found later in those paragraphs.
    QVERIFY(paragrafi[17].contains(u"ORVANTA"_s));
    QVERIFY(paragrafi[18].contains(u"copia di sicurezza"_s));
}

void TstAvvioAccesso::collegamenti_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("icona");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("destinazione");
    QTest::newRow("informazioni-mail") << u"TfrmInfo"_s << u"imgEmail"_s << u"info@orvanta.it"_s
                                       << u"\"mailto:info@orvanta.it\""_s;
    QTest::newRow("crediti-sito") << u"TfrmSplash"_s << u"imgWeb"_s << u"https://www.orvanta.it"_s
                                  << u"https://www.orvanta.it"_s;
    QTest::newRow("guida-pdf") << u"TfrmGuida"_s << u"imgPDF"_s << u"Visualizza guida in formato PDF"_s
                               << u"<cartella>/Guida.pdf"_s;
}

void TstAvvioAccesso::collegamenti()
{
    QFETCH(QString, classe);
    QFETCH(QString, icona);
    QFETCH(QString, testo);
    QFETCH(QString, destinazione);
    // The placeholder becomes the quoted path of the guide PDF in this environment's folder.
    if (destinazione.startsWith(u"<cartella>"))
        destinazione = u"\""_s + QDir(m_env->cartella()).filePath(u"Guida.pdf"_s) + u"\""_s;
    std::unique_ptr<QDialog> finestra;
    if (classe == u"TfrmInfo")
        finestra = std::make_unique<TfrmInfo>(m_avvio);
    else if (classe == u"TfrmSplash")
        finestra = std::make_unique<TfrmSplash>(m_avvio);
    else
        finestra = std::make_unique<TfrmGuida>(m_avvio);
    finestra->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra.get()));
    auto *lnk = finestra->findChild<TLinkTesto *>(u"lnkWeb"_s);
    auto *img = finestra->findChild<TImmagine *>(icona);
    QVERIFY(lnk && img);
    QCOMPARE(lnk->text(), testo);
    QVERIFY(lnk->font().underline());
    QCOMPARE(lnk->colore(), BluScuro);

    // The label and its icon must behave alike: hand cursor, orange while pressed, and the target
    // opened on release.
    for (QWidget *bersaglio : {static_cast<QWidget *>(lnk), static_cast<QWidget *>(img)}) {
        m_env->shell().aperti.clear();
        QCOMPARE(bersaglio->cursor().shape(), Qt::PointingHandCursor);
        QTest::mousePress(bersaglio, Qt::LeftButton);
        QCOMPARE(lnk->colore(), Arancio);
        // Opening waits for release, so a press alone opens nothing.
        QVERIFY(m_env->shell().aperti.isEmpty()); // nothing opens while the button is down
        QTest::mouseRelease(bersaglio, Qt::LeftButton);
        QCOMPARE(lnk->colore(), BluScuro);
        QCOMPARE(m_env->shell().aperti, QStringList {destinazione});
    }

    // Released away from it: blue again, and nothing opens.
    m_env->shell().aperti.clear();
    QTest::mousePress(lnk, Qt::LeftButton);
    // The release lands at (-5, -5), outside the label, so nothing opens.
    QTest::mouseRelease(lnk, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(lnk->colore(), BluScuro);
    QVERIFY(m_env->shell().aperti.isEmpty());
}

void TstAvvioAccesso::guidaPdfConSpaziNelPercorso()
{
    const QString cartella = QDir(m_env->cartella()).filePath(u"Programmi con spazi/Orvanta"_s);
    m_env->app().impostaCartellaProgramma(cartella);
    TfrmGuida guida(m_avvio);
    guida.show();
    QTest::mouseClick(guida.lnkWeb, Qt::LeftButton);
    // The whole path, spaces included, is quoted once.
    QCOMPARE(m_env->shell().aperti, QStringList {u"\""_s + cartella + u"/Guida.pdf\""_s});
    // The guide file does not exist in this folder, yet no message is shown.
    QVERIFY(m_env->messaggi().mostrati.isEmpty()); // a missing guide is the shell's business
}

void TstAvvioAccesso::immaginiCliccabiliConManina()
{
    const QStringList cliccabili {u"imgInfo"_s,  u"imgGuida"_s, u"imgApp01"_s,     u"btnApp01"_s, u"imgApp02"_s,
                                  u"btnApp02"_s, u"imgSito"_s,  u"imgCopyright"_s, u"imgEsci"_s};
    const QList<TImmagine *> immagini = m_avvio->findChildren<TImmagine *>();
    // The two extra images are the title and subtitle, which have no hand cursor.
    QCOMPARE(immagini.size(), cliccabili.size() + 2); // the title and the subtitle are decoration
    for (TImmagine *img : immagini) {
        // Every image must have a picture loaded.
        QVERIFY2(!img->vuota(), qPrintable(img->objectName()));
        const bool mano = img->cursor().shape() == Qt::PointingHandCursor;
        // An image gets the hand cursor exactly when it is in the clickable list.
        QCOMPARE(mano, cliccabili.contains(img->objectName()));
    }
}

void TstAvvioAccesso::guidaPdfNellaCartellaDelProgramma()
{
    // Laid by the build next to the executable, which the PDF link opens.
    QFile guida(QDir(QStringLiteral(ORV_PROGRAM_DIR)).filePath(u"Guida.pdf"_s));
    QVERIFY2(guida.open(QIODevice::ReadOnly), "Guida.pdf is missing from the program folder");
    const QByteArray pdf = guida.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // Each of the three following characters is counted so that "/Type /Pages" is never taken for
    // a page; at least 5 pages are required.
    QVERIFY(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") >= 5);
}

// Unlike the store tests, these need an application object, because they create widgets.
QTEST_MAIN(TstAvvioAccesso)
#include "tst_ui_accesso_avvio.moc"
