#include "access/TfrmPassword.h"

#include "app/UiApplicazione.h"

#include <QCloseEvent>

TfrmPassword::TfrmPassword(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral(" Orvanta - Autenticazione"));
}

void TfrmPassword::closeEvent(QCloseEvent *evento)
{
    // The main window: closing it ends the run.
    evento->accept();
    Orvanta().Termina();
}
