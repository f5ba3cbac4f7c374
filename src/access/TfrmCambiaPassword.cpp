/*
 * A bare change-password window: closing it does not end the run but shows the login window again.
 */
#include "access/TfrmCambiaPassword.h"

#include "access/TfrmPassword.h"
#include "app/UiApplicazione.h"

#include <QCloseEvent>

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *genitore) : QWidget(genitore)
{
    setObjectName(QStringLiteral("frmCambiaPassword"));
    setWindowTitle(QStringLiteral(" Cambia password"));
}

void TfrmCambiaPassword::closeEvent(QCloseEvent *evento)
{
    evento->accept();
    Orvanta().frmPassword()->show();
}
