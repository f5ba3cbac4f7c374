// The change-password window: the three checks, the stored form of the new
// password, a store that cannot be read or written, and the way back to the
// login window.

#include "access/Crypt.h"
#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmCambiaPassword.h"
#include "access/ui/TfrmPassword.h"
#include "app/ui/UiForme.h"
#include "common/Ambiente.h"
#include "common/Guasti.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Each expected text includes the "messaggio: " prefix because the tests compare the recorded list
// mostrati against these exact strings; an extra message, a second message or any change in
// wording fails the comparison.
const QString MsgVecchiaErrata = u"messaggio: Attenzione: vecchia password errata."_s;
const QString MsgNonConfermata = u"messaggio: Attenzione: la nuova password non è stata confermata correttamente. "
                                 u"E' necessario reinserire entrambi i valori."_s;
const QString MsgNonMemorizzabile =
    u"messaggio: Attenzione: la nuova password non può superare i 255 caratteri né contenere simboli come € "
    u"o lettere di alfabeti non latini. E' necessario reinserire entrambi i valori."_s;
const QString MsgCompletata = u"messaggio: Modifica della password completata con successo."_s;
const QString MsgErrore =
    u"messaggio: Attenzione: si è verificato un errore durante la procedura di modifica della password. "
    u"Si consiglia di reinstallare il software."_s;
const QString MsgPasswordErrata = u"messaggio: Attenzione: password errata."_s;

// Types testo into edit key by key, also characters beyond Latin-1.
void Digita(QLineEdit *edit, const QString &testo)
{
    // Each QChar is sent as one key event with Qt::Key_unknown and the character as its text, so
    // letters such as é and symbols such as € reach the field whatever the keyboard layout; a
    // character outside the Basic Multilingual Plane would arrive as two separate surrogate
    // halves.
    for (QChar c : testo)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Builds a store with a leading comment line, the [Accesso] section holding the encrypted password
// as Latin-1 bytes, and a trailing [Altro] section; that trailing section lets cambio check that a
// successful change rewrites only the Valore line.
QByteArray Store(const QString &password)
{
    return "; installazione\r\n[Accesso]\r\nValore=" + Crypt::Encrypt(password).toLatin1()
        + "\r\n[Altro]\r\nChiave=1\r\n";
}

} // namespace

// Every test begins in init with a store holding ORVANTA and the change window open over the login
// window, then drives it through real key and mouse events.
class TstCambioPassword : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cambio_data();
    void cambio();
    void nuovaPasswordAlLogin();
    void invioGiraSuiCampiSenzaPremereOK();
    void okSoloConTreCampiPieni();
    void storeNonScrivibile();
    void storeIlleggibile();
    void chiudiTornaAlLogin();
    void pulsanteConIlFuocoPremutoDaInvio();
    void ripristinataDopoRiduzioneAIcona();

private:
    // Fills the three fields in order: old password, new password, confirmation.
    void compila(const QString &vecchia, const QString &nuova, const QString &conferma);
    // Reads the password back from the store file rather than trusting the window, so the checks
    // cover what was actually written to disk.
    QString memorizzata() const;
    QString store() const { return m_env->percorso(u"unins000.dll"_s); }

    // m_env is rebuilt for every test. The two window pointers come from m_env->app(), are not
    // deleted here, and are not used after cleanup resets m_env.
    std::unique_ptr<Ambiente> m_env;
    TfrmPassword *m_login = nullptr;
    TfrmCambiaPassword *m_cambio = nullptr;
};

