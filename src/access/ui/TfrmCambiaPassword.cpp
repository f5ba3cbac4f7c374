/*
 * The change-password window shows three masked fields on a fixed panel, with OK enabled only
 * while all three hold more than blanks. OK passes the texts to Accesso::CambiaPassword and reacts
 * to its outcome by clearing the fields at fault and moving the focus, or by closing on success.
 * Each new showing centres the window and empties the fields. Every close, by Chiudi, by OK or by
 * the frame, clears the login password and shows the login window again.
 */
#include "access/ui/TfrmCambiaPassword.h"

#include "access/Accesso.h"
#include "access/ui/TfrmPassword.h"
#include "access/ui/UiAccesso.h"
#include "app/Testo.h"
#include "app/ui/UiApplicazione.h"
#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString MsgVecchiaErrata = QStringLiteral("Attenzione: vecchia password errata.");
const QString MsgNonConfermata = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                                "E' necessario reinserire entrambi i valori.");
const QString MsgNonMemorizzabile =
    QStringLiteral("Attenzione: la nuova password non può superare i 255 caratteri né contenere simboli come € "
                   "o lettere di alfabeti non latini. E' necessario reinserire entrambi i valori.");
const QString MsgCompletata = QStringLiteral("Modifica della password completata con successo.");
const QString MsgErrore =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della password. "
                   "Si consiglia di reinstallare il software.");

// Steel blue, used both for the window's gradient and for the fill of the background shape.
const QColor BluAcciaio(0x46, 0x82, 0xB4);

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
    FinestraFissa(this, 411, 418);
    SfondoGradiente(this, BluAcciaio, Qt::white);

    const QFont verdana = Carattere("Verdana", 12);
    const QFont campo = Carattere("Verdana", 14, true);
    // Like edit below, this lambda reads panContainer when called, so both lambdas are used only
    // after the panel exists.
    auto etichetta = [&](const char *nome, int y, const QString &testo) {
        auto *lbl = Crea<QLabel>(panContainer, nome, 16, y);
        lbl->setFont(verdana);
        lbl->setText(testo);
        lbl->adjustSize();
        return lbl;
    };
    auto edit = [&](const char *nome, int y) {
        auto *txt = Crea<QLineEdit>(panContainer, nome, 16, y, 353, 22);
        txt->setEchoMode(QLineEdit::Password);
        txt->setFont(campo);
        return txt;
    };

    // A 385 by 390 panel in the fixed 411 by 418 window.
    panContainer = new TPannello(this, 385, 390);
    shpSfondo = Crea<TRettangolo>(panContainer, "shpSfondo", 8, 8, 369, 334);
    shpSfondo->impostaRiempimento(BluAcciaio, Qt::white);
    imgLogo = Crea<TImmagine>(panContainer, "imgLogo", 16, 16, 353, 148);
    imgLogo->caricaRisorsa(QStringLiteral(":/img/logo.svg"));
    lblRigo05 = etichetta("lblRigo05", 172, QStringLiteral("Vecchia password:"));
    // Each field sits inside a rectangle 4 pixels larger on every side (12,189,361,30 around
    // 16,193,353,22); alone links the two below.
    effPasswordOld = Crea<TRettangolo>(panContainer, "effPasswordOld", 12, 189, 361, 30);
    txtPasswordOld = edit("txtPasswordOld", 193);
    lblRigo06 = etichetta("lblRigo06", 228, QStringLiteral("Nuova password:"));
    effPasswordNew = Crea<TRettangolo>(panContainer, "effPasswordNew", 12, 245, 361, 30);
    txtPasswordNew = edit("txtPasswordNew", 249);
    lblRigo07 = etichetta("lblRigo07", 284, QStringLiteral("Conferma nuova password:"));
    effConferma = Crea<TRettangolo>(panContainer, "effConferma", 12, 301, 361, 30);
    txtConferma = edit("txtConferma", 305);
    cmdEsci = Crea<QPushButton>(panContainer, "cmdEsci", 8, 350, 146, 32);
    cmdEsci->setText(QStringLiteral("Chiudi"));
    cmdOK = Crea<QPushButton>(panContainer, "cmdOK", 232, 350, 146, 32);
    cmdOK->setText(QStringLiteral("OK"));
    // OK starts disabled: txtChange enables it only when all three fields have text.
    cmdOK->setEnabled(false);
    for (QPushButton *pulsante : {cmdEsci, cmdOK})
        pulsante->setCursor(Qt::PointingHandCursor);
    // Tab runs old, new, confirm, Chiudi, OK, matching the order on screen.
    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);
    setTabOrder(cmdEsci, cmdOK);

    m_convenzioni = new TConvenzioniInput(this);
    // Enter presses the button that has the focus, as Space does.
    for (QPushButton *pulsante : {cmdEsci, cmdOK})
        m_convenzioni->pulsante(pulsante);
    m_convenzioni->alone(txtPasswordOld, effPasswordOld);
    m_convenzioni->alone(txtPasswordNew, effPasswordNew);
    m_convenzioni->alone(txtConferma, effConferma);
    // Enter moves round the three fields and never presses OK.
    m_convenzioni->invio(txtPasswordOld, txtPasswordNew);
    m_convenzioni->invio(txtPasswordNew, txtConferma);
    m_convenzioni->invio(txtConferma, txtPasswordOld);
    for (QLineEdit *txt : {txtPasswordOld, txtPasswordNew, txtConferma})
        connect(txt, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtChange);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

