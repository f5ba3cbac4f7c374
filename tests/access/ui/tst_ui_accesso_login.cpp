// The login window: the password check, the OK button's enabling, the halo,
// a missing or damaged store, and the ways out of the window.

#include "access/Crypt.h"
#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmCambiaPassword.h"
#include "access/ui/TfrmPassword.h"
#include "app/ui/UiForme.h"
#include "common/Ambiente.h"
#include "common/Guasti.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The expected texts must match the recorded messages exactly, including the "messaggio: " prefix.
const QString MsgErrata = u"messaggio: Attenzione: password errata."_s;
const QString MsgLettura =
    u"messaggio: Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    u"Si consiglia di reinstallare il software."_s;

// Builds the smallest store: the [Accesso] section with only the Valore line. storeDifettoso
// passes damaged values through it.
QByteArray Store(const QByteArray &valore)
{
    return "[Accesso]\r\nValore=" + valore + "\r\n";
}

} // namespace

// init only writes the store and fetches the window; each test calls apri itself, because
// aloneSegueIlFuoco checks the halo before the window is shown and finestreFisseSenzaPulsanti
// shows the windows on its own.
class TstLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void accesso_data();
    void accesso();
    void testoVuotoNonAbilitaOK();
    void storeDifettoso_data();
    void storeDifettoso();
    void aloneSegueIlFuoco();
    void esciTermina();
    void cambiaPasswordPrendeIlPosto();
    void finestreFisseSenzaPulsanti();
    void pulsanteConIlFuocoPremutoDaInvio_data();
    void pulsanteConIlFuocoPremutoDaInvio();

private:
    // Opens the login window and checks the starting state: focus is on the password field and OK
    // is disabled.
    void apri();

    std::unique_ptr<Ambiente> m_env;
    TfrmPassword *m_login = nullptr;
};

void TstLogin::init()
{
    m_env = std::make_unique<Ambiente>(true);
    // The store holds ORVANTA encrypted, written as Latin-1 bytes.
    QVERIFY(ScriviTutto(m_env->percorso(u"unins000.dll"_s), Store(Crypt::Encrypt(u"ORVANTA").toLatin1())));
    m_login = m_env->app().frmPassword();
}

void TstLogin::cleanup()
{
    m_env.reset();
}

void TstLogin::apri()
{
    m_login->show();
    QVERIFY(QTest::qWaitForWindowActive(m_login));
    QCOMPARE(m_login->focusWidget(), m_login->txtPassword);
    QVERIFY(!m_login->cmdOK->isEnabled());
}

// The rows show the login rules: letter case and surrounding spaces are ignored, an inner space is
// significant (ORV ANTA is refused), and Return in the field works like OK.
void TstLogin::accesso_data()
{
    QTest::addColumn<QString>("digitata");
    QTest::addColumn<bool>("invio");
    QTest::addColumn<bool>("giusta");
    QTest::newRow("maiuscolo") << u"ORVANTA"_s << false << true;
    QTest::newRow("minuscolo") << u"orvanta"_s << false << true;
    QTest::newRow("spazi-attorno") << u"  OrVanta   "_s << false << true;
    QTest::newRow("invio") << u"orvanta"_s << true << true;
    QTest::newRow("errata") << u"orvanto"_s << false << false;
    QTest::newRow("errata-invio") << u"ORVANT"_s << true << false;
    QTest::newRow("spazio-interno") << u"ORV ANTA"_s << false << false;
}

void TstLogin::accesso()
{
    QFETCH(QString, digitata);
    QFETCH(bool, invio);
    QFETCH(bool, giusta);
    apri();
    QTest::keyClicks(m_login->txtPassword, digitata);
    QVERIFY(m_login->cmdOK->isEnabled());
    if (invio)
        QTest::keyClick(m_login->txtPassword, Qt::Key_Return);
    else
        QTest::mouseClick(m_login->cmdOK, Qt::LeftButton);

    TfrmAvvio *avvio = m_env->app().frmAvvio();
    // A correct password opens the start window maximised and hides the login window, leaving the
    // typed text in the hidden field. A wrong one shows a single message, empties the field,
    // disables OK again and returns focus to the field.
    if (giusta) {
        QVERIFY(m_env->messaggi().mostrati.isEmpty());
        QVERIFY(avvio->isVisible());
        QVERIFY(avvio->isMaximized());
        QVERIFY(!m_login->isVisible());
        QCOMPARE(m_login->txtPassword->text(), digitata); // stays in the hidden window
    } else {
        QCOMPARE(m_env->messaggi().mostrati, QStringList {MsgErrata});
        QVERIFY(!avvio->isVisible());
        QVERIFY(m_login->isVisible());
        QVERIFY(m_login->txtPassword->text().isEmpty());
        QVERIFY(!m_login->cmdOK->isEnabled());
        QCOMPARE(m_login->focusWidget(), m_login->txtPassword);
    }
}