void TstCambioPassword::init()
{
    m_env = std::make_unique<Ambiente>(true);
    // The stored password is upper-case ORVANTA, and the rows of cambio_data type it as orvanta,
    // ORVANTA or " Orvanta " to show that the old-password check ignores case and surrounding
    // spaces.
    QVERIFY(ScriviTutto(store(), Store(u"ORVANTA"_s)));
    m_login = m_env->app().frmPassword();
    m_cambio = m_env->app().frmCambiaPassword();
    m_login->show();
    QVERIFY(QTest::qWaitForWindowActive(m_login));
    // The change window is reached only through the login window's button. The next two checks are
    // preconditions for every test: focus is on the old-password field, and OK is disabled while
    // the fields are empty.
    QTest::mouseClick(m_login->btnCambiaPassword, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(m_cambio));
    QCOMPARE(m_cambio->focusWidget(), m_cambio->txtPasswordOld);
    QVERIFY(!m_cambio->cmdOK->isEnabled());
}

void TstCambioPassword::cleanup()
{
    // Destroying the environment here lets the next init start from a fresh store and fresh
    // windows, so no test sees another test's password.
    m_env.reset();
}

void TstCambioPassword::compila(const QString &vecchia, const QString &nuova, const QString &conferma)
{
    Digita(m_cambio->txtPasswordOld, vecchia);
    Digita(m_cambio->txtPasswordNew, nuova);
    Digita(m_cambio->txtConferma, conferma);
}

QString TstCambioPassword::memorizzata() const
{
    const QByteArray ini = LeggiTutto(store());
    // The 7 skips the length of "Valore=". For example, with "Valore=AB12\r\n" the value starts
    // right after '=' and ends at the next '\r', so the slice is AB12, four bytes long.
    const qsizetype inizio = ini.indexOf("Valore=") + 7;
    const QString cifrata = QString::fromLatin1(ini.mid(inizio, ini.indexOf('\r', inizio) - inizio));
    // A value that cannot be decrypted becomes a fixed marker, so a broken write shows up as a
    // readable mismatch in the comparison.
    return Crypt::Decrypt(cifrata).value_or(u"<non decifrabile>"_s);
}

// The memorizzata column is the decrypted value expected in the store afterwards. The rows show
// the rules: the confirmation must match case-sensitively (abc against ABC is refused),
// surrounding spaces are dropped (abc with a trailing space against abc with a leading space is
// accepted and stored as ABC), only ASCII letters are upper-cased (perché is stored as PERCHé),
// and 255 characters is the largest accepted length.
void TstCambioPassword::cambio_data()
{
    QTest::addColumn<QString>("vecchia");
    QTest::addColumn<QString>("nuova");
    QTest::addColumn<QString>("conferma");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("memorizzata");

    QTest::newRow("vecchia-errata") << u"orvanto"_s << u"abc"_s << u"abc"_s << MsgVecchiaErrata << u"ORVANTA"_s;
    QTest::newRow("non-confermata-maiuscole")
        << u"orvanta"_s << u"abc"_s << u"ABC"_s << MsgNonConfermata << u"ORVANTA"_s;
    QTest::newRow("accettata-spazi") << u"orvanta"_s << u"abc "_s << u" abc"_s << MsgCompletata << u"ABC"_s;
    QTest::newRow("vecchia-con-spazi") << u" Orvanta "_s << u"Nuova Chiave"_s << u"Nuova Chiave"_s << MsgCompletata
                                       << u"NUOVA CHIAVE"_s;
    QTest::newRow("accentata") << u"ORVANTA"_s << u"perché"_s << u"perché"_s << MsgCompletata << u"PERCHé"_s;
    // The cipher keeps 8 bits of each character: such a password could never be typed back.
    QTest::newRow("simbolo-euro") << u"orvanta"_s << u"100€"_s << u"100€"_s << MsgNonMemorizzabile << u"ORVANTA"_s;
    QTest::newRow("oltre-255") << u"orvanta"_s << QString(256, u'x') << QString(256, u'x') << MsgNonMemorizzabile
                               << u"ORVANTA"_s;
    QTest::newRow("255") << u"orvanta"_s << QString(255, u'x') << QString(255, u'x') << MsgCompletata
                         << QString(255, u'X');
}

