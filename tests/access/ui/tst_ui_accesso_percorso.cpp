// The whole road through the access windows, with the real modal loop: login
// by keyboard, launcher, each application and back, a small window opened
// and closed by its own button, and the exit picture.

#include "access/Crypt.h"
#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmPassword.h"
#include "app/ui/UiForme.h"
#include "common/Ambiente.h"
#include "common/Guasti.h"
#include "registry/ui/TfrmDipendenti.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Runs one test that walks the whole access sequence in order, so each step depends on the state
// the previous one left behind.
class TstPercorsoAccesso : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dalLoginAllUscita();
};

void TstPercorsoAccesso::dalLoginAllUscita()
{
    Ambiente env(true);
    // The access file is written into the program folder before the windows are asked for. Its
    // stored value is the encrypted form of the upper-case word, while the login types it in lower
    // case, so the test expects the two to match.
    QVERIFY(ScriviTutto(env.percorso(u"unins000.dll"_s),
                        "[Accesso]\r\nValore=" + Crypt::Encrypt(u"ORVANTA").toLatin1() + "\r\n"));
    TApplicazione &app = env.app();
    // The modal loops are not replaced here, so the information window really blocks below. The
    // single-shot timer relies on this, because it fires inside that loop.
    app.impostaApriModale({}); // the real modal loop
    TfrmPassword *login = app.frmPassword();
    TfrmAvvio *avvio = app.frmAvvio();

    login->show();
    QVERIFY(QTest::qWaitForWindowActive(login));
    // Typing goes to whatever has focus, so this relies on the login window putting focus on its
    // password field as soon as it is active. Return then submits.
    QTest::keyClicks(QApplication::focusWidget(), u"orvanta"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowExposed(avvio));
    QVERIFY(avvio->isMaximized());
    QVERIFY(!login->isVisible());

    // Each pair is a launcher control, either a button or a picture, and the window it must open.
    // The loop expects the launcher to be hidden while the application is open and to come back
    // when the application is closed.
    const QList<std::pair<TImmagine *, QWidget *>> applicazioni {{avvio->btnApp01, app.frmDipendenti()},
                                                                 {avvio->imgApp02, app.frmMenuRiepStraordinari()}};
    for (const auto &[comando, finestra] : applicazioni) {
        QTest::mouseClick(comando, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(finestra));
        QVERIFY(!avvio->isVisible());
        finestra->close();
        QVERIFY(QTest::qWaitForWindowExposed(avvio));
        QVERIFY(!finestra->isVisible());
    }

    // The information window, modal, closed by its own "Chiudi".
    QString didascalia;
    // A zero delay runs the lambda only once events are processed, which means inside the modal
    // loop started by the click below. If no modal window is up, the lambda returns, the caption
    // stays empty and the comparison fails.
    QTimer::singleShot(0, this, [&] {
        QWidget *modale = QApplication::activeModalWidget();
        if (!modale)
            return;
        didascalia = modale->windowTitle();
        // The button is found by its object name, which relies on the naming rule checked in
        // tst_nomi_controlli.
        QTest::mouseClick(modale->findChild<QPushButton *>(u"btnChiudi"_s), Qt::LeftButton);
    });
    QTest::mouseClick(avvio->imgInfo, Qt::LeftButton);
    // The click returns only after the modal loop has ended, so the caption is already set by the
    // time it is compared.
    QCOMPARE(didascalia, u" Informazioni su Orvanta"_s);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(avvio->isVisible());

    QTest::mouseClick(avvio->imgEsci, Qt::LeftButton);
    // The exit picture must end the application, and no message may have been shown anywhere along
    // the way.
    QVERIFY(app.terminata());
    QVERIFY(env.messaggi().mostrati.isEmpty());
}

QTEST_MAIN(TstPercorsoAccesso)
#include "tst_ui_accesso_percorso.moc"
