// Start-up: the five long-lived windows with their captions, and the ways
// the run ends.

#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmCambiaPassword.h"
#include "access/ui/TfrmPassword.h"
#include "common/Ambiente.h"
#include "registry/ui/TfrmDipendenti.h"
#include "summary/ui/TfrmMenuRiepStraordinari.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

class TstAvvio : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cinqueFinestreConLeLoroDidascalie();
    void impostazioniComuni();
    void chiusuraDelLauncherTermina();
    void chiusuraDelLoginTermina();
    void chiusuraDiUnaApplicazioneTornaAlLauncher();
};

void TstAvvio::cinqueFinestreConLeLoroDidascalie()
{
    // Each test builds its own Ambiente and reaches the application and its windows only through
    // it.
    Ambiente env(true);
    TApplicazione &app = env.app();
    // The expected captions keep their leading blank, and QCOMPARE needs the strings to match
    // exactly.
    QCOMPARE(app.frmPassword()->windowTitle(), u" Orvanta - Autenticazione"_s);
    QCOMPARE(app.frmAvvio()->windowTitle(), u" Orvanta"_s);
    QCOMPARE(app.frmCambiaPassword()->windowTitle(), u" Cambia password"_s);
    QCOMPARE(app.frmDipendenti()->windowTitle(), u" Orvanta - Anagrafica e Lavori"_s);
    QCOMPARE(app.frmMenuRiepStraordinari()->windowTitle(), u" Orvanta - Riepilogo Straordinari"_s);
    // The program folder the application reports must be the folder the environment was built on.
    QCOMPARE(app.cartellaProgramma(), env.cartella());
    QVERIFY(!app.terminata());
}

void TstAvvio::impostazioniComuni()
{
    Ambiente env(true);
    // A default-constructed QLocale follows the default locale, so this checks what building the
    // environment set: a comma as decimal point and day before month in short dates (5 March 2024
    // starts with 05/03).
    const QLocale locale;
    QCOMPARE(locale.decimalPoint(), u","_s);
    QCOMPARE(locale.toString(QDate(2024, 3, 5), QLocale::ShortFormat).left(5), u"05/03"_s);
}

void TstAvvio::chiusuraDelLauncherTermina()
{
    Ambiente env(true);
    // Shown maximised, then closed: closing the launcher must end the run.
    env.app().frmAvvio()->showMaximized();
    env.app().frmAvvio()->close();
    QVERIFY(env.app().terminata());
}

void TstAvvio::chiusuraDelLoginTermina()
{
    Ambiente env(true);
    // Closing the login window ends the run in the same way as closing the launcher.
    env.app().frmPassword()->show();
    env.app().frmPassword()->close();
    QVERIFY(env.app().terminata());
}

void TstAvvio::chiusuraDiUnaApplicazioneTornaAlLauncher()
{
    Ambiente env(true);
    for (QWidget *applicazione : {static_cast<QWidget *>(env.app().frmDipendenti()),
                                  static_cast<QWidget *>(env.app().frmMenuRiepStraordinari())}) {
        // Hiding the launcher first lets the check below prove that closing the other window
        // brings the launcher back, rather than that it was simply left open.
        env.app().frmAvvio()->hide();
        applicazione->show();
        applicazione->close();
        QVERIFY(!applicazione->isVisible());
        QVERIFY(env.app().frmAvvio()->isVisible());
    }
    // Going back to the launcher does not count as ending the run.
    QVERIFY(!env.app().terminata());
}

QTEST_MAIN(TstAvvio)
#include "tst_ui_avvio.moc"
