/*
 * Window of the overtime summary that takes its name and title and applies the common settings.
 * Closing it returns to the launcher, shown maximized.
 */
#include "summary/TfrmMenuRiepStraordinari.h"

#include "access/TfrmAvvio.h"
#include "app/UiApplicazione.h"

#include <QCloseEvent>

TfrmMenuRiepStraordinari::TfrmMenuRiepStraordinari(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmMenuRiepStraordinari"));
    setWindowTitle(QStringLiteral(" Orvanta - Riepilogo Straordinari"));
    TApplicazione::ApplicaImpostazioniComuni();
}

void TfrmMenuRiepStraordinari::closeEvent(QCloseEvent *evento)
{
    // Leaving the application brings back the launcher.
    evento->accept();
    Orvanta().frmAvvio()->showMaximized();
    hide();
}