// Spaces alone do not enable OK, and Return then does nothing: no message and no start window. One
// real character enables OK, and deleting it disables OK again.
void TstLogin::testoVuotoNonAbilitaOK()
{
    apri();
    QTest::keyClicks(m_login->txtPassword, u"   "_s);
    QVERIFY(!m_login->cmdOK->isEnabled());
    QTest::keyClick(m_login->txtPassword, Qt::Key_Return);
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
    QVERIFY(!m_env->app().frmAvvio()->isVisible());
    QTest::keyClicks(m_login->txtPassword, u"x"_s);
    QVERIFY(m_login->cmdOK->isEnabled());
    QTest::keyClick(m_login->txtPassword, Qt::Key_Backspace);
    QVERIFY(!m_login->cmdOK->isEnabled());
}

// Rows with erroreLettura false (missing store, empty value, or no [Accesso] section) are answered
// as a wrong password. Rows with true (bad values, a folder, a pipe, or a link to /dev/zero) give
// the read-error message.
void TstLogin::storeDifettoso_data()
{
    QTest::addColumn<QString>("tipo"); // "file", "mancante", "cartella", "fifo" or "zero"
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<bool>("erroreLettura");
    QTest::newRow("mancante") << u"mancante"_s << QByteArray() << false;
    QTest::newRow("valore-vuoto") << u"file"_s << Store("") << false;
    QTest::newRow("senza-sezione") << u"file"_s << QByteArray("[Altro]\r\nValore=9B\r\n") << false;
    QTest::newRow("non-esadecimale") << u"file"_s << Store("ZZ12") << true;
    QTest::newRow("spazio-in-una-coppia") << u"file"_s << Store("9 4C") << true;
    QTest::newRow("illeggibile") << u"cartella"_s << QByteArray() << true;
    // A pipe or a device in the store's place: the message at once, never a
    // login that waits for ever or fills the memory.
    QTest::newRow("fifo") << u"fifo"_s << QByteArray() << true;
    QTest::newRow("link-a-dev-zero") << u"zero"_s << QByteArray() << true;
}

void TstLogin::storeDifettoso()
{
    QFETCH(QString, tipo);
    QFETCH(QByteArray, contenuto);
    QFETCH(bool, erroreLettura);
    const QString store = m_env->percorso(u"unins000.dll"_s);
    // The store written by init is removed first, so the mancante row is left with no store at all
    // and the other rows replace it with their own kind of entry.
    QVERIFY(QFile::remove(store));
    if (tipo == u"file")
        QVERIFY(ScriviTutto(store, contenuto));
    else if (tipo == u"cartella")
        QVERIFY(QDir().mkdir(store)); // exists, but cannot be read as a file
    else if (tipo == u"fifo")
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {store}), 0);
    else if (tipo == u"zero")
        QVERIFY(QFile::link(u"/dev/zero"_s, store));
    apri();

    // Both spellings of the password written by init are tried, to show that neither one is
    // accepted once the store is replaced. After a read error the typed text and the enabled OK
    // stay, so the user can retry. After a wrong-password answer the field is emptied.
    for (const QString &digitata : {u"orvanta"_s, u"ORVANTA"_s}) {
        m_env->messaggi().mostrati.clear();
        m_login->txtPassword->clear();
        QTest::keyClicks(m_login->txtPassword, digitata);
        QTest::mouseClick(m_login->cmdOK, Qt::LeftButton);
        QCOMPARE(m_env->messaggi().mostrati, QStringList {erroreLettura ? MsgLettura : MsgErrata});
        QCOMPARE(m_login->txtPassword->text(), erroreLettura ? digitata : QString());
        QCOMPARE(m_login->cmdOK->isEnabled(), erroreLettura);
        QVERIFY(!m_env->app().frmAvvio()->isVisible());
    }
    // The pipe and the zero device are not read back here, because reading them would block or
    // never end.
    if (tipo != u"fifo" && tipo != u"zero")
        QCOMPARE(LeggiTutto(store), contenuto); // never written
}

