/*
 * Builds the register dialog with only its object name and window title set.
 */
#include "register/TfrmLavori_Svolti.h"

TfrmLavori_Svolti::TfrmLavori_Svolti(QWidget *genitore) : QDialog(genitore)
{
    setObjectName(QStringLiteral("frmLavori_Svolti"));
    setWindowTitle(QStringLiteral(" Registro Straordinari"));
}