void TstCambioPassword::cambio()
{
    QFETCH(QString, vecchia);
    QFETCH(QString, nuova);
    QFETCH(QString, conferma);
    QFETCH(QString, messaggio);
    QFETCH(QString, memorizzata);
    // A snapshot of the raw bytes, so a refused change can be shown to leave the file
    // byte-for-byte identical.
    const QByteArray prima = LeggiTutto(store());

    compila(vecchia, nuova, conferma);
    // Every row fills all three fields, so OK must be enabled before it is clicked.
    QVERIFY(m_cambio->cmdOK->isEnabled());
    QTest::mouseClick(m_cambio->cmdOK, Qt::LeftButton);

    QCOMPARE(m_env->messaggi().mostrati, QStringList {messaggio});
    QCOMPARE(this->memorizzata(), memorizzata);
    // On success the file keeps its comment line and the [Accesso] header before the new value,
    // and the [Altro] section after it. The change window closes, and the login window returns
    // with an empty field that has the focus.
    if (messaggio == MsgCompletata) {
        const QByteArray dopo = LeggiTutto(store());
        QVERIFY(dopo.startsWith("; installazione\r\n[Accesso]\r\nValore="));
        QVERIFY(dopo.endsWith("\r\n[Altro]\r\nChiave=1\r\n")); // the rest of the file is kept
        QVERIFY(!m_cambio->isVisible());
        QVERIFY(m_login->isVisible());
        QVERIFY(m_login->txtPassword->text().isEmpty());
        QCOMPARE(m_login->focusWidget(), m_login->txtPassword);
        return;
    }
    // On any refusal the window stays open and OK is disabled again, because at least one field
    // has been emptied.
    QCOMPARE(LeggiTutto(store()), prima);
    QVERIFY(m_cambio->isVisible());
    QVERIFY(!m_cambio->cmdOK->isEnabled());
    // A wrong old password empties only the old-password field and returns focus there. The other
    // refusals keep the old password and empty both new fields, so the user has to retype the
    // pair.
    if (messaggio == MsgVecchiaErrata) {
        QVERIFY(m_cambio->txtPasswordOld->text().isEmpty());
        QCOMPARE(m_cambio->txtPasswordNew->text(), nuova);
        QCOMPARE(m_cambio->txtConferma->text(), conferma);
        QCOMPARE(m_cambio->focusWidget(), m_cambio->txtPasswordOld);
    } else {
        QCOMPARE(m_cambio->txtPasswordOld->text(), vecchia);
        QVERIFY(m_cambio->txtPasswordNew->text().isEmpty());
        QVERIFY(m_cambio->txtConferma->text().isEmpty());
        QCOMPARE(m_cambio->focusWidget(), m_cambio->txtPasswordNew);
    }
}

// The change takes effect at once: the old password now gets the wrong-password message, and the
// new one opens the start window even when typed in mixed case.
void TstCambioPassword::nuovaPasswordAlLogin()
{
    compila(u"orvanta"_s, u"segreta"_s, u"segreta"_s);
    QTest::mouseClick(m_cambio->cmdOK, Qt::LeftButton);
    QCOMPARE(m_env->messaggi().mostrati, QStringList {MsgCompletata});
    QVERIFY(QTest::qWaitForWindowActive(m_login));

    // The message list is cleared before each attempt, so each comparison sees only the messages
    // from that attempt.
    m_env->messaggi().mostrati.clear();
    QTest::keyClicks(m_login->txtPassword, u"orvanta"_s);
    QTest::keyClick(m_login->txtPassword, Qt::Key_Return);
    QCOMPARE(m_env->messaggi().mostrati, QStringList {MsgPasswordErrata});

    m_env->messaggi().mostrati.clear();
    QTest::keyClicks(m_login->txtPassword, u"SeGrEtA"_s);
    QTest::keyClick(m_login->txtPassword, Qt::Key_Return);
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
    QVERIFY(m_env->app().frmAvvio()->isVisible());
}

