/*
 * Top-level registry window: it sets its name, its title and the shared settings, and on close it
 * hands control back to the launcher.
 */
#include "registry/TfrmDipendenti.h"

#include "access/TfrmAvvio.h"
#include "app/UiApplicazione.h"

#include <QCloseEvent>

TfrmDipendenti::TfrmDipendenti(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmDipendenti"));
    setWindowTitle(QStringLiteral(" Orvanta - Anagrafica e Lavori"));
    TApplicazione::ApplicaImpostazioniComuni();
}

void TfrmDipendenti::closeEvent(QCloseEvent *evento)
{
    // Leaving the application brings back the launcher.
    evento->accept();
    Orvanta().frmAvvio()->showMaximized();
    hide();
}