void TfrmCambiaPassword::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // Restored after being minimised, the window keeps what was typed: only a
    // new showing starts from three empty fields.
    if (evento->spontaneous())
        return;
    // The window is centred on each new showing, so a move by the user is undone the next time it
    // opens.
    CentraSulloSchermo(this);
    // Clearing the fields fires textChanged, so txtChange disables OK again.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    txtPasswordOld->setFocus(Qt::OtherFocusReason);
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *evento)
{
    evento->accept();
    TfrmPassword *login = Orvanta().frmPassword();
    // The login field is emptied so the password typed there earlier is not left behind, and the
    // focus then lands in it.
    login->txtPassword->clear();
    login->show();
    login->txtPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmCambiaPassword::txtChange()
{
    // Blanks do not count: a field holding only spaces keeps OK disabled.
    cmdOK->setEnabled(!Testo::Rifila(txtPasswordOld->text()).isEmpty()
                      && !Testo::Rifila(txtPasswordNew->text()).isEmpty()
                      && !Testo::Rifila(txtConferma->text()).isEmpty());
}

void TfrmCambiaPassword::cmdOKClick()
{
    using Accesso::EsitoCambio;
    IMessaggi &messaggi = Orvanta().messaggi();
    // The raw texts are passed; trimming and comparison happen inside CambiaPassword.
    const EsitoCambio esito = Accesso::CambiaPassword(Orvanta().cartellaProgramma(), txtPasswordOld->text(),
                                                      txtPasswordNew->text(), txtConferma->text());
    switch (esito) {
    // Only the old field is cleared; the new password and its confirmation stay for another try.
    case EsitoCambio::VecchiaErrata:
        messaggi.messaggio(MsgVecchiaErrata);
        txtPasswordOld->clear();
        txtPasswordOld->setFocus(Qt::OtherFocusReason);
        break;
    case EsitoCambio::NonConfermata:
    // Both new fields are cleared so the user types the pair again, as the messages ask.
    case EsitoCambio::NonMemorizzabile:
        messaggi.messaggio(esito == EsitoCambio::NonConfermata ? MsgNonConfermata : MsgNonMemorizzabile);
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus(Qt::OtherFocusReason);
        break;
    // The fields are kept and the window stays open.
    case EsitoCambio::Errore:
        messaggi.messaggio(MsgErrore);
        break;
    case EsitoCambio::Fatto:
        messaggi.messaggio(MsgCompletata);
        // Closing goes through closeEvent, which returns to the login window.
        close();
        break;
    }
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}
