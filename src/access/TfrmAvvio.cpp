/*
 * A bare launcher window: it names itself and applies the common settings on construction, and
 * closing it ends the run.
 */
#include "access/TfrmAvvio.h"

#include "app/UiApplicazione.h"

#include <QCloseEvent>

TfrmAvvio::TfrmAvvio(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmAvvio"));
    setWindowTitle(QStringLiteral(" Orvanta"));
    TApplicazione::ApplicaImpostazioniComuni();
}

void TfrmAvvio::closeEvent(QCloseEvent *evento)
{
    evento->accept();
    Orvanta().Termina();
}