// With all three fields filled, Return moves focus in a ring from old to new to confirmation and
// back to old, and it never submits. No message appears, the store still holds ORVANTA, and the
// typed text stays in place.
void TstCambioPassword::invioGiraSuiCampiSenzaPremereOK()
{
    compila(u"orvanta"_s, u"abc"_s, u"abc"_s);
    m_cambio->txtPasswordOld->setFocus();
    const QList<QLineEdit *> giro {m_cambio->txtPasswordOld, m_cambio->txtPasswordNew, m_cambio->txtConferma,
                                   m_cambio->txtPasswordOld};
    for (qsizetype i = 0; i + 1 < giro.size(); ++i) {
        QTest::keyClick(giro[i], Qt::Key_Return);
        QCOMPARE(m_cambio->focusWidget(), giro[i + 1]);
        QVERIFY(giro[i + 1]->isVisible());
    }
    // When focus is back on the old-password field, its highlight is shown and the confirmation's
    // highlight is hidden.
    QVERIFY(m_cambio->effPasswordOld->isVisible());
    QVERIFY(m_cambio->effConferma->isHidden());
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
    QCOMPARE(memorizzata(), u"ORVANTA"_s);
    QCOMPARE(m_cambio->txtConferma->text(), u"abc"_s);
}

// A field holding only spaces counts as empty for enabling OK, and emptying any one field disables
// OK again.
void TstCambioPassword::okSoloConTreCampiPieni()
{
    compila(u"orvanta"_s, u"abc"_s, u"  "_s);
    QVERIFY(!m_cambio->cmdOK->isEnabled());
    QTest::keyClicks(m_cambio->txtConferma, u"a"_s);
    QVERIFY(m_cambio->cmdOK->isEnabled());
    m_cambio->txtPasswordOld->clear();
    QVERIFY(!m_cambio->cmdOK->isEnabled());
}

// Immutabile locks the store so it cannot be written; the test is skipped where that lock cannot
// be set. A failed write must show the generic error, leave the file unchanged, leave no other
// file in the folder, and keep all three fields as typed.
void TstCambioPassword::storeNonScrivibile()
{
    const QByteArray prima = LeggiTutto(store());
    Immutabile bloccato(store());
    if (!bloccato.attivo())
        QSKIP("chattr +i is not available here");
    compila(u"orvanta"_s, u"abc"_s, u"abc"_s);
    QTest::mouseClick(m_cambio->cmdOK, Qt::LeftButton);

    QCOMPARE(m_env->messaggi().mostrati, QStringList {MsgErrore});
    QCOMPARE(LeggiTutto(store()), prima);
    QCOMPARE(Contenuto(m_env->cartella()), QStringList {u"unins000.dll"_s}); // no temporary file left
    QVERIFY(m_cambio->isVisible());
    QCOMPARE(m_cambio->txtPasswordOld->text(), u"orvanta"_s);
    QCOMPARE(m_cambio->txtPasswordNew->text(), u"abc"_s);
    QCOMPARE(m_cambio->txtConferma->text(), u"abc"_s);

    // The old password still opens the program.
    QTest::mouseClick(m_cambio->cmdEsci, Qt::LeftButton);
    m_env->messaggi().mostrati.clear();
    QTest::keyClicks(m_login->txtPassword, u"orvanta"_s);
    QTest::mouseClick(m_login->cmdOK, Qt::LeftButton);
    QVERIFY(m_env->messaggi().mostrati.isEmpty());
    QVERIFY(m_env->app().frmAvvio()->isVisible());
}

