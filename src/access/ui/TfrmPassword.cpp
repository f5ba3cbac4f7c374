/*
 * Runs the login window. The OK button is enabled only while the trimmed password text is not
 * empty. Enter in the field submits through the event filter. cmdOKClick checks the text against
 * the password archive in the program folder. On success it shows the launcher maximised and hides
 * this window; "Cambia password" hands over to the change-password window the same way. Hiding
 * does not end the run; only a real close does, through closeEvent.
 */
#include "access/ui/TfrmPassword.h"

#include "access/Accesso.h"
#include "access/ArchivioPassword.h"
#include "access/ui/TfrmAvvio.h"
#include "access/ui/TfrmCambiaPassword.h"
#include "access/ui/UiAccesso.h"
#include "app/Testo.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString &MsgPasswordErrata = Accesso::MsgPasswordErrata;
const QString &MsgErroreLettura = Accesso::MsgErroreLetturaPassword;

const QColor BluAcciaio(0x46, 0x82, 0xB4);

} // namespace

TfrmPassword::TfrmPassword(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral(" Orvanta - Autenticazione"));
    FinestraFissa(this, 388, 405);
    SfondoGradiente(this, BluAcciaio, Qt::white);

    panContainer = new TPannello(this, 360, 378);
    shpSfondo = Crea<TRettangolo>(panContainer, "shpSfondo", 8, 8, 344, 265);
    shpSfondo->impostaRiempimento(BluAcciaio, Qt::white);
    imgLogo = Crea<TImmagine>(panContainer, "imgLogo", 16, 16, 328, 160);
    imgLogo->caricaRisorsa(QStringLiteral(":/img/logo.svg"));
    shpTitolo = Crea<TRettangolo>(panContainer, "shpTitolo", 16, 184, 328, 81);
    shpTitolo->impostaRiempimento(QColor(0x7D, 0xA9, 0xCD), Qt::white);
    lblRigo05 = Crea<QLabel>(panContainer, "lblRigo05", 36, 200);
    lblRigo05->setFont(Carattere("Verdana", 12));
    lblRigo05->setText(QStringLiteral("Immetti la password e premi OK."));
    lblRigo05->adjustSize();
    effPassword = Crea<TRettangolo>(panContainer, "effPassword", 32, 218, 238, 30);
    txtPassword = Crea<QLineEdit>(panContainer, "txtPassword", 36, 222, 230, 22);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(Carattere("Verdana", 14, true));
    cmdOK = Crea<QPushButton>(panContainer, "cmdOK", 280, 216, 49, 33);
    cmdOK->setText(QStringLiteral("OK"));
    // The field starts empty, so OK starts disabled; txtPasswordChange keeps the button in step
    // with the text from then on.
    cmdOK->setEnabled(false);
    cmdEsci = Crea<QPushButton>(panContainer, "cmdEsci", 8, 338, 146, 32);
    cmdEsci->setText(QStringLiteral("Esci"));
    btnCambiaPassword = Crea<QPushButton>(panContainer, "btnCambiaPassword", 205, 338, 146, 32);
    btnCambiaPassword->setText(QStringLiteral("Cambia password"));
    for (QPushButton *pulsante : {cmdOK, cmdEsci, btnCambiaPassword})
        pulsante->setCursor(Qt::PointingHandCursor);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    m_convenzioni = new TConvenzioniInput(this);
    // Enter presses the button that has the focus, as Space does.
    for (QPushButton *pulsante : {cmdOK, cmdEsci, btnCambiaPassword})
        m_convenzioni->pulsante(pulsante);
    // effPassword, at 32, 218, 238 × 30, frames txtPassword, at 36, 222, 230 × 22, by 4 pixels on
    // each side.
    m_convenzioni->alone(txtPassword, effPassword);
    // The filter lets Enter in the field reach txtPasswordKeyDown before the line edit handles the
    // key.
    txtPassword->installEventFilter(this);
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

// Centring and focusing happen on every showing the program itself makes, including a return to
// this window after it was hidden.
void TfrmPassword::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // The window system's own show events (a window restored after being
    // minimised) are no new showing.
    if (evento->spontaneous())
        return;
    CentraSulloSchermo(this);
    txtPassword->setFocus(Qt::OtherFocusReason);
}

// cmdEsciClick arrives here through close(). hide(), used when handing over to other windows,
// raises no close event, so it never ends the run.
void TfrmPassword::closeEvent(QCloseEvent *evento)
{
    // The main window: closing it ends the run.
    evento->accept();
    Orvanta().Termina();
}

// A key press is swallowed only when txtPasswordKeyDown acted on it. A key release rechecks the OK
// button in addition to the textChanged connection.
bool TfrmPassword::eventFilter(QObject *oggetto, QEvent *evento)
{
    if (oggetto == txtPassword && evento->type() == QEvent::KeyPress)
        return txtPasswordKeyDown(static_cast<QKeyEvent *>(evento)->key());
    if (oggetto == txtPassword && evento->type() == QEvent::KeyRelease)
        txtPasswordChange();
    return QWidget::eventFilter(oggetto, evento);
}

// Text made only of spaces trims to empty. In that case Enter is not consumed, returns false and
// goes on to the line edit, the same rule that keeps OK disabled.
bool TfrmPassword::txtPasswordKeyDown(int tasto)
{
    if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) && !Testo::Rifila(txtPassword->text()).isEmpty()) {
        cmdOKClick();
        return true;
    }
    return false;
}

void TfrmPassword::txtPasswordChange()
{
    cmdOK->setEnabled(!Testo::Rifila(txtPassword->text()).isEmpty());
}

void TfrmPassword::cmdOKClick()
{
    // Only a wrong password clears the field. A read error leaves the typed text in place.
    switch (ArchivioPassword::VerificaPassword(Orvanta().cartellaProgramma(), txtPassword->text())) {
    case ArchivioPassword::Verifica::Giusta:
        Orvanta().frmAvvio()->showMaximized();
        hide();
        break;
    case ArchivioPassword::Verifica::Errata:
        Orvanta().messaggi().messaggio(MsgPasswordErrata);
        txtPassword->clear();
        txtPassword->setFocus(Qt::OtherFocusReason);
        break;
    case ArchivioPassword::Verifica::ErroreLettura:
        // The typed text stays: the user may try again or change the password.
        Orvanta().messaggi().messaggio(MsgErroreLettura);
        break;
    }
}

void TfrmPassword::cmdEsciClick()
{
    close();
}

// The other window is shown before this one hides, so some window stays on screen throughout.
void TfrmPassword::btnCambiaPasswordClick()
{
    Orvanta().frmCambiaPassword()->show();
    hide();
}
