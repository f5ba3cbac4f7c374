/*
 * The VAT number check window, built by FinestraControllo::Crea like the other check windows. Its
 * edit takes digits only, and a click on btnControlla sends the text through
 * Identificativi::ControllaPartitaIva to FinestraControllo::Mostra, whose message for a valid
 * number also names the issuing office.
 */
#include "checks/ui/TfrmPartitaIva.h"

#include "app/ui/UiConvenzioni.h"
#include "app/ui/UiForme.h"
#include "checks/ui/FinestraControllo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

TfrmPartitaIva::TfrmPartitaIva(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmPartitaIva"));
    const FinestraControllo::Controlli c = FinestraControllo::Crea(
        this,
        {QStringLiteral(" Controllo partita IVA"), QSize(480, 254), "txtPartitaIva",
         QStringLiteral(":/checks/partitaiva.svg"),
         QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
         Identificativi::LunghezzaPartitaIva});
    panContainer = c.panContainer;
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtPartitaIva = c.edit;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;
    // The edit convention limits the typed characters, but PartitaIvaValida still rejects anything
    // that is not a digit.
    c.convenzioni->soloCifre(txtPartitaIva);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmPartitaIva::btnControllaClick);
}

void TfrmPartitaIva::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only a show made by the program centres the window and puts the focus in the edit;
    // spontaneous ones are skipped.
    if (evento->spontaneous())
        return;
    CentraSulloSchermo(this);
    txtPartitaIva->setFocus(Qt::OtherFocusReason);
}

void TfrmPartitaIva::btnControllaClick()
{
    FinestraControllo::Mostra(this, txtPartitaIva, Identificativi::ControllaPartitaIva(txtPartitaIva->text()));
}