// The store is replaced with a value the change procedure cannot read. The result is the same
// generic error with the file untouched, and OK stays enabled so the user can try again.
void TstCambioPassword::storeIlleggibile()
{
    const QByteArray guasto = "[Accesso]\r\nValore=4G21\r\n";
    QVERIFY(ScriviTutto(store(), guasto));
    compila(u"orvanta"_s, u"abc"_s, u"abc"_s);
    QTest::mouseClick(m_cambio->cmdOK, Qt::LeftButton);
    QCOMPARE(m_env->messaggi().mostrati, QStringList {MsgErrore});
    QCOMPARE(LeggiTutto(store()), guasto);
    QCOMPARE(m_cambio->txtPasswordOld->text(), u"orvanta"_s);
    QCOMPARE(m_cambio->txtConferma->text(), u"abc"_s);
    QVERIFY(m_cambio->cmdOK->isEnabled());
}

// Leaving with Esci discards the input silently and returns to the login window with an empty,
// focused field.
void TstCambioPassword::chiudiTornaAlLogin()
{
    compila(u"x"_s, u"y"_s, u"z"_s);
    QTest::mouseClick(m_cambio->cmdEsci, Qt::LeftButton);
    QVERIFY(!m_cambio->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(m_login));
    QVERIFY(m_login->txtPassword->text().isEmpty());
    QCOMPARE(m_login->focusWidget(), m_login->txtPassword);
    QVERIFY(m_env->messaggi().mostrati.isEmpty());

    // Each showing starts with three empty fields.
    QTest::mouseClick(m_login->btnCambiaPassword, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(m_cambio));
    QVERIFY(m_cambio->txtPasswordOld->text().isEmpty());
    QVERIFY(m_cambio->txtPasswordNew->text().isEmpty());
    QVERIFY(m_cambio->txtConferma->text().isEmpty());
    QVERIFY(!m_cambio->cmdOK->isEnabled());
    QCOMPARE(m_cambio->focusWidget(), m_cambio->txtPasswordOld);
}

// Return on a focused OK submits the change just like a click, and keypad Enter on a focused Esci
// closes the window.
void TstCambioPassword::pulsanteConIlFuocoPremutoDaInvio()
{
    compila(u"orvanta"_s, u"abc"_s, u"abc"_s);
    m_cambio->cmdOK->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_cambio->cmdOK, Qt::Key_Return);
    QCOMPARE(m_env->messaggi().mostrati, QStringList {MsgCompletata});
    QCOMPARE(memorizzata(), u"ABC"_s);
    QVERIFY(!m_cambio->isVisible());

    QTest::mouseClick(m_login->btnCambiaPassword, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(m_cambio));
    m_cambio->cmdEsci->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m_cambio->cmdEsci, Qt::Key_Enter);
    QVERIFY(!m_cambio->isVisible());
    QVERIFY(m_login->isVisible());
}

void TstCambioPassword::ripristinataDopoRiduzioneAIcona()
{
    // Restoring a minimised window is no new showing: what was typed stays,
    // and so does the window's place.
    compila(u"orvanta"_s, u"abc"_s, u"ab"_s);
    // The geometry is saved before minimising so the restored window can be compared with it.
    const QRect posto = m_cambio->geometry();
    m_cambio->setWindowState(Qt::WindowMinimized);
    m_cambio->setWindowState(Qt::WindowNoState);
    QCOMPARE(m_cambio->txtPasswordOld->text(), u"orvanta"_s);
    QCOMPARE(m_cambio->txtPasswordNew->text(), u"abc"_s);
    QCOMPARE(m_cambio->txtConferma->text(), u"ab"_s);
    QVERIFY(m_cambio->cmdOK->isEnabled());
    QCOMPARE(m_cambio->geometry(), posto);

    // A new showing still starts from empty fields.
    m_cambio->close();
    QTest::mouseClick(m_login->btnCambiaPassword, Qt::LeftButton);
    QVERIFY(m_cambio->txtConferma->text().isEmpty());
}

// Generates the main function that creates the application and runs every private slot as a test.
QTEST_MAIN(TstCambioPassword)
#include "tst_ui_accesso_cambio.moc"
