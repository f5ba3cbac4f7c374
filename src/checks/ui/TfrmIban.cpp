/*
 * The IBAN check window, built like the other check windows by FinestraControllo::Crea. Its edit
 * follows the maiuscoloSenzaBlanchi convention, and a click on btnControlla sends the text through
 * Identificativi::ControllaIban to FinestraControllo::Mostra.
 */
#include "checks/ui/TfrmIban.h"

#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"
#include "checks/ui/FinestraControllo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TfrmIban::TfrmIban(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmIban"));
    const FinestraControllo::Controlli c = FinestraControllo::Crea(
        this,
        {QStringLiteral(" Controllo IBAN"), QSize(608, 270), "txtIban", QStringLiteral(":/checks/iban.svg"),
         QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."), Identificativi::LunghezzaIban});
    panContainer = c.panContainer;
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtIban = c.edit;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;
    // The edit's maximum length, set by Crea, is the 27 characters that ControllaIban requires.
    c.convenzioni->maiuscoloSenzaBlanchi(txtIban);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmIban::btnControllaClick);
}

void TfrmIban::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous show events from the window system are skipped, so the window does not jump back
    // to the centre on a restore.
    if (evento->spontaneous())
        return;
    CentraSulloSchermo(this);
    txtIban->setFocus(Qt::OtherFocusReason);
}

void TfrmIban::btnControllaClick()
{
    FinestraControllo::Mostra(this, txtIban, Identificativi::ControllaIban(txtIban->text()));
}
