/*
 * The fiscal code check window. Its constructor has FinestraControllo::Crea build the controls,
 * keeps their pointers in its public fields, makes the edit upper-case through the input
 * conventions and sends btnControlla's clicks to btnControllaClick. That slot passes the edit's
 * text to Identificativi::ControllaCodFisc and the result to FinestraControllo::Mostra.
 */
#include "checks/ui/TfrmCodFisc.h"

#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"
#include "checks/ui/FinestraControllo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TfrmCodFisc::TfrmCodFisc(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmCodFisc"));
    const FinestraControllo::Controlli c =
        FinestraControllo::Crea(this,
                                {QStringLiteral(" Controllo codice fiscale"), QSize(478, 254), "txtCodFisc",
                                 QStringLiteral(":/checks/codfisc.svg"),
                                 QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                                 Identificativi::LunghezzaCodFisc});
    panContainer = c.panContainer;
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtCodFisc = c.edit;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;
    c.convenzioni->maiuscolo(txtCodFisc);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmCodFisc::btnControllaClick);
}

void TfrmCodFisc::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Show events that come from the window system, such as a restore after minimising, are
    // skipped; centring and focus happen only when the program itself shows the window.
    if (evento->spontaneous())
        return;
    CentraSulloSchermo(this);
    txtCodFisc->setFocus(Qt::OtherFocusReason);
}

void TfrmCodFisc::btnControllaClick()
{
    FinestraControllo::Mostra(this, txtCodFisc, Identificativi::ControllaCodFisc(txtCodFisc->text()));
}