void TstLogin::aloneSegueIlFuoco()
{
    QVERIFY(m_login->effPassword->isHidden());
    apri();
    QVERIFY(m_login->effPassword->isVisible());
    const QRect alone = m_login->effPassword->geometry();
    // The halo is 4 pixels larger than the field on every side. For example, a field at (10,20)
    // sized 100x30 gives a halo at (6,16) sized 108x38.
    QCOMPARE(alone, m_login->txtPassword->geometry().adjusted(-4, -4, 4, 4));
    m_login->cmdEsci->setFocus();
    QVERIFY(m_login->effPassword->isHidden());
    // The tab order is Esci, then Cambia password, then the password field, so two Tabs from Esci
    // wrap back to the field and show the halo again.
    QTest::keyClick(m_login->cmdEsci, Qt::Key_Tab);
    QTest::keyClick(m_login->btnCambiaPassword, Qt::Key_Tab); // wraps back to the field
    QCOMPARE(m_login->focusWidget(), m_login->txtPassword);
    QVERIFY(m_login->effPassword->isVisible());
}

void TstLogin::esciTermina()
{
    apri();
    QTest::mouseClick(m_login->cmdEsci, Qt::LeftButton);
    QVERIFY(m_env->app().terminata());
    QVERIFY(!m_env->app().frmAvvio()->isVisible());
}

// Cambia password replaces the login window with the change window without ending the application.
void TstLogin::cambiaPasswordPrendeIlPosto()
{
    apri();
    QTest::mouseClick(m_login->btnCambiaPassword, Qt::LeftButton);
    QVERIFY(m_env->app().frmCambiaPassword()->isVisible());
    QVERIFY(!m_login->isVisible());
    QVERIFY(!m_env->app().terminata());
}

void TstLogin::finestreFisseSenzaPulsanti()
{
    // Both windows have a fixed size (minimum equal to maximum) and a title bar with no close
    // button, no minimise or maximise buttons and no system menu, so they can be left only through
    // their own buttons.
    const QList<std::pair<QWidget *, QSize>> finestre {{m_login, QSize(388, 405)},
                                                       {m_env->app().frmCambiaPassword(), QSize(411, 418)}};
    for (const auto &[finestra, dimensione] : finestre) {
        finestra->show();
        QVERIFY(QTest::qWaitForWindowExposed(finestra));
        QCOMPARE(finestra->size(), dimensione);
        QCOMPARE(finestra->minimumSize(), finestra->maximumSize());
        const Qt::WindowFlags flag = finestra->windowFlags();
        QVERIFY(flag.testFlag(Qt::Window));
        QVERIFY(flag.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flag.testFlag(Qt::WindowTitleHint));
        QVERIFY(!(flag & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint)));
        finestra->hide();
    }
}

void TstLogin::pulsanteConIlFuocoPremutoDaInvio_data()
{
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<int>("tasto");
    QTest::newRow("ok") << u"cmdOK"_s << int(Qt::Key_Return);
    QTest::newRow("ok-tastierino") << u"cmdOK"_s << int(Qt::Key_Enter);
    QTest::newRow("esci") << u"cmdEsci"_s << int(Qt::Key_Return);
    QTest::newRow("cambia-password") << u"btnCambiaPassword"_s << int(Qt::Key_Return);
}

// Each button is looked up by its object name. With a valid password typed in, Return or keypad
// Enter on the focused button triggers only that button's action: OK opens the start window, Esci
// ends the application, and Cambia password opens the change window, each without a message.
void TstLogin::pulsanteConIlFuocoPremutoDaInvio()
{
    QFETCH(QString, pulsante);
    QFETCH(int, tasto);
    apri();
    QTest::keyClicks(m_login->txtPassword, u"orvanta"_s);
    auto *comando = m_login->findChild<QPushButton *>(pulsante);
    QVERIFY(comando && comando->isEnabled());
    comando->setFocus(Qt::TabFocusReason);
    QTest::keyClick(comando, Qt::Key(tasto));

    TApplicazione &app = m_env->app();
    QCOMPARE(app.frmAvvio()->isVisible(), pulsante == u"cmdOK");
    QCOMPARE(app.terminata(), pulsante == u"cmdEsci");
    QCOMPARE(app.frmCambiaPassword()->isVisible(), pulsante == u"btnCambiaPassword");
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
}

QTEST_MAIN(TstLogin)
#include "tst_ui_accesso_login.moc"
